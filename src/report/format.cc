#include "report/format.h"

#include <cstring>

namespace zonedump {

namespace {

char* pad(char* p, size_t length, int width) {
  while (static_cast<int>(length) < width) {
    *p++ = ' ';
    --width;
  }
  return p;
}

// Writes the digits of value, right-aligned to width with a sign if asked.
char* put_decimal(char* p, uint32_t magnitude, bool negative, int width) {
  char digits[10];
  size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  p = pad(p, count + (negative ? 1 : 0), width);
  if (negative) *p++ = '-';
  while (count > 0) *p++ = digits[--count];
  return p;
}

}  // namespace

char* put_signed(char* p, int value, int width) {
  bool negative = value < 0;
  uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  return put_decimal(p, magnitude, negative, width);
}

char* put_unsigned(char* p, uint32_t value, int width) {
  return put_decimal(p, value, false, width);
}

char* put_hex4(char* p, uint16_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) *p++ = kDigits[(value >> shift) & 0xF];
  return p;
}

char* put_text(char* p, const char* field, size_t field_size, int width) {
  const void* nul = std::memchr(field, '\0', field_size);
  size_t length =
      nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - field) : field_size;
  p = pad(p, length, width);
  std::memcpy(p, field, length);
  return p + length;
}

char* put_literal(char* p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

void write_number_line(Output& out, std::string_view label, int value) {
  char* p = out.reserve(kMaxLineBytes);
  p = put_literal(p, label);
  p = put_signed(p, value, 0);
  *p++ = '\n';
  out.commit(p);
}

}  // namespace zonedump
