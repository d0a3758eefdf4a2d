/*
 * Builds world files in memory and compares their sizes, byte offsets and contents with literals
 * worked out by hand, so a shifted field shows up here. Single records are checked first, then the
 * header, and the bundled sample is compared whole with the builder's output.
 */
#include "tools/world_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zonedump::builder {
namespace {

TEST(WorldBuilderTest, FileSizesFollowTheCounts) {
  WorldFields empty;
  // The 20-byte gap between these two sizes is the tail: four bytes of memlft and eight 16-bit
  // settings.
  EXPECT_EQ(build_world(empty).size(), 514u);
  empty.has_tail = false;
  EXPECT_EQ(build_world(empty).size(), 494u);

  WorldFields two_one;
  two_one.objects.resize(2);
  two_one.entities.resize(1);
  two_one.Playrx = 0x1234;
  two_one.memlft = 0x01020304;
  std::string bytes = build_world(two_one);
  EXPECT_EQ(bytes.size(), 598u);
  // 29 header bytes, 2 for numobj and two 31-byte objects put nument at 93; its 2 bytes and one
  // 22-byte entity lead to 117.
  EXPECT_EQ(bytes.substr(93, 2), std::string("\x01\x00", 2)) << "nument";
  EXPECT_EQ(bytes.substr(117, 2), "\x34\x12") << "the fixed block starts at 117";
  EXPECT_EQ(bytes.substr(578, 4), "\x04\x03\x02\x01") << "the tail starts at 578";
}

// Each field at its offset, low-order byte first; texts NUL-filled to their
// size, or cut to it.
TEST(WorldBuilderTest, RecordsHoldEachFieldAtItsOffset) {
  // The explicit length keeps the embedded NULs, which would otherwise end the literal early.
  EXPECT_EQ(object_record({0x0102, -2, 0x0506, 0xFFFF, "AB", "c", 0x7F}),
            std::string("\x02\x01\xFE\xFF\x06\x05\xFF\xFF"
                        "AB\0\0\0\0\0\0\0\0\0\0\0"
                        "c\0\0\0\0\0\0\0\0"
                        "\x7F",
                        31));
  EXPECT_EQ(object_record({0, 0, 0, 0, "ABCDEFGHIJKLMNOP", "abcdefghijk", 0}).substr(8, 22),
            "ABCDEFGHIJKLMabcdefghi");
  EXPECT_EQ(
      entity_record({0x0102, 0x0304, -1, 0x0708, -32768, 0x0B0C, 0xBEEF, 1, 2, 0x1314, 65535}),
      std::string("\x02\x01\x04\x03\xFF\xFF\x08\x07\x00\x80\x0C\x0B\xEF\xBE"
                  "\x01\x00\x02\x00\x14\x13\xFF\xFF",
                  22));
}

TEST(WorldBuilderTest, HeaderIsTheMagicTextAndMarks) {
  EXPECT_EQ(good_header(), std::string("ORB World File Version 0.5\0\x1A\xD6", 29));
}

TEST(WorldBuilderTest, BundledSampleIsTheBuildersSample) {
  // Binary mode matters because the header itself holds a 1A byte.
  std::ifstream in(ZONEDUMP_EXAMPLES "sample.wld", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), build_world(sample_world()))
      << "remake it with: make_world sample examples/sample.wld";
}

TEST(WorldBuilderTest, NamedWorlds) {
  for (const char* name : {"sample", "small", "largest", "random_largest", "control_bytes"}) {
    EXPECT_TRUE(named_world(name).has_value()) << name;
  }
  EXPECT_FALSE(named_world("other").has_value());
  EXPECT_EQ(build_world(*named_world("small")).size(), 598u);
  // 514 fixed bytes plus 32767 * (31 + 22).
  EXPECT_EQ(build_world(*named_world("largest")).size(), 1737165u);
  EXPECT_EQ(build_world(*named_world("random_largest")).size(), 1737165u);
}

}  // namespace
}  // namespace zonedump::builder
