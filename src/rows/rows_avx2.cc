// The listings' rows built in 256-bit AVX2 registers: each number's
// characters are worked out place by place, sixteen numbers to a register,
// transposed into 8-byte units in registers, and each row's numbers are put
// in place with byte shuffles and written in whole 16-byte stores. The same
// bytes as the table rows of listings.cc.
//
// Only processors that have AVX2 may run this file's AVX2 code, and none of
// it may stand in for code that the other rows run: every function built
// for AVX2 has it as its own target and is in the anonymous namespace. The
// rest is built for the baseline, as the whole tool is: the entry points,
// the loops that call the blocks, and every inline function of the headers,
// whose copies here are then the same as everywhere else.
#include "rows/vector_rows.h"

#if ZONEDUMP_AVX2_ROWS

#include <immintrin.h>
#if defined(__clang__)
// glibc's header declares its two functions with C's _Bool, which GCC's C++
// also takes and clang's does not.
#define _Bool bool  // NOLINT: a name of C's, for glibc's header alone
#include <sys/platform/x86.h>
#undef _Bool
#else
#include <sys/platform/x86.h>
#endif

#include <algorithm>
#include <cstring>

#include "report/format.h"
#include "rows/columns.h"
#include "rows/lanes_tenth.h"
#include "rows/listing_rows.h"
#include "world/coding.h"
#include "world/layout.h"

#define ZONEDUMP_AVX2 __attribute__((target("avx2")))

namespace zonedump {

bool avx2_rows_usable() { return CPU_FEATURE_ACTIVE(AVX2); }

namespace {

using listing_rows::kCodeWidth;
using listing_rows::kFlagWidth;
using listing_rows::kLongNameWidth;
using listing_rows::kMaxDigits;
using listing_rows::kShortNameWidth;

// Sixteen 16-bit lanes, or thirty-two bytes; AVX2 works on them as two
// 128-bit halves, and so do the comments below.
using Wide = __m256i;
using Half = __m128i;

// A unit is one number's column as 8 bytes: a head byte, its six places
// (place 5 first: a '-' or blank, then five digits or blanks, right-aligned),
// and a tail byte. "%6d" is bytes 1 to 6, "%5u" bytes 2 to 6.
constexpr size_t kUnitSize = 8;
constexpr size_t kPlaces = kMaxDigits + 1;
static_assert(kPlaces + 2 == kUnitSize, "a head, the places and a tail");

// A constant the compiler cannot see into: g++ turns a multiply by a
// constant it knows into a chain of shifts and adds.
ZONEDUMP_AVX2 inline Wide hidden_splat16(uint16_t value) {
  Wide lanes = _mm256_set1_epi16(static_cast<short>(value));
  __asm__("" : "+x"(lanes));
  return lanes;
}

// Each lane divided by ten: any lane (place 0), or a lane up to
// kLargestSmallTenth (lanes_tenth.h).
ZONEDUMP_AVX2 inline Wide tenth_of_any(Wide a, Wide multiplier) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(a, multiplier), lanes::kTenthShift - 16);
}
ZONEDUMP_AVX2 inline Wide tenth_of_small(Wide a, Wide multiplier) {
  return _mm256_mulhi_epu16(a, multiplier);
}

// What a place's characters are worked out from, for the numbers of two
// registers (32 numbers: byte j of half h is number 8h + j of low for j
// below 8, number 8h + j - 8 of high from 8 on, as a signed pack orders
// them).
struct Numbers {
  Wide quotient[2];  // each number's magnitude, over 10^k at place k
  Wide minus;        // '-' - ' ' where the number is negative, else 0
  Wide blank_cut;    // ('0' - ' ') - minus
};

// values read signed where read_signed is all ones.
ZONEDUMP_AVX2 inline Numbers numbers_of(Wide low, Wide high, Wide read_signed) {
  Numbers n;
  Wide negative[2] = {_mm256_and_si256(_mm256_srai_epi16(low, 15), read_signed),
                      _mm256_and_si256(_mm256_srai_epi16(high, 15), read_signed)};
  Wide values[2] = {low, high};
  for (size_t r = 0; r < 2; ++r) {
    // Two's complement: -32768 becomes 32768, which a lane holds unsigned.
    n.quotient[r] = _mm256_sub_epi16(_mm256_xor_si256(values[r], negative[r]), negative[r]);
  }
  n.minus =
      _mm256_and_si256(_mm256_packs_epi16(negative[0], negative[1]), _mm256_set1_epi8('-' - ' '));
  n.blank_cut = _mm256_sub_epi8(_mm256_set1_epi8('0' - ' '), n.minus);
  return n;
}

