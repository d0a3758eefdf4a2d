# What a Unix install adds to the tool: the manual page, the completion and
# the documents. Made when CMake configures, so that an install needs no
# more than the tool built.
include(cmake/debian_changelog.cmake)
find_program(GZIP gzip REQUIRED)
set(doc_dir ${CMAKE_CURRENT_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${doc_dir})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md)

# Compressed as Debian keeps manual pages and changelogs: at most, and with
# no name or time stamp in the file, so that two builds give the same bytes.
function(zonedump_gzip from to)
  execute_process(COMMAND ${GZIP} -9 -n -c ${from} OUTPUT_FILE ${to} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${from}: ${status}")
  endif()
endfunction()

# The release date of this version, for the manual page, comes with it.
zonedump_debian_changelog(${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_VERSION}
                          "${ZONEDUMP_MAINTAINER}" ${doc_dir}/changelog ZONEDUMP_RELEASE_DATE)
zonedump_gzip(${doc_dir}/changelog ${doc_dir}/changelog.gz)

configure_file(docs/zonedump.1.in ${CMAKE_CURRENT_BINARY_DIR}/zonedump.1 @ONLY)
zonedump_gzip(${CMAKE_CURRENT_BINARY_DIR}/zonedump.1 ${CMAKE_CURRENT_BINARY_DIR}/zonedump.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zonedump.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# bash-completion loads it the first time zonedump's arguments are completed.
install(FILES contrib/bash-completion/zonedump
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The licence in Debian's machine-readable form, its text taken from LICENSE.
file(READ LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]*)")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) ...\"")
endif()
set(holders "${CMAKE_MATCH_1}")
string(FIND "${license}" "Permission is hereby granted" start)
string(SUBSTRING "${license}" ${start} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
file(WRITE ${doc_dir}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: ${PROJECT_NAME}\n"
     "\n"
     "Files: *\n"
     "Copyright: ${holders}\n"
     "License: Expat\n"
     " ${terms}\n")

install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz docs/world-format.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
