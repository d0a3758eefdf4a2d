# The WebAssembly build (emscripten): the report as one exported call, the
# page in web/ that runs it, the core's tests and the call's checks under
# node, and the page's test in a headless browser against the tool built
# for this host. Included in place of the rest of the build.

# The page's files, the module in its script: what a static server serves,
# or a folder opened as it is.
set(ZONEDUMP_PAGE_DIR ${CMAKE_BINARY_DIR}/page)

# The module gets the core's code as the tool does, without exceptions.
add_executable(zonedump_web src/web/report_call.cc src/web/line_map_call.cc
                            ${zonedump_run_sources} ${zonedump_map_sources}
                            src/report/memory_output.cc)
target_include_directories(zonedump_web PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(zonedump_web PRIVATE zonedump_warnings zonedump_hardening)
target_compile_options(zonedump_web PRIVATE -fno-exceptions)
# The rows run on WebAssembly's SIMD128 (src/rows/lanes_wasm.h), in the
# module and in the core that its tests link; the README names the browsers.
target_compile_options(zonedump_web PRIVATE -msimd128)
target_compile_options(zonedump_run PUBLIC -msimd128)
set_target_properties(zonedump_web PROPERTIES
  OUTPUT_NAME zonedump SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${ZONEDUMP_PAGE_DIR})
target_link_options(zonedump_web PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=createZonedump -sENVIRONMENT=web,node
  -sEXPORTED_FUNCTIONS=_zonedump_report,_zonedump_max_read,_zonedump_line_map,_zonedump_field_name,_zonedump_part_name,_malloc,_free
  # A 4 MB report of a 1.4 MB world, and room to spare.
  -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0
  # No eval: the page's Content-Security-Policy allows none.
  -sDYNAMIC_EXECUTION=0
  # The module inside zonedump.js, so that the page opens from a folder too.
  -sSINGLE_FILE=1)
foreach(page_file index.html page.js compare.js page.css)
  configure_file(web/${page_file} ${ZONEDUMP_PAGE_DIR}/${page_file} COPYONLY)
endforeach()

if(NOT ZONEDUMP_BUILD_TESTS)
  return()
endif()
enable_testing()

# The core's own tests that need no process nor host file, under node.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${ZONEDUMP_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
add_executable(zonedump_web_tests
  src/world/world_stream_test.cc
  src/world/reading_test.cc
  src/world/table_memory_test.cc
  src/rows/digit_tables_test.cc
  src/report/format_test.cc
  src/rows/columns_test.cc
  src/rows/listings_test.cc
  src/rows/vector_rows_test.cc
  src/driver/dump_world_test.cc
  src/web/report_call.cc
  src/web/report_call_test.cc
  src/web/line_map_call.cc
  src/web/line_map_test.cc
  src/rows/row_columns_test.cc
)
target_link_libraries(zonedump_web_tests PRIVATE zonedump_core world_builder report_model gtest_main)
target_link_options(zonedump_web_tests PRIVATE -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1)
include(GoogleTest)
gtest_discover_tests(zonedump_web_tests DISCOVERY_TIMEOUT 120
                     PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})

# The tool and the world builder for this host, for the page's test to hold
# the page against.
include(ExternalProject)
ExternalProject_Add(native_tool
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/native
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DZONEDUMP_BUILD_TESTS=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target zonedump make_world
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
# axe-core, for the page's accessibility checks: where .ci/run installs it.
set(ZONEDUMP_AXE_DIR "$ENV{ZONEDUMP_AXE_DIR}" CACHE PATH "npm's prefix that holds axe-core")
if(NOT ZONEDUMP_AXE_DIR)
  set(ZONEDUMP_AXE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/build/axe)
endif()
find_program(PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
add_test(NAME page_in_chromium
  COMMAND ${PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/web/test_page.py
          --page ${ZONEDUMP_PAGE_DIR} --tool ${CMAKE_BINARY_DIR}/native/zonedump
          --make-world ${CMAKE_BINARY_DIR}/native/make_world
          --examples ${CMAKE_CURRENT_SOURCE_DIR}/examples --work ${CMAKE_BINARY_DIR}/page_test
          --axe ${ZONEDUMP_AXE_DIR}/node_modules/axe-core/axe.min.js
          --format ${CMAKE_CURRENT_SOURCE_DIR}/docs/world-format.md)
set_tests_properties(page_in_chromium PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
