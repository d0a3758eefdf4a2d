# The test suite: the unit tests and the process tests in one GoogleTest
# program, and, on a host that can run them, the checks of the manual page,
# the completion and the Debian package. Every test has a time limit, so
# that a tool that cannot start, or waits for ever, fails the suite instead
# of stopping it.
enable_testing()

if(ZONEDUMP_GTEST_FROM_SOURCE)
  # For targets that the installed GoogleTest was not built for: another
  # CPU or OS, -m32, or another C++ library.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ZONEDUMP_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
endif()

if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
  # A new wine prefix greets its first program on standard error; make it
  # now, so that the tests see only the tool's own output.
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
                  OUTPUT_QUIET ERROR_QUIET)
endif()

include(GoogleTest)
add_executable(zonedump_tests
  src/world/world_stream_test.cc
  src/world/reading_test.cc
  src/world/table_memory_test.cc
  src/report/digit_tables_test.cc
  src/report/format_test.cc
  src/report/output_test.cc
  src/report/columns_test.cc
  src/report/listings_test.cc
  src/report/vector_rows_test.cc
  src/driver/dump_world_test.cc
  src/driver/file_reach_test.cc
  src/driver/main_test.cc
  tools/world_builder_test.cc
)
target_link_libraries(zonedump_tests PRIVATE world_builder report_model GTest::gtest_main)
target_compile_definitions(zonedump_tests PRIVATE
  ZONEDUMP_BINARY="$<TARGET_FILE:zonedump>"
  ZONEDUMP_EXAMPLES="${CMAKE_CURRENT_SOURCE_DIR}/examples/")
if(CMAKE_CROSSCOMPILING_EMULATOR AND NOT WIN32)
  # The process tests start the tool through the shell, which cannot run it
  # by itself (qemu). Under wine the shell is cmd.exe, inside wine already.
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  target_compile_definitions(zonedump_tests PRIVATE ZONEDUMP_EMULATOR="${emulator}")
endif()
add_dependencies(zonedump_tests zonedump)
gtest_discover_tests(zonedump_tests DISCOVERY_TIMEOUT 120
                     PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})

if(CMAKE_CROSSCOMPILING)
  return()
endif()

find_program(BASH bash)
if(BASH)
  add_test(NAME bash_completion
    COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/test_completion.sh
            ${CMAKE_CURRENT_SOURCE_DIR}/contrib/bash-completion/zonedump)
  set_tests_properties(bash_completion PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()

find_program(MAN man)
if(MAN AND UNIX)
  add_test(NAME man_page_lint
    COMMAND ${CMAKE_COMMAND} -DMAN=${MAN} -DPAGE=${CMAKE_CURRENT_BINARY_DIR}/zonedump.1
            -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/lint_man_page.cmake)
  set_tests_properties(man_page_lint PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()

# Not for a sanitizer build, whose package is not one to ship, nor for a
# fully static tool, which lintian rejects.
find_program(DPKG_DEB dpkg-deb)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_DEB AND DPKG_SHLIBDEPS AND NOT (ZONEDUMP_SANITIZE OR ZONEDUMP_FUZZ OR ZONEDUMP_STATIC))
  if(ZONEDUMP_STATIC_CXX_RUNTIME)
    set(runtime linked-in)
  else()
    set(runtime shared)
  endif()
  add_test(NAME deb_package
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cmake/test_deb_package.sh ${CMAKE_CURRENT_BINARY_DIR}
            ${CMAKE_CURRENT_SOURCE_DIR}/examples ${runtime})
  set_tests_properties(deb_package PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()