// The characters of place k for Digits-digit numbers, and the quotients
// moved on to place k + 1. blank_before is all ones where place k - 1 was
// blank; it becomes this place's. digits counts down one for each blank
// place. A blank place shows ' ', or '-' at the first blank place of a
// negative number: the first takes blank_cut off '0' and gives ' ' + minus,
// every later one takes minus off that again.
template <size_t Digits>
ZONEDUMP_AVX2 inline Wide place_characters(Numbers& n, size_t k, Wide& blank_before, Wide& digits,
                                           Wide any_tenth, Wide small_tenth) {
  Wide minus_before = _mm256_and_si256(blank_before, n.minus);
  if (k >= Digits) {
    blank_before = _mm256_set1_epi8(-1);
    return _mm256_sub_epi8(_mm256_sub_epi8(_mm256_set1_epi8('0'), n.blank_cut), minus_before);
  }
  // Past place 0, a place is blank where its quotient is 0; the quotients
  // are at most 6553, which a signed pack keeps apart from 0.
  Wide blank = k == 0 ? _mm256_setzero_si256()
                      : _mm256_cmpeq_epi8(_mm256_packs_epi16(n.quotient[0], n.quotient[1]),
                                          _mm256_setzero_si256());
  Wide digit[2];
  for (size_t r = 0; r < 2; ++r) {
    if (k + 1 < Digits) {
      Wide next = k == 0 ? tenth_of_any(n.quotient[r], any_tenth)
                         : tenth_of_small(n.quotient[r], small_tenth);
      digit[r] = _mm256_sub_epi16(n.quotient[r], _mm256_mullo_epi16(next, hidden_splat16(10)));
      n.quotient[r] = next;
    } else {
      digit[r] = n.quotient[r];  // below ten: the last digit
    }
  }
  digits = _mm256_add_epi8(digits, blank);  // all ones is -1
  blank_before = blank;
  Wide characters = _mm256_add_epi8(_mm256_set1_epi8('0'), _mm256_packs_epi16(digit[0], digit[1]));
  return _mm256_sub_epi8(_mm256_sub_epi8(characters, _mm256_and_si256(blank, n.blank_cut)),
                         minus_before);
}

// Thirty-two units from the eight bytes of each: byte b of unit j of half
// h is byte j of half h of bytes[b]. units[k] holds, in each half, units 2k
// and 2k + 1 of that half.
ZONEDUMP_AVX2 inline void transpose(const Wide (&bytes)[kUnitSize], Wide (&units)[8]) {
  Wide low[4], high[4];  // bytes 2i and 2i + 1 of units 0-7, and of 8-15
  for (size_t i = 0; i < 4; ++i) {
    low[i] = _mm256_unpacklo_epi8(bytes[2 * i], bytes[2 * i + 1]);
    high[i] = _mm256_unpackhi_epi8(bytes[2 * i], bytes[2 * i + 1]);
  }
  Wide* halves[2] = {low, high};
  for (size_t s = 0; s < 2; ++s) {
    const Wide* pairs = halves[s];
    Wide front_0_3 = _mm256_unpacklo_epi16(pairs[0], pairs[1]);  // bytes 0-3 of four units
    Wide front_4_7 = _mm256_unpackhi_epi16(pairs[0], pairs[1]);
    Wide back_0_3 = _mm256_unpacklo_epi16(pairs[2], pairs[3]);  // bytes 4-7
    Wide back_4_7 = _mm256_unpackhi_epi16(pairs[2], pairs[3]);
    units[4 * s + 0] = _mm256_unpacklo_epi32(front_0_3, back_0_3);
    units[4 * s + 1] = _mm256_unpackhi_epi32(front_0_3, back_0_3);
    units[4 * s + 2] = _mm256_unpacklo_epi32(front_4_7, back_4_7);
    units[4 * s + 3] = _mm256_unpackhi_epi32(front_4_7, back_4_7);
  }
}

