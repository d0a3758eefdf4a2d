#include "report/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "report/test_printed.h"
#include "rows/columns.h"
#include "world/layout.h"

namespace zonedump {
namespace {

// The kMaxFieldBytes a conversion may store at p, between guard bytes that
// it must leave alone.
class GuardedField {
 public:
  GuardedField() { bytes_.fill(kGuardByte); }
  char* p() { return bytes_.data() + kGuardSize; }
  bool guards_intact() const {
    for (size_t i = 0; i < kGuardSize; ++i) {
      if (bytes_[i] != kGuardByte || bytes_[kGuardSize + kMaxFieldBytes + i] != kGuardByte) {
        return false;
      }
    }
    return true;
  }

 private:
  static constexpr size_t kGuardSize = 32;
  static constexpr char kGuardByte = '\x5A';
  std::array<char, kGuardSize + kMaxFieldBytes + kGuardSize> bytes_;
};

// Holds what a long run of conversions wrote against snprintf; shows only
// the first few differences.
class Comparison {
 public:
  // `convert` writes at p and returns its end; `want` is snprintf's text.
  template <typename Convert, typename Describe>
  void check(Convert convert, const std::string& want, Describe describe) {
    ++checked_;
    char* end = convert(field_.p());
    bool ok = end >= field_.p() && end <= field_.p() + kMaxFieldBytes &&
              static_cast<size_t>(end - field_.p()) == want.size() &&
              std::memcmp(field_.p(), want.data(), want.size()) == 0 && field_.guards_intact();
    if (ok) return;
    if (++failures_ <= kShownFailures) {
      ADD_FAILURE() << describe() << ": want \"" << want << "\", got "
                    << (end >= field_.p() && end <= field_.p() + kMaxFieldBytes
                            ? "\"" + std::string(field_.p(), end) + "\""
                            : std::string("an end outside the field"))
                    << (field_.guards_intact() ? "" : ", and bytes outside the field changed");
    }
    field_ = GuardedField();
  }
  int failures() const { return failures_; }
  long checked() const { return checked_; }

