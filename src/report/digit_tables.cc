/*
 * Builds, during compilation, the text of every 16-bit value, once read as unsigned in five
 * characters and once as signed in six.
 */
#include "report/digit_tables.h"

namespace zonedump {

namespace {

// Writes value right-aligned into text[0 .. width), blanks on the left.
constexpr void right_aligned(char* text, int value, int width) {
  int magnitude = value < 0 ? -value : value;
  int i = width - 1;
  // Runs at least once, so 0 gives a digit; the text must fit width, as "-32768" just does in six.
  do {
    text[i--] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) text[i--] = '-';
  while (i >= 0) text[i--] = ' ';
}

constexpr DigitTables make_digit_tables() {
  DigitTables tables{};
  for (int bits = 0; bits < 65536; ++bits) {
    right_aligned(tables.unsigned5[bits], bits, 5);
    right_aligned(tables.signed6[bits], bits < 32768 ? bits : bits - 65536, 6);
  }
  return tables;
}

}  // namespace

constexpr DigitTables kDigitTables = make_digit_tables();

}  // namespace zonedump
