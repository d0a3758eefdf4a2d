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

# The changelog of the Debian package, in Debian's format, made from
# CHANGELOG.md, and the version that the package and the manual page carry.
# The package is native (made by the project itself, version X.Y.Z), so that
# is its one changelog.
#
# In CHANGELOG.md a released version's section begins "## X.Y.Z (YYYY-MM-DD)".
# The newest section alone may still be without a date, as in
# "## 1.2.0 (unreleased)": it is left out of the changelog, and the build is
# then a development build of that version, "1.2.0~dev", which Debian orders
# after 1.1.0 and before 1.2.0, so that it never passes for the release
# below it. Each released section becomes one entry, its lines indented and
# its "- " items turned into "* " items; Debian wants each line under 80
# columns.

# The day as a Debian changelog writes it: "Tue, 22 Dec 2026".
function(zonedump_changelog_day date out)
  if(NOT date MATCHES "^([0-9]+)-([0-9]+)-([0-9]+)$")
    message(FATAL_ERROR "not a date YYYY-MM-DD: ${date}")
  endif()
  set(year_text ${CMAKE_MATCH_1})
  set(day_text ${CMAKE_MATCH_3})
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month_index "${CMAKE_MATCH_2} - 1")
  math(EXPR day "${CMAKE_MATCH_3}")
  if(month_index LESS 0 OR month_index GREATER 11 OR day LESS 1 OR day GREATER 31)
    message(FATAL_ERROR "not a date YYYY-MM-DD: ${date}")
  endif()
  # Sakamoto's rule for the day of the week; 0 is Sunday.
  set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  list(GET month_offsets ${month_index} offset)
  if(month_index LESS 2)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${month_index} month_name)
  set(${out} "${weekday_name}, ${day_text} ${month_name} ${year_text}" PARENT_SCOPE)
endfunction()

# Splits text, which begins with the line end ahead of a heading and then
# the heading itself, heading_length characters in all, into the section's
# body (from the heading's line end on) and the rest, which begins with the
# line end ahead of the next heading, or is empty.
function(zonedump_split_section text heading_length body_var rest_var)
  math(EXPR heading_length "${heading_length} - 1")
  string(SUBSTRING "${text}" ${heading_length} -1 text)
  string(FIND "${text}" "\n## " next)
  if(next EQUAL -1)
    set(body "${text}")
    set(text "")
  else()
    string(SUBSTRING "${text}" 0 ${next} body)
    string(SUBSTRING "${text}" ${next} -1 text)
  endif()
  set(${body_var} "${body}" PARENT_SCOPE)
  set(${rest_var} "${text}" PARENT_SCOPE)
endfunction()

# Writes to `to` the released entries of `markdown` for a build of
# `project_version` by `name`, signed by `maintainer`. Sets `version_var` to
# the version to carry (`project_version`, or "X.Y.Z~dev" under an undated
# newest section "## X.Y.Z (...)") and `date_var` to the day of the newest
# release. Stops with an error, naming the heading, when a heading below the
# newest is undated or the versions disagree.
function(zonedump_debian_changelog markdown project_version name maintainer to version_var date_var)
  file(READ ${markdown} text)
  # Every heading, the file's first line too, then follows a line end.
  string(PREPEND text "\n")
  string(FIND "${text}" "\n## " start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${markdown} has no section \"## X.Y.Z (YYYY-MM-DD)\"")
  endif()
  string(SUBSTRING "${text}" ${start} -1 text)

  set(version ${project_version})
  set(upcoming "")
  if(text MATCHES "^\n## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([^)\n]*)\\)\n")
    set(heading "${CMAKE_MATCH_0}")
    set(heading_version ${CMAKE_MATCH_1})
    if(NOT CMAKE_MATCH_2 MATCHES "^[0-9]+-[0-9]+-[0-9]+$")
      set(upcoming ${heading_version})
    endif()
  endif()
  if(NOT upcoming STREQUAL "")
    set(version "${upcoming}~dev")
    string(LENGTH "${heading}" heading_length)
    zonedump_split_section("${text}" ${heading_length} unreleased text)
  endif()

  # Debian wants each entry newer than the one below it: entries of one day
  # are a minute apart, the oldest at midnight.
  string(REGEX MATCHALL "## [^ \n]+ \\([0-9]+-[0-9]+-[0-9]+\\)\n" headings "${text}")
  set(dates "")
  foreach(heading IN LISTS headings)
    string(REGEX REPLACE ".*\\(([0-9-]+)\\)\n$" "\\1" heading_date "${heading}")
    list(APPEND dates ${heading_date})
  endforeach()

  set(entries "")
  set(release_date "")
  set(done_dates "")
  while(text MATCHES "^\n## ([^ \n]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)\n")
    set(entry_version ${CMAKE_MATCH_1})
    set(entry_date ${CMAKE_MATCH_2})
    string(LENGTH "${CMAKE_MATCH_0}" heading_length)
    zonedump_split_section("${text}" ${heading_length} body text)
    string(STRIP "${body}" body)
    string(REGEX REPLACE "\n([^\n])" "\n  \\1" body "\n${body}")
    string(REPLACE "\n  - " "\n  * " body "${body}")
    zonedump_changelog_day(${entry_date} day)
    # The entries of this day below this one: all of this day, less those
    # above and this one.
    set(minute -1)
    foreach(other IN LISTS dates)
      if(other STREQUAL entry_date)
        math(EXPR minute "${minute} + 1")
      endif()
    endforeach()
    foreach(other IN LISTS done_dates)
      if(other STREQUAL entry_date)
        math(EXPR minute "${minute} - 1")
      endif()
    endforeach()
    list(APPEND done_dates ${entry_date})
    if(minute LESS 10)
      set(minute "0${minute}")
    endif()
    string(APPEND entries
           "${name} (${entry_version}) unstable; urgency=medium\n${body}\n\n"
           " -- ${maintainer}  ${day} 00:${minute}:00 +0000\n\n")
    if(release_date STREQUAL "")
      set(release_date ${entry_date})
      set(released ${entry_version})
    endif()
  endwhile()
  if(NOT text STREQUAL "")
    string(REGEX MATCH "^\n[^\n]*" heading "${text}")
    string(STRIP "${heading}" heading)
    message(FATAL_ERROR "${markdown}: a released section needs \"## X.Y.Z (YYYY-MM-DD)\": ${heading}")
  endif()
  if(release_date STREQUAL "")
    message(FATAL_ERROR "${markdown} has no released section \"## X.Y.Z (YYYY-MM-DD)\"")
  endif()
  if(NOT project_version STREQUAL released AND NOT project_version STREQUAL upcoming)
    message(FATAL_ERROR "${markdown}: the newest release is ${released}, not ${project_version}")
  endif()

  string(STRIP "${entries}" entries)
  file(WRITE ${to} "${entries}\n")
  set(${version_var} ${version} PARENT_SCOPE)
  set(${date_var} ${release_date} PARENT_SCOPE)
endfunction()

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
