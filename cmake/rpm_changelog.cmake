# Writes rpm's changelog from the Debian changelog that the build step made
# from CHANGELOG.md, entry for entry, newest first:
#   zonedump (1.1.0) unstable; urgency=medium      * Tue Dec 22 2026 M <a> - 1.1.0-1
#                                              ->  Text.
#     Text.                                        - An item,
#     * An item,                                     on two lines.
#       on two lines.
#    -- M <a>  Tue, 22 Dec 2026 00:01:00 +0000
# A development build's package ("1.2.0~dev") opens with an entry of its own,
# dated as the newest release, since rpmlint wants the package's version in
# the newest entry.
# usage: cmake -DDEBIAN_CHANGELOG= -DVERSION_FILE= -DRELEASE= -DTO= -P rpm_changelog.cmake
cmake_minimum_required(VERSION 3.18...3.25)

file(READ ${DEBIAN_CHANGELOG} text)
file(STRINGS ${VERSION_FILE} version LIMIT_COUNT 1)
# rpmbuild expands macros in the changelog too.
string(REPLACE "%" "%%" text "${text}")

set(entries "")
set(newest_day "")
while(NOT text STREQUAL "")
  if(NOT text MATCHES "^[^ \n]+ \\(([^)\n]+)\\)[^\n]*\n\n")
    message(FATAL_ERROR "${DEBIAN_CHANGELOG}: no entry heading at: ${text}")
  endif()
  set(entry_version ${CMAKE_MATCH_1})
  string(LENGTH "${CMAKE_MATCH_0}" heading_length)
  string(SUBSTRING "${text}" ${heading_length} -1 text)
  string(FIND "${text}" "\n\n -- " trailer_at)
  if(trailer_at EQUAL -1)
    message(FATAL_ERROR "${DEBIAN_CHANGELOG}: the entry of ${entry_version} has no trailer")
  endif()
  string(SUBSTRING "${text}" 0 ${trailer_at} body)
  math(EXPR trailer_at "${trailer_at} + 2")
  string(SUBSTRING "${text}" ${trailer_at} -1 text)
  if(NOT text MATCHES "^ -- ([^\n]+)  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) [^\n]*\n*")
    message(FATAL_ERROR "${DEBIAN_CHANGELOG}: the trailer of ${entry_version} is not as Debian's")
  endif()
  set(day "${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5}")
  set(maintainer "${CMAKE_MATCH_1}")
  string(LENGTH "${CMAKE_MATCH_0}" trailer_length)
  string(SUBSTRING "${text}" ${trailer_length} -1 text)

  string(REPLACE "\n  " "\n" body "\n${body}")
  string(REPLACE "\n* " "\n- " body "${body}")
  if(newest_day STREQUAL "")
    set(newest_day "${day}")
    set(newest_maintainer "${maintainer}")
  endif()
  string(APPEND entries "* ${day} ${maintainer} - ${entry_version}-${RELEASE}${body}\n\n")
endwhile()

if(version MATCHES "^(.*)~dev$")
  string(PREPEND entries "* ${newest_day} ${newest_maintainer} - ${version}-${RELEASE}\n"
         "- A development build of ${CMAKE_MATCH_1}, not yet released.\n\n")
endif()
string(STRIP "${entries}" entries)
file(WRITE ${TO} "${entries}\n")
