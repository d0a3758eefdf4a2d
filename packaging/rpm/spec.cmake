# Included by cpack (packaging/package_version.cmake) as it makes the source
# package: names the package zonedump-VERSION.tar.gz, with its one top
# folder of that name, as `rpmbuild -ta` expects, and adds to it
# zonedump.spec, made from zonedump.spec.in with the version and the
# %changelog that tools/changelog.py writes from CHANGELOG.md.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/carried_version.cmake)
zonedump_carried_version(${CPACK_ZONEDUMP_PYTHON3} ${CPACK_ZONEDUMP_CHANGELOG_SCRIPT}
                         ${CPACK_ZONEDUMP_CHANGELOG} ${CPACK_ZONEDUMP_PROJECT_VERSION}
                         SPEC_VERSION release_date)
set(spec_dir ${CPACK_TOPLEVEL_DIRECTORY}/spec)
file(MAKE_DIRECTORY ${spec_dir})
set(SPEC_RELEASE 1)
execute_process(COMMAND ${CPACK_ZONEDUMP_PYTHON3} ${CPACK_ZONEDUMP_CHANGELOG_SCRIPT} rpm
                        ${CPACK_ZONEDUMP_CHANGELOG} ${CPACK_ZONEDUMP_PROJECT_VERSION}
                        ${CPACK_PACKAGE_CONTACT} ${SPEC_RELEASE} ${spec_dir}/changelog
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CPACK_ZONEDUMP_CHANGELOG_SCRIPT} stopped: ${status}")
endif()
file(READ ${spec_dir}/changelog SPEC_CHANGELOG)
file(REMOVE ${spec_dir}/changelog)
set(SPEC_SUMMARY "${CPACK_ZONEDUMP_SUMMARY_TITLE}")
set(SPEC_URL "${CPACK_ZONEDUMP_URL}")
set(SPEC_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
configure_file(${CPACK_ZONEDUMP_SPEC_IN} ${spec_dir}/zonedump.spec @ONLY)

set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${SPEC_VERSION}")
list(APPEND CPACK_INSTALLED_DIRECTORIES ${spec_dir} /)
