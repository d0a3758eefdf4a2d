# Cross-compiles for aarch64 (64-bit Arm), a common host whose
# word-at-a-time paths are not the x86-64 SSE2 ones, with Debian's
# g++-aarch64-linux-gnu, and runs what it builds (the tests, test discovery,
# the tool) under qemu-user. Everything is linked statically, so that qemu
# needs no aarch64 libraries at run time.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

find_program(ZONEDUMP_QEMU qemu-aarch64)
if(ZONEDUMP_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZONEDUMP_QEMU})
endif()
