// The tool's allocations. It throws and catches nothing, and a failed
// allocation ends the run as an uncaught one would, with SIGABRT; taking
// memory straight from malloc keeps the C++ runtime's exception machinery
// (its unwinder and its demangler, some 70 KB) out of the tool. Linked into
// the tool alone: the tests and the tools keep the runtime's own.
#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) std::abort();
  return memory;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
