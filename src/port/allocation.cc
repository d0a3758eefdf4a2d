// The tool's allocations. It throws and catches nothing: taking memory
// straight from malloc keeps the C++ runtime's exception machinery (its
// unwinder and its demangler, some 70 KB) out of the tool. Linked into the
// tool alone: the tests and the tools keep the runtime's own.
//
// Where memory cannot be had, an allocation that may give null does so, and
// its caller ends the run as one that found no room; one that must not
// gives it to the new handler, which the tool sets before it allocates
// anything and which ends the run without returning. With no handler set,
// as the standard's allocation would with no exceptions to throw, it aborts.
#include <cstdlib>
#include <new>

namespace {
void* allocate(std::size_t size) noexcept { return std::malloc(size == 0 ? 1 : size); }
}  // namespace

void* operator new(std::size_t size) {
  for (;;) {
    if (void* memory = allocate(size)) return memory;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) std::abort();
    handler();
  }
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
