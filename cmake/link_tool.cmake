# How the tool is linked. By default it needs nothing of the host but its C
# library, which is loaded at run time as every program's is (lintian rejects
# a statically linked glibc). The C++ runtime is linked in where the
# toolchain can: a dynamic libstdc++ doubles the start-up time, which is most
# of a run on a small world file. ZONEDUMP_STATIC links the C library in too,
# for the fastest start and a larger file; Windows builds are always static.
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

function(zonedump_link_tool target)
  # Allocations that need no exceptions; sanitizers bring their own.
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/port/allocation.cc)
  # Leaves out the parts of the C++ runtime that the tool never calls.
  check_linker_flag(CXX -Wl,--gc-sections ZONEDUMP_LINKER_GC_SECTIONS)
  if(ZONEDUMP_LINKER_GC_SECTIONS)
    target_link_options(${target} PRIVATE -Wl,--gc-sections)
  endif()

  if(WIN32)
    set(how "statically")
  elseif(ZONEDUMP_STATIC)
    target_link_options(${target} PRIVATE -static)
    set(how "statically")
  else()
    # A program that throws, so that the check needs the whole runtime and
    # its unwinder, as the tool does.
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-libstdc++ -static-libgcc)
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles([[
      #include <stdexcept>
      #include <string>
      int main(int argc, char**) {
        try {
          if (argc > 9) throw std::runtime_error(std::string(static_cast<unsigned>(argc), 'x'));
        } catch (const std::exception& e) {
          return 2;
        }
        return 0;
      }]] ZONEDUMP_STATIC_CXX_RUNTIME)
    if(ZONEDUMP_STATIC_CXX_RUNTIME)
      target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
      set(how "with its C++ runtime built in")
    else()
      set(how "dynamically")
    endif()
  endif()
  message(STATUS "zonedump is linked ${how}")
endfunction()
