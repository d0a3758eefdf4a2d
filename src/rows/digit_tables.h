// Numbers as five characters, for the listings' columns: one eight-byte
// load gives a whole column but for its sign and its leading digit, and the
// four characters after an entry's first are the number in four. Entry v of
// a table is the five characters at 5 * v; three blanks and a NUL follow the
// last, so that every entry can be loaded as eight bytes. digit_tables.cc
// alone computes them, at compile time: they are read-only data, complete
// before the program starts, and cost no work at start-up. On x86-64, where
// the vector rows serve every processor but the oldest, and on aarch64,
// where they serve all, the same computation fills them when the table rows
// first run instead, so that they take no room in the program's file.
#ifndef ZONEDUMP_ROWS_DIGIT_TABLES_H_
#define ZONEDUMP_ROWS_DIGIT_TABLES_H_

#include <cstddef>

#include "rows/lanes.h"

namespace zonedump {

inline constexpr size_t kDigitTableEntries = 10000;
inline constexpr size_t kDigitTableWidth = 5;
inline constexpr size_t kDigitTablePadding = 3;
// Every entry, the padding and the closing NUL.
inline constexpr size_t kDigitTableBytes =
    kDigitTableEntries * kDigitTableWidth + kDigitTablePadding + 1;

namespace digit_tables_internal {

// The three tables back to back in one array, in the order below, so that a
// column can reach any entry of any of them as one offset from its start.
struct DigitTables {
  char bytes[3 * kDigitTableBytes];
};
#if ZONEDUMP_LANES_X86 || ZONEDUMP_LANES_NEON
#define ZONEDUMP_DIGIT_TABLES_AT_RUN_TIME 1
extern DigitTables kTables;
#else
#define ZONEDUMP_DIGIT_TABLES_AT_RUN_TIME 0
extern const DigitTables kTables;
#endif

}  // namespace digit_tables_internal

// Makes the tables ready to read: the table rows call it before their
// first row. Where the compiler computed them, it does nothing.
#if ZONEDUMP_DIGIT_TABLES_AT_RUN_TIME
void prepare_digit_tables();
#else
inline void prepare_digit_tables() {}
#endif

// The start of all three tables; each table's place from it.
inline constexpr const char* kDigitTables = digit_tables_internal::kTables.bytes;
inline constexpr size_t kBlankPaddedStart = 0;
inline constexpr size_t kZeroPaddedStart = kDigitTableBytes;
inline constexpr size_t kNegativeStart = 2 * kDigitTableBytes;

// Entry v is "%5u" of v: blanks on the left ("   42").
inline constexpr const char* kBlankPaddedFives = kDigitTables + kBlankPaddedStart;
// Entry v is "0" and "%04u" of v ("00042").
inline constexpr const char* kZeroPaddedFives = kDigitTables + kZeroPaddedStart;
// Entry v is "%5d" of -v ("  -42").
inline constexpr const char* kNegativeFives = kDigitTables + kNegativeStart;

}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_DIGIT_TABLES_H_
