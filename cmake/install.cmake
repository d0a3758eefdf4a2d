# What the build makes beside the tool, and what an install puts on a
# machine:
#   bin/zonedump
#   share/man/man1/zonedump.1.gz
#   share/bash-completion/completions/zonedump
#   share/doc/zonedump/world-format.md
# and on Windows the .exe's resources: its version and its manifest. The
# packages (packaging/) add their own documents to these.
include(GNUInstallDirs)
set(ZONEDUMP_VENDOR "the zonedump developers")
set(ZONEDUMP_SUMMARY "plain-text report of a world file")
# The same as a title: rpm's summary and the .exe's file description.
string(SUBSTRING "${ZONEDUMP_SUMMARY}" 0 1 initial)
string(SUBSTRING "${ZONEDUMP_SUMMARY}" 1 -1 rest)
string(TOUPPER "${initial}" initial)
set(ZONEDUMP_SUMMARY_TITLE "${initial}${rest}")

# The version that the manual page, the packages and the .exe carry, and the
# day of the newest release, come from CHANGELOG.md by tools/changelog.py:
# the tool alone needs no Python, its manual page does. Debian's own python3
# first, as the .ksy test needs it; the script needs only the standard
# library.
find_program(ZONEDUMP_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(ZONEDUMP_PYTHON3 python3)
set(ZONEDUMP_CHANGELOG_SCRIPT ${PROJECT_SOURCE_DIR}/tools/changelog.py)

# Modes set here, not taken from the umask of whoever builds: a package is
# then the same, byte for byte, under any umask.
set(ZONEDUMP_PROGRAM_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(ZONEDUMP_FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${ZONEDUMP_PROGRAM_PERMISSIONS})

# The manual page, made by a build step (cmake/man_page.cmake) so that a
# fault in CHANGELOG.md stops that step alone and never the tool's own build.
# The step also writes the version carried, doc/package_version.
set(man_page ${CMAKE_CURRENT_BINARY_DIR}/zonedump.1)
set(ZONEDUMP_VERSION_FILE ${CMAKE_CURRENT_BINARY_DIR}/doc/package_version)
if(UNIX)
  find_program(GZIP gzip REQUIRED)
  set(man_outputs ${ZONEDUMP_VERSION_FILE} ${man_page} ${man_page}.gz)
  if(ZONEDUMP_PYTHON3)
    add_custom_command(
      OUTPUT ${man_outputs}
      COMMAND ${CMAKE_COMMAND} -DPYTHON3=${ZONEDUMP_PYTHON3} -DSCRIPT=${ZONEDUMP_CHANGELOG_SCRIPT}
              -DVERSION=${PROJECT_VERSION} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md
              -DMAN_PAGE_IN=${PROJECT_SOURCE_DIR}/docs/zonedump.1.in -DMAN_PAGE=${man_page}
              -DVERSION_FILE=${ZONEDUMP_VERSION_FILE} -DGZIP=${GZIP}
              -P ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
      DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/docs/zonedump.1.in
              ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake ${ZONEDUMP_CHANGELOG_SCRIPT}
      COMMENT "Making the manual page"
      VERBATIM)
    add_custom_target(zonedump_docs ALL DEPENDS ${man_outputs})
  else()
    message(STATUS "python3 not found: no manual page, and no install")
    add_custom_target(zonedump_docs)
  endif()
else()
  # The build preset names it on every host.
  add_custom_target(zonedump_docs)
endif()

# The resources, built into the .exe: its version comes from the changelog,
# so that a development build is marked as one.
if(WIN32)
  enable_language(RC)
  if(NOT ZONEDUMP_PYTHON3)
    message(FATAL_ERROR "python3 not found: the .exe's version resource needs it")
  endif()
  set(windows_dir ${CMAKE_CURRENT_BINARY_DIR}/windows)
  set(ZONEDUMP_VERSION_FILE ${windows_dir}/package_version)
  set(resource_script ${windows_dir}/zonedump.rc)
  set(manifest ${PROJECT_SOURCE_DIR}/src/port/windows/zonedump.manifest)
  add_custom_command(
    OUTPUT ${resource_script} ${ZONEDUMP_VERSION_FILE}
    COMMAND ${CMAKE_COMMAND} -DPYTHON3=${ZONEDUMP_PYTHON3} -DSCRIPT=${ZONEDUMP_CHANGELOG_SCRIPT}
            -DNAME=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION}
            -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
            "-DVENDOR=${ZONEDUMP_VENDOR}" "-DDESCRIPTION=${ZONEDUMP_SUMMARY_TITLE}"
            -DMANIFEST=${manifest} -DTEMPLATE=${PROJECT_SOURCE_DIR}/src/port/windows/zonedump.rc.in
            -DTO=${resource_script} -DVERSION_FILE=${ZONEDUMP_VERSION_FILE}
            -P ${PROJECT_SOURCE_DIR}/cmake/windows_resource.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${ZONEDUMP_CHANGELOG_SCRIPT} ${PROJECT_SOURCE_DIR}/LICENSE
            ${PROJECT_SOURCE_DIR}/src/port/windows/zonedump.rc.in
            ${PROJECT_SOURCE_DIR}/cmake/windows_resource.cmake
    COMMENT "Making the resource script of zonedump.exe"
    VERBATIM)
  target_sources(zonedump PRIVATE ${resource_script})
  set_source_files_properties(${resource_script} PROPERTIES OBJECT_DEPENDS ${manifest})
endif()

# An install copies what the build made. Where the build has not made all of
# it, it stops before it copies anything, naming the files. The packages add
# their own files to the list (property ZONEDUMP_INSTALLED of zonedump_docs).
if(UNIX)
  set_property(TARGET zonedump_docs PROPERTY ZONEDUMP_INSTALLED ${man_page}.gz)
endif()
install(CODE "
  set(missing \"\")
  set(outputs \"$<TARGET_FILE:zonedump>;$<TARGET_PROPERTY:zonedump_docs,ZONEDUMP_INSTALLED>\")
  foreach(file IN LISTS outputs)
    if(NOT file STREQUAL \"\" AND NOT EXISTS \"\${file}\")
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
  install(FILES docs/world-format.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
          PERMISSIONS ${ZONEDUMP_FILE_PERMISSIONS})
endif()
