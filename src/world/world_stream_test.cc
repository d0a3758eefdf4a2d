#include "world/world_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zonedump {
namespace {

struct Bytes {
  explicit Bytes(std::vector<uint8_t> b) : data(std::move(b)), source(data.data(), data.size()) {}
  std::vector<uint8_t> data;
  MemorySource source;
};

TEST(WorldStreamTest, WordIsLittleEndianAndSigned) {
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
  EXPECT_EQ(stream.read_word(), -1);
  EXPECT_TRUE(stream.eof_flag());
}

TEST(WorldStreamTest, WordWithOneByteLeftIsMinusOneAndUsesTheByte) {
  Bytes in({0x34});
  WorldStream stream(in.source);
  EXPECT_EQ(stream.read_word(), -1);
  EXPECT_TRUE(stream.eof_flag());
  uint8_t byte = 0xAA;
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
  EXPECT_EQ(stream.read_word(), -1);
  uint8_t dst[2] = {0, 0};
  EXPECT_EQ(stream.read_block(dst, 2), 0u);
  EXPECT_EQ(dst[0], 0);
  EXPECT_TRUE(stream.eof_flag());
}

}  // namespace
}  // namespace zonedump
