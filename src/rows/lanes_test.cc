// The contracts stated in lanes.h, on whichever back end this host builds:
// the same expectations hold for SSE2 and for NEON (the aarch64 build runs
// them under an emulator).
#include "rows/lanes.h"

#if ZONEDUMP_VECTOR_ROWS

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zonedump {
namespace {

using lanes::Bytes;
using lanes::kLaneCount;
using lanes::Lanes;

// A lane is two bytes wide, so the word view and the byte view below cover the same register.
constexpr size_t kByteCount = 2 * kLaneCount;
using Words = std::array<uint16_t, kLaneCount>;
using ByteArray = std::array<uint8_t, kByteCount>;

// A register's lanes in order: both processors are little-endian, so its
// bytes as stored are lane 0 first.
Words words_of(Lanes a) {
  // The copy below takes sizeof words bytes out of a.bits, so a register of another size would be
  // read past its end or only in part.
  static_assert(sizeof a.bits == sizeof(Words), "eight 16-bit lanes");
  Words words;
  std::memcpy(words.data(), &a.bits, sizeof words);
  return words;
}
ByteArray bytes_of(Bytes a) {
  ByteArray bytes;
  lanes::store_bytes(a, bytes.data());
  return bytes;
}

// Eight lanes from first on, far apart, so that no lane leans on its
// neighbour's value.
Words spread(uint32_t first) {
  // The sum wraps modulo 2^16 in the cast: from first = 0 the lanes hold 0, 40503, 15470 (81006 -
  // 65536) and so on. The step is odd, so no two of the eight lanes are equal.
  Words words;
  for (size_t i = 0; i < kLaneCount; ++i) words[i] = static_cast<uint16_t>(first + i * 40503u);
  return words;
}

// Every 16-bit value in every lane, eight at a time.
template <typename Check>
void for_every_value(Check check) {
  // 40503 leaves 7 modulo 8, so lanes 0 to 7 start at remainders 0, 7, 6, down to 1, and stepping
  // first by 8 keeps each lane on its own remainder. The 8192 calls together therefore show each
  // 16-bit value once, in one of the lanes; a step sharing a factor with 8 would repeat some
  // values and miss others.
  for (uint32_t first = 0; first < 65536; first += kLaneCount) check(spread(first));
}

TEST(LanesTest, LoadsPutEachWordInItsLane) {
  // Byte k holds k + 1, so a wrong lane shows which address it was read from.
  const uint8_t kBytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  // The lower address is the low byte: word(1) is 2 | 3 << 8 = 770.
  auto word = [&](size_t at) { return static_cast<uint16_t>(kBytes[at] | kBytes[at + 1] << 8); };
  Words values = spread(12345);
  EXPECT_EQ(words_of(lanes::lanes_of(values.data())), values);
  Words beef;
  beef.fill(0xBEEF);
  EXPECT_EQ(words_of(lanes::splat(0xBEEF)), beef);
  // The pointers are out of order and partly odd, so neither order nor alignment can be assumed.
  // The seventh points at the array's last byte, which only the one-byte load may use.
  const uint8_t* at[kLaneCount] = {kBytes + 7, kBytes,     kBytes + 3,  kBytes + 1,
                                   kBytes + 9, kBytes + 2, kBytes + 17, kBytes + 4};
  Words want_bytes;
  // The wanted lane is the byte widened with zeros, not joined with the byte after it.
  for (size_t i = 0; i < kLaneCount; ++i) want_bytes[i] = at[i][0];
  EXPECT_EQ(words_of(lanes::lanes_of_bytes(at)), want_bytes);
  EXPECT_EQ(words_of(lanes::lanes_of_words(kBytes + 1, kBytes + 10)),
            (Words{word(1), word(3), word(5), word(7), word(10), word(12), word(14), word(16)}));
  // Only the first four pointers count here, and each fills two neighbouring lanes with four
  // bytes: kBytes + 7 gives word(7) and word(9).
  EXPECT_EQ(words_of(lanes::lanes_of_pairs(at)),
            (Words{word(7), word(9), word(0), word(2), word(3), word(5), word(1), word(3)}));
}

TEST(LanesTest, ArithmeticIsLaneByLane) {
  // Both sides add the same step in a lane, so each difference is 1 - 777 = -776, which wraps to
  // 64760: the subtraction has to be modulo 2^16 and must not saturate at 0.
  Words a = spread(1), b = spread(777);
  Words minus, both, either_not;
  for (size_t i = 0; i < kLaneCount; ++i) {
    minus[i] = static_cast<uint16_t>(a[i] - b[i]);
    both[i] = static_cast<uint16_t>(a[i] & b[i]);
    either_not[i] = static_cast<uint16_t>(a[i] ^ b[i]);
  }
  Lanes la = lanes::lanes_of(a.data()), lb = lanes::lanes_of(b.data());
  EXPECT_EQ(words_of(la - lb), minus);
  EXPECT_EQ(words_of(la & lb), both);
  EXPECT_EQ(words_of(la ^ lb), either_not);
}

TEST(LanesTest, TenthsAndSignsOfEveryValue) {
  for_every_value([](const Words& values) {
    Lanes a = lanes::lanes_of(values.data());
    Words tenth = words_of(lanes::tenth(a));
    // The remainder is built as callers can build it, from the value and its tenth: 65535 - 10 *
    // 6553 = 5.
    Words rest = words_of(lanes::minus_ten_times(a, lanes::tenth(a)));
    Words small = words_of(lanes::small_tenth(a));
    Words negative = words_of(lanes::negative_mask(a));
    for (size_t i = 0; i < kLaneCount; ++i) {
      ASSERT_EQ(tenth[i], values[i] / 10) << values[i];
      ASSERT_EQ(rest[i], values[i] % 10) << values[i];
      // The multiply without a shift is promised only up to 6553, so larger lanes are computed but
      // not held to anything.
      if (values[i] <= lanes::kLargestSmallTenth) {
        ASSERT_EQ(small[i], values[i] / 10) << values[i];
      }
      // The mask follows the top bit: 32767 gives 0 and 32768 gives 0xFFFF.
      ASSERT_EQ(negative[i], values[i] >= 0x8000 ? 0xFFFF : 0) << values[i];
    }
  });
  // Modulo 2^16 where 10 * b is past a.
  Words small = {0, 1, 9, 65535, 3, 0, 0, 0}, big = {1, 1, 1, 6554, 65535, 6553, 6554, 0};
  Words want;
  // Lane 0 wants 0 - 10 = 65526 and lane 3 wants 65535 - 65540 = 65531. In lane 4 the product
  // itself overflows a lane: 3 - 655350 comes to 13.
  for (size_t i = 0; i < kLaneCount; ++i) want[i] = static_cast<uint16_t>(small[i] - 10 * big[i]);
  EXPECT_EQ(
      words_of(lanes::minus_ten_times(lanes::lanes_of(small.data()), lanes::lanes_of(big.data()))),
      want);
}

// The one contract that two processors' own narrowing would make differ:
// signed saturation on both.
TEST(LanesTest, NarrowSaturatesEveryValueAsASignedByte) {
  for_every_value([](const Words& values) {
    // The second operand starts 3 higher, so the two halves of the result differ and swapped
    // operands would show. It too runs through all 16-bit values over the whole loop.
    Words others = spread(values[0] + 3u);
    ByteArray got =
        bytes_of(lanes::narrow(lanes::lanes_of(values.data()), lanes::lanes_of(others.data())));
    for (size_t i = 0; i < kByteCount; ++i) {
      // Bytes 0 to 7 come from the first operand and 8 to 15 from the second. The lane is read as
      // signed: 200 narrows to 127, where unsigned saturation would keep 200, and 65535 is -1 and
      // stays 0xFF.
      auto value = static_cast<int16_t>(i < kLaneCount ? values[i] : others[i - kLaneCount]);
      int32_t want = value < -128 ? -128 : value > 127 ? 127 : value;
      ASSERT_EQ(got[i], static_cast<uint8_t>(want)) << value << " in byte " << i;
    }
  });
}

TEST(LanesTest, BytesAreByteByByte) {
  ByteArray a, b;
  for (size_t i = 0; i < kByteCount; ++i) {
    a[i] = static_cast<uint8_t>(i * 37 + 200);
    b[i] = static_cast<uint8_t>(i * 91 + 5);
  }
  // Position 3 is zero in both operands and position 9 in b alone. The formula for b gives no zero
  // of its own, so the mask must be set at exactly these two.
  a[3] = 0;
  b[3] = 0;
  b[9] = 0;
  ByteArray sum, difference, both, zero, larger;
  for (size_t i = 0; i < kByteCount; ++i) {
    sum[i] = static_cast<uint8_t>(a[i] + b[i]);
    difference[i] = static_cast<uint8_t>(a[i] - b[i]);
    both[i] = static_cast<uint8_t>(a[i] & b[i]);
    zero[i] = b[i] == 0 ? 0xFF : 0;
    // The comparison is unsigned: at position 0, 200 beats 5, though as signed bytes 200 would be
    // -56 and lose.
    larger[i] = a[i] > b[i] ? a[i] : b[i];
  }
  Bytes la = lanes::bytes_of(a.data()), lb = lanes::bytes_of(b.data());
  EXPECT_EQ(bytes_of(la), a);
  EXPECT_EQ(bytes_of(la + lb), sum);
  EXPECT_EQ(bytes_of(la - lb), difference);
  EXPECT_EQ(bytes_of(la & lb), both);
  EXPECT_EQ(bytes_of(lanes::zero_mask(lb)), zero);
  EXPECT_EQ(bytes_of(lanes::max(la, lb)), larger);
  ByteArray sevens;
  sevens.fill(7);
  EXPECT_EQ(bytes_of(lanes::splat_bytes(7)), sevens);
}

TEST(LanesTest, StoreUnitsTransposesPlacesIntoUnits) {
  Bytes places[8];
  for (size_t b = 0; b < 8; ++b) {
    ByteArray bytes;
    // The 128 bytes run from 0 to 127 without a repeat, so any byte that lands in the wrong place
    // is seen.
    for (size_t i = 0; i < kByteCount; ++i) bytes[i] = static_cast<uint8_t>(16 * b + i);
    places[b] = lanes::bytes_of(bytes.data());
  }
  uint8_t units[8 * kByteCount];
  lanes::store_units(places, units);
  for (size_t i = 0; i < kByteCount; ++i) {
    for (size_t b = 0; b < 8; ++b) {
      // Unit i collects byte i of each of the eight registers, in register order: unit 2 is 2, 18,
      // 34, up to 114.
      ASSERT_EQ(units[8 * i + b], 16 * b + i) << "unit " << i << " byte " << b;
    }
  }
}

}  // namespace
}  // namespace zonedump

#endif  // ZONEDUMP_VECTOR_ROWS
