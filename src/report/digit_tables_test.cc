/*
 * Compares each entry of the three five-character tables with printf's text for the same number,
 * then checks what follows the last entry.
 */
#include "report/digit_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "report/test_printed.h"

namespace zonedump {
namespace {

// The written-out tables hold what printf gives for every entry, and blanks
// after the last.
TEST(DigitTablesTest, EveryEntryIsTheNumberInFiveCharacters) {
  for (long value = 0; value < static_cast<long>(kDigitTableEntries); ++value) {
    size_t at = kDigitTableWidth * static_cast<size_t>(value);
    ASSERT_EQ(std::string(kBlankPaddedFives + at, 5), printed("%5ld", value)) << value;
    // The zero is put in front of four printed digits, so 42 is expected as "00042".
    ASSERT_EQ(std::string(kZeroPaddedFives + at, 5), "0" + printed("%04ld", value)) << value;
    ASSERT_EQ(std::string(kNegativeFives + at, 5), printed("%5ld", -value)) << value;
  }
  // Reads from offset 50000 up to the first NUL, so this holds only if exactly three blanks and
  // then the NUL end the table.
  EXPECT_EQ(std::string(kBlankPaddedFives + kDigitTableEntries * kDigitTableWidth), "   ");
  EXPECT_EQ(std::string(kZeroPaddedFives + kDigitTableEntries * kDigitTableWidth), "   ");
  EXPECT_EQ(std::string(kNegativeFives + kDigitTableEntries * kDigitTableWidth), "   ");
}

}  // namespace
}  // namespace zonedump
