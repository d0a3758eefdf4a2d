# The changelog of the Debian package, in Debian's format, made from
# CHANGELOG.md. The package is native (made by the project itself, version
# X.Y.Z), so that is its one changelog.
#
# In CHANGELOG.md a version's section begins "## X.Y.Z (YYYY-MM-DD)"; a
# section still without a date ("## 1.2.0 (unreleased)") may stand above the
# built version and is left out. Each section becomes one entry, its lines
# indented and its "- " items turned into "* " items; Debian wants each line
# under 80 columns.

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

# Writes to `to` the entries of `markdown` from `version` down, signed by
# `maintainer`, and sets `date_var` to the day that `version` was released.
function(zonedump_debian_changelog markdown version maintainer to date_var)
  file(READ ${markdown} text)
  string(FIND "${text}" "\n## ${version} (" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${markdown} has no section \"## ${version} (YYYY-MM-DD)\"")
  endif()
  string(SUBSTRING "${text}" ${start} -1 text)
  set(entries "")
  set(release_date "")
  while(text MATCHES "^\n## ([^ \n]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)\n")
    set(entry_version ${CMAKE_MATCH_1})
    set(entry_date ${CMAKE_MATCH_2})
    string(LENGTH "${CMAKE_MATCH_0}" heading_length)
    string(SUBSTRING "${text}" ${heading_length} -1 text)
    string(FIND "${text}" "\n## " next)
    if(next EQUAL -1)
      set(body "${text}")
      set(text "")
    else()
      string(SUBSTRING "${text}" 0 ${next} body)
      string(SUBSTRING "${text}" ${next} -1 text)
    endif()
    string(STRIP "${body}" body)
    string(REGEX REPLACE "\n([^\n])" "\n  \\1" body "\n${body}")
    string(REPLACE "\n  - " "\n  * " body "${body}")
    zonedump_changelog_day(${entry_date} day)
    string(APPEND entries
           "${PROJECT_NAME} (${entry_version}) unstable; urgency=medium\n${body}\n\n"
           " -- ${maintainer}  ${day} 00:00:00 +0000\n\n")
    if(release_date STREQUAL "")
      set(release_date ${entry_date})
    endif()
  endwhile()
  if(NOT text STREQUAL "")
    string(REGEX MATCH "^\n[^\n]*" heading "${text}")
    string(STRIP "${heading}" heading)
    message(FATAL_ERROR "${markdown}: a released section needs \"## X.Y.Z (YYYY-MM-DD)\": ${heading}")
  endif()
  string(STRIP "${entries}" entries)
  file(WRITE ${to} "${entries}\n")
  set(${date_var} ${release_date} PARENT_SCOPE)
endfunction()
