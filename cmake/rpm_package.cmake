# The RPM package: the same files as the Debian package, described from the
# same sources (the version the build step writes, the summary and the
# description of cmake/packaging.cmake, LICENSE's licence), named and laid
# out as rpmlint expects: zonedump-X.Y.Z-1.ARCH.rpm, owning no directory
# that the system's own packages own.
set(ZONEDUMP_URL "https://zonedump.example.org/" CACHE STRING "The project's home page")

set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_URL "${ZONEDUMP_URL}")
# Fedora no longer asks for a group, but rpmlint wants one, and CPack's
# default is "unknown".
set(CPACK_RPM_PACKAGE_GROUP Applications/File)
# Debian's synopsis begins in lower case, rpm's summary with a capital.
set(CPACK_RPM_PACKAGE_SUMMARY "${ZONEDUMP_SUMMARY_TITLE}")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# The package holds the same files as the Debian one: none of the links
# under /usr/lib/.build-id that rpmbuild adds by default.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define _build_id_links none")
# The manual page's and the completion's directories belong to the system
# (filesystem, bash-completion); the package owns only its own doc directory.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/${CMAKE_INSTALL_MANDIR} /usr/${CMAKE_INSTALL_MANDIR}/man1
    /usr/${CMAKE_INSTALL_DATADIR}/bash-completion
    /usr/${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# rpm's changelog, made from the Debian one by a build step; cpack reads it.
set(rpm_changelog ${CMAKE_CURRENT_BINARY_DIR}/doc/rpm_changelog)
add_custom_command(
  OUTPUT ${rpm_changelog}
  COMMAND ${CMAKE_COMMAND} -DDEBIAN_CHANGELOG=${CMAKE_CURRENT_BINARY_DIR}/doc/changelog
          -DVERSION_FILE=${CMAKE_CURRENT_BINARY_DIR}/doc/package_version
          -DRELEASE=${CPACK_RPM_PACKAGE_RELEASE} -DTO=${rpm_changelog}
          -P ${PROJECT_SOURCE_DIR}/cmake/rpm_changelog.cmake
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog ${CMAKE_CURRENT_BINARY_DIR}/doc/package_version
          ${PROJECT_SOURCE_DIR}/cmake/rpm_changelog.cmake
  COMMENT "Making the RPM package's changelog"
  VERBATIM)
add_custom_target(zonedump_rpm_changelog ALL DEPENDS ${rpm_changelog})
# The Debian changelog is the docs step's: made there alone, never by two
# rules at once in a parallel build.
add_dependencies(zonedump_rpm_changelog zonedump_docs)
set(CPACK_RPM_CHANGELOG_FILE ${rpm_changelog})
