#include "port/wtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace zonedump {
namespace {

// Names as Windows holds them and as the tool writes and opens them; each
// converts to the other both ways.
struct Name {
  const char* what;
  std::u16string utf16;
  std::string wtf8;
};

const Name kNames[] = {
    {"empty", u"", ""},
    {"plain", u"world.wld", "world.wld"},
    {"Latin", u"Ch\u00E2teau.wld", "Ch\xC3\xA2teau.wld"},
    {"CJK", u"\u57CE.wld", "\xE5\x9F\x8E.wld"},
    {"Cyrillic", u"\u043C\u0438\u0440.wld", "\xD0\xBC\xD0\xB8\xD1\x80.wld"},
    {"emoji, a surrogate pair", u"\xD83C\xDF0D.wld", "\xF0\x9F\x8C\x8D.wld"},
    {"last of one byte, first of two", u"\u007F\u0080", "\x7F\xC2\x80"},
    {"last of two bytes, first of three", u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
    {"last of three bytes, first of four", u"\uFFFF\xD800\xDC00", "\xEF\xBF\xBF\xF0\x90\x80\x80"},
    {"last code point", u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
    {"lone high surrogate", u"a\xD800", "a\xED\xA0\x80"},
    {"lone high surrogate before a letter", u"\xD800z", "\xED\xA0\x80z"},
    {"lone low surrogate", u"\xDC00z", "\xED\xB0\x80z"},
    {"low before high", u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
};

TEST(Wtf8Test, EveryWindowsNameBecomesWtf8) {
  for (const Name& n : kNames) EXPECT_EQ(utf16_to_wtf8(n.utf16), n.wtf8) << n.what;
}

TEST(Wtf8Test, EveryWtf8NameComesBack) {
  for (const Name& n : kNames) EXPECT_EQ(wtf8_to_utf16(n.wtf8), n.utf16) << n.what;
}

// Bytes that no conversion from a Windows name makes: each ill-formed piece
// becomes one U+FFFD, and what follows it is read as before.
TEST(Wtf8Test, IllFormedBytesBecomeTheReplacement) {
  struct Case {
    const char* what;
    std::string wtf8;
    std::u16string utf16;
  } cases[] = {
      {"continuation byte alone", "a\x80z", u"a\uFFFDz"},
      {"lead byte cut off at the end", "a\xC3", u"a\uFFFD"},
      {"three-byte sequence cut off before a letter", "\xE5\x9Fz", u"\uFFFDz"},
      {"overlong NUL", "\xC0\x80", u"\uFFFD"},
      {"overlong slash", "\xE0\x80\xAF", u"\uFFFD"},
      {"past the last code point", "\xF4\x90\x80\x80", u"\uFFFD"},
      {"lead byte of no sequence", "\xF8z\xFF", u"\uFFFDz\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(wtf8_to_utf16(c.wtf8), c.utf16) << c.what;
}

}  // namespace
}  // namespace zonedump
