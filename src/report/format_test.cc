#include "report/format.h"

#include <gtest/gtest.h>

#include <string>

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
      {formatted([](char* p) { return put_hex4(p, 0xA3); }), "00A3"},
      {formatted([](char* p) { return put_hex4(p, 0xFFFF); }), "FFFF"},
      {formatted([](char* p) { return put_hex4(p, 0); }), "0000"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatTest, TextStopsAtItsNulOrItsField) {
  const char ab_cd[13] = {'A', 'B', '\0', 'C', 'D'};
  const char full[9] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'};
  struct Case {
    std::string got, want;
  } cases[] = {
      {formatted([&](char* p) { return put_text(p, ab_cd, 13, 12); }), "          AB"},
      {formatted([&](char* p) { return put_text(p, ab_cd, 13, 0); }), "AB"},
      {formatted([&](char* p) { return put_text(p, full, 9, 8); }), "ABCDEFGHI"},
      {formatted([&](char* p) { return put_text(p, full, 8, 8); }), "ABCDEFGH"},
      {formatted([&](char* p) { return put_text(p, "", 1, 8); }), "        "},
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

}  // namespace
}  // namespace zonedump
