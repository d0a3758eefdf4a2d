# Makes what an install adds to the tool from the project's sources, as a
# build step, so that a fault in one of them stops only this step and never
# the tool's own build:
#   DOC_DIR/changelog, DOC_DIR/changelog.gz  CHANGELOG's released sections
#   DOC_DIR/copyright                        LICENSE, machine-readable
#   DOC_DIR/package_version                  the version the package carries
#   MAN_PAGE, MAN_PAGE.gz                    the manual page
# usage: cmake -DNAME= -DVERSION= -DMAINTAINER= -DCHANGELOG= -DLICENSE=
#          -DMAN_PAGE_IN= -DMAN_PAGE= -DDOC_DIR= -DGZIP= -P make_docs.cmake
cmake_minimum_required(VERSION 3.18...3.25)

include(${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake)

# Compressed as Debian keeps manual pages and changelogs: at most, and with
# no name or time stamp in the file, so that two builds give the same bytes.
function(zonedump_gzip from to)
  execute_process(COMMAND ${GZIP} -9 -n -c ${from} OUTPUT_FILE ${to} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${from}: ${status}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${DOC_DIR})
zonedump_debian_changelog(${CHANGELOG} ${VERSION} ${NAME} "${MAINTAINER}" ${DOC_DIR}/changelog
                          ZONEDUMP_VERSION ZONEDUMP_RELEASE_DATE)
zonedump_gzip(${DOC_DIR}/changelog ${DOC_DIR}/changelog.gz)
file(WRITE ${DOC_DIR}/package_version "${ZONEDUMP_VERSION}\n")

configure_file(${MAN_PAGE_IN} ${MAN_PAGE} @ONLY)
zonedump_gzip(${MAN_PAGE} ${MAN_PAGE}.gz)

# The licence in Debian's machine-readable form, its text taken from LICENSE.
file(READ ${LICENSE} license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]*)")
  message(FATAL_ERROR "${LICENSE} has no line \"Copyright (c) ...\"")
endif()
set(holders "${CMAKE_MATCH_1}")
string(FIND "${license}" "Permission is hereby granted" start)
string(SUBSTRING "${license}" ${start} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
file(WRITE ${DOC_DIR}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: ${NAME}\n"
     "\n"
     "Files: *\n"
     "Copyright: ${holders}\n"
     "License: Expat\n"
     " ${terms}\n")
