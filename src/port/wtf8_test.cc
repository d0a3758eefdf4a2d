#include "driver/utf8_args.h"

#include <gtest/gtest.h>

#include <string>

#include "port/wtf8.h"

namespace zonedump {
namespace {

// Names as Windows holds them and as the tool writes and opens them; each
// converts to the other both ways.
struct Name {
  const char* what;
  std::u16string utf16;
  std::string utf8;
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
    {"lone low surrogate", u"\xDC00z", "\xED\xB0\x80z"},
    {"low before high", u"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
};

TEST(Utf8ArgsTest, EveryWindowsNameBecomesUtf8) {
  for (const Name& n : kNames) EXPECT_EQ(utf16_to_utf8(n.utf16), n.utf8) << n.what;
}

TEST(Utf16NameTest, EveryUtf8NameComesBack) {
  for (const Name& n : kNames) EXPECT_EQ(utf8_to_utf16(n.utf8), n.utf16) << n.what;
}

}  // namespace
}  // namespace zonedump
