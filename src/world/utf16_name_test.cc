#include "port/wtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace zonedump {
namespace {

// Bytes that no conversion from a Windows name makes: each ill-formed piece
// becomes one U+FFFD, and what follows it is read as before.
TEST(Utf16NameTest, IllFormedBytesBecomeTheReplacement) {
  struct Case {
    const char* what;
    std::string utf8;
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
  for (const Case& c : cases) EXPECT_EQ(utf8_to_utf16(c.utf8), c.utf16) << c.what;
}

}  // namespace
}  // namespace zonedump
