# The tests of the packages: the .deb, the source package and the RPM built
# from it, and the Windows zip. Included by packaging/packaging.cmake.

# The Windows zip, built twice from scratch, read back under wine.
find_program(UNZIP unzip)
find_program(BASH bash)
if(MINGW AND CMAKE_CROSSCOMPILING_EMULATOR AND BASH AND UNZIP AND TARGET read_resources)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  add_test(NAME windows_zip
    COMMAND ${BASH} ${CMAKE_CURRENT_LIST_DIR}/windows/windows_zip.sh ${CMAKE_COMMAND}
            ${PROJECT_SOURCE_DIR} ${CMAKE_TOOLCHAIN_FILE} "${emulator}" $<TARGET_FILE:read_resources>)
  set_tests_properties(windows_zip PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT}
                       ${wine_prefix_required})
endif()

# Every package carries the version and the changelog that python3 reads.
if(CMAKE_CROSSCOMPILING OR NOT UNIX OR NOT ZONEDUMP_PYTHON3)
  return()
endif()

# Not for a sanitizer build, whose package is not one to ship, nor for a
# fully static tool, which lintian rejects.
set(shipped YES)
if(ZONEDUMP_SANITIZE OR ZONEDUMP_FUZZ OR ZONEDUMP_STATIC)
  set(shipped NO)
endif()
find_program(DPKG_DEB dpkg-deb)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_DEB AND DPKG_SHLIBDEPS AND shipped)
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
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/deb/deb_package.sh ${CMAKE_CURRENT_BINARY_DIR}
            ${PROJECT_SOURCE_DIR}/examples ${runtime} ${same})
  set_tests_properties(deb_package PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS)
    add_test(NAME deb_reproducible
      COMMAND ${CMAKE_CURRENT_LIST_DIR}/deb/deb_reproducible.sh ${PROJECT_SOURCE_DIR}
              ${CMAKE_COMMAND} ${CMAKE_CPACK_COMMAND} ${CMAKE_CXX_COMPILER})
    set_tests_properties(deb_reproducible PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})
  endif()
endif()

add_test(NAME source_package
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/source_package.sh ${PROJECT_SOURCE_DIR} ${CMAKE_COMMAND}
          ${CMAKE_CPACK_COMMAND})
set_tests_properties(source_package PROPERTIES TIMEOUT ${ZONEDUMP_TEST_TIMEOUT})

# The RPM package, built by rpmbuild from the source package as a packager
# does, its test suite included: it takes a while.
find_program(RPMBUILD rpmbuild)
if(RPMBUILD AND BASH AND shipped)
  add_test(NAME rpm_package
    COMMAND ${CMAKE_COMMAND} -E env CPACK=${CMAKE_CPACK_COMMAND}
            ${BASH} ${CMAKE_CURRENT_LIST_DIR}/rpm/rpm_package.sh ${CMAKE_BINARY_DIR}
            ${PROJECT_SOURCE_DIR}/examples ${CMAKE_CURRENT_LIST_DIR}/rpm/rpmlint.toml)
  math(EXPR rpm_timeout "${ZONEDUMP_TEST_TIMEOUT} * 3")
  set_tests_properties(rpm_package PROPERTIES TIMEOUT ${rpm_timeout})
endif()
