// Numbers as five characters, for the listings' columns: one eight-byte
// load gives a whole column but for its sign and its leading digit, and the
// four characters after an entry's first are the number in four. Entry v of
// a table is the five characters at 5 * v; three blanks and a NUL follow the
// last, so that every entry can be loaded as eight bytes. digit_tables.cc
// alone computes them, at compile time: they are read-only data, complete
// before the program starts, and cost no work at start-up. On x86-64, where
// the vector rows serve every processor but the oldest, the same
// computation fills them when the table rows first run instead, so that
// they take no room in the program's file.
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

// A table's storage: an array in a struct, which constexpr code can return.
struct DigitTable {
  char bytes[kDigitTableBytes];
};
#if ZONEDUMP_LANES_X86
#define ZONEDUMP_DIGIT_TABLES_AT_RUN_TIME 1
extern DigitTable kBlankPadded;
extern DigitTable kZeroPadded;
extern DigitTable kNegative;
#else
#define ZONEDUMP_DIGIT_TABLES_AT_RUN_TIME 0
extern const DigitTable kBlankPadded;
extern const DigitTable kZeroPadded;
extern const DigitTable kNegative;
#endif

}  // namespace digit_tables_internal

// Makes the tables ready to read: the table rows call it before their
// first row. Where the compiler computed them, it does nothing.
#if ZONEDUMP_DIGIT_TABLES_AT_RUN_TIME
void prepare_digit_tables();
#else
inline void prepare_digit_tables() {}
#endif

// Each name stands for its table itself, so that a use is the table's own
// address, as for an array defined here.
// Entry v is "%5u" of v: blanks on the left ("   42").
inline constexpr const char (&kBlankPaddedFives)[kDigitTableBytes] =
    digit_tables_internal::kBlankPadded.bytes;
// Entry v is "0" and "%04u" of v ("00042").
inline constexpr const char (&kZeroPaddedFives)[kDigitTableBytes] =
    digit_tables_internal::kZeroPadded.bytes;
// Entry v is "%5d" of -v ("  -42").
inline constexpr const char (&kNegativeFives)[kDigitTableBytes] =
    digit_tables_internal::kNegative.bytes;

}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_DIGIT_TABLES_H_
