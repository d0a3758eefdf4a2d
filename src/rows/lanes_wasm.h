// The WebAssembly SIMD128 back end of lanes.h, whose header states what
// each operation gives: 16-byte halves, two to a Wide. Included by
// rows_wasm.cc alone, in the page's build, which is compiled for SIMD128.
#ifndef ZONEDUMP_ROWS_LANES_WASM_H_
#define ZONEDUMP_ROWS_LANES_WASM_H_

#include <wasm_simd128.h>

#include <cstddef>
#include <cstdint>

#define ZONEDUMP_LANES_TARGET

#include "rows/lanes_pair.h"

namespace zonedump {
namespace lanes {

struct WasmHalf {
  using Half = v128_t;
  using Reg = Half;

  static Half splat8(uint8_t b) { return wasm_u8x16_splat(b); }
  static Half splat16(uint16_t v) { return wasm_u16x8_splat(v); }
  // No compiler here turns the multiplies into shifts: nothing to hide.
  static Half hidden16(uint16_t v) { return splat16(v); }
  static Half zero() { return wasm_i64x2_const(0, 0); }
  static Half add8(Half a, Half b) { return wasm_i8x16_add(a, b); }
  static Half sub8(Half a, Half b) { return wasm_i8x16_sub(a, b); }
  static Half add16(Half a, Half b) { return wasm_i16x8_add(a, b); }
  static Half sub16(Half a, Half b) { return wasm_i16x8_sub(a, b); }
  static Half mullo16(Half a, Half b) { return wasm_i16x8_mul(a, b); }
  static Half mulhi16(Half a, Half b) {
    Half low = wasm_u32x4_extmul_low_u16x8(a, b);
    Half high = wasm_u32x4_extmul_high_u16x8(a, b);
    return wasm_i16x8_shuffle(low, high, 1, 3, 5, 7, 9, 11, 13, 15);
  }
  static Half band(Half a, Half b) { return wasm_v128_and(a, b); }
  static Half bor(Half a, Half b) { return wasm_v128_or(a, b); }
  static Half bxor(Half a, Half b) { return wasm_v128_xor(a, b); }
  static Half negative16(Half a) { return wasm_i16x8_shr(a, 15); }
  template <int N>
  static Half shr16(Half a) {
    return wasm_u16x8_shr(a, N);
  }
  static Half packs16(Half a, Half b) { return wasm_i8x16_narrow_i16x8(a, b); }
  static Half is_zero8(Half a) { return wasm_i8x16_eq(a, zero()); }
  static Half max8(Half a, Half b) { return wasm_u8x16_max(a, b); }
  static Half zip8_low(Half a, Half b) {
    return wasm_i8x16_shuffle(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
  }
  static Half zip8_high(Half a, Half b) {
    return wasm_i8x16_shuffle(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
  }
  static Half zip16_low(Half a, Half b) {
    return wasm_i16x8_shuffle(a, b, 0, 8, 1, 9, 2, 10, 3, 11);
  }
  static Half zip16_high(Half a, Half b) {
    return wasm_i16x8_shuffle(a, b, 4, 12, 5, 13, 6, 14, 7, 15);
  }
  static Half zip32_low(Half a, Half b) { return wasm_i32x4_shuffle(a, b, 0, 4, 1, 5); }
  static Half zip32_high(Half a, Half b) { return wasm_i32x4_shuffle(a, b, 2, 6, 3, 7); }
  // swizzle gives 0 for a pick of 16 or more, as kZero needs.
  static Half shuffle(Half a, Half picks) { return wasm_i8x16_swizzle(a, picks); }
  static Half shuffle_half(Half a, Half picks) { return shuffle(a, picks); }
  static Half either(Half a, Half b) { return bor(a, b); }
  static Half load16(const void* p) { return wasm_v128_load(p); }
  static void store16(void* p, Half a) { wasm_v128_store(p, a); }
  static Half words_of(const uint8_t* a, const uint8_t* b) {
    return wasm_v128_load64_lane(b, wasm_v128_load64_zero(a), 1);
  }
  static Half words16(const uint16_t (&v)[8]) {
    return wasm_u16x8_make(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  }
  static Half pairs4(const int32_t* v) { return wasm_i32x4_make(v[0], v[1], v[2], v[3]); }
  // One comparison of the whole load; the bit past the n-th stops the
  // count at n.
  static size_t first_nul(Half bytes, size_t n) {
    auto nuls = static_cast<unsigned>(wasm_i8x16_bitmask(is_zero8(bytes)));
    return static_cast<size_t>(__builtin_ctz(nuls | 1u << n));
  }
};

using Wasm = Pair<WasmHalf>;

}  // namespace lanes
}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_LANES_WASM_H_
