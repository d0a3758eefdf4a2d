# The Windows zip, zonedump-X.Y.Z-win64.zip, which holds in one folder:
#   zonedump.exe         with its version and its manifest (cmake/install.cmake)
#   LICENSE.txt          the MIT licence, which goes with every copy
#   README.txt           the project's README.md
#   world-format.txt     docs/world-format.md
#   zonedump-manual.txt  the manual page as plain text
# The text files have CR LF line ends; ".txt" opens them in an editor.
# The manual page is rendered with groff (Debian's groff-base), where it is.
find_program(ZONEDUMP_GROFF groff)
set(windows_dir ${CMAKE_CURRENT_BINARY_DIR}/windows)
set(texts ${windows_dir}/LICENSE.txt ${windows_dir}/README.txt ${windows_dir}/world-format.txt)
set(texts_script ${CMAKE_CURRENT_LIST_DIR}/windows_texts.cmake)
set(manual_command "")
if(ZONEDUMP_GROFF)
  list(APPEND texts ${windows_dir}/zonedump-manual.txt)
  set(manual_command
      COMMAND ${CMAKE_COMMAND} -DPYTHON3=${ZONEDUMP_PYTHON3} -DSCRIPT=${ZONEDUMP_CHANGELOG_SCRIPT}
              -DVERSION=${PROJECT_VERSION} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md
              -DMAN_PAGE_IN=${PROJECT_SOURCE_DIR}/docs/zonedump.1.in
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
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${ZONEDUMP_CHANGELOG_SCRIPT}
          ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
          ${PROJECT_SOURCE_DIR}/docs/world-format.md ${PROJECT_SOURCE_DIR}/docs/zonedump.1.in
          ${texts_script}
  COMMENT "Making the text files of the Windows zip"
  VERBATIM)
add_custom_target(zonedump_windows_texts ALL DEPENDS ${texts})
install(FILES ${texts} DESTINATION . PERMISSIONS ${ZONEDUMP_FILE_PERMISSIONS})
set(CPACK_GENERATOR ZIP)
