#include "rows/columns.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "rows/digit_tables.h"

namespace zonedump {
namespace {

// Both ways of adding the leading digit give the same bytes.
TEST(ColumnsTest, LeadingDigitAddedTheSameOnAnyHost) {
  for (size_t entry = 0; entry < kDigitTableEntries; entry += 7) {
    for (uint32_t high = 0; high <= 6; ++high) {
      const char* at = kZeroPaddedFives + kDigitTableWidth * entry;
      char bytewise[8], chosen[8];
      columns_internal::put_five_bytewise(bytewise, at, high);
      columns_internal::put_five(chosen, at, high);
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

// The one-multiply division by 10000 for every number the columns take, and
// each offset leading to the entry of the number's last four digits.
TEST(ColumnsTest, EveryWordFindsItsEntry) {
  for (uint32_t value = 0; value < 65536; ++value) {
    const uint32_t high = value / 10000;
    ASSERT_EQ(columns_internal::ten_thousands(value), high) << value;
    const char* table = high == 0 ? kBlankPaddedFives : kZeroPaddedFives;
    ASSERT_EQ(columns_internal::fives_entry(value, columns_internal::kFivesByHigh[high]),
              table + kDigitTableWidth * (value % 10000))
        << value;
    if (value > 32768) continue;
    const char* negative = high == 0 ? kNegativeFives : kZeroPaddedFives;
    ASSERT_EQ(columns_internal::fives_entry(value, columns_internal::kFivesBySign[2 * high + 1]),
              negative + kDigitTableWidth * (value % 10000))
        << value;
  }
}

// The lowest mark's byte, whatever marks lie above it, by both ways of
// finding it.
TEST(ColumnsTest, MarkedByteIsTheLowestMarked) {
  const uint64_t kAbove[] = {0, 0x8080808080808080u, 0x8000000000000000u, 0x0080008000800080u};
  for (size_t byte = 0; byte < 8; ++byte) {
    uint64_t mark = uint64_t{0x80} << (8 * byte);
    for (uint64_t above : kAbove) {
      uint64_t marks = mark | (above & ~((mark << 1) - 1));
      ASSERT_EQ(columns_internal::marked_byte(marks), byte) << std::hex << marks;
      ASSERT_EQ(columns_internal::marked_byte_by_multiply(marks), byte) << std::hex << marks;
    }
  }
}

// Every NUL position (or none) in every field size up to one load, by both
// the portable and the SSE2 search. The text columns themselves are held
// against printf with the other conversions (format_test.cc).
TEST(ColumnsTest, TextSearchStopsAtTheFirstNulOrTheField) {
  for (size_t n = 0; n <= kTextLoadBytes; ++n) {
    for (size_t nul = 0; nul <= kTextLoadBytes; ++nul) {
      std::array<uint8_t, kTextLoadBytes> bytes;
      for (size_t i = 0; i < kTextLoadBytes; ++i) {
        bytes[i] = static_cast<uint8_t>(i == nul ? 0 : 0x80 + i);
      }
      if (nul + 1 < kTextLoadBytes) bytes[nul + 1] = 0;  // a second NUL changes nothing
      size_t want = nul < n ? nul : n;
      ASSERT_EQ(columns_internal::first_nul_words(bytes.data(), n), want) << n << " " << nul;
#if ZONEDUMP_LANES_SSE2
      ASSERT_EQ(lanes::first_nul(bytes.data(), n), want) << n << " " << nul;
#endif
    }
  }
}

}  // namespace
}  // namespace zonedump
