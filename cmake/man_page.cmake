# Makes the manual page as a build step, so that a fault in CHANGELOG.md
# stops only this step and never the tool's own build:
#   VERSION_FILE         the version carried ("1.2.0~dev" for a development
#                        build), as tools/changelog.py decides it
#   MAN_PAGE, .gz        the manual page, with that version and the day of
#                        the newest release
# usage: cmake -DPYTHON3= -DSCRIPT= -DVERSION= -DCHANGELOG= -DMAN_PAGE_IN=
#          -DMAN_PAGE= -DVERSION_FILE= -DGZIP= -P man_page.cmake
cmake_minimum_required(VERSION 3.18...3.25)

include(${CMAKE_CURRENT_LIST_DIR}/carried_version.cmake)
zonedump_carried_version(${PYTHON3} ${SCRIPT} ${CHANGELOG} ${VERSION} ZONEDUMP_VERSION ZONEDUMP_RELEASE_DATE)
get_filename_component(version_dir ${VERSION_FILE} DIRECTORY)
file(MAKE_DIRECTORY ${version_dir})
file(WRITE ${VERSION_FILE} "${ZONEDUMP_VERSION}\n")

configure_file(${MAN_PAGE_IN} ${MAN_PAGE} @ONLY)
# Compressed as Debian keeps manual pages: at most, and with no name or time
# stamp in the file, so that two builds give the same bytes.
execute_process(COMMAND ${GZIP} -9 -n -c ${MAN_PAGE} OUTPUT_FILE ${MAN_PAGE}.gz
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${MAN_PAGE}: ${status}")
endif()
