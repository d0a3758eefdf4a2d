#include "report/digit_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zonedump {
namespace {

std::string printed(const char* format, long value) {
  char buffer[32];
  int length = std::snprintf(buffer, sizeof buffer, format, value);
  return std::string(buffer, static_cast<size_t>(length));
}

// The written-out tables hold what printf gives for every entry, and blanks
// after the last.
TEST(DigitTablesTest, EveryEntryIsTheNumberInFiveCharacters) {
  for (long value = 0; value < static_cast<long>(kDigitTableEntries); ++value) {
    size_t at = kDigitTableWidth * static_cast<size_t>(value);
    ASSERT_EQ(std::string(kBlankPaddedFives + at, 5), printed("%5ld", value)) << value;
    ASSERT_EQ(std::string(kZeroPaddedFives + at, 5), "0" + printed("%04ld", value)) << value;
    ASSERT_EQ(std::string(kNegativeFives + at, 5), printed("%5ld", -value)) << value;
  }
  EXPECT_EQ(std::string(kBlankPaddedFives + kDigitTableEntries * kDigitTableWidth), "   ");
  EXPECT_EQ(std::string(kZeroPaddedFives + kDigitTableEntries * kDigitTableWidth), "   ");
  EXPECT_EQ(std::string(kNegativeFives + kDigitTableEntries * kDigitTableWidth), "   ");
}

}  // namespace
}  // namespace zonedump
