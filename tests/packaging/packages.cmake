# The tests of the RPM package, and of the Windows zip and the resources of
# its .exe. Included by cmake/tests.cmake.

if(NOT CMAKE_CROSSCOMPILING)
  # Not for a sanitizer build, whose package is not one to ship, nor for a
  # fully static tool.
  find_program(RPMBUILD rpmbuild)
  find_program(BASH bash)
  if(RPMBUILD AND BASH AND UNIX AND NOT (ZONEDUMP_SANITIZE OR ZONEDUMP_FUZZ OR ZONEDUMP_STATIC))
    # This CMake's CPack writes the package's empty scriptlet sections too, as
    # CPack did before it learned to leave them out.
    file(STRINGS ${CMAKE_ROOT}/Modules/Internal/CPack/CPackRPM.cmake leaves_them_out
         REGEX "set_spec_script_if_enabled" LIMIT_COUNT 1)
    if(leaves_them_out)
      set(empty_scriptlets no)
    else()
      set(empty_scriptlets yes)
    endif()
    add_test(NAME rpm_package
      COMMAND ${CMAKE_COMMAND} -E env CPACK=${CMAKE_CPACK_COMMAND}
              ZONEDUMP_EMPTY_SCRIPTLETS=${empty_scriptlets}
              ${BASH} ${CMAKE_CURRENT_LIST_DIR}/rpm_package.sh ${CMAKE_BINARY_DIR}
              ${PROJECT_SOURCE_DIR}/examples ${CMAKE_CURRENT_LIST_DIR}/rpmlint.toml)
    set_tests_properties(rpm_package PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
  endif()
endif()

# The Windows zip, built twice from scratch, and the .exe's resources, read
# back under wine as Windows reads them.
find_program(UNZIP unzip)
find_program(BASH bash)
if(MINGW AND CMAKE_CROSSCOMPILING_EMULATOR AND BASH AND UNZIP)
  add_executable(read_resources ${CMAKE_CURRENT_LIST_DIR}/read_resources.cc)
  target_link_libraries(read_resources PRIVATE zonedump_warnings version)
  target_link_options(read_resources PRIVATE -municode)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  add_test(NAME windows_resources
    COMMAND ${BASH} ${CMAKE_CURRENT_LIST_DIR}/windows_resources.sh "${emulator}"
            $<TARGET_FILE:read_resources> $<TARGET_FILE:zonedump> ${CPACK_ZONEDUMP_VERSION_FILE}
            ${PROJECT_SOURCE_DIR}/LICENSE)
  add_test(NAME windows_zip
    COMMAND ${BASH} ${CMAKE_CURRENT_LIST_DIR}/windows_zip.sh ${CMAKE_COMMAND} ${PROJECT_SOURCE_DIR}
            ${CMAKE_TOOLCHAIN_FILE} "${emulator}" $<TARGET_FILE:read_resources>)
  set_tests_properties(windows_resources windows_zip PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT}
                       ${wine_prefix_required})
endif()
