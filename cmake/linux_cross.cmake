# What the cross toolchain files share: Debian's cross g++ for
# CMAKE_SYSTEM_PROCESSOR, which the including file sets, and qemu-user to
# run what it builds (the tests, test discovery, the tool). Everything is
# linked statically, so that qemu needs no libraries of that processor at
# run time.
set(CMAKE_SYSTEM_NAME Linux)
set(triple ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)

set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

find_program(ZONEDUMP_QEMU qemu-${CMAKE_SYSTEM_PROCESSOR})
if(ZONEDUMP_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZONEDUMP_QEMU})
endif()
