#include "rows/digit_tables.h"

namespace zonedump {
namespace digit_tables_internal {
namespace {

// Every entry v: the digits of v at the right, then the sign just before
// them when v is not 0 and sign is not NUL, then fill up to the left edge;
// then the padding's blanks, and the NUL that value-initialising leaves.
constexpr DigitTable table_of(char fill, char sign) {
  DigitTable table{};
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
  return table;
}

}  // namespace

// constexpr, so that a table that cannot be computed at compile time does
// not compile, rather than being filled in at start-up.
constexpr DigitTable kBlankPadded = table_of(' ', '\0');
constexpr DigitTable kZeroPadded = table_of('0', '\0');
constexpr DigitTable kNegative = table_of(' ', '-');

}  // namespace digit_tables_internal
}  // namespace zonedump
