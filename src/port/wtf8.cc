#include "port/wtf8.h"

#include <cstddef>
#include <cstdint>

namespace zonedump {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The length of the sequence that lead begins and the bits it holds itself;
// a length of 0 for a byte that begins none.
struct Lead {
  size_t length;
  uint32_t bits;
  uint32_t least;  // the smallest value of that length: below it is overlong
};

Lead lead_of(uint8_t byte) {
  if (byte < 0x80) return {1, byte, 0};
  if ((byte & 0xE0) == 0xC0) return {2, byte & 0x1FU, 0x80};
  if ((byte & 0xF0) == 0xE0) return {3, byte & 0x0FU, 0x800};
  if ((byte & 0xF8) == 0xF0) return {4, byte & 0x07U, 0x10000};
  return {0, 0, 0};
}

void append(std::u16string& out, uint32_t code) {
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
    return;
  }
  code -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (code >> 10));
  out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

}  // namespace

std::u16string utf8_to_utf16(std::string_view name) {
  std::u16string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size();) {
    const Lead lead = lead_of(static_cast<uint8_t>(name[i]));
    uint32_t code = lead.bits;
    size_t taken = 1;
    while (taken < lead.length && i + taken < name.size() &&
           (static_cast<uint8_t>(name[i + taken]) & 0xC0) == 0x80) {
      code = code << 6 | (static_cast<uint8_t>(name[i + taken]) & 0x3FU);
      ++taken;
    }
    if (lead.length == 0 || taken < lead.length || code < lead.least || code > 0x10FFFF) {
      out += kReplacement;
      i += lead.length == 0 ? 1 : taken;
      continue;
    }
    append(out, code);
    i += taken;
  }
  return out;
}

}  // namespace zonedump
