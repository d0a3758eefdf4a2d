// Numbers as five characters, for the listings' columns: one eight-byte
// load gives a whole column but for its sign and its leading digit, and the
// four characters after an entry's first are the number in four. Entry v of
// a table is the five characters at 5 * v; three blanks follow the last, so
// that every entry can be loaded as eight bytes. Written out in
// digit_tables.cc rather than computed, so that they cost no compile-time
// evaluation and no work at start-up, and only one file compiles them; a
// test recomputes them.
#ifndef ZONEDUMP_REPORT_DIGIT_TABLES_H_
#define ZONEDUMP_REPORT_DIGIT_TABLES_H_

#include <cstddef>

namespace zonedump {

inline constexpr size_t kDigitTableEntries = 10000;
inline constexpr size_t kDigitTableWidth = 5;
inline constexpr size_t kDigitTablePadding = 3;
// Every entry, the padding and the closing NUL of the written-out text.
inline constexpr size_t kDigitTableBytes =
    kDigitTableEntries * kDigitTableWidth + kDigitTablePadding + 1;

// Entry v is "%5u" of v: blanks on the left ("   42").
extern const char kBlankPaddedFives[kDigitTableBytes];
// Entry v is "0" and "%04u" of v ("00042").
extern const char kZeroPaddedFives[kDigitTableBytes];
// Entry v is "%5d" of -v ("  -42").
extern const char kNegativeFives[kDigitTableBytes];

}  // namespace zonedump

#endif  // ZONEDUMP_REPORT_DIGIT_TABLES_H_
