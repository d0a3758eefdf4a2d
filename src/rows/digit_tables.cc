#include "rows/digit_tables.h"

namespace zonedump {
namespace digit_tables_internal {
namespace {

// Every entry v: the digits of v at the right, then the sign just before
// them when v is not 0 and sign is not NUL, then fill up to the left edge;
// then the padding's blanks and the closing NUL. Ten entries in a row
// differ in their last digit alone, and the digits of their tens are
// counted up from one ten to the next rather than divided out of each
// value, which keeps filling the tables at run time cheap.
static_assert(kDigitTableEntries == 10000 && kDigitTableWidth == 5,
              "every value has at most four digits: room for its sign");
constexpr void fill_table(DigitTables& tables, size_t start, char fill, char sign) {
  constexpr size_t kLead = kDigitTableWidth - 1;  // characters before the last digit
  char* table = tables.bytes + start;
  // The digits of the tens, zero-padded, and how many the tens have (none
  // for 0).
  char tens[kLead] = {'0', '0', '0', '0'};
  size_t shown = 0;
  for (size_t ten = 0; ten < kDigitTableEntries / 10; ++ten) {
    // The characters before the last digit, for every value of this ten
    // but 0.
    char lead[kLead] = {};
    const size_t fills = kLead - shown;
    for (size_t i = 0; i < kLead; ++i) lead[i] = i < fills ? fill : tens[i];
    if (sign != '\0') lead[fills - 1] = sign;
    for (size_t unit = 0; unit < 10; ++unit) {
      char* entry = table + kDigitTableWidth * (10 * ten + unit);
      for (size_t i = 0; i < kLead; ++i) entry[i] = lead[i];
      entry[kLead] = static_cast<char>('0' + unit);
    }
    // The next ten: nines roll over to zeros, the digit before them goes up.
    size_t at = kLead - 1;
    while (tens[at] == '9') tens[at--] = '0';
    ++tens[at];
    if (kLead - at > shown) shown = kLead - at;
  }
  table[kLead - 1] = fill;  // 0 has no sign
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
