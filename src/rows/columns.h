// The listings' columns, made fast for the values a table record holds: each
// gives byte for byte what printf gives for its conversion, with few
// branches and no loop. Like the conversions in format.h, each writes at p,
// may store up to kMaxFieldBytes there, and returns the end of what it keeps.
#ifndef ZONEDUMP_ROWS_COLUMNS_H_
#define ZONEDUMP_ROWS_COLUMNS_H_

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if !defined(ZONEDUMP_PORTABLE) && defined(__SSE2__) && defined(__GNUC__)
#include <emmintrin.h>
#endif

#include "report/format.h"
#include "rows/digit_tables.h"

namespace zonedump {

// A text column loads this many bytes from the start of its field, whatever
// the field's size; the bytes after a table's last field are its slack.
inline constexpr size_t kTextLoadBytes = 16;

namespace columns_internal {

// Blanks for the widest text column.
inline constexpr char kBlanks[] = "                ";
inline constexpr size_t kMaxTextWidth = sizeof kBlanks - 1;
static_assert(kMaxTextWidth + kTextLoadBytes <= kMaxFieldBytes, "a text column fits the slack");

// The four characters of a number below 10000, blank- or zero-padded: the
// last four of its five-character entry.
inline const char* blank_padded(uint32_t value) {
  return kBlankPaddedFives + kDigitTableWidth * value + 1;
}
inline const char* zero_padded(uint32_t value) {
  return kZeroPaddedFives + kDigitTableWidth * value + 1;
}

inline constexpr uint32_t kPowersOfTen[] = {1, 10, 100, 1000, 10000};

// The digit ahead of a number's last four, blank when there is none.
inline constexpr char kLeadDigits[] = " 123456";

// A number below 65536 divided by 10000, as one multiply: exact for every
// such number, and a multiplier that fits an instruction's constant.
inline constexpr uint64_t kTenThousandthMultiplier = 429497;  // 2^32 / 10000, rounded up
inline constexpr unsigned kTenThousandthShift = 32;
inline uint32_t ten_thousands(uint32_t value) {
  return static_cast<uint32_t>((uint64_t{value} * kTenThousandthMultiplier) >> kTenThousandthShift);
}

// A number below 65536 as its digits past the last four, and those four.
struct Split {
  uint32_t high;  // 0 to 6
  uint32_t low;   // 0 to 9999
};
inline Split split(uint32_t value) {
  uint32_t high = ten_thousands(value);
  return {high, value - high * 10000};
}

// A number v = 10000 * high + low below 65536 is shown from entry low of a
// table chosen by high. That entry lies at kDigitTableWidth * v plus an
// offset from kDigitTables that depends on high alone, so that no column
// works out low: the table's start, less kDigitTableWidth * 10000 * high.
constexpr ptrdiff_t fives_offset(size_t table_start, uint32_t high) {
  return static_cast<ptrdiff_t>(table_start) -
         static_cast<ptrdiff_t>(kDigitTableWidth * kDigitTableEntries * high);
}
// The five characters of v from its entry's offset: the entry, with high
// added to its '0'.
inline const char* fives_entry(uint32_t value, ptrdiff_t offset) {
  return kDigitTables + (static_cast<ptrdiff_t>(kDigitTableWidth * value) + offset);
}

// The offset for a number below 65536 by its high part: its last four
// digits, blank-padded when high is 0, and a '0' to add high to.
inline constexpr ptrdiff_t kFivesByHigh[] = {
    fives_offset(kBlankPaddedStart, 0), fives_offset(kZeroPaddedStart, 1),
    fives_offset(kZeroPaddedStart, 2),  fives_offset(kZeroPaddedStart, 3),
    fives_offset(kZeroPaddedStart, 4),  fives_offset(kZeroPaddedStart, 5),
    fives_offset(kZeroPaddedStart, 6),
};

// For "%6d", by 2 * high + (1 when negative): the offset for the last five
// characters of the magnitude, and the first character.
inline constexpr ptrdiff_t kFivesBySign[] = {
    fives_offset(kBlankPaddedStart, 0), fives_offset(kNegativeStart, 0),
    fives_offset(kZeroPaddedStart, 1),  fives_offset(kZeroPaddedStart, 1),
    fives_offset(kZeroPaddedStart, 2),  fives_offset(kZeroPaddedStart, 2),
    fives_offset(kZeroPaddedStart, 3),  fives_offset(kZeroPaddedStart, 3),
};
inline constexpr char kFirstBySign[] = "   - - -";

// Little-endian, so that byte i of the field is bits 8i to 8i+7 on any host;
// compilers make this one load where the host is little-endian.
inline uint64_t load_le64(const uint8_t* p) {
  return uint64_t{p[0]} | uint64_t{p[1]} << 8 | uint64_t{p[2]} << 16 | uint64_t{p[3]} << 24 |
         uint64_t{p[4]} << 32 | uint64_t{p[5]} << 40 | uint64_t{p[6]} << 48 | uint64_t{p[7]} << 56;
}

// Eight bytes of a digit table at entry, with high added to the first, on
// any host.
inline void put_five_bytewise(char* p, const char* entry, uint32_t high) {
  std::memcpy(p, entry, 8);
  p[0] = static_cast<char>(static_cast<uint32_t>(p[0]) + high);
}

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define ZONEDUMP_LITTLE_ENDIAN_FIVES 1
// The same in one word, where the first byte is the low-order one.
inline void put_five_little_endian(char* p, const char* entry, uint32_t high) {
  uint64_t word;
  std::memcpy(&word, entry, 8);
  word += high;
  std::memcpy(p, &word, 8);
}
inline void put_five(char* p, const char* entry, uint32_t high) {
  put_five_little_endian(p, entry, high);
}
#else
#define ZONEDUMP_LITTLE_ENDIAN_FIVES 0
inline void put_five(char* p, const char* entry, uint32_t high) {
  put_five_bytewise(p, entry, high);
}
#endif

// 0x80 in the lowest zero byte of word and nothing below it; bits above it
// mean nothing. Zero when no byte is zero.
inline uint64_t lowest_zero_byte_mark(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  return (word - kOnes) & ~word & (kOnes << 7);
}

// Which byte holds the lowest mark of a non-zero lowest_zero_byte_mark: a
// multiply gathers the byte's number in the top byte, with any compiler.
inline size_t marked_byte_by_multiply(uint64_t mark) {
  uint64_t lowest = mark & (0 - mark);
  return static_cast<size_t>(((lowest >> 7) * 0x0001020304050607u) >> 56);
}
#if defined(__GNUC__)
// The same from the count of zero bits below the mark, which GCC and Clang
// give in an instruction or two on every processor.
inline size_t marked_byte(uint64_t mark) { return static_cast<size_t>(__builtin_ctzll(mark)) / 8; }
#else
inline size_t marked_byte(uint64_t mark) { return marked_byte_by_multiply(mark); }
#endif

// Where the first NUL of the first n of kTextLoadBytes bytes is, or n (at
// most kTextLoadBytes): in two words, on any host.
inline size_t first_nul_words(const uint8_t* bytes, size_t n) {
  uint64_t first = lowest_zero_byte_mark(load_le64(bytes));
  uint64_t second = lowest_zero_byte_mark(load_le64(bytes + 8));
  size_t at = first != 0    ? marked_byte(first)
              : second != 0 ? 8 + marked_byte(second)
                            : kTextLoadBytes;
  return at < n ? at : n;
}

static_assert(kTextLoadBytes == 2 * sizeof(uint64_t), "a text load is two words");

#if !defined(ZONEDUMP_PORTABLE) && defined(__SSE2__) && defined(__GNUC__)
// The same, with one SSE2 comparison of the whole load (SSE2 is part of
// every x86-64 processor); the bit past the n-th stops the count at n.
static_assert(kTextLoadBytes == sizeof(__m128i), "a text load is one SSE2 register");
inline size_t first_nul(const uint8_t* bytes, size_t n) {
  __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  auto nuls = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_setzero_si128())));
  return static_cast<size_t>(__builtin_ctz(nuls | 1u << n));
}
#else
inline size_t first_nul(const uint8_t* bytes, size_t n) { return first_nul_words(bytes, n); }
#endif

}  // namespace columns_internal

