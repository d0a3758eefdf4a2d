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
  # Wine runs everything in a prefix of this build tree's own, made and done
  # with before the first program runs (tools/wine_run.sh); the setup test
  # makes it before any test, whichever tests CTest runs.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tools/wine_run.sh
      ${CMAKE_BINARY_DIR}/wine ${CMAKE_CROSSCOMPILING_EMULATOR})
  add_test(NAME wine_prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --ready)
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix
                       TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
  set(wine_prefix_required FIXTURES_REQUIRED wine_prefix)
endif()

include(GoogleTest)
add_executable(zonedump_tests
  src/world/world_stream_test.cc
  src/world/reading_test.cc
  src/world/table_memory_test.cc
  src/rows/digit_tables_test.cc
  src/report/format_test.cc
  src/report/output_test.cc
  src/rows/columns_test.cc
  src/rows/listings_test.cc
  src/rows/vector_rows_test.cc
  src/driver/dump_world_test.cc
  src/driver/file_reach_test.cc
  src/driver/command_line_test.cc
  src/driver/main_test.cc
  src/driver/out_of_memory_test.cc
  src/driver/memory_limit_test.cc
  src/port/wtf8_test.cc
  src/port/write_error_test.cc
  tools/world_builder_test.cc
  src/web/report_call.cc
  src/web/report_call_test.cc
  src/web/line_map_call.cc
  src/web/line_map_test.cc
  src/rows/row_columns_test.cc
)
target_link_libraries(zonedump_tests PRIVATE zonedump_core world_builder report_model
                                             GTest::gtest_main)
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
                     PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT} ${wine_prefix_required})

# The .exe's resources, read back under wine as Windows reads them.
find_program(BASH bash)
if(MINGW AND CMAKE_CROSSCOMPILING_EMULATOR AND BASH)
  add_executable(read_resources tests/build/read_resources.cc)
  target_link_libraries(read_resources PRIVATE zonedump_warnings version)
  target_link_options(read_resources PRIVATE -municode)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  add_test(NAME windows_resources
    COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/tests/build/windows_resources.sh "${emulator}"
            $<TARGET_FILE:read_resources> $<TARGET_FILE:zonedump> ${ZONEDUMP_VERSION_FILE}
            ${PROJECT_SOURCE_DIR}/LICENSE)
  set_tests_properties(windows_resources PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT}
                       ${wine_prefix_required})
endif()

if(CMAKE_CROSSCOMPILING)
  return()
endif()

