// Eight 16-bit lanes in one 128-bit register, and the few operations the
// listings' vector rows need of them: SSE2 on x86-64, NEON on aarch64, both
// always there on those processors. Every processor-specific line of the
// vector rows is in this file; vector_rows.cc is written once on top of it.
//
// Both are little-endian, so a word of the file is a lane as loaded.
//
// ZONEDUMP_VECTOR_ROWS is 1 where the lanes exist. Elsewhere, and in a build
// with ZONEDUMP_PORTABLE defined, it is 0 and the listings use the digit
// tables of columns.h.
#ifndef ZONEDUMP_REPORT_LANES_H_
#define ZONEDUMP_REPORT_LANES_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

#if !defined(ZONEDUMP_PORTABLE) && defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
#define ZONEDUMP_VECTOR_ROWS 1
#define ZONEDUMP_LANES_SSE2 1
#include <emmintrin.h>
#elif !defined(ZONEDUMP_PORTABLE) && defined(__aarch64__) && defined(__ARM_NEON) && \
    defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define ZONEDUMP_VECTOR_ROWS 1
#define ZONEDUMP_LANES_NEON 1
#include <arm_neon.h>
#else
#define ZONEDUMP_VECTOR_ROWS 0
#endif

#if ZONEDUMP_VECTOR_ROWS

namespace zonedump {
namespace lanes {

inline constexpr size_t kLaneCount = 8;

// Division by ten by multiplication, the one division the digits need. With
// m = ceil(2^19 / 10) = 52429 and e = 10 * m - 2^19 = 2 (what rounding up
// added), x * m / 2^19 = x / 10 + x * e / (10 * 2^19). Write x / 10 as
// q + r / 10 with r at most 9: the floor of the sum stays q as long as
// x * e / 2^19 <= 1, which holds for every x below 2^16 when 2^16 * e <= 2^19.
// So x / 10 == (x * m) >> 19 in every 16-bit lane: the high half of the
// 32-bit product (a shift by 16), shifted by 3 more.
inline constexpr uint32_t kTenthShift = 19;
inline constexpr uint32_t kTenthMultiplier = ((uint32_t{1} << kTenthShift) + 9) / 10;
static_assert(kTenthMultiplier == 52429, "ceil(2^19 / 10)");
static_assert(kTenthMultiplier < (uint32_t{1} << 16), "fits a 16-bit lane");
static_assert((kTenthMultiplier * 10 - (uint32_t{1} << kTenthShift)) * (uint32_t{1} << 16) <=
                  (uint32_t{1} << kTenthShift),
              "2^16 * e <= 2^19: exact for every 16-bit lane");

// A struct rather than the register type itself, so that the arithmetic
// can be written with operators.
#if ZONEDUMP_LANES_SSE2

struct Lanes {
  __m128i bits;
};

// Lane i is values[i].
inline Lanes lanes_of(const uint16_t* values) {
  return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(values))};
}
inline Lanes splat(uint16_t value) { return {_mm_set1_epi16(static_cast<short>(value))}; }
// Lane i is the byte at bytes[i], put straight into the register: lanes
// stored one by one and loaded as one would wait for all the stores.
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
// Lanes 0-3 are the four words at first, lanes 4-7 the four at second.
inline Lanes lanes_of_words(const uint8_t* first, const uint8_t* second) {
  return {_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first)),
                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second)))};
}
// Lanes 2i and 2i + 1 are the two words at pairs[i], for i from 0 to 3.
inline Lanes lanes_of_pairs(const uint8_t* const* pairs) {
  auto pair = [](const uint8_t* at) {
    int32_t words;
    std::memcpy(&words, at, sizeof words);
    return words;
  };
  return {_mm_setr_epi32(pair(pairs[0]), pair(pairs[1]), pair(pairs[2]), pair(pairs[3]))};
}

inline Lanes operator+(Lanes a, Lanes b) { return {_mm_add_epi16(a.bits, b.bits)}; }
inline Lanes operator-(Lanes a, Lanes b) { return {_mm_sub_epi16(a.bits, b.bits)}; }
inline Lanes operator&(Lanes a, Lanes b) { return {_mm_and_si128(a.bits, b.bits)}; }
inline Lanes operator|(Lanes a, Lanes b) { return {_mm_or_si128(a.bits, b.bits)}; }
inline Lanes operator^(Lanes a, Lanes b) { return {_mm_xor_si128(a.bits, b.bits)}; }
// a with the lanes of mask cleared.
inline Lanes and_not(Lanes a, Lanes mask) { return {_mm_andnot_si128(mask.bits, a.bits)}; }

// All ones where a lane is 0; all ones where it is below zero, read signed.
inline Lanes zero_mask(Lanes a) { return {_mm_cmpeq_epi16(a.bits, _mm_setzero_si128())}; }
inline Lanes negative_mask(Lanes a) { return {_mm_srai_epi16(a.bits, 15)}; }