// The units of the 32 numbers of low and high (ordered as in Numbers), read
// signed where read_signed is all ones, below 10^Digits as read, with head
// and tail as their first and last bytes. Where digits is given, byte j of
// half h gets the digit count of number j of half h, its sign left out.
template <size_t Digits = kMaxDigits>
ZONEDUMP_AVX2 inline void make_units(Wide low, Wide high, Wide read_signed, char head, char tail,
                                     Wide (&units)[8], Wide* digits = nullptr) {
  static_assert(Digits >= 1 && Digits <= kMaxDigits, "a 16-bit number's digits");
  Numbers n = numbers_of(low, high, read_signed);
  Wide any_tenth = hidden_splat16(static_cast<uint16_t>(lanes::kTenthMultiplier));
  Wide small_tenth = hidden_splat16(static_cast<uint16_t>(lanes::kSmallTenthMultiplier));
  Wide bytes[kUnitSize];
  bytes[0] = _mm256_set1_epi8(head);
  bytes[kUnitSize - 1] = _mm256_set1_epi8(tail);
  Wide blank_before = _mm256_setzero_si256();
  Wide count = _mm256_set1_epi8(static_cast<char>(Digits));
#pragma GCC unroll 6
  for (size_t k = 0; k < kPlaces; ++k) {
    bytes[kPlaces - k] =
        place_characters<Digits>(n, k, blank_before, count, any_tenth, small_tenth);
  }
  if (digits != nullptr) *digits = count;
  transpose(bytes, units);
}

// Two 128-bit halves as one register.
ZONEDUMP_AVX2 inline Wide join(Half low, Half high) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}
// The four words at first, then the four at second.
ZONEDUMP_AVX2 inline Half words_of(const uint8_t* first, const uint8_t* second) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second)));
}
// Half h of units, h known as it is compiled.
template <int H>
ZONEDUMP_AVX2 inline Half half_of(Wide units) {
  return H == 0 ? _mm256_castsi256_si128(units) : _mm256_extracti128_si256(units, 1);
}
ZONEDUMP_AVX2 inline Half half_of(Wide units, size_t h) {
  return h == 0 ? half_of<0>(units) : half_of<1>(units);
}

// The records of a block, each at its place from the first: known as it is
// compiled, rather than held in an array that the compiler may fill with
// vector arithmetic and then take apart again.
template <size_t RecordSize>
struct Records {
  const uint8_t* first;
  const uint8_t* operator[](size_t r) const { return first + r * RecordSize; }
  Records operator+(size_t r) const { return {first + r * RecordSize}; }
};
using ObjectRecords = Records<kObjectRecordSize>;
using EntityRecords = Records<kEntityRecordSize>;

// Sixteen byte indices for a shuffle of one 16-byte register, 0x80 for a 0.
struct Picks {
  alignas(16) uint8_t at[16];
};
constexpr uint8_t kZero = 0x80;

ZONEDUMP_AVX2 inline Half pick(Half from, const Picks& picks) {
  return _mm_shuffle_epi8(from, _mm_load_si128(reinterpret_cast<const __m128i*>(picks.at)));
}
ZONEDUMP_AVX2 inline Half either(Half a, Half b) { return _mm_or_si128(a, b); }
// The same picks in both halves: two rows' bytes at once.
ZONEDUMP_AVX2 inline Wide pick(Wide from, const Picks& picks) {
  return _mm256_shuffle_epi8(from, _mm256_broadcastsi128_si256(
                                       _mm_load_si128(reinterpret_cast<const __m128i*>(picks.at))));
}
ZONEDUMP_AVX2 inline Wide either(Wide a, Wide b) { return _mm256_or_si256(a, b); }
ZONEDUMP_AVX2 inline Wide both_halves(const Picks& bytes) {
  return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(bytes.at)));
}
ZONEDUMP_AVX2 inline void store16(char* p, Half bytes) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), bytes);
}

// ---- Object rows ----

// Object rows sixteen at a time. Register c of the leading numbers holds
// kind, sval, uval1 and uval2 of rows 8c to 8c + 3 in its low lanes (two
// rows to a half) and of rows 8c + 4 to 8c + 7 in its high ones; so units[k]
// of call c holds, in half h, kind and sval (k even) or uval1 and uval2 (k
// odd) of row 8c + 4 * (k / 4) + 2h + (k % 4) / 2.
constexpr size_t kObjectBlockRows = 16;
constexpr uint16_t kObjectSignedLanes[16] = {0xFFFF, 0xFFFF, 0, 0, 0xFFFF, 0xFFFF, 0, 0,
                                             0xFFFF, 0xFFFF, 0, 0, 0xFFFF, 0xFFFF, 0, 0};
