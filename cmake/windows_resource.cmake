# Writes the resource script of zonedump.exe from its template, and the
# version that the .exe and its zip carry, as a build step. The version is
# the one tools/changelog.py decides ("1.2.0~dev" for a development build);
# Windows' numeric version holds its three numbers and a 0, and a
# development build is marked as a pre-release.
# usage: cmake -DPYTHON3= -DSCRIPT= -DNAME= -DVERSION= -DCHANGELOG= -DLICENSE=
#          -DVENDOR= -DDESCRIPTION= -DMANIFEST= -DTEMPLATE= -DTO= -DVERSION_FILE=
#          -P windows_resource.cmake
cmake_minimum_required(VERSION 3.18...3.25)

include(${CMAKE_CURRENT_LIST_DIR}/carried_version.cmake)
zonedump_carried_version(${PYTHON3} ${SCRIPT} ${CHANGELOG} ${VERSION} RC_VERSION release_date)
file(WRITE ${VERSION_FILE} "${RC_VERSION}\n")
if(NOT RC_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)(~dev)?$")
  message(FATAL_ERROR "not a version X.Y.Z[~dev]: ${RC_VERSION}")
endif()
set(RC_VERSION_NUMBERS "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},0")
if(CMAKE_MATCH_4)
  set(RC_FILE_FLAGS VS_FF_PRERELEASE)
else()
  set(RC_FILE_FLAGS 0)
endif()

file(READ ${LICENSE} license)
if(NOT license MATCHES "(Copyright \\(c\\) [^\n]*)")
  message(FATAL_ERROR "${LICENSE} has no line \"Copyright (c) ...\"")
endif()
set(RC_COPYRIGHT "${CMAKE_MATCH_1}")
set(RC_NAME ${NAME})
set(RC_VENDOR "${VENDOR}")
set(RC_DESCRIPTION "${DESCRIPTION}")
set(RC_MANIFEST ${MANIFEST})
foreach(value RC_COPYRIGHT RC_VENDOR RC_DESCRIPTION RC_MANIFEST)
  string(REPLACE "\"" "\"\"" ${value} "${${value}}")
endforeach()
configure_file(${TEMPLATE} ${TO} @ONLY)
# Newer than what it is made from, even where its text is unchanged.
file(TOUCH ${TO})