// "%5u" of a value below 65536: always five characters.
inline char* put_u16_w5(char* p, uint32_t value) {
  uint32_t high = columns_internal::ten_thousands(value);
  columns_internal::put_five(
      p, columns_internal::fives_entry(value, columns_internal::kFivesByHigh[high]), high);
  return p + 5;
}

// "%6d" of a value from -32768 to 32767: always six characters.
inline char* put_i16_w6(char* p, int32_t value) {
  uint32_t negative = value < 0 ? 1u : 0u;
  uint32_t magnitude =
      negative != 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  uint32_t high = columns_internal::ten_thousands(magnitude);
  uint32_t k = 2 * high + negative;
  p[0] = columns_internal::kFirstBySign[k];
  columns_internal::put_five(
      p + 1, columns_internal::fives_entry(magnitude, columns_internal::kFivesBySign[k]), high);
  return p + 6;
}

// "%Nu" of a value below 65536 for a width from 1 to 4 (%1u, %3u).
inline char* put_u16_narrow(char* p, uint32_t value, size_t width) {
  assert(width >= 1 && width <= 4);
  if (value < columns_internal::kPowersOfTen[width]) {
    std::memcpy(p, columns_internal::blank_padded(value) + (4 - width), 4);
    return p + width;
  }
  columns_internal::Split s = columns_internal::split(value);
  if (s.high != 0) {
    p[0] = columns_internal::kLeadDigits[s.high];
    std::memcpy(p + 1, columns_internal::zero_padded(s.low), 4);
    return p + 5;
  }
  // Four digits or fewer; the four bytes stored run into the next entry,
  // which exists for every entry with fewer than four digits.
  size_t digits = size_t{1} + (s.low >= 10) + (s.low >= 100) + (s.low >= 1000);
  std::memcpy(p, columns_internal::blank_padded(s.low) + (4 - digits), 4);
  return p + digits;
}

// "%Ns" (N = width, at most kMaxTextWidth) of the text in the N-byte field
// at field: its bytes up to its first NUL, or all N when it holds none. The
// field must be followed by kTextLoadBytes - N readable bytes, which are
// loaded and never shown.
template <size_t N>
char* put_text_bytes(char* p, const uint8_t* field, size_t width) {
  static_assert(N <= kTextLoadBytes, "a text field lies within one load");
  assert(width <= columns_internal::kMaxTextWidth);
  size_t length = columns_internal::first_nul(field, N);
  std::memcpy(p, columns_internal::kBlanks, columns_internal::kMaxTextWidth);
  size_t blanks = width > length ? width - length : 0;
  std::memcpy(p + blanks, field, N);
  return p + blanks + length;
}

}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_COLUMNS_H_
