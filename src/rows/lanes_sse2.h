// The SSE2 back end of lanes.h, whose header states what each operation
// gives; included by it alone. SSE2 is part of every x86-64 processor.
#ifndef ZONEDUMP_ROWS_LANES_SSE2_H_
#define ZONEDUMP_ROWS_LANES_SSE2_H_

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "rows/lanes_tenth.h"

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

namespace zonedump {
namespace lanes {

inline constexpr size_t kLaneCount = 8;

// Structs rather than the register type itself, so that the arithmetic can
// be written with operators.
struct Lanes {
  __m128i bits;
};
struct Bytes {
  __m128i bits;
};

inline Lanes lanes_of(const uint16_t* values) {
  return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(values))};
}
inline Lanes splat(uint16_t value) { return {_mm_set1_epi16(static_cast<short>(value))}; }
// Put straight into the register: lanes stored one by one and loaded as one
// would wait for all the stores.
inline Lanes lanes_of_bytes(const uint8_t* const* bytes) {
  __m128i lanes = _mm_cvtsi32_si128(bytes[0][0]);
  lanes = _mm_insert_epi16(lanes, bytes[1][0], 1);
  lanes = _mm_insert_epi16(lanes, bytes[2][0], 2);
  lanes = _mm_insert_epi16(lanes, bytes[3][0], 3);
  lanes = _mm_insert_epi16(lanes, bytes[4][0], 4);
  lanes = _mm_insert_epi16(lanes, bytes[5][0], 5);
  lanes = _mm_insert_epi16(lanes, bytes[6][0], 6);
  lanes = _mm_insert_epi16(lanes, bytes[7][0], 7);
  return {lanes};
}
inline Lanes lanes_of_words(const uint8_t* first, const uint8_t* second) {
  return {_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first)),
                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second)))};
}
inline Lanes lanes_of_pairs(const uint8_t* const* pairs) {
  auto pair = [](const uint8_t* at) {
    int32_t words;
    std::memcpy(&words, at, sizeof words);
    return words;
  };
  return {_mm_setr_epi32(pair(pairs[0]), pair(pairs[1]), pair(pairs[2]), pair(pairs[3]))};
}

inline Lanes operator-(Lanes a, Lanes b) { return {_mm_sub_epi16(a.bits, b.bits)}; }
inline Lanes operator&(Lanes a, Lanes b) { return {_mm_and_si128(a.bits, b.bits)}; }
inline Lanes operator^(Lanes a, Lanes b) { return {_mm_xor_si128(a.bits, b.bits)}; }
inline Lanes negative_mask(Lanes a) { return {_mm_srai_epi16(a.bits, 15)}; }

inline Lanes tenth(Lanes a) {
  // g++ would turn a multiply by a constant it can see into a chain of
  // shifts and adds; hidden, it stays the one multiply.
  __m128i multiplier = _mm_set1_epi16(static_cast<short>(kTenthMultiplier));
#if defined(__GNUC__)
  __asm__("" : "+x"(multiplier));
#endif
  return {_mm_srli_epi16(_mm_mulhi_epu16(a.bits, multiplier), kTenthShift - 16)};
}

inline Lanes small_tenth(Lanes a) {
  __m128i multiplier = _mm_set1_epi16(static_cast<short>(kSmallTenthMultiplier));
#if defined(__GNUC__)
  __asm__("" : "+x"(multiplier));
#endif
  return {_mm_mulhi_epu16(a.bits, multiplier)};
}

inline Lanes minus_ten_times(Lanes a, Lanes b) {
  __m128i ten = _mm_set1_epi16(10);
#if defined(__GNUC__)
  __asm__("" : "+x"(ten));
#endif
  return {_mm_sub_epi16(a.bits, _mm_mullo_epi16(b.bits, ten))};
}

inline Bytes splat_bytes(uint8_t value) { return {_mm_set1_epi8(static_cast<char>(value))}; }
inline Bytes narrow(Lanes low, Lanes high) { return {_mm_packs_epi16(low.bits, high.bits)}; }
inline Bytes bytes_of(const uint8_t* bytes) {
  return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes))};
}
inline void store_bytes(Bytes a, uint8_t* bytes) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), a.bits);
}

inline Bytes operator+(Bytes a, Bytes b) { return {_mm_add_epi8(a.bits, b.bits)}; }
inline Bytes operator-(Bytes a, Bytes b) { return {_mm_sub_epi8(a.bits, b.bits)}; }
inline Bytes operator&(Bytes a, Bytes b) { return {_mm_and_si128(a.bits, b.bits)}; }
inline Bytes zero_mask(Bytes a) { return {_mm_cmpeq_epi8(a.bits, _mm_setzero_si128())}; }
inline Bytes max(Bytes a, Bytes b) { return {_mm_max_epu8(a.bits, b.bits)}; }

inline void store_units(const Bytes (&places)[8], uint8_t* units) {
  auto* out = reinterpret_cast<__m128i*>(units);
  // Bytes 2j and 2j + 1 of units 0-7 in 16-bit lanes, and of units 8-15.
  __m128i low[4], high[4];
  for (size_t j = 0; j < 4; ++j) {
    low[j] = _mm_unpacklo_epi8(places[2 * j].bits, places[2 * j + 1].bits);
    high[j] = _mm_unpackhi_epi8(places[2 * j].bits, places[2 * j + 1].bits);
  }
  auto store_half = [&out](const __m128i(&half)[4]) {
    __m128i front_0_3 = _mm_unpacklo_epi16(half[0], half[1]);  // bytes 0-3, four units
    __m128i front_4_7 = _mm_unpackhi_epi16(half[0], half[1]);
    __m128i back_0_3 = _mm_unpacklo_epi16(half[2], half[3]);  // bytes 4-7
    __m128i back_4_7 = _mm_unpackhi_epi16(half[2], half[3]);
    _mm_storeu_si128(out++, _mm_unpacklo_epi32(front_0_3, back_0_3));
    _mm_storeu_si128(out++, _mm_unpackhi_epi32(front_0_3, back_0_3));
    _mm_storeu_si128(out++, _mm_unpacklo_epi32(front_4_7, back_4_7));
    _mm_storeu_si128(out++, _mm_unpackhi_epi32(front_4_7, back_4_7));
  };
  store_half(low);
  store_half(high);
}

// One comparison of the whole load; the bit past the n-th stops the count
// at n.
inline size_t first_nul(const uint8_t* bytes, size_t n) {
  __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  auto nuls = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_setzero_si128())));
  nuls |= 1u << n;
#if defined(_MSC_VER) && !defined(__clang__)
  unsigned long at;
  _BitScanForward(&at, nuls);
  return static_cast<size_t>(at);
#else
  return static_cast<size_t>(__builtin_ctz(nuls));
#endif
}

}  // namespace lanes
}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_LANES_SSE2_H_
