# Cross-compiles for s390x, a big-endian 64-bit CPU, with Debian's
# g++-s390x-linux-gnu, and runs what it builds under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross.cmake)
