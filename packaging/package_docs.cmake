# Makes the Debian package's documents from the project's sources, as a
# build step:
#   DOC_DIR/changelog, .gz  CHANGELOG's released sections, by tools/changelog.py
#   DOC_DIR/copyright       LICENSE, machine-readable
# usage: cmake -DPYTHON3= -DSCRIPT= -DNAME= -DVERSION= -DMAINTAINER= -DCHANGELOG=
#          -DLICENSE= -DDOC_DIR= -DGZIP= -P package_docs.cmake
cmake_minimum_required(VERSION 3.18...3.25)

file(MAKE_DIRECTORY ${DOC_DIR})
execute_process(COMMAND ${PYTHON3} ${SCRIPT} debian ${CHANGELOG} ${VERSION} ${NAME} ${MAINTAINER}
                        ${DOC_DIR}/changelog RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} stopped: ${status}")
endif()
# Compressed as Debian keeps changelogs: at most, and with no name or time
# stamp in the file, so that two builds give the same bytes.
execute_process(COMMAND ${GZIP} -9 -n -c ${DOC_DIR}/changelog OUTPUT_FILE ${DOC_DIR}/changelog.gz
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${DOC_DIR}/changelog: ${status}")
endif()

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
