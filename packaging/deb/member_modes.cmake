# Run by cpack after it writes a .deb: a .deb is an ar archive, and cpack
# gives each of its three members the mode that the member's file had on
# disk, which the packager's umask decides. Each is set to 0644 here, as
# dpkg-deb writes them, so that the package's bytes do not depend on the
# umask. An ar member's header is 60 bytes of text, its mode an octal field
# of 8 bytes at offset 40 and its size a decimal field of 10 at offset 48;
# each member is padded to an even size.
set(ar_magic_size 8)
set(ar_header_size 60)
set(ar_mode_offset 40)
set(ar_size_offset 48)
set(mode_field_file ${CPACK_TOPLEVEL_DIRECTORY}/ar_member_mode)
file(WRITE ${mode_field_file} "100644  ")
find_program(DD dd REQUIRED)

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE ${package} package_size)
  set(at ${ar_magic_size})
  while(at LESS package_size)
    file(READ ${package} header OFFSET ${at} LIMIT ${ar_header_size})
    string(SUBSTRING "${header}" ${ar_size_offset} 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: no ar member header at ${at}")
    endif()
    math(EXPR mode_at "${at} + ${ar_mode_offset}")
    execute_process(COMMAND ${DD} of=${package} bs=1 seek=${mode_at} conv=notrunc status=none
                    INPUT_FILE ${mode_field_file} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${package}: could not set the mode of the member at ${at}")
    endif()
    math(EXPR at "${at} + ${ar_header_size} + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
