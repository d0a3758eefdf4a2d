#include "report/format.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace zonedump {
namespace {

template <typename F>
std::string formatted(F put) {
  char buffer[64];
  char* end = put(buffer);
  return std::string(buffer, end);
}

TEST(FormatTest, NumbersRightAlignedToAMinimumWidth) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {formatted([](char* p) { return put_signed(p, 0, 0); }), "0"},
      {formatted([](char* p) { return put_signed(p, -1, 0); }), "-1"},
      {formatted([](char* p) { return put_signed(p, -40, 6); }), "   -40"},
      {formatted([](char* p) { return put_signed(p, -32768, 6); }), "-32768"},
      {formatted([](char* p) { return put_signed(p, 32767, 6); }), " 32767"},
      {formatted([](char* p) { return put_unsigned(p, 65535, 5); }), "65535"},
      {formatted([](char* p) { return put_unsigned(p, 64, 5); }), "   64"},
      {formatted([](char* p) { return put_unsigned(p, 65535, 1); }), "65535"},
      {formatted([](char* p) { return put_unsigned(p, 1000, 3); }), "1000"},
      {formatted([](char* p) { return put_unsigned(p, 4294967295u, 0); }), "4294967295"},
      {formatted([](char* p) { return put_signed(p, -32768, 5); }), "-32768"},
      {formatted([](char* p) { return put_signed(p, -9999, 5); }), "-9999"},
      {formatted([](char* p) { return put_signed(p, 12345, 5); }), "12345"},
      {formatted([](char* p) { return put_signed(p, 7, 0); }), "7"},
      {formatted([](char* p) { return put_unsigned(p, 100000, 5); }), "100000"},
      {formatted([](char* p) { return put_unsigned(p, 7, 3); }), "  7"},
      {formatted([](char* p) { return put_unsigned(p, 9, 1); }), "9"},
      {formatted([](char* p) { return put_unsigned(p, 10, 1); }), "10"},
      {formatted([](char* p) { return put_unsigned(p, 0, 5); }), "    0"},
      {formatted([](char* p) { return put_hex4(p, 0xA3); }), "00A3"},
      {formatted([](char* p) { return put_hex4(p, 0xFFFF); }), "FFFF"},
      {formatted([](char* p) { return put_hex4(p, 0); }), "0000"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatTest, TextStopsAtItsNulOrItsField) {
  const std::array<char, 13> ab_cd = {'A', 'B', '\0', 'C', 'D'};
  const std::array<char, 9> full = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'};
  const std::array<char, 8> full8 = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
  const std::array<char, 1> empty = {};
  struct Case {
    std::string got, want;
  } cases[] = {
      {formatted([&](char* p) { return put_text(p, ab_cd, 12); }), "          AB"},
      {formatted([&](char* p) { return put_text(p, ab_cd, 0); }), "AB"},
      {formatted([&](char* p) { return put_text(p, full, 8); }), "ABCDEFGHI"},
      {formatted([&](char* p) { return put_text(p, full8, 8); }), "ABCDEFGH"},
      {formatted([&](char* p) { return put_text(p, empty, 8); }), "        "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatTest, NumberLineIsLabelValueAndLineEnd) {
  StringOutput out;
  write_number_line(out, "frill  ", -3);
  write_number_line(out, "numobj ", -32768);
  EXPECT_EQ(out.text(), "frill  -3\nnumobj -32768\n");
}

TEST(OutputTest, LongTextsCrossTheBufferWhole) {
  StringOutput out;
  std::string text(200000, 'x');
  text.back() = 'y';
  out.write(text);
  write_number_line(out, "n ", 1);
  EXPECT_EQ(out.text(), text + "n 1\n");
}

TEST(OutputTest, ABorrowedBufferChangesNothingWritten) {
  StringOutput out;
  out.write("before ");
  std::vector<char> room(2 * kOutputBufferSize);
  out.use_buffer(room.data(), room.size());
  std::string middle(3 * kOutputBufferSize, 'm');
  out.write(middle);
  write_number_line(out, " n ", -7);
  out.use_own_buffer();
  out.write("after");
  EXPECT_EQ(out.text(), "before " + middle + " n -7\nafter");
}

}  // namespace
}  // namespace zonedump
