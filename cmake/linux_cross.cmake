# What the cross toolchain files share: Debian's cross g++ for
# CMAKE_SYSTEM_PROCESSOR, which the including file sets, and qemu-user to
# run what it builds (the tests, test discovery, the tool), with the cross
# C library beside the compiler as its root. Where Debian's names do not
# follow the processor's, the including file names them too:
#   ZONEDUMP_CROSS_TRIPLE    the compilers' prefix, less its dash
#   ZONEDUMP_CROSS_EMULATOR  qemu's program
# as for armhf (processor armv7l, arm-linux-gnueabihf, qemu-arm) or ppc64el
# (processor ppc64le, powerpc64le-linux-gnu, qemu-ppc64le).
# Whether the programs are linked statically is the build's choice
# (ZONEDUMP_STATIC), not the toolchain's.
set(CMAKE_SYSTEM_NAME Linux)
if(NOT ZONEDUMP_CROSS_TRIPLE)
  set(ZONEDUMP_CROSS_TRIPLE ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)
endif()
if(NOT ZONEDUMP_CROSS_EMULATOR)
  set(ZONEDUMP_CROSS_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR})
endif()

set(CMAKE_C_COMPILER ${ZONEDUMP_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ZONEDUMP_CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${ZONEDUMP_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

find_program(ZONEDUMP_QEMU ${ZONEDUMP_CROSS_EMULATOR})
if(ZONEDUMP_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZONEDUMP_QEMU} -L /usr/${ZONEDUMP_CROSS_TRIPLE})
endif()
