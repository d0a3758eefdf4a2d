#include "rows/digit_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "report/test_printed.h"

namespace zonedump {
namespace {

// The tests read the tables, and the columns' tests write from them, with
// no table rows run first: ready before any test starts.
const bool kTablesPrepared = (prepare_digit_tables(), true);

std::string entry(const char* table, size_t value) {
  return std::string(table + kDigitTableWidth * value, kDigitTableWidth);
}

// Each table at the values where a digit is added or the padding changes.
TEST(DigitTablesTest, EntriesWhereTheDigitsChange) {
  struct Case {
    size_t value;
    const char* blank_padded;
    const char* zero_padded;
    const char* negative;
  };
  const Case cases[] = {
      {0, "    0", "00000", "    0"},    {1, "    1", "00001", "   -1"},
      {9, "    9", "00009", "   -9"},    {10, "   10", "00010", "  -10"},
      {42, "   42", "00042", "  -42"},   {99, "   99", "00099", "  -99"},
      {100, "  100", "00100", " -100"},  {909, "  909", "00909", " -909"},
      {999, "  999", "00999", " -999"},  {1000, " 1000", "01000", "-1000"},
      {4096, " 4096", "04096", "-4096"}, {9999, " 9999", "09999", "-9999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(entry(kBlankPaddedFives, c.value), c.blank_padded) << c.value;
    EXPECT_EQ(entry(kZeroPaddedFives, c.value), c.zero_padded) << c.value;
    EXPECT_EQ(entry(kNegativeFives, c.value), c.negative) << c.value;
  }
}

// The last entry can be loaded as eight bytes, and a NUL ends each table.
TEST(DigitTablesTest, BlanksAfterTheLastEntry) {
  const size_t last = kDigitTableWidth * (kDigitTableEntries - 1);
  EXPECT_EQ(std::string(kBlankPaddedFives + last, 8), " 9999   ");
  EXPECT_EQ(std::string(kZeroPaddedFives + last, 8), "09999   ");
  EXPECT_EQ(std::string(kNegativeFives + last, 8), "-9999   ");
  EXPECT_EQ(kBlankPaddedFives[kDigitTableBytes - 1], '\0');
  EXPECT_EQ(kZeroPaddedFives[kDigitTableBytes - 1], '\0');
  EXPECT_EQ(kNegativeFives[kDigitTableBytes - 1], '\0');
}

// The tables hold what printf gives for every entry, and blanks after the
// last.
TEST(DigitTablesTest, EveryEntryIsTheNumberInFiveCharacters) {
  for (long value = 0; value < static_cast<long>(kDigitTableEntries); ++value) {
    auto v = static_cast<size_t>(value);
    ASSERT_EQ(entry(kBlankPaddedFives, v), printed("%5ld", value)) << value;
    ASSERT_EQ(entry(kZeroPaddedFives, v), "0" + printed("%04ld", value)) << value;
    ASSERT_EQ(entry(kNegativeFives, v), printed("%5ld", -value)) << value;
  }
  EXPECT_EQ(std::string(kBlankPaddedFives + kDigitTableEntries * kDigitTableWidth), "   ");
  EXPECT_EQ(std::string(kZeroPaddedFives + kDigitTableEntries * kDigitTableWidth), "   ");
  EXPECT_EQ(std::string(kNegativeFives + kDigitTableEntries * kDigitTableWidth), "   ");
}

}  // namespace
}  // namespace zonedump
