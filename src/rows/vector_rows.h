// The listings' rows with their numbers formatted by arithmetic in vector
// lanes, several rows at a time and with no digit tables: the same bytes as
// the table rows of listings.cc, on the processors of lanes.h.
#ifndef ZONEDUMP_ROWS_VECTOR_ROWS_H_
#define ZONEDUMP_ROWS_VECTOR_ROWS_H_

#include <cstddef>
#include <cstdint>

#include "report/output.h"
#include "rows/lanes.h"
#include "world/record_table.h"

#if ZONEDUMP_VECTOR_ROWS

namespace zonedump {

// Writes the first rows records of the table (rows at most its size) as
// listing rows, line ends included, in table order.
void write_object_rows_by_lanes(Output& out, const ObjectTable& table, size_t rows);
void write_entity_rows_by_lanes(Output& out, const EntityTable& table, size_t rows);

#if ZONEDUMP_AVX2_ROWS
// Whether this process may run the AVX2 rows: the processor has AVX2 and
// the C library lets it be used (GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2
// forbids it).
bool avx2_rows_usable();

// The same rows with AVX2, where avx2_rows_usable(): whole blocks of rows
// in 256-bit registers, the few rows after the last whole block by the
// functions above.
void write_object_rows_by_avx2(Output& out, const ObjectTable& table, size_t rows);
void write_entity_rows_by_avx2(Output& out, const EntityTable& table, size_t rows);
#endif

namespace vector_rows_internal {

// What the columns are placed from: unit i (8 bytes at 8 * i) is one
// number right-aligned in its first 6 bytes, a '-' ahead of its digits when
// it is read signed and below zero, then two blanks. "%6d" is the first 6
// bytes, "%5u" bytes 1 to 5. Eight more bytes follow the last unit, so that
// 8 bytes can be read from any byte of a unit.
inline constexpr size_t kUnitSize = 8;
inline constexpr size_t kUnitWidth = 6;
inline constexpr size_t kUnitCount = 2 * lanes::kLaneCount;
using Units = uint8_t[kUnitCount * kUnitSize + kUnitSize];

// The units of the sixteen 16-bit values in two registers, lane i of
// values[r] giving unit 8 * r + i: each read as int16 where its lane of
// read_signed[r] is all ones and as uint16 where it is 0. Lane i of digits
// gets how many digits unit i has as read, its sign left out.
void make_units(const lanes::Lanes (&values)[2], const lanes::Lanes (&read_signed)[2], Units& units,
                lanes::Bytes& digits);

}  // namespace vector_rows_internal

}  // namespace zonedump

#endif  // ZONEDUMP_VECTOR_ROWS

#endif  // ZONEDUMP_ROWS_VECTOR_ROWS_H_