// A bval is one byte: at most 255.
constexpr size_t kBvalDigits = 3;
static_assert(kBvalSize == 1, "a bval is below 10^3");

// The row up to its long name: "%6d %6d %5u %5u \"" of kind and sval (the
// units of signed, head and tail blank) and uval1 and uval2 (of unsigned):
// 27 bytes, in two stores.
constexpr size_t kObjectHeadBytes =
    2 * (listing_rows::kSignedWidth + 1) + 2 * (listing_rows::kUnsignedWidth + 1) + 1;
constexpr Picks kSignedPair = {{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, kZero, kZero}};
constexpr Picks kUnsignedFront = {{kZero, kZero, kZero, kZero, kZero, kZero, kZero, kZero, kZero,
                                   kZero, kZero, kZero, kZero, kZero, 2, 3}};
constexpr Picks kUnsignedBack = {
    {4, 5, 6, 7, 10, 11, 12, 13, 14, 15, kZero, kZero, kZero, kZero, kZero, kZero}};
constexpr Picks kOpeningQuote = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '"', 0, 0, 0, 0, 0}};
static_assert(kObjectHeadBytes == 27, "the back store's quote is at 16 + 10");

// The heads of the two rows whose kind and sval are in signed_pairs and
// uval1 and uval2 in unsigned_pairs, one row in each half: the bytes of
// their two stores.
struct HeadPair {
  Wide front, back;
};
ZONEDUMP_AVX2 inline HeadPair object_heads(Wide signed_pairs, Wide unsigned_pairs) {
  return {either(pick(signed_pairs, kSignedPair), pick(unsigned_pairs, kUnsignedFront)),
          either(pick(unsigned_pairs, kUnsignedBack), both_halves(kOpeningQuote))};
}
ZONEDUMP_AVX2 inline char* put_object_head(char* p, const HeadPair& heads, size_t h) {
  store16(p, half_of(heads.front, h));
  store16(p + 16, half_of(heads.back, h));
  return p + kObjectHeadBytes;
}

// A text column, "%Ws" of the N-byte field's text (its bytes up to its first
// NUL, all N when it holds none) with Lead bytes ahead of it: by the text's
// length, which bytes of the field's 16 go where, and the lead's and the
// blanks' bytes. A column's bytes fit one store.
template <size_t N, size_t Width, size_t Lead>
struct TextColumn {
  static_assert(N <= kTextLoadBytes && Lead + (Width > N ? Width : N) <= 16, "one store");
  Picks picks[N + 1];
  Picks fill[N + 1];
  uint8_t length[N + 1];  // of the column and its lead
};

template <size_t N, size_t Width, size_t Lead>
constexpr TextColumn<N, Width, Lead> text_column(const char (&lead)[Lead + 1]) {
  TextColumn<N, Width, Lead> column{};
  for (size_t length = 0; length <= N; ++length) {
    size_t blanks = Width > length ? Width - length : 0;
    for (size_t i = 0; i < 16; ++i) {
      bool text = i >= Lead + blanks;
      column.picks[length].at[i] = text ? static_cast<uint8_t>(i - Lead - blanks) : kZero;
      column.fill[length].at[i] = i < Lead ? static_cast<uint8_t>(lead[i]) : text ? 0 : ' ';
    }
    column.length[length] = static_cast<uint8_t>(Lead + blanks + length);
  }
  return column;
}

constexpr auto kLongName = text_column<kLongNameSize, static_cast<size_t>(kLongNameWidth), 0>("");
// The short name comes after the long name's closing quote and its own
// opening one.
constexpr auto kShortName =
    text_column<kShortNameSize, static_cast<size_t>(kShortNameWidth), 3>("\" \"");

// Writes the column of the field at field: one load of kTextLoadBytes, all
// of them readable, and one store.
template <size_t N, size_t Width, size_t Lead>
ZONEDUMP_AVX2 inline char* put_text(char* p, const uint8_t* field,
                                    const TextColumn<N, Width, Lead>& column) {
  Half bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(field));
  auto nuls = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
  auto length = static_cast<unsigned>(__builtin_ctz(nuls | 1u << N));
  store16(p, either(pick(bytes, column.picks[length]),
                    _mm_load_si128(reinterpret_cast<const __m128i*>(column.fill[length].at))));
  return p + column.length[length];
}

