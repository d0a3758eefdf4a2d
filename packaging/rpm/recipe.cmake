# Included by cpack (packaging/package_version.cmake) as it makes the source
# package: names the package zonedump-VERSION.tar.gz, with its one top
# folder of that name, as `rpmbuild -ta` expects, and adds to it
# zonedump.spec, made from zonedump.spec.in with the version and the
# %changelog that tools/changelog.py writes from CHANGELOG.md.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/carried_version.cmake)
zonedump_carried_version(${CPACK_ZONEDUMP_PYTHON3} ${CPACK_ZONEDUMP_CHANGELOG_SCRIPT}
                         ${CPACK_ZONEDUMP_CHANGELOG} ${CPACK_ZONEDUMP_PROJECT_VERSION}
                         RPM_VERSION release_date)
# A folder of the temporary directory's, one for each folder that cpack
# packages into (its -B, else the folder it runs in), so that two runs at
# once never share it; never under a build tree, whose files the source
# package leaves out.
if(NOT CPACK_PACKAGE_DIRECTORY)
  message(FATAL_ERROR "cpack gave no CPACK_PACKAGE_DIRECTORY")
endif()
set(temporary_dir "$ENV{TMPDIR}")
if(NOT temporary_dir)
  set(temporary_dir /tmp)
endif()
string(MD5 output_key "${CPACK_PACKAGE_DIRECTORY}")
set(recipe_dir ${temporary_dir}/zonedump-rpm-recipe-${output_key})
file(MAKE_DIRECTORY ${recipe_dir})
set(RPM_RELEASE 1)
execute_process(COMMAND ${CPACK_ZONEDUMP_PYTHON3} ${CPACK_ZONEDUMP_CHANGELOG_SCRIPT} rpm
                        ${CPACK_ZONEDUMP_CHANGELOG} ${CPACK_ZONEDUMP_PROJECT_VERSION}
                        ${CPACK_PACKAGE_CONTACT} ${RPM_RELEASE} ${recipe_dir}/changelog
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CPACK_ZONEDUMP_CHANGELOG_SCRIPT} stopped: ${status}")
endif()
file(READ ${recipe_dir}/changelog RPM_CHANGELOG)
file(REMOVE ${recipe_dir}/changelog)
set(RPM_SUMMARY "${CPACK_ZONEDUMP_SUMMARY_TITLE}")
set(RPM_URL "${CPACK_ZONEDUMP_URL}")
set(RPM_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
configure_file(${CPACK_ZONEDUMP_RECIPE_IN} ${recipe_dir}/zonedump.spec @ONLY)

set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${RPM_VERSION}")
list(APPEND CPACK_INSTALLED_DIRECTORIES ${recipe_dir} /)
