// The NEON back end of lanes.h, whose header states what each operation
// gives; included by it alone. NEON is part of every aarch64 processor.
#ifndef ZONEDUMP_ROWS_LANES_NEON_H_
#define ZONEDUMP_ROWS_LANES_NEON_H_

#include <arm_neon.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "rows/lanes_tenth.h"

namespace zonedump {
namespace lanes {

inline constexpr size_t kLaneCount = 8;

struct Lanes {
  uint16x8_t bits;
};
struct Bytes {
  uint8x16_t bits;
};

inline Lanes lanes_of(const uint16_t* values) { return {vld1q_u16(values)}; }
inline Lanes splat(uint16_t value) { return {vdupq_n_u16(value)}; }
inline Lanes lanes_of_bytes(const uint8_t* const* bytes) {
  uint16x8_t lanes = vdupq_n_u16(bytes[0][0]);
  lanes = vsetq_lane_u16(bytes[1][0], lanes, 1);
  lanes = vsetq_lane_u16(bytes[2][0], lanes, 2);
  lanes = vsetq_lane_u16(bytes[3][0], lanes, 3);
  lanes = vsetq_lane_u16(bytes[4][0], lanes, 4);
  lanes = vsetq_lane_u16(bytes[5][0], lanes, 5);
  lanes = vsetq_lane_u16(bytes[6][0], lanes, 6);
  lanes = vsetq_lane_u16(bytes[7][0], lanes, 7);
  return {lanes};
}
inline Lanes lanes_of_words(const uint8_t* first, const uint8_t* second) {
  return {vreinterpretq_u16_u8(vcombine_u8(vld1_u8(first), vld1_u8(second)))};
}
inline Lanes lanes_of_pairs(const uint8_t* const* pairs) {
  uint32x4_t words = vdupq_n_u32(0);
  auto pair = [](const uint8_t* at) {
    uint32_t two;
    std::memcpy(&two, at, sizeof two);
    return two;
  };
  words = vsetq_lane_u32(pair(pairs[0]), words, 0);
  words = vsetq_lane_u32(pair(pairs[1]), words, 1);
  words = vsetq_lane_u32(pair(pairs[2]), words, 2);
  words = vsetq_lane_u32(pair(pairs[3]), words, 3);
  return {vreinterpretq_u16_u32(words)};
}

inline Lanes operator-(Lanes a, Lanes b) { return {vsubq_u16(a.bits, b.bits)}; }
inline Lanes operator&(Lanes a, Lanes b) { return {vandq_u16(a.bits, b.bits)}; }
inline Lanes operator^(Lanes a, Lanes b) { return {veorq_u16(a.bits, b.bits)}; }
inline Lanes negative_mask(Lanes a) {
  return {vreinterpretq_u16_s16(vshrq_n_s16(vreinterpretq_s16_u16(a.bits), 15))};
}

inline Lanes tenth(Lanes a) {
  uint16x8_t multiplier = vdupq_n_u16(static_cast<uint16_t>(kTenthMultiplier));
  uint32x4_t low = vmull_u16(vget_low_u16(a.bits), vget_low_u16(multiplier));
  uint32x4_t high = vmull_high_u16(a.bits, multiplier);
  uint16x8_t high_halves = vcombine_u16(vshrn_n_u32(low, 16), vshrn_n_u32(high, 16));
  return {vshrq_n_u16(high_halves, kTenthShift - 16)};
}

inline Lanes small_tenth(Lanes a) {
  uint16x8_t multiplier = vdupq_n_u16(static_cast<uint16_t>(kSmallTenthMultiplier));
  uint32x4_t low = vmull_u16(vget_low_u16(a.bits), vget_low_u16(multiplier));
  uint32x4_t high = vmull_high_u16(a.bits, multiplier);
  return {vcombine_u16(vshrn_n_u32(low, 16), vshrn_n_u32(high, 16))};
}

inline Lanes minus_ten_times(Lanes a, Lanes b) { return {vmlsq_n_u16(a.bits, b.bits, 10)}; }

inline Bytes splat_bytes(uint8_t value) { return {vdupq_n_u8(value)}; }
// Signed saturation, as SSE2's pack: the same byte for every lane on both.
inline Bytes narrow(Lanes low, Lanes high) {
  int16x8_t low_signed = vreinterpretq_s16_u16(low.bits);
  int16x8_t high_signed = vreinterpretq_s16_u16(high.bits);
  return {vreinterpretq_u8_s8(vcombine_s8(vqmovn_s16(low_signed), vqmovn_s16(high_signed)))};
}
inline Bytes bytes_of(const uint8_t* bytes) { return {vld1q_u8(bytes)}; }
inline void store_bytes(Bytes a, uint8_t* bytes) { vst1q_u8(bytes, a.bits); }

inline Bytes operator+(Bytes a, Bytes b) { return {vaddq_u8(a.bits, b.bits)}; }
inline Bytes operator-(Bytes a, Bytes b) { return {vsubq_u8(a.bits, b.bits)}; }
inline Bytes operator&(Bytes a, Bytes b) { return {vandq_u8(a.bits, b.bits)}; }
inline Bytes zero_mask(Bytes a) { return {vceqzq_u8(a.bits)}; }
inline Bytes max(Bytes a, Bytes b) { return {vmaxq_u8(a.bits, b.bits)}; }

inline void store_units(const Bytes (&places)[8], uint8_t* units) {
  uint8_t* out = units;
  uint16x8_t low[4], high[4];
  for (size_t j = 0; j < 4; ++j) {
    low[j] = vreinterpretq_u16_u8(vzip1q_u8(places[2 * j].bits, places[2 * j + 1].bits));
    high[j] = vreinterpretq_u16_u8(vzip2q_u8(places[2 * j].bits, places[2 * j + 1].bits));
  }
  auto store_half = [&out](const uint16x8_t(&half)[4]) {
    uint32x4_t front_0_3 = vreinterpretq_u32_u16(vzip1q_u16(half[0], half[1]));
    uint32x4_t front_4_7 = vreinterpretq_u32_u16(vzip2q_u16(half[0], half[1]));
    uint32x4_t back_0_3 = vreinterpretq_u32_u16(vzip1q_u16(half[2], half[3]));
    uint32x4_t back_4_7 = vreinterpretq_u32_u16(vzip2q_u16(half[2], half[3]));
    auto store = [&out](uint32x4_t two_units) {
      vst1q_u8(out, vreinterpretq_u8_u32(two_units));
      out += 16;
    };
    store(vzip1q_u32(front_0_3, back_0_3));
    store(vzip2q_u32(front_0_3, back_0_3));
    store(vzip1q_u32(front_4_7, back_4_7));
    store(vzip2q_u32(front_4_7, back_4_7));
  };
  store_half(low);
  store_half(high);
}

}  // namespace lanes
}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_LANES_NEON_H_