// The rest of the row: the names, and the bval's unit, whose head is the
// closing quote and whose tail the line end: "\" %5u\n".
ZONEDUMP_AVX2 inline char* put_object_tail(char* p, const uint8_t* record, const uint8_t* bval) {
  p = put_text(p, record + kObjectLongNameOffset, kLongName);
  p = put_text(p, record + kObjectShortNameOffset, kShortName);
  std::memcpy(p, bval, kUnitSize);
  return p + kUnitSize;
}

// Where row r's bval unit is in the four stored registers of bval units:
// lane r of the bvals' register is byte r % 8 of half r / 8.
constexpr size_t bval_unit_at(size_t r) {
  return ((r % 8) / 2) * 32 + (r / 8) * 16 + (r % 2) * kUnitSize;
}

// Lane r of the half is the byte at record[first + r] + Offset, for r from
// 0 to 7.
template <size_t Offset>
ZONEDUMP_AVX2 inline Half bytes_at(ObjectRecords record, size_t first) {
  Half lanes = _mm_cvtsi32_si128(record[first][Offset]);
  lanes = _mm_insert_epi16(lanes, record[first + 1][Offset], 1);
  lanes = _mm_insert_epi16(lanes, record[first + 2][Offset], 2);
  lanes = _mm_insert_epi16(lanes, record[first + 3][Offset], 3);
  lanes = _mm_insert_epi16(lanes, record[first + 4][Offset], 4);
  lanes = _mm_insert_epi16(lanes, record[first + 5][Offset], 5);
  lanes = _mm_insert_epi16(lanes, record[first + 6][Offset], 6);
  lanes = _mm_insert_epi16(lanes, record[first + 7][Offset], 7);
  return lanes;
}

// kObjectBlockRows whole rows from the records at first. Out of line: the
// loop around it stays small.
[[gnu::noinline]] ZONEDUMP_AVX2 char* put_object_block(char* p, const uint8_t* first) {
  ObjectRecords record{first};
  Wide read_signed = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kObjectSignedLanes));
  Wide numbers[2][8];
#pragma GCC unroll 2
  for (size_t c = 0; c < 2; ++c) {
    ObjectRecords at = record + 8 * c;
    make_units(join(words_of(at[0], at[1]), words_of(at[2], at[3])),
               join(words_of(at[4], at[5]), words_of(at[6], at[7])), read_signed, ' ', ' ',
               numbers[c]);
  }
  alignas(32) uint8_t bvals[4 * 32];
  {
    Wide units[8];
    make_units<kBvalDigits>(
        join(bytes_at<kObjectBvalOffset>(record, 0), bytes_at<kObjectBvalOffset>(record, 8)),
        _mm256_setzero_si256(), _mm256_setzero_si256(), '"', '\n', units);
    for (size_t k = 0; k < 4; ++k) {
      _mm256_store_si256(reinterpret_cast<__m256i*>(bvals + 32 * k), units[k]);
    }
  }
  // Rows 4q to 4q + 3 from two pairs of heads: rows 4q and 4q + 2 from
  // the first, in its halves, and 4q + 1 and 4q + 3 from the second.
#pragma GCC unroll 4
  for (size_t q = 0; q < kObjectBlockRows / 4; ++q) {
    const Wide* units = numbers[q / 2] + 4 * (q % 2);
    HeadPair heads[2] = {object_heads(units[0], units[1]), object_heads(units[2], units[3])};
#pragma GCC unroll 4
    for (size_t i = 0; i < 4; ++i) {
      size_t r = 4 * q + i;
      p = put_object_head(p, heads[i % 2], i / 2);
      p = put_object_tail(p, record[r], bvals + bval_unit_at(r));
    }
  }
  return p;
}

// ---- Entity rows ----

// Entity rows sixteen at a time. Register c of the numbers holds sval1 to
// sval4 and uval1 to uval4 of rows 4c (low half) and 4c + 1 (high half),
// the second of 4c + 2 and 4c + 3: units[k] of call c holds, in half h,
// sval1 and sval2, sval3 and sval4, uval1 and uval2, uval3 and uval4 for k
// % 4 from 0 to 3, of row 4c + 2 * (k / 4) + h.
constexpr size_t kEntityBlockRows = 16;
constexpr uint16_t kEntitySignedLanes[16] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0,
                                             0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0};

