# Cross-compiles for s390x, a big-endian 64-bit CPU, with Debian's
# g++-s390x-linux-gnu, and runs what it builds (the tests, test discovery,
# the tool) under qemu-user. Everything is linked statically, so that qemu
# needs no s390x libraries at run time.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)

set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

find_program(ZONEDUMP_QEMU qemu-s390x)
if(ZONEDUMP_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZONEDUMP_QEMU})
endif()
