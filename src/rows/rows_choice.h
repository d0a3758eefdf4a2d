// Which way of writing the listings' rows a run takes: the fastest that the
// processor and the operating system allow, asked once a run.
#ifndef ZONEDUMP_ROWS_ROWS_CHOICE_H_
#define ZONEDUMP_ROWS_ROWS_CHOICE_H_

#include <cstddef>

#include "report/output.h"
#include "world/record_table.h"

namespace zonedump {

// One way of writing the rows: each call writes the first rows records of
// the table (rows at most its size), in table order.
struct RowsPath {
  const char* name;
  void (*objects)(Output& out, const ObjectTable& table, size_t rows);
  void (*entities)(Output& out, const EntityTable& table, size_t rows);
};

inline constexpr size_t kMostRowsPaths = 3;
struct RowsPaths {
  RowsPath path[kMostRowsPaths];
  size_t count;
};

// Every way this process may run, the fastest first and the table rows,
// which every host runs, last. On x86-64: AVX2 where the processor and the
// OS allow it, SSSE3 where the processor has it; on aarch64, NEON; in a
// WebAssembly build with SIMD128, its lanes; and, as everywhere else and in
// the portable build, the table rows. On Linux the C library tells what
// the process may use (GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2 masks AVX2,
// and -AVX2,-SSSE3 both); elsewhere the processor's own report with the
// OS's register-state check.
RowsPaths rows_paths_here();

// The first of rows_paths_here(): what write_listings takes, asking once
// a run as the run writes the listings once; or the one that
// take_rows_path() named last.
RowsPath chosen_rows_path();

// Makes every later write_listings take path, which must be one of
// rows_paths_here(): for the fuzzer, which sends each input through one of
// them, so that every path gets whole tables. The tool never calls it.
void take_rows_path(const RowsPath& path);

}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_ROWS_CHOICE_H_