// The row after its code: " %6d %6d %6d %6d %04X %5u %5u %5u %5u\n", from
// the units of the svals (head and tail blank) and the uvals: 58 bytes, in
// four stores and the hex digits' one.
constexpr size_t kEntityTailBytes = 4 * (1 + listing_rows::kSignedWidth) + 1 +
                                    listing_rows::kHexWidth +
                                    4 * (1 + listing_rows::kUnsignedWidth) + 1;
static_assert(kEntityTailBytes == 58, "the stores below");
constexpr size_t kEntityHexAt = 4 * (1 + listing_rows::kSignedWidth) + 1;
// " %6d" is bytes 0 to 6 of a signed unit, " %5u" bytes 1 to 6 of an
// unsigned one.
constexpr Picks kSvals1To2 = {{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, kZero, kZero}};
constexpr Picks kSval3Front = {{kZero, kZero, kZero, kZero, kZero, kZero, kZero, kZero, kZero,
                                kZero, kZero, kZero, kZero, kZero, 0, 1}};
// The rest of sval3, sval4 and the blank ahead of the hex digits (sval4's
// tail).
constexpr Picks kSvals3To4 = {{2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, kZero, kZero, kZero}};
constexpr Picks kUvals1To2 = {
    {kZero, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, kZero, kZero, kZero}};
constexpr Picks kUval3Front = {{kZero, kZero, kZero, kZero, kZero, kZero, kZero, kZero, kZero,
                                kZero, kZero, kZero, kZero, 1, 2, 3}};
constexpr Picks kUvals3To4 = {
    {4, 5, 6, 9, 10, 11, 12, 13, 14, kZero, kZero, kZero, kZero, kZero, kZero, kZero}};
constexpr Picks kLineEnd = {{0, 0, 0, 0, 0, 0, 0, 0, 0, '\n', 0, 0, 0, 0, 0, 0}};

// The tails of the two rows whose units are in units[0] to units[3], one
// row in each half: the bytes of their four stores.
struct TailPair {
  Wide chunks[4];
};
ZONEDUMP_AVX2 inline TailPair entity_tails(const Wide* units) {
  return {{either(pick(units[0], kSvals1To2), pick(units[1], kSval3Front)),
           pick(units[1], kSvals3To4),
           either(pick(units[2], kUvals1To2), pick(units[3], kUval3Front)),
           either(pick(units[3], kUvals3To4), both_halves(kLineEnd))}};
}
ZONEDUMP_AVX2 inline char* put_entity_tail(char* p, const TailPair& tails, size_t h,
                                           const char* hex) {
  for (size_t j = 0; j < 4; ++j) store16(p + 16 * j, half_of(tails.chunks[j], h));
  std::memcpy(p + kEntityHexAt, hex, listing_rows::kHexWidth);
  return p + kEntityTailBytes;
}

// "%1u %3u" of flag and code, from the register of their units (head and
// tail blank), by how many characters each shows: flag from kFlagWidth to
// five, code from kCodeWidth to five. The row's start is the last places
// of each, flag's tail between them: which bytes go where, and how long
// it is, by head_shape().
constexpr size_t kFlagShapes = kMaxDigits - kFlagWidth + 1;
constexpr size_t kCodeShapes = kMaxDigits - kCodeWidth + 1;
constexpr size_t head_shape(size_t flag_shown, size_t code_shown) {
  return (flag_shown - kFlagWidth) * kCodeShapes + (code_shown - kCodeWidth);
}
struct EntityHeads {
  Picks picks[kFlagShapes * kCodeShapes];
  uint8_t length[kFlagShapes * kCodeShapes];
};
constexpr EntityHeads entity_heads() {
  EntityHeads heads{};
  for (size_t flag = kFlagWidth; flag <= kMaxDigits; ++flag) {
    for (size_t code = kCodeWidth; code <= kMaxDigits; ++code) {
      size_t shape = head_shape(flag, code);
      for (size_t i = 0; i < 16; ++i) {
        size_t at = i < flag           ? kUnitSize - 1 - flag + i
                    : i == flag        ? kUnitSize - 1
                    : i <= flag + code ? 2 * kUnitSize - 1 - code + (i - flag - 1)
                                       : kZero;
        heads.picks[shape].at[i] = static_cast<uint8_t>(at);
      }
      heads.length[shape] = static_cast<uint8_t>(flag + 1 + code);
    }
  }
  return heads;
}
constexpr EntityHeads kEntityHeads = entity_heads();

