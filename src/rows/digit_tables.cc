#include "rows/digit_tables.h"

namespace zonedump {
namespace digit_tables_internal {
namespace {

// Every entry v: the digits of v at the right, then the sign just before
// them when v is not 0 and sign is not NUL, then fill up to the left edge;
// then the padding's blanks and the closing NUL. The digits are counted up
// from one entry to the next rather than divided out of each value, which
// keeps filling the tables at run time cheap.
static_assert(kDigitTableEntries == 10000 && kDigitTableWidth == 5,
              "every value has at most four digits: room for its sign");
constexpr void fill_table(DigitTables& tables, size_t start, char fill, char sign) {
  char* table = tables.bytes + start;
  // The digits of value, zero-padded, and how many it has.
  char digits[kDigitTableWidth] = {'0', '0', '0', '0', '0'};
  size_t shown = 1;
  for (size_t value = 0; value < kDigitTableEntries; ++value) {
    char* entry = table + kDigitTableWidth * value;
    const size_t lead = kDigitTableWidth - shown;  // characters before the digits
    for (size_t i = 0; i < kDigitTableWidth; ++i) entry[i] = i < lead ? fill : digits[i];
    if (sign != '\0' && value != 0) entry[lead - 1] = sign;
    // The next value: nines roll over to zeros, the digit before them goes up.
    size_t at = kDigitTableWidth - 1;
    while (digits[at] == '9') digits[at--] = '0';
    ++digits[at];
    if (kDigitTableWidth - at > shown) shown = kDigitTableWidth - at;
  }
  for (size_t i = 0; i < kDigitTablePadding; ++i) {
    table[kDigitTableEntries * kDigitTableWidth + i] = ' ';
  }
  table[kDigitTableBytes - 1] = '\0';
}

// All three, each with its own fill and sign.
constexpr void fill_tables(DigitTables& tables, char blank, char zero, char minus, char none) {
  fill_table(tables, kBlankPaddedStart, blank, none);
  fill_table(tables, kZeroPaddedStart, zero, none);
  fill_table(tables, kNegativeStart, blank, minus);
}

#if !ZONEDUMP_DIGIT_TABLES_AT_RUN_TIME
constexpr DigitTables computed_tables() {
  DigitTables tables{};
  fill_tables(tables, ' ', '0', '-', '\0');
  return tables;
}
#endif

}  // namespace

#if ZONEDUMP_DIGIT_TABLES_AT_RUN_TIME
DigitTables kTables;
#else
// constexpr, so that tables that cannot be computed at compile time do not
// compile, rather than being filled in at start-up.
constexpr DigitTables kTables = computed_tables();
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
  digit_tables_internal::fill_tables(digit_tables_internal::kTables, blank, zero, minus, none);
  prepared = true;
}
#endif

}  // namespace zonedump
