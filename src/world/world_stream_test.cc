/*
 * Feeds short byte lists to WorldStream and checks the words, blocks and end-of-file flag that
 * come back, then tests the in-memory source and the 32-bit coding by themselves. The stream keeps
 * its position and flag between reads, so the reads within a test depend on their order: one that
 * runs short raises the flag for those after it.
 */
#include "world/world_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/coding.h"

namespace zonedump {
namespace {

// The constructor points source into data's buffer. Members are initialised in the order of their
// declaration, so data must stay above source, or source would be given the pointer and size of a
// vector not yet built.
struct Bytes {
  explicit Bytes(std::vector<uint8_t> b) : data(std::move(b)), source(data.data(), data.size()) {}
  std::vector<uint8_t> data;
  MemorySource source;
};

TEST(WorldStreamTest, WordIsLittleEndianAndSigned) {
  // Low byte first, the pairs are 0x0016 = 22, 0x1600 = 5632, 0xFFFF = -1 and 0x8000 = -32768.
  Bytes in({0x16, 0x00, 0x00, 0x16, 0xFF, 0xFF, 0x00, 0x80});
  WorldStream stream(in.source);
  EXPECT_EQ(stream.read_word(), 22);
  EXPECT_EQ(stream.read_word(), 5632);
  EXPECT_EQ(stream.read_word(), -1);
  EXPECT_FALSE(stream.eof_flag()) << "a stored 0xFFFF is not the end of the file";
  EXPECT_EQ(stream.read_word(), -32768);
  EXPECT_FALSE(stream.eof_flag());
}

TEST(WorldStreamTest, ReadEndingAtTheLastByteLeavesTheFlagDown) {
  Bytes in({0x01, 0x02});
  WorldStream stream(in.source);
  EXPECT_EQ(stream.read_word(), 0x0201);
  EXPECT_FALSE(stream.eof_flag());
  // The first word took both bytes without asking for a third; this read is the first to ask past
  // the end.
  EXPECT_EQ(stream.read_word(), -1);
  EXPECT_TRUE(stream.eof_flag());
}

TEST(WorldStreamTest, WordWithOneByteLeftIsMinusOneAndUsesTheByte) {
  Bytes in({0x34});
  WorldStream stream(in.source);
  EXPECT_EQ(stream.read_word(), -1);
  EXPECT_TRUE(stream.eof_flag());
  uint8_t byte = 0xAA;
  // The failed word used up 0x34, so nothing is left to copy and 0xAA must survive.
  EXPECT_EQ(stream.read_block(&byte, 1), 0u);
  EXPECT_EQ(byte, 0xAA);
}

TEST(WorldStreamTest, ShortBlockKeepsTheRestOfItsDestination) {
  Bytes in({'x', 'y'});
  WorldStream stream(in.source);
  uint8_t dst[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(stream.read_block(dst, 4), 2u);
  EXPECT_EQ(std::string(dst, dst + 4), "xycd");
  EXPECT_TRUE(stream.eof_flag());
}

TEST(WorldStreamTest, BlockOfExactlyTheRemainingBytesLeavesTheFlagDown) {
  Bytes in({1, 2, 3});
  WorldStream stream(in.source);
  uint8_t dst[3] = {};
  EXPECT_EQ(stream.read_block(dst, 3), 3u);
  EXPECT_FALSE(stream.eof_flag());
}

// A source that has nothing once, then more: a terminal or a growing file.
class StutteringSource : public ByteSource {
 public:
  // Returns 0 on the first call and fills all n bytes on later ones.
  size_t read(uint8_t* dst, size_t n) override {
    if (calls_++ == 0) return 0;
    for (size_t i = 0; i < n; ++i) dst[i] = 0x11;
    return n;
  }

 private:
  int calls_ = 0;
};

TEST(WorldStreamTest, OnceRaisedTheFlagStaysAndNoByteArrives) {
  StutteringSource source;
  WorldStream stream(source);
  EXPECT_EQ(stream.read_word(), -1);
  EXPECT_TRUE(stream.eof_flag());
  // The source would now give bytes, so a stream that asked it again would return 0x1111 here
  // instead of -1.
  EXPECT_EQ(stream.read_word(), -1);
  uint8_t dst[2] = {0, 0};
  EXPECT_EQ(stream.read_block(dst, 2), 0u);
  EXPECT_EQ(dst[0], 0);
  EXPECT_TRUE(stream.eof_flag());
}

// The bytes in memory come once each, in order; a read at or past their end
// gives none and leaves its destination alone, however often it is asked.
TEST(MemorySourceTest, GivesEachByteOnceAndNothingAfterTheEnd) {
  const uint8_t data[] = {1, 2, 3};
  MemorySource source(data, sizeof data);
  uint8_t dst[4] = {9, 9, 9, 9};
  EXPECT_EQ(source.read(dst, 2), 2u);
  EXPECT_EQ(source.read(dst + 2, 2), 1u);
  EXPECT_EQ(std::vector<uint8_t>(dst, dst + 4), (std::vector<uint8_t>{1, 2, 3, 9}));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(source.read(dst, 4), 0u);
    EXPECT_EQ(std::vector<uint8_t>(dst, dst + 4), (std::vector<uint8_t>{1, 2, 3, 9}));
  }
}

// memlft is read over its starting value's bytes, so its encoding must give
// all four, low-order first, whatever the destination held.
TEST(CodingTest, Uint32IsFourBytesLowOrderFirst) {
  struct Case {
    uint32_t value;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {164000, {0xA0, 0x80, 0x02, 0x00}},
      {0x12345678, {0x78, 0x56, 0x34, 0x12}},
      {4294967295u, {0xFF, 0xFF, 0xFF, 0xFF}},
      {0, {0x00, 0x00, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    // The 0xAA filling exposes a byte the encoder leaves unwritten, even where the value's own
    // byte is zero.
    uint8_t got[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    encode_u32(got, c.value);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 4), c.bytes) << c.value;
    EXPECT_EQ(decode_u32(c.bytes.data()), c.value) << c.value;
  }
}

}  // namespace
}  // namespace zonedump