ZONEDUMP_AVX2 inline char* put_entity_head(char* p, Half narrow, uint16_t shape) {
  store16(p, pick(narrow, kEntityHeads.picks[shape]));
  return p + kEntityHeads.length[shape];
}

// The head shape of each of the sixteen rows, from the digit counts of their
// flags and codes (row order, flag first).
ZONEDUMP_AVX2 inline void store_head_shapes(Wide digits, uint16_t (&shapes)[16]) {
  Wide least = _mm256_set1_epi16(static_cast<short>(kCodeWidth << 8 | kFlagWidth));
  Wide shown = _mm256_max_epu8(digits, least);
  // flag * kCodeShapes + code, less the least widths' shape.
  Wide weights = _mm256_set1_epi16(static_cast<short>(1 << 8 | kCodeShapes));
  Wide shape = _mm256_sub_epi16(
      _mm256_maddubs_epi16(shown, weights),
      _mm256_set1_epi16(static_cast<short>(kFlagWidth * kCodeShapes + kCodeWidth)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(shapes), shape);
}

static_assert(kEntityCodeOffset == kEntityFlagOffset + kWordSize, "flag and code side by side");

// Flag and code of rows 0-3 and 8-11 in the low register, 4-7 and 12-15 in
// the high: a signed pack then orders them by row, and units[k] holds row
// k's in its low half and row 8 + k's in its high one.
ZONEDUMP_AVX2 inline Wide flags_and_codes(EntityRecords record, size_t first) {
  int32_t pairs[8];
  for (size_t i = 0; i < 8; ++i) {
    size_t r = first + (i < 4 ? i : i + 4);
    std::memcpy(&pairs[i], record[r] + kEntityFlagOffset, sizeof pairs[i]);
  }
  return _mm256_setr_epi32(pairs[0], pairs[1], pairs[2], pairs[3], pairs[4], pairs[5], pairs[6],
                           pairs[7]);
}

// Lane r of the half is the word at record[first + r] + Offset, for r from
// 0 to 7.
template <size_t Offset>
ZONEDUMP_AVX2 inline Half words_at(EntityRecords record, size_t first) {
  Half lanes = _mm_cvtsi32_si128(decode_u16(record[first] + Offset));
  lanes = _mm_insert_epi16(lanes, static_cast<int16_t>(decode_u16(record[first + 1] + Offset)), 1);
  lanes = _mm_insert_epi16(lanes, static_cast<int16_t>(decode_u16(record[first + 2] + Offset)), 2);
  lanes = _mm_insert_epi16(lanes, static_cast<int16_t>(decode_u16(record[first + 3] + Offset)), 3);
  lanes = _mm_insert_epi16(lanes, static_cast<int16_t>(decode_u16(record[first + 4] + Offset)), 4);
  lanes = _mm_insert_epi16(lanes, static_cast<int16_t>(decode_u16(record[first + 5] + Offset)), 5);
  lanes = _mm_insert_epi16(lanes, static_cast<int16_t>(decode_u16(record[first + 6] + Offset)), 6);
  lanes = _mm_insert_epi16(lanes, static_cast<int16_t>(decode_u16(record[first + 7] + Offset)), 7);
  return lanes;
}

// "%04X" of the sixteen rows' bits, four characters a row in row order.
ZONEDUMP_AVX2 inline void store_hex(EntityRecords record, char* hex) {
  Wide bits = join(words_at<kEntityBitsOffset>(record, 0), words_at<kEntityBitsOffset>(record, 8));
  Wide low_nibbles = _mm256_and_si256(bits, _mm256_set1_epi8(0x0F));
  Wide high_nibbles = _mm256_and_si256(_mm256_srli_epi16(bits, 4), _mm256_set1_epi8(0x0F));
  // Each word's low byte's nibbles, high one first, then its high byte's;
  // rows 0-3 and 8-11 in the first, 4-7 and 12-15 in the second.
  Wide nibbles[2] = {_mm256_unpacklo_epi8(high_nibbles, low_nibbles),
                     _mm256_unpackhi_epi8(high_nibbles, low_nibbles)};
  Wide digits = _mm256_setr_epi8('0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C',
                                 'D', 'E', 'F', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9',
                                 'A', 'B', 'C', 'D', 'E', 'F');
  // The high byte's two characters ahead of the low byte's.
  Wide high_byte_first = _mm256_setr_epi8(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13, 2,
                                          3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13);
  for (size_t i = 0; i < 2; ++i) {
    Wide characters = _mm256_shuffle_epi8(_mm256_shuffle_epi8(digits, nibbles[i]), high_byte_first);
    // Half 0 is rows 4i to 4i + 3, half 1 rows 8 + 4i to 11 + 4i.
    _mm_store_si128(reinterpret_cast<__m128i*>(hex + 16 * i), half_of<0>(characters));
    _mm_store_si128(reinterpret_cast<__m128i*>(hex + 32 + 16 * i), half_of<1>(characters));
  }
}

[[gnu::noinline]] ZONEDUMP_AVX2 char* put_entity_block(char* p, const uint8_t* first) {
  EntityRecords record{first};
  alignas(32) uint8_t narrow[8 * 32];
  uint16_t shapes[kEntityBlockRows];
  {
    Wide units[8], digits;
    make_units(flags_and_codes(record, 0), flags_and_codes(record, 4), _mm256_setzero_si256(), ' ',
               ' ', units, &digits);
    for (size_t k = 0; k < 8; ++k) {
      _mm256_store_si256(reinterpret_cast<__m256i*>(narrow + 32 * k), units[k]);
    }
    store_head_shapes(digits, shapes);
  }
  alignas(32) char hex[listing_rows::kHexWidth * kEntityBlockRows];
  store_hex(record, hex);
  Wide read_signed = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kEntitySignedLanes));
