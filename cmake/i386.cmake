# Builds for 32-bit x86 with the host's gcc and -m32. The programs run on
# the x86-64 host as they are; what they need is Debian's lib32stdc++-12-dev,
# lib32gcc-12-dev and libc6-dev-i386.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)

# Without gcc-multilib (which cannot be installed beside Debian's cross
# compilers) there is no <asm/...> for -m32; the x86-64 kernel headers
# serve 32-bit programs as well.
if(NOT EXISTS /usr/include/asm AND EXISTS /usr/include/x86_64-linux-gnu/asm)
  string(APPEND CMAKE_C_FLAGS_INIT " -idirafter /usr/include/x86_64-linux-gnu")
  string(APPEND CMAKE_CXX_FLAGS_INIT " -idirafter /usr/include/x86_64-linux-gnu")
endif()
