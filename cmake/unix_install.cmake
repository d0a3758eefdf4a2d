# What a Unix install adds to the tool: the manual page, the completion and
# the documents. They are made by a build step (cmake/make_docs.cmake) from
# CHANGELOG.md, LICENSE and the manual page's source, so that a fault in one
# of those stops that step alone and never the tool's own build.
find_program(GZIP gzip REQUIRED)
set(doc_dir ${CMAKE_CURRENT_BINARY_DIR}/doc)
set(man_page ${CMAKE_CURRENT_BINARY_DIR}/zonedump.1)
set(doc_outputs ${doc_dir}/changelog ${doc_dir}/changelog.gz ${doc_dir}/copyright
    ${doc_dir}/package_version ${man_page} ${man_page}.gz)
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

install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        PERMISSIONS ${ZONEDUMP_FILE_PERMISSIONS})
# bash-completion loads it the first time zonedump's arguments are completed.
install(FILES contrib/bash-completion/zonedump
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        PERMISSIONS ${ZONEDUMP_FILE_PERMISSIONS})
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz docs/world-format.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} PERMISSIONS ${ZONEDUMP_FILE_PERMISSIONS})