#pragma GCC unroll 4
  for (size_t c = 0; c < kEntityBlockRows / 4; ++c) {
    EntityRecords at = record + 4 * c;
    Wide units[8];
    make_units(join(words_of(at[0] + kEntitySval1Offset, at[0] + kEntityUval1Offset),
                    words_of(at[1] + kEntitySval1Offset, at[1] + kEntityUval1Offset)),
               join(words_of(at[2] + kEntitySval1Offset, at[2] + kEntityUval1Offset),
                    words_of(at[3] + kEntitySval1Offset, at[3] + kEntityUval1Offset)),
               read_signed, ' ', ' ', units);
    TailPair tails[2] = {entity_tails(units), entity_tails(units + 4)};
#pragma GCC unroll 4
    for (size_t i = 0; i < 4; ++i) {
      size_t r = 4 * c + i;
      // Row r's flag and code: half r / 8 of units[r % 8].
      p = put_entity_head(
          p, _mm_load_si128(reinterpret_cast<const __m128i*>(narrow + 32 * (r % 8) + 16 * (r / 8))),
          shapes[r]);
      p = put_entity_tail(p, tails[i / 2], i % 2, hex + listing_rows::kHexWidth * r);
    }
  }
  return p;
}

using PutBlock = char* (*)(char*, const uint8_t*);

// The whole blocks of the first rows records by put, the rows after them
// by the baseline's vector rows.
template <typename Table, size_t BlockRows, PutBlock Put>
void write_blocks(Output& out, const Table& table, size_t rows,
                  void (*rest)(Output&, const Table&, size_t)) {
  static_assert(listing_rows::kRowsPerReserve % BlockRows == 0, "a reserve holds whole blocks");
  size_t whole = rows - rows % BlockRows;
  listing_rows::write_in_reserves(out, whole, [&table](char* p, size_t first, size_t count) {
    for (size_t i = first; i < first + count; i += BlockRows) p = Put(p, table.bytes(i));
    return p;
  });
  if (whole < rows) {
    Table after;
    after.reset(table.bytes(whole), rows - whole);
    rest(out, after, rows - whole);
  }
}

}  // namespace

void write_object_rows_by_avx2(Output& out, const ObjectTable& table, size_t rows) {
  write_blocks<ObjectTable, kObjectBlockRows, put_object_block>(out, table, rows,
                                                                write_object_rows_by_lanes);
}

void write_entity_rows_by_avx2(Output& out, const EntityTable& table, size_t rows) {
  write_blocks<EntityTable, kEntityBlockRows, put_entity_block>(out, table, rows,
                                                                write_entity_rows_by_lanes);
}

}  // namespace zonedump

#endif  // ZONEDUMP_AVX2_ROWS
