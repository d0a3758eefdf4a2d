# Cross-compiles for aarch64 (64-bit Arm), a common host whose vector and
# word-at-a-time paths are not the x86-64 ones, with Debian's
# g++-aarch64-linux-gnu, and runs what it builds under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross.cmake)
