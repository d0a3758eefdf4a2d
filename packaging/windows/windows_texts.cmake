# Writes one text file of the Windows zip, as a build step, with CR LF line
# ends, as Windows' editors expect: a copy of FROM, or the manual page
# rendered as plain text, carrying the package's version and release date
# as on Unix.
# usage: cmake -DFROM= -DTO= -P windows_texts.cmake
#        cmake -DPYTHON3= -DSCRIPT= -DVERSION= -DCHANGELOG= -DMAN_PAGE_IN= -DGROFF= -DTO=
#          -P windows_texts.cmake
cmake_minimum_required(VERSION 3.18...3.25)

if(DEFINED MAN_PAGE_IN)
  include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/carried_version.cmake)
  set(page ${TO}.1)
  zonedump_carried_version(${PYTHON3} ${SCRIPT} ${CHANGELOG} ${VERSION} ZONEDUMP_VERSION
                           ZONEDUMP_RELEASE_DATE)
  configure_file(${MAN_PAGE_IN} ${page} @ONLY)
  # Plain text: no bold or underline, by overstriking or by escape
  # sequences, and one continuous page.
  execute_process(COMMAND ${GROFF} -man -Tascii -rcR=1 -P-cbou ${page}
                  OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "groff ${page}: ${status}")
  endif()
  file(REMOVE ${page})
else()
  file(READ ${FROM} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TO} "${text}")
