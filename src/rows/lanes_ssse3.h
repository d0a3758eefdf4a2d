// The SSSE3 back end of lanes.h, whose header states what each operation
// gives: 16-byte halves, two to a Wide. Included by rows_ssse3.cc alone;
// its code runs only where the processor has SSSE3 (rows_choice.cc).
#ifndef ZONEDUMP_ROWS_LANES_SSSE3_H_
#define ZONEDUMP_ROWS_LANES_SSSE3_H_

#include <immintrin.h>

#include <cstdint>
#include <cstring>

#define ZONEDUMP_LANES_TARGET __attribute__((target("ssse3")))

#include "rows/lanes_pair.h"

namespace zonedump {
namespace lanes {

struct Ssse3Half {
  using Half = __m128i;
  using Reg = Half;

  ZONEDUMP_LANES_TARGET static Half splat8(uint8_t b) {
    return _mm_set1_epi8(static_cast<char>(b));
  }
  ZONEDUMP_LANES_TARGET static Half splat16(uint16_t v) {
    return _mm_set1_epi16(static_cast<short>(v));
  }
  // g++ would turn a multiply by a constant it can see into a chain of
  // shifts and adds; hidden, it stays the one multiply.
  ZONEDUMP_LANES_TARGET static Half hidden16(uint16_t v) {
    Half lanes = splat16(v);
    __asm__("" : "+x"(lanes));
    return lanes;
  }
  ZONEDUMP_LANES_TARGET static Half zero() { return _mm_setzero_si128(); }
  ZONEDUMP_LANES_TARGET static Half add8(Half a, Half b) { return _mm_add_epi8(a, b); }
  ZONEDUMP_LANES_TARGET static Half sub8(Half a, Half b) { return _mm_sub_epi8(a, b); }
  ZONEDUMP_LANES_TARGET static Half add16(Half a, Half b) { return _mm_add_epi16(a, b); }
  ZONEDUMP_LANES_TARGET static Half sub16(Half a, Half b) { return _mm_sub_epi16(a, b); }
  ZONEDUMP_LANES_TARGET static Half mullo16(Half a, Half b) { return _mm_mullo_epi16(a, b); }
  ZONEDUMP_LANES_TARGET static Half mulhi16(Half a, Half b) { return _mm_mulhi_epu16(a, b); }
  ZONEDUMP_LANES_TARGET static Half band(Half a, Half b) { return _mm_and_si128(a, b); }
  ZONEDUMP_LANES_TARGET static Half bor(Half a, Half b) { return _mm_or_si128(a, b); }
  ZONEDUMP_LANES_TARGET static Half bxor(Half a, Half b) { return _mm_xor_si128(a, b); }
  ZONEDUMP_LANES_TARGET static Half negative16(Half a) { return _mm_srai_epi16(a, 15); }
  template <int N>
  ZONEDUMP_LANES_TARGET static Half shr16(Half a) {
    return _mm_srli_epi16(a, N);
  }
  ZONEDUMP_LANES_TARGET static Half packs16(Half a, Half b) { return _mm_packs_epi16(a, b); }
  ZONEDUMP_LANES_TARGET static Half is_zero8(Half a) { return _mm_cmpeq_epi8(a, zero()); }
  ZONEDUMP_LANES_TARGET static Half max8(Half a, Half b) { return _mm_max_epu8(a, b); }
  ZONEDUMP_LANES_TARGET static Half zip8_low(Half a, Half b) { return _mm_unpacklo_epi8(a, b); }
  ZONEDUMP_LANES_TARGET static Half zip8_high(Half a, Half b) { return _mm_unpackhi_epi8(a, b); }
  ZONEDUMP_LANES_TARGET static Half zip16_low(Half a, Half b) { return _mm_unpacklo_epi16(a, b); }
  ZONEDUMP_LANES_TARGET static Half zip16_high(Half a, Half b) { return _mm_unpackhi_epi16(a, b); }
  ZONEDUMP_LANES_TARGET static Half zip32_low(Half a, Half b) { return _mm_unpacklo_epi32(a, b); }
  ZONEDUMP_LANES_TARGET static Half zip32_high(Half a, Half b) { return _mm_unpackhi_epi32(a, b); }
  ZONEDUMP_LANES_TARGET static Half shuffle(Half a, Half picks) {
    return _mm_shuffle_epi8(a, picks);
  }
  ZONEDUMP_LANES_TARGET static Half shuffle_half(Half a, Half picks) { return shuffle(a, picks); }
  ZONEDUMP_LANES_TARGET static Half either(Half a, Half b) { return bor(a, b); }
  ZONEDUMP_LANES_TARGET static Half load16(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
  }
  ZONEDUMP_LANES_TARGET static void store16(void* p, Half a) {
    _mm_storeu_si128(static_cast<__m128i*>(p), a);
  }
  ZONEDUMP_LANES_TARGET static Half words_of(const uint8_t* a, const uint8_t* b) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
  }
  // Put straight into the register: lanes stored one by one and loaded as
  // one would wait for all the stores.
  ZONEDUMP_LANES_TARGET static Half words16(const uint16_t (&v)[8]) {
    Half lanes = _mm_cvtsi32_si128(v[0]);
    lanes = _mm_insert_epi16(lanes, v[1], 1);
    lanes = _mm_insert_epi16(lanes, v[2], 2);
    lanes = _mm_insert_epi16(lanes, v[3], 3);
    lanes = _mm_insert_epi16(lanes, v[4], 4);
    lanes = _mm_insert_epi16(lanes, v[5], 5);
    lanes = _mm_insert_epi16(lanes, v[6], 6);
    lanes = _mm_insert_epi16(lanes, v[7], 7);
    return lanes;
  }
  ZONEDUMP_LANES_TARGET static Half pairs4(const int32_t* v) {
    return _mm_setr_epi32(v[0], v[1], v[2], v[3]);
  }
  // One comparison of the whole load; the bit past the n-th stops the
  // count at n.
  ZONEDUMP_LANES_TARGET static size_t first_nul(Half bytes, size_t n) {
    auto nuls = static_cast<unsigned>(_mm_movemask_epi8(is_zero8(bytes)));
    return static_cast<size_t>(__builtin_ctz(nuls | 1u << n));
  }
};

using Ssse3 = Pair<Ssse3Half>;

}  // namespace lanes
}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_LANES_SSSE3_H_
