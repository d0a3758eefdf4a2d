// The report's conversions, each written straight into an output buffer at p
// and returning the end of what it wrote. A width (at most 16) is a minimum:
// blanks fill on the left, and a longer value is written whole.
//
// They may store up to kMaxFieldBytes at p whatever they keep, so p must have
// that much room; Output::reserve(kMaxLineBytes) gives it for a whole line.
#ifndef ZONEDUMP_REPORT_FORMAT_H_
#define ZONEDUMP_REPORT_FORMAT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "report/digit_tables.h"
#include "report/output.h"

namespace zonedump {

// No conversion stores more than this at once.
inline constexpr size_t kMaxFieldBytes = 48;
// Room for any line of the report, plus the slack of its last conversion.
inline constexpr size_t kMaxLineBytes = 128 + kMaxFieldBytes;

namespace format_internal {

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline constexpr char kBlanks[] = "                ";  // 16, the widest width

inline constexpr uint32_t kPowersOfTen[] = {1, 10, 100, 1000, 10000};

inline size_t digit_count(uint32_t value) {
  size_t count = 1;
  while (value >= 10000) {
    value /= 10000;
    count += 4;
  }
  return count + (value >= 10) + (value >= 100) + (value >= 1000);
}

// Any value at any width; the digit tables make the listings' columns fast.
inline char* put_decimal_any(char* p, uint32_t magnitude, bool negative, int width) {
  size_t digits = digit_count(magnitude);
  size_t length = digits + (negative ? 1 : 0);
  std::memcpy(p, kBlanks, sizeof kBlanks - 1);
  p += width > static_cast<int>(length) ? static_cast<size_t>(width) - length : 0;
  *p = '-';
  p += negative ? 1 : 0;
  char* end = p + digits;
  char* q = end;
  while (magnitude >= 100) {
    q -= 2;
    std::memcpy(q, kDigitPairs + size_t{2} * (magnitude % 100), 2);
    magnitude /= 100;
  }
  if (magnitude >= 10) {
    std::memcpy(q - 2, kDigitPairs + size_t{2} * magnitude, 2);
  } else {
    q[-1] = static_cast<char>('0' + magnitude);
  }
  return end;
}

// Blanks up to width for a value of length bytes.
inline char* pad(char* p, size_t length, int width) {
  std::memcpy(p, kBlanks, sizeof kBlanks - 1);
  return width > static_cast<int>(length) ? p + (static_cast<size_t>(width) - length) : p;
}

}  // namespace format_internal

// Decimal, with a '-' ahead of a negative value (%d, %6d). Inlined with a
// constant width, all but one branch folds away.
inline char* put_signed(char* p, int value, int width) {
  if (width == 6 && value >= INT16_MIN && value <= INT16_MAX) {
    std::memcpy(p, kDigitTables.signed6[static_cast<uint16_t>(value)], 8);
    return p + 6;
  }
  bool negative = value < 0;
  uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  return format_internal::put_decimal_any(p, magnitude, negative, width);
}

// Decimal, never signed (%u, %lu).
inline char* put_unsigned(char* p, uint32_t value, int width) {
  if (width == 5 && value <= UINT16_MAX) {
    std::memcpy(p, kDigitTables.unsigned5[value], 8);
    return p + 5;
  }
  if (width >= 1 && width < 5 && value < format_internal::kPowersOfTen[width]) {
    // The last width characters of the 5-wide rendering.
    std::memcpy(p, kDigitTables.unsigned5[value] + (5 - width), static_cast<size_t>(width));
    return p + width;
  }
  return format_internal::put_decimal_any(p, value, false, width);
}

// Four hexadecimal digits, upper case, zeros on the left (%04X).
inline char* put_hex4(char* p, uint16_t value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  p[0] = kHex[(value >> 12) & 0xF];
  p[1] = kHex[(value >> 8) & 0xF];
  p[2] = kHex[(value >> 4) & 0xF];
  p[3] = kHex[value & 0xF];
  return p + 4;
}

// The bytes of a text field ahead of its first NUL, or all N of them when it
// holds none; never a byte beyond the field (%s, %8s, %12s).
template <size_t N>
char* put_text(char* p, const std::array<char, N>& field, int width) {
  static_assert(N + 16 <= kMaxFieldBytes, "a text and its padding fit the slack");
  size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  p = format_internal::pad(p, length, width);
  std::memcpy(p, field.data(), N);
  return p + length;
}

inline char* put_literal(char* p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

// One whole line: the label as given, then the value, then a line end.
void write_number_line(Output& out, std::string_view label, int value);

}  // namespace zonedump

#endif  // ZONEDUMP_REPORT_FORMAT_H_
