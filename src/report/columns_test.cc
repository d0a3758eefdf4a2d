/*
 * Checks the column conversions by comparing the text each one writes with text obtained another
 * way: snprintf, a simpler conversion, or a string built by hand. Number columns are swept over
 * all 16-bit values, while the leading-digit helpers are sampled across the table. Text columns
 * are tried with the NUL at each position and with none. The byte-order and SSE2 variants are
 * compiled in only where their macros are set, and must meet the same expectations as the portable
 * code.
 */
#include "report/columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "report/digit_tables.h"

namespace zonedump {
namespace {

template <typename F>
std::string formatted(F put) {
  // Larger than the text kept, because a conversion may store bytes beyond the end it returns;
  // only those before the end are compared.
  char buffer[64];
  char* end = put(buffer);
  return std::string(buffer, end);
}

std::string printed(const char* format, long value) {
  char buffer[32];
  // snprintf's count leaves out the closing NUL, so the string holds just the characters shown.
  int length = std::snprintf(buffer, sizeof buffer, format, value);
  return std::string(buffer, static_cast<size_t>(length));
}

TEST(ColumnsTest, HexPairsAreEveryByteInTwoDigits) {
  for (long byte = 0; byte < 256; ++byte) {
    ASSERT_EQ(std::string(format_internal::kHexPairs + 2 * byte, 2), printed("%02lX", byte));
  }
}

// Every value a column can hold, against printf and the plain conversion.
TEST(ColumnsTest, SixteenBitColumnsMatchPrintfForEveryValue) {
  for (long value = 0; value <= 65535; ++value) {
    auto u = static_cast<uint32_t>(value);
    ASSERT_EQ(formatted([&](char* p) { return put_u16_w5(p, u); }), printed("%5ld", value));
    ASSERT_EQ(formatted([&](char* p) { return put_hex4(p, static_cast<uint16_t>(u)); }),
              printed("%04lX", value));
    for (int width = 1; width <= 4; ++width) {
      ASSERT_EQ(formatted([&](char* p) { return put_u16_narrow(p, u, width); }),
                formatted([&](char* p) { return put_unsigned(p, u, width); }))
          << value << " " << width;
    }
    // Shifts the sweep to -32768 through 32767, so the same loop covers each signed value once.
    long s = value - 32768;
    ASSERT_EQ(formatted([&](char* p) { return put_i16_w6(p, static_cast<int32_t>(s)); }),
              printed("%6ld", s));
  }
  // The width is a minimum: 1000 in three columns keeps all four digits.
  EXPECT_EQ(formatted([](char* p) { return put_u16_narrow(p, 1000, 3); }), "1000");
  EXPECT_EQ(formatted([](char* p) { return put_u16_narrow(p, 7, 3); }), "  7");
}

// Both ways of adding the leading digit give the same bytes.
TEST(ColumnsTest, LeadingDigitAddedTheSameOnAnyHost) {
  // A step of 7 shares no factor with 10, so the sampled entries still end in every digit.
  for (size_t entry = 0; entry < kDigitTableEntries; entry += 7) {
    // The leading digit of a 16-bit number is at most 6, as 65535 / 10000 is 6.
    for (uint32_t high = 0; high <= 6; ++high) {
      const char* at = kZeroPaddedFives + kDigitTableWidth * entry;
      char bytewise[8], chosen[8];
      columns_internal::put_five_bytewise(bytewise, at, high);
      columns_internal::put_five(chosen, at, high);
      // Eight bytes are stored, so three come from the following entry: entry 42 with high 3 gives
      // "30042000".
      std::string want = std::string(1, static_cast<char>('0' + high)) + std::string(at + 1, 7);
      ASSERT_EQ(std::string(bytewise, 8), want) << entry;
      ASSERT_EQ(std::string(chosen, 8), want) << entry;
#if ZONEDUMP_LITTLE_ENDIAN_FIVES
      char word[8];
      columns_internal::put_five_little_endian(word, at, high);
      ASSERT_EQ(std::string(word, 8), want) << entry;
#endif
    }
  }
}

// Every NUL position (or none) in every field size up to 16, by both the
// portable and the SSE2 search, and the text column against put_text.
TEST(ColumnsTest, TextColumnsStopAtTheFirstNulOrTheField) {
  for (size_t n = 0; n <= 16; ++n) {
    for (size_t nul = 0; nul <= 16; ++nul) {
      std::array<uint8_t, 16> bytes;
      // The filler bytes have their top bit set, so a search that mishandles bytes above 0x7F
      // fails here. With nul at 16 no byte is cleared.
      for (size_t i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(i == nul ? 0 : 0x80 + i);
      if (nul + 1 < 16) bytes[nul + 1] = 0;  // a second NUL changes nothing
      // A NUL at or past n does not count: n = 5 with nul = 9 gives 5.
      size_t want = nul < n ? nul : n;
      ASSERT_EQ(columns_internal::first_nul_words(bytes.data(), n), want) << n << " " << nul;
#if ZONEDUMP_SSE2_TEXTS
      ASSERT_EQ(columns_internal::first_nul_sse2(bytes.data(), n), want) << n << " " << nul;
#endif
    }
  }
  for (size_t length = 0; length <= 13; ++length) {
    uint8_t record[32] = {};
    std::array<char, 13> long_name{};
    std::array<char, 9> short_name{};
    // The text, a NUL, and a byte after the NUL that is not shown.
    std::string text = std::string("ABCDEFGHIJKLM").substr(0, length) + std::string(1, '\0') + "x";
    std::copy(text.begin(), text.end(), record);
    // Clipped to the array, so at length 13 long_name is full and holds no NUL; short_name is full
    // from length 9 on.
    std::copy_n(text.begin(), std::min(text.size(), long_name.size()), long_name.begin());
    std::copy_n(text.begin(), std::min(text.size(), short_name.size()), short_name.begin());
    for (int width : {0, 8, 12, 16}) {
      ASSERT_EQ(formatted([&](char* p) { return put_text_bytes<13>(p, record, width); }),
                formatted([&](char* p) { return put_text(p, long_name, width); }))
          << length << " " << width;
      ASSERT_EQ(formatted([&](char* p) { return put_text_bytes<9>(p, record, width); }),
                formatted([&](char* p) { return put_text(p, short_name, width); }))
          << length << " " << width;
    }
  }
  // Letters continue past both field sizes, so only the template argument can end the text: 13
  // letters overrun the width of 12, and 9 get three blanks.
  uint8_t full[16] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N'};
  EXPECT_EQ(formatted([&](char* p) { return put_text_bytes<13>(p, full, 12); }), "ABCDEFGHIJKLM");
  EXPECT_EQ(formatted([&](char* p) { return put_text_bytes<9>(p, full, 12); }), "   ABCDEFGHI");
}

}  // namespace
}  // namespace zonedump