// Each lane divided by ten.
inline Lanes tenth(Lanes a) {
  // g++ would turn a multiply by a constant it can see into a chain of
  // shifts and adds; hidden, it stays the one multiply.
  __m128i multiplier = _mm_set1_epi16(static_cast<short>(kTenthMultiplier));
#if defined(__GNUC__)
  __asm__("" : "+x"(multiplier));
#endif
  return {_mm_srli_epi16(_mm_mulhi_epu16(a.bits, multiplier), kTenthShift - 16)};
}

// a - 10 * b, lane by lane.
inline Lanes minus_ten_times(Lanes a, Lanes b) {
  __m128i ten = _mm_set1_epi16(10);
#if defined(__GNUC__)
  __asm__("" : "+x"(ten));
#endif
  return {_mm_sub_epi16(a.bits, _mm_mullo_epi16(b.bits, ten))};
}

// Sixteen 8-bit lanes: what the characters are worked out in, twice as
// many to an instruction as in 16-bit lanes.
struct Bytes {
  __m128i bits;
};

inline Bytes splat_bytes(uint8_t value) { return {_mm_set1_epi8(static_cast<char>(value))}; }
// Lanes 0-7 from low, 8-15 from high, each lane of which holds 0 to 32767 or
// all ones: a lane below 128 keeps its value, all ones stays all ones, and
// a lane from 128 to 32767 gives a byte that is neither 0 nor all ones.
inline Bytes narrow(Lanes low, Lanes high) { return {_mm_packs_epi16(low.bits, high.bits)}; }
// Lane i is bytes[i].
inline Bytes bytes_of(const uint8_t* bytes) {
  return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes))};
}
inline void store_bytes(Bytes a, uint8_t* bytes) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), a.bits);
}

inline Bytes operator+(Bytes a, Bytes b) { return {_mm_add_epi8(a.bits, b.bits)}; }
inline Bytes operator-(Bytes a, Bytes b) { return {_mm_sub_epi8(a.bits, b.bits)}; }
inline Bytes operator&(Bytes a, Bytes b) { return {_mm_and_si128(a.bits, b.bits)}; }
inline Bytes and_not(Bytes a, Bytes mask) { return {_mm_andnot_si128(mask.bits, a.bits)}; }
// All ones where a lane is 0.
inline Bytes zero_mask(Bytes a) { return {_mm_cmpeq_epi8(a.bits, _mm_setzero_si128())}; }
// The larger of a and b, lane by lane, read unsigned.
inline Bytes max(Bytes a, Bytes b) { return {_mm_max_epu8(a.bits, b.bits)}; }

// Given eight registers in which lane i of register b is byte b of unit i,
// writes the sixteen 8-byte units to units[0..127], unit i at 8 * i.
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

#elif ZONEDUMP_LANES_NEON

struct Lanes {
  uint16x8_t bits;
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

inline Lanes operator+(Lanes a, Lanes b) { return {vaddq_u16(a.bits, b.bits)}; }
inline Lanes operator-(Lanes a, Lanes b) { return {vsubq_u16(a.bits, b.bits)}; }
inline Lanes operator&(Lanes a, Lanes b) { return {vandq_u16(a.bits, b.bits)}; }
inline Lanes operator|(Lanes a, Lanes b) { return {vorrq_u16(a.bits, b.bits)}; }
inline Lanes operator^(Lanes a, Lanes b) { return {veorq_u16(a.bits, b.bits)}; }
inline Lanes and_not(Lanes a, Lanes mask) { return {vbicq_u16(a.bits, mask.bits)}; }

inline Lanes zero_mask(Lanes a) { return {vceqzq_u16(a.bits)}; }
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

inline Lanes minus_ten_times(Lanes a, Lanes b) { return {vmlsq_n_u16(a.bits, b.bits, 10)}; }

struct Bytes {
  uint8x16_t bits;
};

inline Bytes splat_bytes(uint8_t value) { return {vdupq_n_u8(value)}; }
inline Bytes narrow(Lanes low, Lanes high) {
  return {vcombine_u8(vqmovn_u16(low.bits), vqmovn_u16(high.bits))};
}
inline Bytes bytes_of(const uint8_t* bytes) { return {vld1q_u8(bytes)}; }
inline void store_bytes(Bytes a, uint8_t* bytes) { vst1q_u8(bytes, a.bits); }

inline Bytes operator+(Bytes a, Bytes b) { return {vaddq_u8(a.bits, b.bits)}; }
inline Bytes operator-(Bytes a, Bytes b) { return {vsubq_u8(a.bits, b.bits)}; }
inline Bytes operator&(Bytes a, Bytes b) { return {vandq_u8(a.bits, b.bits)}; }
inline Bytes and_not(Bytes a, Bytes mask) { return {vbicq_u8(a.bits, mask.bits)}; }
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

#endif

}  // namespace lanes
}  // namespace zonedump

#endif  // ZONEDUMP_VECTOR_ROWS

#endif  // ZONEDUMP_REPORT_LANES_H_
