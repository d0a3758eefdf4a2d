# What an install puts on a machine, and the Debian package made of it:
#   bin/zonedump
#   share/man/man1/zonedump.1.gz
#   share/bash-completion/completions/zonedump
#   share/doc/zonedump/: copyright (machine-readable), changelog.gz,
#     world-format.md
set(ZONEDUMP_MAINTAINER "zonedump developers <zonedump@example.org>" CACHE STRING
    "The package's maintainer, as: Name <address>")

include(GNUInstallDirs)
# Modes set here, not taken from the umask of whoever builds: the package is
# then the same, byte for byte, under any umask.
set(ZONEDUMP_PROGRAM_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(ZONEDUMP_FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${ZONEDUMP_PROGRAM_PERMISSIONS})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${ZONEDUMP_PROGRAM_PERMISSIONS})
# On Windows the tool stands beside its documents, in the zip's one folder.
if(WIN32)
  set(program_dir .)
else()
  set(program_dir ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS zonedump RUNTIME DESTINATION ${program_dir}
        PERMISSIONS ${ZONEDUMP_PROGRAM_PERMISSIONS})
if(UNIX)
  include(cmake/unix_install.cmake)
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the zonedump developers")
set(CPACK_PACKAGE_CONTACT "${ZONEDUMP_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plain-text report of a world file")
# The same as a title: rpm's summary and the .exe's file description.
string(SUBSTRING "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" 0 1 initial)
string(SUBSTRING "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" 1 -1 rest)
string(TOUPPER "${initial}" initial)
set(ZONEDUMP_SUMMARY_TITLE "${initial}${rest}")
# One line each, as Debian shows them: lintian wants them under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION [[
zonedump reads one binary world file (.wld) and writes a byte-exact
plain-text report of everything in it: its counts, values, path names and
settings, and a listing of its object and entity records. Short and damaged
files are reported as far as they go.]])
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Dependencies come from the binary itself: the C library alone by default.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The members of the .deb archive itself; cpack runs such scripts from 3.19.
if(NOT CMAKE_VERSION VERSION_LESS 3.19)
  set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/deb_member_modes.cmake)
endif()
if(UNIX)
  include(cmake/rpm_package.cmake)
elseif(WIN32)
  include(cmake/windows_package.cmake)
endif()
include(CPack)
