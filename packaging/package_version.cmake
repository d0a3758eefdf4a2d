# Read by cpack. A package takes the version that the build step wrote,
# which marks a development build ("1.2.0~dev"). The source package, which
# needs no build, is named for the same version, read from CHANGELOG.md, and
# carries the RPM recipe, zonedump.spec, for it.
if(CPACK_INSTALLED_DIRECTORIES)
  include(${CPACK_ZONEDUMP_RPM_SCRIPT})
  return()
endif()
if(NOT EXISTS "${CPACK_ZONEDUMP_VERSION_FILE}")
  message(FATAL_ERROR "${CPACK_ZONEDUMP_VERSION_FILE} is missing: build the project before cpack")
endif()
file(STRINGS "${CPACK_ZONEDUMP_VERSION_FILE}" CPACK_PACKAGE_VERSION LIMIT_COUNT 1)
set(CPACK_DEBIAN_PACKAGE_VERSION "${CPACK_PACKAGE_VERSION}")
# An archive's name, which CPack makes before the version is known.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME}")
endif()
