# The Windows build's resources and its zip, zonedump-X.Y.Z-win64.zip,
# which holds in one folder:
#   zonedump.exe         with its version and its manifest
#   LICENSE.txt          the MIT licence, which goes with every copy
#   README.txt           the project's README.md
#   world-format.txt     docs/world-format.md
#   zonedump-manual.txt  the manual page as plain text
# The text files have CR LF line ends; ".txt" opens them in an editor.
enable_language(RC)
# The manual page is rendered with groff (Debian's groff-base), where it is.
find_program(ZONEDUMP_GROFF groff)
set(windows_dir ${CMAKE_CURRENT_BINARY_DIR}/windows)
set(docs_args -DNAME=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION}
    "-DMAINTAINER=${ZONEDUMP_MAINTAINER}" -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set(docs_depends ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.cmake)

# The resources, built into the tool: its version comes from the changelog
# step, so that a development build is marked as one.
set(resource_script ${windows_dir}/zonedump.rc)
set(manifest ${PROJECT_SOURCE_DIR}/src/port/windows/zonedump.manifest)
add_custom_command(
  OUTPUT ${resource_script} ${windows_dir}/package_version
  COMMAND ${CMAKE_COMMAND} ${docs_args} -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
          "-DVENDOR=${CPACK_PACKAGE_VENDOR}" "-DDESCRIPTION=${ZONEDUMP_SUMMARY_TITLE}"
          -DMANIFEST=${manifest} -DTEMPLATE=${PROJECT_SOURCE_DIR}/src/port/windows/zonedump.rc.in
          -DTO=${resource_script} -DVERSION_FILE=${windows_dir}/package_version
          -P ${PROJECT_SOURCE_DIR}/cmake/windows_resource.cmake
  DEPENDS ${docs_depends} ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/src/port/windows/zonedump.rc.in
          ${PROJECT_SOURCE_DIR}/cmake/windows_resource.cmake
  COMMENT "Making the resource script of zonedump.exe"
  VERBATIM)
target_sources(zonedump PRIVATE ${resource_script})
set_source_files_properties(${resource_script} PROPERTIES OBJECT_DEPENDS ${manifest})
set(CPACK_ZONEDUMP_VERSION_FILE ${windows_dir}/package_version)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_version.cmake)

# The zip's text files.
set(texts ${windows_dir}/LICENSE.txt ${windows_dir}/README.txt ${windows_dir}/world-format.txt)
set(texts_script ${PROJECT_SOURCE_DIR}/cmake/windows_texts.cmake)
set(manual_command "")
if(ZONEDUMP_GROFF)
  list(APPEND texts ${windows_dir}/zonedump-manual.txt)
  set(manual_command
      COMMAND ${CMAKE_COMMAND} ${docs_args} -DMAN_PAGE_IN=${PROJECT_SOURCE_DIR}/docs/zonedump.1.in
              -DGROFF=${ZONEDUMP_GROFF} -DTO=${windows_dir}/zonedump-manual.txt -P ${texts_script})
else()
  message(STATUS "groff not found: the zip holds no manual page")
endif()
add_custom_command(
  OUTPUT ${texts}
  COMMAND ${CMAKE_COMMAND} -DFROM=${PROJECT_SOURCE_DIR}/LICENSE -DTO=${windows_dir}/LICENSE.txt
          -P ${texts_script}
  COMMAND ${CMAKE_COMMAND} -DFROM=${PROJECT_SOURCE_DIR}/README.md -DTO=${windows_dir}/README.txt
          -P ${texts_script}
  COMMAND ${CMAKE_COMMAND} -DFROM=${PROJECT_SOURCE_DIR}/docs/world-format.md
          -DTO=${windows_dir}/world-format.txt -P ${texts_script}
  ${manual_command}
  DEPENDS ${docs_depends} ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
          ${PROJECT_SOURCE_DIR}/docs/world-format.md ${PROJECT_SOURCE_DIR}/docs/zonedump.1.in
          ${texts_script}
  COMMENT "Making the text files of the Windows zip"
  VERBATIM)
add_custom_target(zonedump_windows_texts ALL DEPENDS ${texts})
install(FILES ${texts} DESTINATION . PERMISSIONS ${ZONEDUMP_FILE_PERMISSIONS})
set(CPACK_GENERATOR ZIP)
