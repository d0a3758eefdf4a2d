// The NEON back end of lanes.h, whose header states what each operation
// gives: 16-byte halves, two to a Wide. Included by rows_neon.cc alone.
// NEON is part of every aarch64 processor.
#ifndef ZONEDUMP_ROWS_LANES_NEON_H_
#define ZONEDUMP_ROWS_LANES_NEON_H_

#include <arm_neon.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#define ZONEDUMP_LANES_TARGET

#include "rows/lanes_pair.h"

namespace zonedump {
namespace lanes {

struct NeonHalf {
  using Half = uint8x16_t;
  using Reg = Half;

  static uint16x8_t u16(Half a) { return vreinterpretq_u16_u8(a); }
  static int16x8_t s16(Half a) { return vreinterpretq_s16_u8(a); }
  static Half u8(uint16x8_t a) { return vreinterpretq_u8_u16(a); }
  static Half u8(int16x8_t a) { return vreinterpretq_u8_s16(a); }
  static Half u8(uint32x4_t a) { return vreinterpretq_u8_u32(a); }

  static Half splat8(uint8_t b) { return vdupq_n_u8(b); }
  static Half splat16(uint16_t v) { return u8(vdupq_n_u16(v)); }
  // Kept in a register as one multiply's operand, as on every back end.
  static Half hidden16(uint16_t v) {
    Half lanes = splat16(v);
    __asm__("" : "+w"(lanes));
    return lanes;
  }
  static Half zero() { return vdupq_n_u8(0); }
  static Half add8(Half a, Half b) { return vaddq_u8(a, b); }
  static Half sub8(Half a, Half b) { return vsubq_u8(a, b); }
  static Half add16(Half a, Half b) { return u8(vaddq_u16(u16(a), u16(b))); }
  static Half sub16(Half a, Half b) { return u8(vsubq_u16(u16(a), u16(b))); }
  static Half mullo16(Half a, Half b) { return u8(vmulq_u16(u16(a), u16(b))); }
  static Half mulhi16(Half a, Half b) {
    uint32x4_t low = vmull_u16(vget_low_u16(u16(a)), vget_low_u16(u16(b)));
    uint32x4_t high = vmull_high_u16(u16(a), u16(b));
    return u8(vuzp2q_u16(vreinterpretq_u16_u32(low), vreinterpretq_u16_u32(high)));
  }
  static Half band(Half a, Half b) { return vandq_u8(a, b); }
  static Half bor(Half a, Half b) { return vorrq_u8(a, b); }
  static Half bxor(Half a, Half b) { return veorq_u8(a, b); }
  static Half negative16(Half a) { return u8(vshrq_n_s16(s16(a), 15)); }
  template <int N>
  static Half shr16(Half a) {
    return u8(vshrq_n_u16(u16(a), N));
  }
  // Signed saturation, as SSE2's pack.
  static Half packs16(Half a, Half b) {
    return vreinterpretq_u8_s8(vcombine_s8(vqmovn_s16(s16(a)), vqmovn_s16(s16(b))));
  }
  static Half is_zero8(Half a) { return vceqzq_u8(a); }
  static Half max8(Half a, Half b) { return vmaxq_u8(a, b); }
  static Half zip8_low(Half a, Half b) { return vzip1q_u8(a, b); }
  static Half zip8_high(Half a, Half b) { return vzip2q_u8(a, b); }
  static Half zip16_low(Half a, Half b) { return u8(vzip1q_u16(u16(a), u16(b))); }
  static Half zip16_high(Half a, Half b) { return u8(vzip2q_u16(u16(a), u16(b))); }
  static Half zip32_low(Half a, Half b) {
    return u8(vzip1q_u32(vreinterpretq_u32_u8(a), vreinterpretq_u32_u8(b)));
  }
  static Half zip32_high(Half a, Half b) {
    return u8(vzip2q_u32(vreinterpretq_u32_u8(a), vreinterpretq_u32_u8(b)));
  }
  // tbl gives 0 for a pick of 16 or more, as kZero needs.
  static Half shuffle(Half a, Half picks) { return vqtbl1q_u8(a, picks); }
  static Half shuffle_half(Half a, Half picks) { return shuffle(a, picks); }
  static Half either(Half a, Half b) { return bor(a, b); }
  static Half load16(const void* p) { return vld1q_u8(static_cast<const uint8_t*>(p)); }
  static void store16(void* p, Half a) { vst1q_u8(static_cast<uint8_t*>(p), a); }
  static Half words_of(const uint8_t* a, const uint8_t* b) {
    return vcombine_u8(vld1_u8(a), vld1_u8(b));
  }
  static Half words16(const uint16_t (&v)[8]) {
    uint16x8_t lanes = vdupq_n_u16(v[0]);
    lanes = vsetq_lane_u16(v[1], lanes, 1);
    lanes = vsetq_lane_u16(v[2], lanes, 2);
    lanes = vsetq_lane_u16(v[3], lanes, 3);
    lanes = vsetq_lane_u16(v[4], lanes, 4);
    lanes = vsetq_lane_u16(v[5], lanes, 5);
    lanes = vsetq_lane_u16(v[6], lanes, 6);
    lanes = vsetq_lane_u16(v[7], lanes, 7);
    return u8(lanes);
  }
  static Half pairs4(const int32_t* v) { return vreinterpretq_u8_s32(vld1q_s32(v)); }
  // NEON has no byte mask of a comparison: narrowed by a shift, each byte
  // of it gives four bits of one word.
  static size_t first_nul(Half bytes, size_t n) {
    uint8x8_t nibbles = vshrn_n_u16(u16(is_zero8(bytes)), 4);
    uint64_t nuls = vget_lane_u64(vreinterpret_u64_u8(nibbles), 0);
    size_t at = nuls == 0 ? n : static_cast<size_t>(__builtin_ctzll(nuls)) / 4;
    return at < n ? at : n;
  }
};

using Neon = Pair<NeonHalf>;

}  // namespace lanes
}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_LANES_NEON_H_