if(BASH)
  add_test(NAME bash_completion
    COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/tests/build/bash_completion.sh
            ${CMAKE_CURRENT_SOURCE_DIR}/contrib/bash-completion/zonedump)
  set_tests_properties(bash_completion PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()

# The tool throws nothing, and so links none of the C++ runtime's unwinder
# (some 70 KB): a call that can throw, such as a std::string's, brings it
# back. Checked where the tool links the runtime in, as a shipped one does,
# with the project's flags alone: a packager's may bring it back by choice
# (_GLIBCXX_ASSERTIONS does).
find_program(NM nm)
if(NM AND BASH AND ZONEDUMP_STATIC_CXX_RUNTIME AND NOT (ZONEDUMP_SANITIZE OR ZONEDUMP_FUZZ OR
   ZONEDUMP_PACKAGER_FLAGS))
  add_test(NAME tool_links_no_unwinder
    COMMAND ${BASH} -c "! '${NM}' --defined-only \"$0\" | grep -q _Unwind_RaiseException"
            $<TARGET_FILE:zonedump>)
  set_tests_properties(tool_links_no_unwinder PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()

# Fails when man has anything to say about the page: the check lintian makes.
# The page, like an install, is made where python3 is.
find_program(MAN man)
if(MAN AND BASH AND UNIX AND ZONEDUMP_PYTHON3)
  add_test(NAME man_page_lint
    COMMAND ${BASH} -c "w=$('${MAN}' --warnings -E UTF-8 -l -Tutf8 -Z \"$0\" 2>&1 >/dev/null) &&
                        [ -z \"$w\" ] || { echo \"$w\"; exit 1; }" ${CMAKE_CURRENT_BINARY_DIR}/zonedump.1)
  set_tests_properties(man_page_lint PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()

if(UNIX AND ZONEDUMP_PYTHON3)
  # What the packages add to an install, where they are made.
  if(ZONEDUMP_PACKAGING)
    set(package_docs "copyright changelog.gz")
  else()
    set(package_docs "")
  endif()
  add_test(NAME install
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/build/install.sh ${CMAKE_CURRENT_SOURCE_DIR}
            ${CMAKE_COMMAND} ${ZONEDUMP_PACKAGING} "${package_docs}")
  set_tests_properties(install PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()
if(UNIX)
  add_test(NAME readme_sample
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/readme_sample.sh ${CMAKE_CURRENT_SOURCE_DIR}/README.md
            ${CMAKE_CURRENT_SOURCE_DIR}/examples/sample.txt)
  set_tests_properties(readme_sample PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()

# The rules by which tools/changelog.py reads CHANGELOG.md, and the manual
# page's version and day as the build step takes them from it.
if(ZONEDUMP_PYTHON3)
  add_test(NAME changelog
    COMMAND ${ZONEDUMP_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/tools/changelog_test.py)
  set_tests_properties(changelog PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()
if(UNIX AND GZIP AND ZONEDUMP_PYTHON3)
  add_test(NAME release_notes
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/build/release_notes.sh ${CMAKE_COMMAND}
            ${ZONEDUMP_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(release_notes PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()

# A packager's flags and the hardening, in scratch builds configured anew.
if(BASH AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_test(NAME packager_flags
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/build/packager_flags.sh ${CMAKE_CURRENT_SOURCE_DIR}
            ${CMAKE_COMMAND} ${CMAKE_CXX_COMPILER} ${ZONEDUMP_PACKAGING})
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
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/build/hardening.sh $<TARGET_FILE:zonedump>
            ${CMAKE_BINARY_DIR}/compile_commands.json ${CMAKE_CURRENT_SOURCE_DIR} ${fortify})
  set_tests_properties(hardening PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()

# The README's recipe for comparing world files in git, followed as written.
find_program(GIT git)
if(GIT AND BASH)
  add_test(NAME git_textconv
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/build/git_textconv.sh
            ${CMAKE_CURRENT_SOURCE_DIR}/README.md $<TARGET_FILE:zonedump> $<TARGET_FILE:make_world>)
  set_tests_properties(git_textconv PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
endif()

# docs/world.ksy against the tool's report, compiled with the
# kaitai-struct-compiler package on node and parsed with Debian's Python
# runtime (for /usr/bin/python3, which cmake/install.cmake looks for
# first). Skipped where node, the package or the runtime is missing; CI
# installs them (`.ci/run`), and there the test fails instead.
# Where it is: ZONEDUMP_KSC_DIR from the environment, as CI sets it for all
# its builds, or build/ksc in the sources.
if(DEFINED ENV{ZONEDUMP_KSC_DIR})
  set(ksc_dir_default $ENV{ZONEDUMP_KSC_DIR})
else()
  set(ksc_dir_default ${PROJECT_SOURCE_DIR}/build/ksc)
endif()
set(ZONEDUMP_KSC_DIR ${ksc_dir_default} CACHE PATH
    "Where `npm install --prefix` put kaitai-struct-compiler, for the .ksy test")
if(ZONEDUMP_PYTHON3 AND NOT WIN32)
  add_test(NAME world_ksy
    COMMAND ${ZONEDUMP_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/tests/ksy/check_world_ksy.py
            --ksy ${CMAKE_CURRENT_SOURCE_DIR}/docs/world.ksy
            --format-doc ${CMAKE_CURRENT_SOURCE_DIR}/docs/world-format.md
            --compiler ${ZONEDUMP_KSC_DIR}/node_modules/kaitai-struct-compiler
            --zonedump $<TARGET_FILE:zonedump> --make-world $<TARGET_FILE:make_world>
            --sample ${CMAKE_CURRENT_SOURCE_DIR}/examples/sample.wld
            --work ${CMAKE_CURRENT_BINARY_DIR}/world_ksy)
  set_tests_properties(world_ksy PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT} SKIP_RETURN_CODE 77)
endif()
