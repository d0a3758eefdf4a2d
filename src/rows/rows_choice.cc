#include "rows/rows_choice.h"

#include "rows/lanes.h"
#include "rows/listings.h"
#include "rows/vector_rows.h"

#if ZONEDUMP_LANES_X86 && defined(__linux__) && defined(__has_include)
#if __has_include(<sys/platform/x86.h>)
#define ZONEDUMP_GLIBC_CPU_FEATURES 1
#if defined(__clang__)
// glibc's header declares its two functions with C's _Bool, which GCC's C++
// also takes and clang's does not.
#define _Bool bool  // NOLINT: a name of C's, for glibc's header alone
#include <sys/platform/x86.h>
#undef _Bool
#else
#include <sys/platform/x86.h>
#endif
#endif
#endif

namespace zonedump {

namespace {

#if ZONEDUMP_LANES_X86
// What the C library allows, where it tells (glibc 2.33 and later; its
// tunables can mask a feature); else what the processor reports, which for
// AVX2 GCC and clang also check against the register state that the OS
// saves.
#if defined(ZONEDUMP_GLIBC_CPU_FEATURES)
bool avx2_usable() { return CPU_FEATURE_ACTIVE(AVX2); }
bool ssse3_usable() { return CPU_FEATURE_ACTIVE(SSSE3); }
#else
bool avx2_usable() { return __builtin_cpu_supports("avx2"); }
bool ssse3_usable() { return __builtin_cpu_supports("ssse3"); }
#endif
#endif

// What take_rows_path() named, when it has been called.
RowsPath taken{};

}  // namespace

RowsPaths rows_paths_here() {
  RowsPaths here{};
  auto add = [&here](const RowsPath& path) { here.path[here.count++] = path; };
#if ZONEDUMP_LANES_X86
  if (avx2_usable()) add({"AVX2", write_object_rows_by_avx2, write_entity_rows_by_avx2});
  if (ssse3_usable()) add({"SSSE3", write_object_rows_by_ssse3, write_entity_rows_by_ssse3});
#endif
#if ZONEDUMP_LANES_NEON
  add({"NEON", write_object_rows_by_neon, write_entity_rows_by_neon});
#endif
#if ZONEDUMP_LANES_WASM
  add({"SIMD128", write_object_rows_by_wasm, write_entity_rows_by_wasm});
#endif
  add({"tables", write_object_rows_by_tables, write_entity_rows_by_tables});
  return here;
}

RowsPath chosen_rows_path() { return taken.name != nullptr ? taken : rows_paths_here().path[0]; }

void take_rows_path(const RowsPath& path) { taken = path; }

}  // namespace zonedump
