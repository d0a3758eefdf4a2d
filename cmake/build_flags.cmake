# The compiler flags of a build: the packager's, the project's warnings, and
# the hardening that the tool gets by default.
#
# A packager's CPPFLAGS, CXXFLAGS and LDFLAGS (dpkg-buildflags, %optflags)
# reach every compile and link as given. CMake takes CXXFLAGS and LDFLAGS
# from the environment when a build tree is first configured; CPPFLAGS is
# taken the same way here, once, into ZONEDUMP_CPPFLAGS.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

option(ZONEDUMP_HARDEN
       "Build with the stack protector, fortified calls, PIE and full RELRO where supported" ON)
if(NOT DEFINED ZONEDUMP_CPPFLAGS)
  set(ZONEDUMP_CPPFLAGS "$ENV{CPPFLAGS}" CACHE STRING
      "Preprocessor flags for every compile; taken from CPPFLAGS at the first configure")
endif()
# Whether a packager's flags came so; what the project's own flags alone
# promise (the size of the tool's runtime) is then theirs to decide.
if(NOT DEFINED ZONEDUMP_PACKAGER_FLAGS)
  if("$ENV{CPPFLAGS}$ENV{CXXFLAGS}$ENV{LDFLAGS}" MATCHES "[^ ]")
    set(packager_flags ON)
  else()
    set(packager_flags OFF)
  endif()
  set(ZONEDUMP_PACKAGER_FLAGS ${packager_flags} CACHE INTERNAL
      "Whether CPPFLAGS, CXXFLAGS or LDFLAGS were set at the first configure")
endif()
string(STRIP "${ZONEDUMP_CPPFLAGS}" cppflags)
string(FIND " ${CMAKE_CXX_FLAGS} " " ${cppflags} " cppflags_at)
if(NOT cppflags STREQUAL "" AND cppflags_at EQUAL -1)
  string(PREPEND CMAKE_CXX_FLAGS "${cppflags} ")
endif()

# Where the packager chose an optimisation level, a build type's own level
# (Release's -O3) would come after theirs on the command line and win.
if(" ${CMAKE_CXX_FLAGS} " MATCHES " -O")
  foreach(config DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
    string(REGEX REPLACE "(^| )-O[^ ]*" "" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
  endforeach()
endif()

# The project's own warnings, for its own targets alone: GoogleTest, when it
# is built from source here, is built as its makers build it.
add_library(zonedump_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(zonedump_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)
endif()

# Debug information, a packager's -g included, names the source and build
# directories, and the tool's build-id is taken from it before the package
# strips it: with both mapped out, the package is the same from any two.
# The build directory's map comes last, as it may lie inside the sources and
# gcc takes the last map that fits.
# Known by version rather than tried, which would lengthen every first
# configure.
if((CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 8) OR
   (CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 10) OR
   (CMAKE_CXX_COMPILER_ID STREQUAL "AppleClang" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12))
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
endif()

# Whether the compiles of this build optimise: the last -O of the flags
# that they get, other than -O0.
function(zonedump_optimising out)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  set(flags " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}} ")
  string(REGEX MATCHALL " -O[^ ]*" levels "${flags}")
  list(LENGTH levels count)
  set(result OFF)
  if(count GREATER 0)
    list(GET levels -1 last)
    if(NOT last STREQUAL " -O0")
      set(result ON)
    endif()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# What the hardening gives the targets that link it: each flag only where
# the compiler or linker takes it. The checks run with the build's own flags,
# so they see what the packager already set.
add_library(zonedump_hardening INTERFACE)
set(ZONEDUMP_FORTIFY OFF)
if(ZONEDUMP_HARDEN AND NOT (ZONEDUMP_SANITIZE OR ZONEDUMP_FUZZ))
  set(CMAKE_REQUIRED_QUIET ON)
  # The stack protector only where a program that needs its guard links:
  # some targets' compilers take the flag but their C library has no guard
  # (WebAssembly's).
  set(CMAKE_REQUIRED_FLAGS -fstack-protector-strong)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fstack-protector-strong)
  check_cxx_source_compiles([[
    #include <cstring>
    int main(int argc, char** argv) {
      char copy[64];
      std::strncpy(copy, argv[argc - 1], sizeof copy - 1);
      copy[sizeof copy - 1] = 0;
      return static_cast<int>(std::strlen(copy));
    }]] ZONEDUMP_HAS_fstack_protector_strong)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(ZONEDUMP_HAS_fstack_protector_strong)
    target_compile_options(zonedump_hardening INTERFACE -fstack-protector-strong)
  endif()
  # WebAssembly's stack has no guard page to jump over; its compiler takes
  # the flag and ignores it, with a warning for every file.
  if(NOT EMSCRIPTEN)
    check_cxx_compiler_flag(-fstack-clash-protection ZONEDUMP_HAS_fstack_clash_protection)
  endif()
  if(ZONEDUMP_HAS_fstack_clash_protection)
    target_compile_options(zonedump_hardening INTERFACE -fstack-clash-protection)
  endif()
  # mingw-w64's C library has no stack protector, nor fortified calls, of
  # its own: the compiler links its libssp when told at the link.
  if(WIN32 AND ZONEDUMP_HAS_fstack_protector_strong)
    target_link_options(zonedump_hardening INTERFACE -fstack-protector-strong)
  endif()
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
    check_cxx_compiler_flag(-fcf-protection ZONEDUMP_HAS_CF_PROTECTION)
    if(ZONEDUMP_HAS_CF_PROTECTION)
      target_compile_options(zonedump_hardening INTERFACE -fcf-protection)
    endif()
  endif()

  # Fortified calls need the optimiser; a packager's or the compiler's own
  # _FORTIFY_SOURCE, whatever its level, is left as it is.
  zonedump_optimising(optimising)
  if(optimising)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    set(CMAKE_REQUIRED_FLAGS "${CMAKE_CXX_FLAGS_${config}}")
    check_cxx_source_compiles([[
      #ifdef _FORTIFY_SOURCE
      #error already defined
      #endif
      int main() { return 0; }]] ZONEDUMP_FORTIFY_UNSET)
    unset(CMAKE_REQUIRED_FLAGS)
    if(ZONEDUMP_FORTIFY_UNSET)
      target_compile_definitions(zonedump_hardening INTERFACE _FORTIFY_SOURCE=2)
      set(ZONEDUMP_FORTIFY ON)
    endif()
  endif()

  # A fully static tool is not position-independent, and Windows' .exe has
  # neither PIE nor RELRO, nor has a WebAssembly module.
  if(NOT (WIN32 OR ZONEDUMP_STATIC OR EMSCRIPTEN))
    # -fPIE rather than CMake's own position-independent code, which would
    # build the tool's static library with the slower -fPIC.
    set(CMAKE_REQUIRED_FLAGS -fPIE)
    check_linker_flag(CXX -pie ZONEDUMP_HAS_PIE)
    unset(CMAKE_REQUIRED_FLAGS)
    if(ZONEDUMP_HAS_PIE)
      target_compile_options(zonedump_hardening INTERFACE -fPIE)
      target_link_options(zonedump_hardening INTERFACE -pie)
    endif()
    check_linker_flag(CXX -Wl,-z,relro,-z,now ZONEDUMP_HAS_RELRO_NOW)
    if(ZONEDUMP_HAS_RELRO_NOW)
      target_link_options(zonedump_hardening INTERFACE -Wl,-z,relro,-z,now)
    endif()
  endif()
  unset(CMAKE_REQUIRED_QUIET)
endif()
