#include "report/output.h"

#include <gtest/gtest.h>

#include <string>

#include "report/format.h"

namespace zonedump {
namespace {

TEST(OutputTest, LongTextsCrossTheBufferWhole) {
  StringOutput out;
  std::string text(200000, 'x');
  text.back() = 'y';
  out.write(text);
  write_number_line(out, "n ", 1);
  EXPECT_EQ(out.text(), text + "n 1\n");
}

// A reserve that the buffer's rest cannot give hands the buffer on first;
// what was written before it and what is committed after it stay whole.
TEST(OutputTest, ReservesAtEveryPlaceNearTheBufferEnd) {
  for (size_t before = kOutputBufferSize - 40; before <= kOutputBufferSize; ++before) {
    StringOutput out;
    const std::string head(before, 'h');
    out.write(head);
    out.commit(put_literal(out.reserve(kMaxLineBytes), "line\n"));
    out.write("tail");
    ASSERT_EQ(out.text(), head + "line\ntail") << before;
  }
}

}  // namespace
}  // namespace zonedump
