# The tests of the RPM package, and of the Windows zip and the resources of
# its .exe. Included by cmake/tests.cmake.

if(NOT CMAKE_CROSSCOMPILING)
  # Not for a sanitizer build, whose package is not one to ship, nor for a
  # fully static tool.
  find_program(RPMBUILD rpmbuild)
  find_program(BASH bash)
  if(RPMBUILD AND BASH AND UNIX AND NOT (ZONEDUMP_SANITIZE OR ZONEDUMP_FUZZ OR ZONEDUMP_STATIC))
    add_test(NAME rpm_package
      COMMAND ${BASH} ${CMAKE_CURRENT_LIST_DIR}/test_rpm_package.sh ${CMAKE_BINARY_DIR}
              ${PROJECT_SOURCE_DIR}/examples ${CMAKE_CURRENT_LIST_DIR}/rpmlint.toml)
    set_tests_properties(rpm_package PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
  endif()
endif()