 private:
  static constexpr int kShownFailures = 10;
  GuardedField field_;
  int failures_ = 0;
  long checked_ = 0;
};

std::vector<int64_t> every_int16() {
  std::vector<int64_t> values;
  for (int64_t v = -32768; v <= 32767; ++v) values.push_back(v);
  return values;
}

std::vector<int64_t> every_uint16() {
  std::vector<int64_t> values;
  for (int64_t v = 0; v <= 65535; ++v) values.push_back(v);
  return values;
}

// The values of memlft to try: every value below 100000, the edges of every
// length of number and of every power of two, and 400000 spread evenly over
// each longer length of number.
std::vector<int64_t> memlft_values() {
  std::vector<int64_t> values;
  for (int64_t v = 0; v < 100000; ++v) values.push_back(v);
  int64_t power = 1;
  for (int digits = 1; digits <= 10; ++digits, power *= 10) {
    for (int64_t near : {power - 1, power, power + 1, 2 * power - 1, 5 * power}) {
      if (near <= int64_t{UINT32_MAX}) values.push_back(near);
    }
  }
  for (int bit = 0; bit <= 32; ++bit) {
    values.push_back((int64_t{1} << bit) - 1);
    if (bit < 32) values.push_back(int64_t{1} << bit);
  }
  values.push_back(4294967294);
  constexpr int64_t kPerLength = 400000;
  for (int64_t low = 100000; low <= int64_t{UINT32_MAX}; low *= 10) {
    int64_t high = std::min<int64_t>(low * 10 - 1, UINT32_MAX);
    int64_t step = (high - low) / kPerLength + 1;
    for (int64_t v = low + step / 3; v <= high; v += step) values.push_back(v);
  }
  return values;
}

// What printf is given for each conversion: the report's fields are int16,
// uint16, uint8 and uint32 values, widened as a C caller widens them.
enum class Argument { signed_int, unsigned_int, unsigned_long };

std::string printed_as(const char* format, Argument argument, int64_t value) {
  switch (argument) {
    case Argument::signed_int:
      return printed(format, static_cast<int>(value));
    case Argument::unsigned_int:
      return printed(format, static_cast<unsigned>(value));
    default:
      return printed(format, static_cast<unsigned long>(value));
  }
}

// Every number conversion of the report, the value lines' and the columns',
// with the printf format it stands for and every value its fields hold (for
// memlft, nearly two million of them).
struct NumberConversion {
  const char* name;
  std::vector<int64_t> (*values)();
  const char* format;
  Argument argument;
  char* (*put)(char* p, int64_t value);
};

const NumberConversion kNumberConversions[] = {
    {"put_signed", every_int16, "%d", Argument::signed_int,
     [](char* p, int64_t v) { return put_signed(p, static_cast<int>(v)); }},
    {"put_unsigned", memlft_values, "%lu", Argument::unsigned_long,
     [](char* p, int64_t v) { return put_unsigned(p, static_cast<uint32_t>(v)); }},
    {"put_hex4", every_uint16, "%04X", Argument::unsigned_int,
     [](char* p, int64_t v) { return put_hex4(p, static_cast<uint16_t>(v)); }},
    {"put_i16_w6", every_int16, "%6d", Argument::signed_int,
     [](char* p, int64_t v) { return put_i16_w6(p, static_cast<int32_t>(v)); }},
    {"put_u16_w5", every_uint16, "%5u", Argument::unsigned_int,
     [](char* p, int64_t v) { return put_u16_w5(p, static_cast<uint32_t>(v)); }},
    {"put_u16_narrow 1", every_uint16, "%1u", Argument::unsigned_int,
     [](char* p, int64_t v) { return put_u16_narrow(p, static_cast<uint32_t>(v), 1); }},
    {"put_u16_narrow 2", every_uint16, "%2u", Argument::unsigned_int,
     [](char* p, int64_t v) { return put_u16_narrow(p, static_cast<uint32_t>(v), 2); }},
    {"put_u16_narrow 3", every_uint16, "%3u", Argument::unsigned_int,
     [](char* p, int64_t v) { return put_u16_narrow(p, static_cast<uint32_t>(v), 3); }},
    {"put_u16_narrow 4", every_uint16, "%4u", Argument::unsigned_int,
     [](char* p, int64_t v) { return put_u16_narrow(p, static_cast<uint32_t>(v), 4); }},
};

TEST(FormatTest, NumberConversionsMatchPrintfForEveryValue) {
  for (const NumberConversion& conversion : kNumberConversions) {
    const std::vector<int64_t> values = conversion.values();
    Comparison c;
    for (int64_t value : values) {
      c.check([&](char* p) { return conversion.put(p, value); },
              printed_as(conversion.format, conversion.argument, value),
              [&] { return std::string(conversion.name) + " of " + std::to_string(value); });
    }
    EXPECT_EQ(c.failures(), 0) << conversion.name << ": of " << c.checked();
    EXPECT_GE(c.checked(), 65536) << conversion.name;
  }
}

// Bytes that no text conversion may show: they follow a field in memory.
constexpr uint8_t kAfterField = 'Z';

// A text field of `size` bytes holding `length` bytes of text (none of them
// NUL, some of them line ends and bytes above 0x7F), then, when there is
// room, a NUL and either NULs or more non-NUL bytes; kTextLoadBytes bytes of
// kAfterField follow it.
std::vector<uint8_t> text_field(size_t size, size_t length, bool bytes_after_nul) {
  std::vector<uint8_t> field(size + kTextLoadBytes, kAfterField);
  for (size_t i = 0; i < size; ++i) {
    auto c = static_cast<uint8_t>(1 + (i * 37 + length * 11) % 255);
    field[i] = i < length ? c : i == length ? 0 : bytes_after_nul ? c : 0;
  }
  return field;
}

template <size_t N>
char* put_text_of(char* p, const uint8_t* bytes) {
  std::array<char, N> field;
  std::memcpy(field.data(), bytes, N);
  return put_text(p, field);
}

// Every text conversion of the report, the value lines' and the columns',
// with its field size and the printf format it stands for.
struct TextConversion {
  const char* name;
  size_t field_size;
  const char* format;
  char* (*put)(char* p, const uint8_t* field);
};

const TextConversion kTextConversions[] = {
    {"tag", kWorldTagSize, "%s", put_text_of<kWorldTagSize>},
    {"file name", kFileNameSize, "%s", put_text_of<kFileNameSize>},
    {"path", kPathSize, "%s", put_text_of<kPathSize>},
    {"long name column", kLongNameSize, "%12s",
     [](char* p, const uint8_t* f) { return put_text_bytes<kLongNameSize>(p, f, 12); }},
    {"short name column", kShortNameSize, "%8s",
     [](char* p, const uint8_t* f) { return put_text_bytes<kShortNameSize>(p, f, 8); }},
};

// At every length of text, with and without bytes after its NUL, and
// without a NUL at all.
TEST(FormatTest, TextConversionsMatchPrintfAtEveryLength) {
  for (const TextConversion& conversion : kTextConversions) {
    Comparison c;
    for (size_t length = 0; length <= conversion.field_size; ++length) {
      for (bool bytes_after_nul : {false, true}) {
        const std::vector<uint8_t> field =
            text_field(conversion.field_size, length, bytes_after_nul);
        const std::string text(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(length));
        c.check([&](char* p) { return conversion.put(p, field.data()); },
                printed(conversion.format, text.c_str()),
                [&] {
                  return std::string(conversion.name) + " holding " + std::to_string(length) +
                         " bytes" + (bytes_after_nul ? " and more after its NUL" : "");
                });
      }
    }
    EXPECT_EQ(c.failures(), 0) << conversion.name << ": of " << c.checked();
  }
}

// A line is built by running conversions one after the other in one buffer,
// each starting where the last one ended, over whatever it stored beyond its
// end. Runs of random conversions must give the concatenated printf texts.
TEST(FormatTest, ConversionsInARowGiveTheirTextsInARow) {
  std::mt19937 random(20261222);  // NOLINT(cert-msc51-cpp): a fixed seed, to replay a failure
  auto below = [&](size_t bound) { return static_cast<size_t>(random() % bound); };
  constexpr size_t kLineBytes = 2048;
  std::vector<char> buffer(kLineBytes + kMaxFieldBytes);
  int failures = 0;
  for (int round = 0; round < 2000 && failures < 5; ++round) {
    std::fill(buffer.begin(), buffer.end(), '#');
    char* p = buffer.data();
    std::string want;
    while (want.size() + kMaxFieldBytes < kLineBytes) {
      auto word = static_cast<uint16_t>(below(65536));
      size_t pick = below(std::size(kNumberConversions) + std::size(kTextConversions) + 1);
      if (pick < std::size(kNumberConversions)) {
        const NumberConversion& n = kNumberConversions[pick];
        int64_t value = n.argument == Argument::unsigned_long ? static_cast<int64_t>(random())
                        : n.argument == Argument::signed_int  ? int64_t{static_cast<int16_t>(word)}
                                                              : int64_t{word};
        p = n.put(p, value);
        want += printed_as(n.format, n.argument, value);
      } else if (pick -= std::size(kNumberConversions); pick < std::size(kTextConversions)) {
        const TextConversion& t = kTextConversions[pick];
        size_t length = below(t.field_size + 1);
        const std::vector<uint8_t> field = text_field(t.field_size, length, below(2) == 0);
        p = t.put(p, field.data());
        want += printed(t.format, std::string(field.begin(),
                                              field.begin() + static_cast<std::ptrdiff_t>(length))
                                      .c_str());
      } else {
        p = put_literal(p, "\" \"");
        want += "\" \"";
      }
    }
    std::string got(buffer.data(), p);
    if (got != want) {
      ++failures;
      ADD_FAILURE() << "round " << round << ":\n got  \"" << got << "\"\n want \"" << want << "\"";
    }
  }
}

TEST(FormatTest, NumberLineIsLabelValueAndLineEnd) {
  StringOutput out;
  write_number_line(out, "frill  ", -3);
  write_number_line(out, "numobj ", -32768);
  write_number_line(out, "", 0);
  EXPECT_EQ(out.text(), "frill  -3\nnumobj -32768\n0\n");
}

}  // namespace
}  // namespace zonedump
