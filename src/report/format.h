// The value lines' conversions, each written straight into an output buffer
// at p and returning the end of what it wrote. Each writes its value whole,
// with no padding, as printf's %d, %lu and %s do.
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

#include "report/output.h"

namespace zonedump {

// The longest number a conversion writes: ten digits and a sign.
inline constexpr size_t kMaxNumberBytes = 11;
// The longest text field a conversion takes.
inline constexpr size_t kMaxTextField = 30;
// No conversion stores more than this at once: a whole text field, or a
// column's blanks and a text field behind them (columns.h).
inline constexpr size_t kMaxFieldBytes = 32;
static_assert(kMaxFieldBytes >= kMaxNumberBytes, "a number fits");
static_assert(kMaxFieldBytes >= kMaxTextField, "a text field fits");
// Room for any line of the report, plus the slack of its last conversion.
inline constexpr size_t kMaxLineBytes = 128 + kMaxFieldBytes;
static_assert(kMaxLineBytes <= kOutputBufferSize, "Output::reserve can give a whole line");

namespace format_internal {

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline size_t digit_count(uint32_t value) {
  size_t count = 1;
  while (value >= 10000) {
    value /= 10000;
    count += 4;
  }
  return count + (value >= 10) + (value >= 100) + (value >= 1000);
}

inline char* put_decimal(char* p, uint32_t magnitude, bool negative) {
  size_t digits = digit_count(magnitude);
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

}  // namespace format_internal

// Decimal, with a '-' ahead of a negative value (%d).
inline char* put_signed(char* p, int value) {
  bool negative = value < 0;
  uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  return format_internal::put_decimal(p, magnitude, negative);
}

// Decimal, never signed (%lu).
inline char* put_unsigned(char* p, uint32_t value) {
  return format_internal::put_decimal(p, value, false);
}

namespace format_internal {
// Entry b is "%02X" of the byte b, at 2 * b.
inline constexpr char kHexPairs[] =
    "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F"
    "202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F"
    "404142434445464748494A4B4C4D4E4F505152535455565758595A5B5C5D5E5F"
    "606162636465666768696A6B6C6D6E6F707172737475767778797A7B7C7D7E7F"
    "808182838485868788898A8B8C8D8E8F909192939495969798999A9B9C9D9E9F"
    "A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3B4B5B6B7B8B9BABBBCBDBEBF"
    "C0C1C2C3C4C5C6C7C8C9CACBCCCDCECFD0D1D2D3D4D5D6D7D8D9DADBDCDDDEDF"
    "E0E1E2E3E4E5E6E7E8E9EAEBECEDEEEFF0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF";
static_assert(sizeof kHexPairs == 2 * 256 + 1, "two characters for every byte");
}  // namespace format_internal

// Four hexadecimal digits, upper case, zeros on the left (%04X).
inline char* put_hex4(char* p, uint16_t value) {
  std::memcpy(p, format_internal::kHexPairs + size_t{2} * (value >> 8u), 2);
  std::memcpy(p + 2, format_internal::kHexPairs + size_t{2} * (value & 0xFFu), 2);
  return p + 4;
}

// The bytes of a text field ahead of its first NUL, or all N of them when it
// holds none; never a byte beyond the field (%s).
template <size_t N>
char* put_text(char* p, const std::array<char, N>& field) {
  static_assert(N <= kMaxTextField, "a text field fits the slack");
  size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  std::memcpy(p, field.data(), N);
  return p + length;
}

inline char* put_literal(char* p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

// One whole line: the label as given, then what put(p) writes at p and ends,
// then a line end.
template <typename Put>
void write_line(Output& out, std::string_view label, Put put) {
  char* p = out.reserve(kMaxLineBytes);
  p = put(put_literal(p, label));
  *p++ = '\n';
  out.commit(p);
}

// The label, then the value as put_signed writes it, then a line end.
void write_number_line(Output& out, std::string_view label, int value);

}  // namespace zonedump

#endif  // ZONEDUMP_REPORT_FORMAT_H_
