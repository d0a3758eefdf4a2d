# zonedump_carried_version(PYTHON3 SCRIPT CHANGELOG PROJECT_VERSION VERSION_VAR DATE_VAR):
# sets VERSION_VAR to the version that a build of PROJECT_VERSION carries
# ("1.2.0~dev" under an undated newest section) and DATE_VAR to the day of
# the newest release, as tools/changelog.py reads them from CHANGELOG; stops
# with its message where CHANGELOG is malformed. For the build steps' scripts.
function(zonedump_carried_version python3 script changelog project_version version_var date_var)
  execute_process(COMMAND ${python3} ${script} version ${changelog} ${project_version}
                  OUTPUT_VARIABLE carried RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script} stopped: ${status}")
  endif()
  separate_arguments(carried UNIX_COMMAND "${carried}")
  list(GET carried 0 version)
  list(GET carried 1 date)
  set(${version_var} ${version} PARENT_SCOPE)
  set(${date_var} ${date} PARENT_SCOPE)
endfunction()
