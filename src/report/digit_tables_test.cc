#include "report/digit_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zonedump {
namespace {

// The written-out tables hold what printf gives for every entry.
TEST(DigitTablesTest, EveryEntryIsTheNumberInFourCharacters) {
  for (unsigned value = 0; value < kDigitTableEntries; ++value) {
    char blank[8], zero[8];
    ASSERT_EQ(std::snprintf(blank, sizeof blank, "%4u", value), 4);
    ASSERT_EQ(std::snprintf(zero, sizeof zero, "%04u", value), 4);
    ASSERT_EQ(std::string(kBlankPaddedDigits + kDigitTableWidth * value, kDigitTableWidth), blank)
        << value;
    ASSERT_EQ(std::string(kZeroPaddedDigits + kDigitTableWidth * value, kDigitTableWidth), zero)
        << value;
  }
}

}  // namespace
}  // namespace zonedump
