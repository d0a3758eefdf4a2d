#include "rows/digit_tables.h"

namespace zonedump {
namespace digit_tables_internal {
namespace {

// Every entry v: the digits of v at the right, then the sign just before
// them when v is not 0 and sign is not NUL, then fill up to the left edge;
// then the padding's blanks. The closing NUL is the table's zero-filled
// last byte.
constexpr void fill_table(DigitTable& table, char fill, char sign) {
  for (size_t value = 0; value < kDigitTableEntries; ++value) {
    char* entry = table.bytes + kDigitTableWidth * value;
    size_t at = kDigitTableWidth;
    size_t rest = value;
    do {
      entry[--at] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    if (sign != '\0' && value != 0) entry[--at] = sign;
    while (at != 0) entry[--at] = fill;
  }
  for (size_t i = 0; i < kDigitTablePadding; ++i) {
    table.bytes[kDigitTableEntries * kDigitTableWidth + i] = ' ';
  }
}

#if !ZONEDUMP_DIGIT_TABLES_AT_RUN_TIME
constexpr DigitTable table_of(char fill, char sign) {
  DigitTable table{};
  fill_table(table, fill, sign);
  return table;
}
#endif

}  // namespace

#if ZONEDUMP_DIGIT_TABLES_AT_RUN_TIME
DigitTable kBlankPadded;
DigitTable kZeroPadded;
DigitTable kNegative;
#else
// constexpr, so that a table that cannot be computed at compile time does
// not compile, rather than being filled in at start-up.
constexpr DigitTable kBlankPadded = table_of(' ', '\0');
constexpr DigitTable kZeroPadded = table_of('0', '\0');
constexpr DigitTable kNegative = table_of(' ', '-');
#endif

}  // namespace digit_tables_internal

#if ZONEDUMP_DIGIT_TABLES_AT_RUN_TIME
void prepare_digit_tables() {
  static bool prepared = false;
  if (prepared) return;
  // Hidden from the compiler, which would otherwise compute the tables
  // ahead of time, into the very room that filling them here saves.
  char blank = ' ', zero = '0', minus = '-', none = '\0';
  __asm__("" : "+r"(blank), "+r"(zero), "+r"(minus), "+r"(none));
  // In place: the tables are too large for the stack.
  digit_tables_internal::fill_table(digit_tables_internal::kBlankPadded, blank, none);
  digit_tables_internal::fill_table(digit_tables_internal::kZeroPadded, zero, none);
  digit_tables_internal::fill_table(digit_tables_internal::kNegative, blank, minus);
  prepared = true;
}
#endif

}  // namespace zonedump
