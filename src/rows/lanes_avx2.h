// The AVX2 back end of lanes.h, whose header states what each operation
// gives: a Wide is one 256-bit register, whose two 128-bit halves AVX2
// works on apart. Included by rows_avx2.cc alone; its code runs only where
// the processor and the operating system allow AVX2 (rows_choice.cc).
#ifndef ZONEDUMP_ROWS_LANES_AVX2_H_
#define ZONEDUMP_ROWS_LANES_AVX2_H_

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

// What is done on one half, SSSE3's: built for SSSE3 wherever it is
// included, and folded into the AVX2 code that calls it.
#include "rows/lanes_ssse3.h"

#undef ZONEDUMP_LANES_TARGET
#define ZONEDUMP_LANES_TARGET __attribute__((target("avx2")))

namespace zonedump {
namespace lanes {

struct Avx2 : Ssse3Half {
  using Wide = __m256i;
  using Half = __m128i;
  // Both halves are worked at once.
  using Reg = Wide;
  static constexpr bool kHalvesApart = false;

  ZONEDUMP_LANES_TARGET static Wide splat8(uint8_t b) {
    return _mm256_set1_epi8(static_cast<char>(b));
  }
  ZONEDUMP_LANES_TARGET static Wide splat16(uint16_t v) {
    return _mm256_set1_epi16(static_cast<short>(v));
  }
  // g++ would turn a multiply by a constant it can see into a chain of
  // shifts and adds; hidden, it stays the one multiply.
  ZONEDUMP_LANES_TARGET static Wide hidden16(uint16_t v) {
    Wide lanes = splat16(v);
    __asm__("" : "+x"(lanes));
    return lanes;
  }
  ZONEDUMP_LANES_TARGET static Wide zero() { return _mm256_setzero_si256(); }
  ZONEDUMP_LANES_TARGET static Wide lanes16(const uint16_t* values) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values));
  }
  ZONEDUMP_LANES_TARGET static Wide add8(Wide a, Wide b) { return _mm256_add_epi8(a, b); }
  ZONEDUMP_LANES_TARGET static Wide sub8(Wide a, Wide b) { return _mm256_sub_epi8(a, b); }
  ZONEDUMP_LANES_TARGET static Wide add16(Wide a, Wide b) { return _mm256_add_epi16(a, b); }
  ZONEDUMP_LANES_TARGET static Wide sub16(Wide a, Wide b) { return _mm256_sub_epi16(a, b); }
  ZONEDUMP_LANES_TARGET static Wide mullo16(Wide a, Wide b) { return _mm256_mullo_epi16(a, b); }
  ZONEDUMP_LANES_TARGET static Wide mulhi16(Wide a, Wide b) { return _mm256_mulhi_epu16(a, b); }
  ZONEDUMP_LANES_TARGET static Wide band(Wide a, Wide b) { return _mm256_and_si256(a, b); }
  ZONEDUMP_LANES_TARGET static Wide bor(Wide a, Wide b) { return _mm256_or_si256(a, b); }
  ZONEDUMP_LANES_TARGET static Wide bxor(Wide a, Wide b) { return _mm256_xor_si256(a, b); }
  ZONEDUMP_LANES_TARGET static Wide negative16(Wide a) { return _mm256_srai_epi16(a, 15); }
  template <int N>
  ZONEDUMP_LANES_TARGET static Wide shr16(Wide a) {
    return _mm256_srli_epi16(a, N);
  }
  ZONEDUMP_LANES_TARGET static Wide packs16(Wide a, Wide b) { return _mm256_packs_epi16(a, b); }
  ZONEDUMP_LANES_TARGET static Wide is_zero8(Wide a) { return _mm256_cmpeq_epi8(a, zero()); }
  ZONEDUMP_LANES_TARGET static Wide max8(Wide a, Wide b) { return _mm256_max_epu8(a, b); }
  ZONEDUMP_LANES_TARGET static Wide zip8_low(Wide a, Wide b) { return _mm256_unpacklo_epi8(a, b); }
  ZONEDUMP_LANES_TARGET static Wide zip8_high(Wide a, Wide b) { return _mm256_unpackhi_epi8(a, b); }
  ZONEDUMP_LANES_TARGET static Wide zip16_low(Wide a, Wide b) {
    return _mm256_unpacklo_epi16(a, b);
  }
  ZONEDUMP_LANES_TARGET static Wide zip16_high(Wide a, Wide b) {
    return _mm256_unpackhi_epi16(a, b);
  }
  ZONEDUMP_LANES_TARGET static Wide zip32_low(Wide a, Wide b) {
    return _mm256_unpacklo_epi32(a, b);
  }
  ZONEDUMP_LANES_TARGET static Wide zip32_high(Wide a, Wide b) {
    return _mm256_unpackhi_epi32(a, b);
  }
  ZONEDUMP_LANES_TARGET static Wide shuffle(Wide a, Wide picks) {
    return _mm256_shuffle_epi8(a, picks);
  }
  ZONEDUMP_LANES_TARGET static Wide both(const Picks& picks) {
    return _mm256_broadcastsi128_si256(load16(picks.at));
  }
  ZONEDUMP_LANES_TARGET static void store_wide(void* p, Wide a) {
    _mm256_storeu_si256(static_cast<__m256i*>(p), a);
  }
  ZONEDUMP_LANES_TARGET static Wide pairs(const int32_t (&v)[8]) {
    return _mm256_setr_epi32(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  }

  template <int H>
  ZONEDUMP_LANES_TARGET static Half half(Wide a) {
    return H == 0 ? _mm256_castsi256_si128(a) : _mm256_extracti128_si256(a, 1);
  }
  ZONEDUMP_LANES_TARGET static Wide join(Half low, Half high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
  }
};

}  // namespace lanes
}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_LANES_AVX2_H_
