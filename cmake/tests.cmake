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
  if(NOT TARGET GTest::gtest_main)
    # The name that CMake before 3.20 gives it.
    add_library(GTest::gtest_main ALIAS GTest::Main)
  endif()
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
  src/world/utf16_name_test.cc
  src/report/digit_tables_test.cc
  src/report/format_test.cc
  src/report/output_test.cc
  src/report/columns_test.cc
  src/report/lanes_test.cc
  src/report/listings_test.cc
  src/report/vector_rows_test.cc
  src/driver/dump_world_test.cc
  src/driver/file_reach_test.cc
  src/driver/finish_run_test.cc
  src/driver/utf8_args_test.cc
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

# The tool throws nothing, and so links none of the C++ runtime's unwinder
# (some 70 KB): a call that can throw, such as a std::string's, brings it
# back. Checked where the tool links the runtime in, as a shipped one does.
find_program(NM nm)
if(NM AND BASH AND ZONEDUMP_STATIC_CXX_RUNTIME AND NOT (ZONEDUMP_SANITIZE OR ZONEDUMP_FUZZ))
  add_test(NAME tool_links_no_unwinder
    COMMAND ${BASH} -c "! '${NM}' --defined-only \"$0\" | grep -q _Unwind_RaiseException"
            $<TARGET_FILE:zonedump>)
  set_tests_properties(tool_links_no_unwinder PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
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
  # cpack runs the step that sets the archive members' modes from 3.19.
  if(CMAKE_VERSION VERSION_LESS 3.19)
    set(same members)
  else()
    set(same whole)
  endif()
  add_test(NAME deb_package
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cmake/test_deb_package.sh ${CMAKE_CURRENT_BINARY_DIR}
            ${CMAKE_CURRENT_SOURCE_DIR}/examples ${runtime} ${same})
  set_tests_properties(deb_package PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()

# The package's documents as the build step makes them from CHANGELOG.md.
if(UNIX AND GZIP)
  add_test(NAME release_notes
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cmake/test_release_notes.sh ${CMAKE_COMMAND}
            ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(release_notes PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()

# A packager's flags and the hardening, in scratch builds configured anew.
if(BASH AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_test(NAME packager_flags
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cmake/test_packager_flags.sh ${CMAKE_CURRENT_SOURCE_DIR}
            ${CMAKE_COMMAND} ${CMAKE_CXX_COMPILER})
  set_tests_properties(packager_flags PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()

# The hardening of this build's tool, where devscripts' hardening-check is.
find_program(HARDENING_CHECK hardening-check)
if(HARDENING_CHECK AND ZONEDUMP_HARDEN AND NOT (ZONEDUMP_SANITIZE OR ZONEDUMP_FUZZ OR
   ZONEDUMP_STATIC OR WIN32 OR APPLE))
  zonedump_optimising(optimising)
  if(ZONEDUMP_FORTIFY)
    set(fortify ours)
  elseif(optimising)
    set(fortify theirs)
  else()
    set(fortify none)
  endif()
  add_test(NAME hardening
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cmake/test_hardening.sh $<TARGET_FILE:zonedump>
            ${CMAKE_BINARY_DIR}/compile_commands.json ${CMAKE_CURRENT_SOURCE_DIR} ${fortify})
  set_tests_properties(hardening PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()

# The README's recipe for comparing world files in git, followed as written.
find_program(GIT git)
if(GIT AND BASH)
  add_test(NAME git_textconv
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cmake/test_git_textconv.sh
            ${CMAKE_CURRENT_SOURCE_DIR}/README.md $<TARGET_FILE:zonedump> $<TARGET_FILE:make_world>)
  set_tests_properties(git_textconv PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()
