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

# What a Unix install adds to the tool: the manual page, the completion and
# the documents. They are made by a build step (cmake/make_docs.cmake) from
# CHANGELOG.md, LICENSE and the manual page's source, so that a fault in one
# of those stops that step alone and never the tool's own build.
set(installed_outputs $<TARGET_FILE:zonedump>)
if(UNIX)
  find_program(GZIP gzip REQUIRED)
  set(doc_dir ${CMAKE_CURRENT_BINARY_DIR}/doc)
  set(man_page ${CMAKE_CURRENT_BINARY_DIR}/zonedump.1)
  set(doc_outputs ${doc_dir}/changelog ${doc_dir}/changelog.gz ${doc_dir}/copyright
      ${doc_dir}/package_version ${man_page} ${man_page}.gz)
  list(APPEND installed_outputs ${man_page}.gz ${doc_dir}/copyright ${doc_dir}/changelog.gz)
  add_custom_command(
    OUTPUT ${doc_outputs}
    COMMAND ${CMAKE_COMMAND} -DNAME=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION}
            "-DMAINTAINER=${ZONEDUMP_MAINTAINER}" -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md
            -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE -DMAN_PAGE_IN=${PROJECT_SOURCE_DIR}/docs/zonedump.1.in
            -DMAN_PAGE=${man_page} -DDOC_DIR=${doc_dir} -DGZIP=${GZIP}
            -P ${PROJECT_SOURCE_DIR}/cmake/make_docs.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE
            ${PROJECT_SOURCE_DIR}/docs/zonedump.1.in ${PROJECT_SOURCE_DIR}/cmake/make_docs.cmake
            ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.cmake
    COMMENT "Making the manual page, the changelog and the copyright file"
    VERBATIM)
  add_custom_target(zonedump_docs ALL DEPENDS ${doc_outputs})
  # The package's version, which a development build marks, is known once the
  # changelog is made; cpack reads it then.
  set(CPACK_ZONEDUMP_VERSION_FILE ${doc_dir}/package_version)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_version.cmake)
else()
  # The build preset names it on every host.
  add_custom_target(zonedump_docs)
endif()

# An install, cpack's too, copies what the build made. Where the build has
# not made all of it, it stops before it copies anything, naming the files.
install(CODE "
  set(missing \"\")
  set(outputs \"${installed_outputs}\")
  foreach(file IN LISTS outputs)
    if(NOT EXISTS \"\${file}\")
      string(APPEND missing \"\n  \${file}\")
    endif()
  endforeach()
  if(NOT missing STREQUAL \"\")
    message(FATAL_ERROR \"Nothing installed: these are not built yet (cmake --build ${CMAKE_CURRENT_BINARY_DIR}):\${missing}\")
  endif()")


# On Windows the tool stands beside its documents, in the zip's one folder.
if(WIN32)
  set(program_dir .)
else()
  set(program_dir ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS zonedump RUNTIME DESTINATION ${program_dir}
        PERMISSIONS ${ZONEDUMP_PROGRAM_PERMISSIONS})
if(UNIX)
  install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          PERMISSIONS ${ZONEDUMP_FILE_PERMISSIONS})
  # bash-completion loads it the first time zonedump's arguments are completed.
  install(FILES contrib/bash-completion/zonedump
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          PERMISSIONS ${ZONEDUMP_FILE_PERMISSIONS})
  install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz docs/world-format.md
          DESTINATION ${CMAKE_INSTALL_DOCDIR} PERMISSIONS ${ZONEDUMP_FILE_PERMISSIONS})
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

# The source package holds the sources alone: no version control, no editor
# files, and no build tree, neither build/ nor this one.
string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" source_dir_regex "${PROJECT_SOURCE_DIR}")
string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" binary_dir_regex "${PROJECT_BINARY_DIR}")
set(ignored "/\\.git$" "/\\.git/" "~$" "\\.swp$" "/\\.#" "/#" "^${source_dir_regex}/build/"
    "^${binary_dir_regex}/")
# CPack reads them back from its configuration file as quoted text.
string(REPLACE "\\" "\\\\" CPACK_SOURCE_IGNORE_FILES "${ignored}")
string(REPLACE "$" "\\$" CPACK_SOURCE_IGNORE_FILES "${CPACK_SOURCE_IGNORE_FILES}")
set(CPACK_SOURCE_GENERATOR TGZ)
if(UNIX)
  include(cmake/rpm_package.cmake)
elseif(WIN32)
  include(cmake/windows_package.cmake)
endif()
include(CPack)
