/*
 * Converts names between UTF-16 and WTF-8 in one pass each way. Towards bytes, surrogate pairs are
 * joined before append encodes them; towards units, lead_of sizes each sequence, a loop gathers
 * its continuation bytes, and append splits large values into pairs again. Neither direction
 * rejects a surrogate value, which is what lets a lone one survive the round trip.
 */
#include "port/wtf8.h"

#include <cstddef>
#include <cstdint>

namespace zonedump {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool is_high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The length of the sequence that lead begins and the bits it holds itself;
// a length of 0 for a byte that begins none.
struct Lead {
  size_t length;
  uint32_t bits;
  uint32_t least;  // the smallest value of that length: below it is overlong
};

// Lets through leads that no valid sequence has: C0 and C1 fail later against least, F5 to F7
// against 0x10FFFF.
Lead lead_of(uint8_t byte) {
  if (byte < 0x80) return {1, byte, 0};
  if ((byte & 0xE0) == 0xC0) return {2, byte & 0x1FU, 0x80};
  if ((byte & 0xF0) == 0xE0) return {3, byte & 0x0FU, 0x800};
  if ((byte & 0xF8) == 0xF0) return {4, byte & 0x07U, 0x10000};
  return {0, 0, 0};
}

void append(std::string& out, uint32_t code) {
  auto byte = [&out](uint32_t value) { out += static_cast<char>(static_cast<uint8_t>(value)); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | code >> 6);
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | code >> 12);
    byte(0x80 | (code >> 6 & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | code >> 18);
    byte(0x80 | (code >> 12 & 0x3F));
    byte(0x80 | (code >> 6 & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

void append(std::u16string& out, uint32_t code) {
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
    return;
  }
  // 0x1F600 leaves 0xF600, whose upper bits 0x3D and lower ten 0x200 give D83D DE00.
  code -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (code >> 10));
  out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

}  // namespace

std::string utf16_to_wtf8(std::u16string_view name) {
  std::string out;
  out.reserve(name.size() * 3);
  for (size_t i = 0; i < name.size(); ++i) {
    uint32_t code = name[i];
    if (is_high_surrogate(name[i]) && i + 1 < name.size() && is_low_surrogate(name[i + 1])) {
      code = 0x10000 + ((code - 0xD800) << 10) + (name[i + 1] - 0xDC00U);
      ++i;
    }
    append(out, code);
  }
  return out;
}

std::u16string wtf8_to_utf16(std::string_view name) {
  std::u16string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size();) {
    const Lead lead = lead_of(static_cast<uint8_t>(name[i]));
    uint32_t code = lead.bits;
    size_t taken = 1;
    // Stops before a byte that is no continuation, leaving it to begin the next sequence: E2 82 41
    // gives U+FFFD, then 'A'.
    while (taken < lead.length && i + taken < name.size() &&
           (static_cast<uint8_t>(name[i + taken]) & 0xC0) == 0x80) {
      code = code << 6 | (static_cast<uint8_t>(name[i + taken]) & 0x3FU);
      ++taken;
    }
    // ED A0 80 passes as 0xD800, while C0 80, an overlong zero, becomes one U+FFFD for both bytes.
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
