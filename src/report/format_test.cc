#include "report/format.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace zonedump {
namespace {

// Widths run from none to kMaxWidth, the widest a conversion takes; the
// report's own widths (0, 1, 3, 5, 6, 8 and 12) are among them.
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

template <typename... Args>
std::string printed(const char* format, Args... args) {
  char text[64];
  int length = std::snprintf(text, sizeof text, format, args...);
  return length < 0 ? std::string("(snprintf failed)")
                    : std::string(text, static_cast<size_t>(length));
}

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

// The report's 16-bit conversions, each with its printf format.
TEST(FormatTest, SignedWordsMatchPrintfAtEveryWidth) {
  struct Conversion {
    const char* format;
    int width;
  } report_uses[] = {{"%d", 0}, {"%6d", 6}};
  Comparison c;
  for (int value = -32768; value <= 32767; ++value) {
    for (const Conversion& use : report_uses) {
      c.check([&](char* p) { return put_signed(p, value, use.width); }, printed(use.format, value),
              [&] { return std::string(use.format) + " of " + std::to_string(value); });
    }
    for (int width = 0; width <= kMaxWidth; ++width) {
      c.check([&](char* p) { return put_signed(p, value, width); }, printed("%*d", width, value),
              [&] {
                return "put_signed(" + std::to_string(value) + ", " + std::to_string(width) + ")";
              });
    }
  }
  EXPECT_EQ(c.failures(), 0) << "of " << c.checked();
}

TEST(FormatTest, UnsignedWordsMatchPrintfAtEveryWidth) {
  struct Conversion {
    const char* format;
    int width;
  } report_uses[] = {{"%1u", 1}, {"%3u", 3}, {"%5u", 5}};
  Comparison c;
  for (unsigned value = 0; value <= 65535; ++value) {
    for (const Conversion& use : report_uses) {
      c.check([&](char* p) { return put_unsigned(p, value, use.width); },
              printed(use.format, value),
              [&] { return std::string(use.format) + " of " + std::to_string(value); });
    }
    for (int width = 0; width <= kMaxWidth; ++width) {
      c.check([&](char* p) { return put_unsigned(p, value, width); }, printed("%*u", width, value),
              [&] {
                return "put_unsigned(" + std::to_string(value) + ", " + std::to_string(width) + ")";
              });
    }
  }
  EXPECT_EQ(c.failures(), 0) << "of " << c.checked();
}

TEST(FormatTest, HexWordsMatchPrintf) {
  Comparison c;
  for (unsigned value = 0; value <= 65535; ++value) {
    c.check([&](char* p) { return put_hex4(p, static_cast<uint16_t>(value)); },
            printed("%04X", value), [&] { return "put_hex4(" + std::to_string(value) + ")"; });
  }
  EXPECT_EQ(c.failures(), 0) << "of " << c.checked();
}

// The values of memlft to try: the edges of every length of number, and
// many spread over each length.
std::vector<uint32_t> long_values(std::vector<uint32_t>& edges) {
  uint64_t power = 1;
  for (int digits = 1; digits <= 10; ++digits, power *= 10) {
    for (uint64_t near : {power - 1, power, power + 1, 2 * power - 1, 5 * power}) {
      if (near <= UINT32_MAX) edges.push_back(static_cast<uint32_t>(near));
    }
  }
  for (int bit = 0; bit < 32; ++bit) {
    edges.push_back((uint32_t{1} << bit) - 1);
    edges.push_back(uint32_t{1} << bit);
  }
  edges.push_back(4294967294u);
  edges.push_back(4294967295u);
  std::vector<uint32_t> values = edges;
  // Every value below 100000, then 400000 spread evenly over each longer
  // length of number.
  for (uint32_t v = 0; v < 100000; ++v) values.push_back(v);
  constexpr uint64_t kPerLength = 400000;
  for (uint64_t low = 100000; low <= UINT32_MAX; low *= 10) {
    uint64_t high = std::min<uint64_t>(low * 10 - 1, UINT32_MAX);
    uint64_t step = (high - low) / kPerLength + 1;
    for (uint64_t v = low + step / 3; v <= high; v += step)
      values.push_back(static_cast<uint32_t>(v));
  }
  return values;
}

TEST(FormatTest, LongUnsignedMatchesPrintf) {
  std::vector<uint32_t> edges;
  std::vector<uint32_t> values = long_values(edges);
  Comparison c;
  for (uint32_t value : values) {
    auto wide = static_cast<unsigned long>(value);
    c.check([&](char* p) { return put_unsigned(p, value, 0); }, printed("%lu", wide),
            [&] { return "put_unsigned(" + std::to_string(value) + ", 0)"; });
  }
  for (uint32_t value : edges) {
    for (int width = 0; width <= kMaxWidth; ++width) {
      c.check([&](char* p) { return put_unsigned(p, value, width); },
              printed("%*lu", width, static_cast<unsigned long>(value)),
              [&] {
                return "put_unsigned(" + std::to_string(value) + ", " + std::to_string(width) + ")";
              });
    }
  }
  EXPECT_GT(values.size(), 1900000u) << "values to try";
  EXPECT_EQ(c.failures(), 0) << "of " << c.checked();
}

// A text field of N bytes holding `length` bytes of text (none of them NUL,
// some of them line ends and bytes above 0x7F), then, when there is room, a
// NUL and either NULs or more non-NUL bytes.
template <size_t N>
std::array<char, N> text_field(size_t length, bool bytes_after_nul) {
  std::array<char, N> field{};
  for (size_t i = 0; i < N; ++i) {
    char c = static_cast<char>(1 + (i * 37 + length * 11) % 255);
    field[i] = i < length ? c : i == length ? '\0' : bytes_after_nul ? c : '\0';
  }
  return field;
}

template <size_t N>
void check_texts_of_size(Comparison& c) {
  struct Conversion {
    const char* format;
    int width;
  } report_uses[] = {{"%s", 0}, {"%8s", 8}, {"%12s", 12}};
  for (size_t length = 0; length <= N; ++length) {
    for (bool bytes_after_nul : {false, true}) {
      const std::array<char, N> field = text_field<N>(length, bytes_after_nul);
      const std::string text(field.data(), length);
      auto describe = [&](int width) {
        return "put_text of a " + std::to_string(N) + "-byte field holding " +
               std::to_string(length) + " bytes" +
               (bytes_after_nul ? " and more after its NUL" : "") + ", width " +
               std::to_string(width);
      };
      for (const Conversion& use : report_uses) {
        c.check([&](char* p) { return put_text(p, field, use.width); },
                printed(use.format, text.c_str()), [&] { return describe(use.width); });
      }
      for (int width = 0; width <= kMaxWidth; ++width) {
        c.check([&](char* p) { return put_text(p, field, width); },
                printed("%*s", width, text.c_str()), [&] { return describe(width); });
      }
    }
  }
}

// The report's text fields hold 9, 13 and 30 bytes; the shortest and an
// even size are here too.
TEST(FormatTest, TextsMatchPrintfAtEveryLengthAndWidth) {
  Comparison c;
  check_texts_of_size<1>(c);
  check_texts_of_size<8>(c);
  check_texts_of_size<9>(c);
  check_texts_of_size<13>(c);
  check_texts_of_size<30>(c);
  EXPECT_EQ(c.failures(), 0) << "of " << c.checked();
}

// A line is built by running conversions one after the other in one buffer,
// each starting where the last one ended, over whatever it stored beyond its
// end. Runs of random conversions must give the concatenated printf texts.
TEST(FormatTest, ConversionsInARowGiveTheirTextsInARow) {
  std::mt19937 random(20261222);  // NOLINT(cert-msc51-cpp): a fixed seed, to replay a failure
  auto below = [&](uint32_t bound) { return static_cast<uint32_t>(random() % bound); };
  const std::array<char, 13> name = text_field<13>(7, true);
  const std::array<char, 30> path = text_field<30>(30, false);
  const std::array<char, 9> tag = text_field<9>(0, true);
  constexpr size_t kLineBytes = 2048;
  std::vector<char> buffer(kLineBytes + kMaxFieldBytes);
  int failures = 0;
  for (int round = 0; round < 2000 && failures < 5; ++round) {
    std::fill(buffer.begin(), buffer.end(), '#');
    char* p = buffer.data();
    std::string want;
    std::string steps;
    while (want.size() + kMaxFieldBytes < kLineBytes) {
      int width = static_cast<int>(below(kMaxWidth + 1));
      auto word = static_cast<uint16_t>(below(65536));
      uint32_t wide = below(3) == 0 ? static_cast<uint32_t>(random()) : word;
      switch (below(7)) {
        case 0:
          p = put_signed(p, static_cast<int16_t>(word), width);
          want += printed("%*d", width, static_cast<int16_t>(word));
          break;
        case 1:
          p = put_unsigned(p, wide, width);
          want += printed("%*lu", width, static_cast<unsigned long>(wide));
          break;
        case 2:
          p = put_hex4(p, word);
          want += printed("%04X", static_cast<unsigned>(word));
          break;
        case 3:
          p = put_text(p, name, width);
          want += printed("%*s", width, std::string(name.data()).c_str());
          break;
        case 4:
          p = put_text(p, path, width);
          want += printed("%*s", width, std::string(path.data(), path.size()).c_str());
          break;
        case 5:
          p = put_text(p, tag, width);
          want += printed("%*s", width, "");
          break;
        default:
          p = put_literal(p, "\" \"");
          want += "\" \"";
          break;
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
