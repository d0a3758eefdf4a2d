// The listings' vector rows (shuffle_rows.h), one pair of entry points for
// each back end of lanes.h that this build has. Each writes the first rows
// records of the table (rows at most its size) as listing rows, line ends
// included, in table order: the same bytes as the table rows. Call one
// only where rows_choice.h says this process may run it.
#ifndef ZONEDUMP_ROWS_VECTOR_ROWS_H_
#define ZONEDUMP_ROWS_VECTOR_ROWS_H_

#include <cstddef>

#include "report/output.h"
#include "rows/lanes.h"
#include "world/record_table.h"

namespace zonedump {

#if ZONEDUMP_LANES_X86
void write_object_rows_by_avx2(Output& out, const ObjectTable& table, size_t rows);
void write_entity_rows_by_avx2(Output& out, const EntityTable& table, size_t rows);
void write_object_rows_by_ssse3(Output& out, const ObjectTable& table, size_t rows);
void write_entity_rows_by_ssse3(Output& out, const EntityTable& table, size_t rows);
#endif
#if ZONEDUMP_LANES_NEON
void write_object_rows_by_neon(Output& out, const ObjectTable& table, size_t rows);
void write_entity_rows_by_neon(Output& out, const EntityTable& table, size_t rows);
#endif
#if ZONEDUMP_LANES_WASM
void write_object_rows_by_wasm(Output& out, const ObjectTable& table, size_t rows);
void write_entity_rows_by_wasm(Output& out, const EntityTable& table, size_t rows);
#endif

}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_VECTOR_ROWS_H_
