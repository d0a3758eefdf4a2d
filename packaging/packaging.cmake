# The packages, made from a build with cpack: the Debian package (.deb), the
# Windows zip, and the source package, which carries the recipe
# (zonedump.spec) that `rpmbuild -ta` builds the RPM package from. The .deb holds what an install
# puts on a machine (cmake/install.cmake) and its own documents:
#   share/doc/zonedump/: copyright (machine-readable), changelog.gz
# Included by the top CMakeLists.txt where ZONEDUMP_PACKAGING is on.
set(ZONEDUMP_MAINTAINER "zonedump developers <zonedump@example.org>" CACHE STRING
    "The package's maintainer, as: Name <address>")
set(ZONEDUMP_URL "https://zonedump.example.org/" CACHE STRING "The project's home page")
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${ZONEDUMP_PROGRAM_PERMISSIONS})

# The Debian package's documents, made by a build step
# (packaging/package_docs.cmake) from CHANGELOG.md and LICENSE.
if(UNIX AND ZONEDUMP_PYTHON3)
  set(doc_dir ${CMAKE_CURRENT_BINARY_DIR}/doc)
  set(package_docs ${doc_dir}/changelog ${doc_dir}/changelog.gz ${doc_dir}/copyright)
  add_custom_command(
    OUTPUT ${package_docs}
    COMMAND ${CMAKE_COMMAND} -DPYTHON3=${ZONEDUMP_PYTHON3} -DSCRIPT=${ZONEDUMP_CHANGELOG_SCRIPT}
            -DNAME=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION} "-DMAINTAINER=${ZONEDUMP_MAINTAINER}"
            -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
            -DDOC_DIR=${doc_dir} -DGZIP=${GZIP} -P ${packaging_dir}/package_docs.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE
            ${ZONEDUMP_CHANGELOG_SCRIPT} ${packaging_dir}/package_docs.cmake
    COMMENT "Making the package's changelog and copyright file"
    VERBATIM)
  add_custom_target(zonedump_package_docs ALL DEPENDS ${package_docs})
  add_dependencies(zonedump_docs zonedump_package_docs)
  set_property(TARGET zonedump_docs APPEND PROPERTY ZONEDUMP_INSTALLED
               ${doc_dir}/copyright ${doc_dir}/changelog.gz)
  install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
          PERMISSIONS ${ZONEDUMP_FILE_PERMISSIONS})
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "${ZONEDUMP_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${ZONEDUMP_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${ZONEDUMP_SUMMARY}")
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
  set(CPACK_POST_BUILD_SCRIPTS ${packaging_dir}/deb/member_modes.cmake)
endif()
# The package's version, which a development build marks, is known once the
# build step has written it; cpack reads it then.
set(CPACK_ZONEDUMP_VERSION_FILE ${ZONEDUMP_VERSION_FILE})
set(CPACK_PROJECT_CONFIG_FILE ${packaging_dir}/package_version.cmake)

# The source package holds the sources alone: no version control, no editor
# files, and no build tree, neither build/ nor this one; and the RPM recipe for
# `rpmbuild -ta`, written when cpack makes it (packaging/rpm/recipe.cmake).
string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" source_dir_regex "${PROJECT_SOURCE_DIR}")
string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" binary_dir_regex "${PROJECT_BINARY_DIR}")
set(ignored "/\\.git$" "/\\.git/" "~$" "\\.swp$" "/\\.#" "/#" "^${source_dir_regex}/build/"
    "^${binary_dir_regex}/")
# CPack reads them back from its configuration file as quoted text.
string(REPLACE "\\" "\\\\" CPACK_SOURCE_IGNORE_FILES "${ignored}")
string(REPLACE "$" "\\$" CPACK_SOURCE_IGNORE_FILES "${CPACK_SOURCE_IGNORE_FILES}")
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_ZONEDUMP_PYTHON3 ${ZONEDUMP_PYTHON3})
set(CPACK_ZONEDUMP_CHANGELOG_SCRIPT ${ZONEDUMP_CHANGELOG_SCRIPT})
set(CPACK_ZONEDUMP_CHANGELOG ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set(CPACK_ZONEDUMP_PROJECT_VERSION ${PROJECT_VERSION})
set(CPACK_ZONEDUMP_SUMMARY_TITLE "${ZONEDUMP_SUMMARY_TITLE}")
set(CPACK_ZONEDUMP_URL "${ZONEDUMP_URL}")
set(CPACK_ZONEDUMP_RECIPE_IN ${packaging_dir}/rpm/zonedump.spec.in)
set(CPACK_ZONEDUMP_RPM_SCRIPT ${packaging_dir}/rpm/recipe.cmake)
if(WIN32)
  include(${packaging_dir}/windows/windows_zip.cmake)
endif()
include(CPack)

if(ZONEDUMP_BUILD_TESTS)
  include(${packaging_dir}/tests.cmake)
endif()
