// The listings' vector rows, written once over the lanes of lanes.h: each
// number's characters are worked out place by place, sixteen numbers to a
// half, transposed into 8-byte units in registers, and each row's numbers
// are put in place with byte shuffles and written in whole 16-byte stores.
// The same bytes as the table rows of listings.cc. Included by each back
// end's rows file (rows_NAME.cc) alone, after its lanes, so that what is
// built here is built for that back end's processor and for nothing else:
// every function here is a member of ShuffleRows<L>, which each file
// instantiates with its own L.
#ifndef ZONEDUMP_ROWS_SHUFFLE_ROWS_H_
#define ZONEDUMP_ROWS_SHUFFLE_ROWS_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "rows/columns.h"
#include "rows/lanes.h"
#include "rows/lanes_tenth.h"
#include "rows/listing_rows.h"
#include "rows/row_picks.h"
#include "world/coding.h"
#include "world/layout.h"
#include "world/table_memory.h"

// Each block is one function, out of line, so that the loop around it stays
// small; everything it calls is folded into it, the lanes held in
// registers throughout.
#define ZONEDUMP_ROWS_INLINE ZONEDUMP_LANES_TARGET __attribute__((always_inline))
#define ZONEDUMP_BLOCK ZONEDUMP_LANES_TARGET __attribute__((noinline))

namespace zonedump {
namespace shuffle_rows {

// A block is the rows that one call takes: sixteen, of either kind.
inline constexpr size_t kBlockRows = 16;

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

// The units of numbers, worked out on the registers O::Reg of the ops O:
// a Wide of the lanes, or, where a Wide is two registers, each half alone,
// so that the work's registers fit the processor's.
template <typename O>
struct Units {
  using Reg = typename O::Reg;
  using L = O;

  // What a place's characters are worked out from, for the numbers of two
  // registers (32 numbers: byte j of half h is number 8h + j of low for j
  // below 8, number 8h + j - 8 of high from 8 on, as a signed pack orders
  // them).
  struct Numbers {
    Reg quotient[2];  // each number's magnitude, over 10^k at place k
    Reg minus;        // '-' - ' ' where the number is negative, else 0
    Reg blank_cut;    // ('0' - ' ') - minus
  };

  // values read signed where read_signed is all ones.
  ZONEDUMP_ROWS_INLINE static Numbers numbers_of(Reg low, Reg high, Reg read_signed) {
    Numbers n;
    Reg negative[2] = {L::band(L::negative16(low), read_signed),
                       L::band(L::negative16(high), read_signed)};
    Reg values[2] = {low, high};
    for (size_t r = 0; r < 2; ++r) {
      // Two's complement: -32768 becomes 32768, which a lane holds unsigned.
      n.quotient[r] = L::sub16(L::bxor(values[r], negative[r]), negative[r]);
    }
    n.minus = L::band(L::packs16(negative[0], negative[1]), L::splat8('-' - ' '));
    n.blank_cut = L::sub8(L::splat8('0' - ' '), n.minus);
    return n;
  }

  // The characters of place k for Digits-digit numbers, and the quotients
  // moved on to place k + 1. blank_before is all ones where place k - 1 was
  // blank; it becomes this place's. digits counts down one for each blank
  // place. A blank place shows ' ', or '-' at the first blank place of a
  // negative number: the first takes blank_cut off '0' and gives
  // ' ' + minus, every later one takes minus off that again.
  template <size_t Digits>
  ZONEDUMP_ROWS_INLINE static Reg place_characters(Numbers& n, size_t k, Reg& blank_before,
                                                   Reg& digits, Reg any_tenth, Reg small_tenth,
                                                   Reg ten) {
    Reg minus_before = L::band(blank_before, n.minus);
    if (k >= Digits) {
      blank_before = L::splat8(0xFF);
      return L::sub8(L::sub8(L::splat8('0'), n.blank_cut), minus_before);
    }
    // Past place 0, a place is blank where its quotient is 0; the quotients
    // are at most 6553, which a signed pack keeps apart from 0.
    Reg blank = k == 0 ? L::zero() : L::is_zero8(L::packs16(n.quotient[0], n.quotient[1]));
    Reg digit[2];
    for (size_t r = 0; r < 2; ++r) {
      if (k + 1 < Digits) {
        // Each lane divided by ten: any lane at place 0, past it a lane up
        // to kLargestSmallTenth (lanes_tenth.h).
        Reg next =
            k == 0
                ? L::template shr16<lanes::kTenthShift - 16>(L::mulhi16(n.quotient[r], any_tenth))
                : L::mulhi16(n.quotient[r], small_tenth);
        digit[r] = L::sub16(n.quotient[r], L::mullo16(next, ten));
        n.quotient[r] = next;
      } else {
        digit[r] = n.quotient[r];  // below ten: the last digit
      }
    }
    digits = L::add8(digits, blank);  // all ones is -1
    blank_before = blank;
    Reg characters = L::add8(L::splat8('0'), L::packs16(digit[0], digit[1]));
    return L::sub8(L::sub8(characters, L::band(blank, n.blank_cut)), minus_before);
  }

  // Thirty-two units from the eight bytes of each: byte b of unit j of half
  // h is byte j of half h of bytes[b]. units[k] holds, in each half, units
  // 2k and 2k + 1 of that half.
  ZONEDUMP_ROWS_INLINE static void transpose(const Reg (&bytes)[kUnitSize], Reg (&units)[8]) {
    Reg halves[2][4];  // bytes 2i and 2i + 1 of units 0-7, and of 8-15
    for (size_t i = 0; i < 4; ++i) {
      halves[0][i] = L::zip8_low(bytes[2 * i], bytes[2 * i + 1]);
      halves[1][i] = L::zip8_high(bytes[2 * i], bytes[2 * i + 1]);
    }
    for (size_t s = 0; s < 2; ++s) {
      const Reg* pairs = halves[s];
      Reg front_0_3 = L::zip16_low(pairs[0], pairs[1]);  // bytes 0-3 of four units
      Reg front_4_7 = L::zip16_high(pairs[0], pairs[1]);
      Reg back_0_3 = L::zip16_low(pairs[2], pairs[3]);  // bytes 4-7
      Reg back_4_7 = L::zip16_high(pairs[2], pairs[3]);
      units[4 * s + 0] = L::zip32_low(front_0_3, back_0_3);
      units[4 * s + 1] = L::zip32_high(front_0_3, back_0_3);
      units[4 * s + 2] = L::zip32_low(front_4_7, back_4_7);
      units[4 * s + 3] = L::zip32_high(front_4_7, back_4_7);
    }
  }

  // The units of the 32 numbers of low and high (ordered as in Numbers),
  // read signed where read_signed is all ones, below 10^Digits as read,
  // with head and tail as their first and last bytes. Where digits is
  // given, byte j of half h gets the digit count of number j of half h,
  // its sign left out.
  template <size_t Digits = kMaxDigits>
  ZONEDUMP_ROWS_INLINE static void make_units(Reg low, Reg high, Reg read_signed, char head,
                                              char tail, Reg (&units)[8], Reg* digits = nullptr) {
    static_assert(Digits >= 1 && Digits <= kMaxDigits, "a 16-bit number's digits");
    Numbers n = numbers_of(low, high, read_signed);
    Reg any_tenth = L::hidden16(static_cast<uint16_t>(lanes::kTenthMultiplier));
    Reg small_tenth = L::hidden16(static_cast<uint16_t>(lanes::kSmallTenthMultiplier));
    Reg ten = L::hidden16(10);
    Reg bytes[kUnitSize];
    bytes[0] = L::splat8(static_cast<uint8_t>(head));
    bytes[kUnitSize - 1] = L::splat8(static_cast<uint8_t>(tail));
    Reg blank_before = L::zero();
    Reg count = L::splat8(static_cast<uint8_t>(Digits));
#pragma GCC unroll 6
    for (size_t k = 0; k < kPlaces; ++k) {
      bytes[kPlaces - k] =
          place_characters<Digits>(n, k, blank_before, count, any_tenth, small_tenth, ten);
    }
    if (digits != nullptr) *digits = count;
    transpose(bytes, units);
  }
};

template <typename L>
struct ShuffleRows {
  using Wide = typename L::Wide;
  using Half = typename L::Half;

  // The units of the 32 numbers of low and high, as Units::make_units.
  template <size_t Digits = kMaxDigits>
  ZONEDUMP_ROWS_INLINE static void make_units(Wide low, Wide high, Wide read_signed, char head,
                                              char tail, Wide (&units)[8], Wide* digits = nullptr) {
    if constexpr (L::kHalvesApart) {
      using HalfUnits = Units<typename L::HalfOps>;
      for (size_t h = 0; h < 2; ++h) {
        typename HalfUnits::Reg half_units[8], half_digits;
        HalfUnits::template make_units<Digits>(low.h[h], high.h[h], read_signed.h[h], head, tail,
                                               half_units,
                                               digits != nullptr ? &half_digits : nullptr);
        for (size_t k = 0; k < 8; ++k) units[k].h[h] = half_units[k];
        if (digits != nullptr) digits->h[h] = half_digits;
      }
    } else {
      Units<L>::template make_units<Digits>(low, high, read_signed, head, tail, units, digits);
    }
  }

  ZONEDUMP_ROWS_INLINE static Wide pick(Wide from, const Picks& picks) {
    return L::shuffle(from, L::both(picks));
  }
  ZONEDUMP_ROWS_INLINE static Half pick(Half from, const Picks& picks) {
    return L::shuffle_half(from, L::load16(picks.at));
  }

  // Store S of placement P, from its source registers, for both halves:
  // only the sources that the store takes, known as it is compiled.
  template <const auto& P, size_t S, size_t R>
  ZONEDUMP_ROWS_INLINE static Wide pick_into(Wide bytes, const Wide* sources) {
    if constexpr (P.uses[S][R]) {
      return L::bor(bytes, pick(sources[R], P.picks[S][R]));
    } else {
      return bytes;
    }
  }
  template <const auto& P, size_t S, size_t... R>
  ZONEDUMP_ROWS_INLINE static Wide placed(const Wide* sources, std::index_sequence<R...>) {
    Wide bytes;
    if constexpr (P.filled[S]) {
      bytes = L::both(P.fill[S]);
    } else {
      bytes = L::zero();
    }
    ((bytes = pick_into<P, S, R>(bytes, sources)), ...);
    return bytes;
  }
  template <const auto& P, size_t S>
  ZONEDUMP_ROWS_INLINE static Wide placed(const Wide* sources) {
    return placed<P, S>(sources, std::make_index_sequence<P.kSources>());
  }

  // ---- Object rows ----

  // Writes the column of the field at field: one load of kTextLoadBytes,
  // all of them readable, and one store. The column is any TextColumn: GCC 12
  // can crash deducing its three arguments here.
  template <class Column>
  ZONEDUMP_ROWS_INLINE static char* put_text(char* p, const uint8_t* field, const Column& column) {
    Half bytes = L::load16(field);
    size_t length = L::first_nul(bytes, Column::kFieldSize);
    L::store16(p, L::either(pick(bytes, column.picks[length]), L::load16(column.fill[length].at)));
    return p + column.length[length];
  }

  // The rest of the row: the names, and the bval's unit, whose head is the
  // closing quote and whose tail the line end: "\" %5u\n".
  ZONEDUMP_ROWS_INLINE static char* put_object_tail(char* p, const uint8_t* record,
                                                    const uint8_t* bval) {
    p = put_text(p, record + kObjectLongNameOffset, kLongName);
    p = put_text(p, record + kObjectShortNameOffset, kShortName);
    std::memcpy(p, bval, kUnitSize);
    return p + kUnitSize;
  }

  // Where row r's bval unit is in the four stored registers of bval units:
  // lane r of the bvals' register is byte r % 8 of half r / 8.
  static constexpr size_t bval_unit_at(size_t r) {
    return ((r % 8) / 2) * 32 + (r / 8) * 16 + (r % 2) * kUnitSize;
  }

  // Lanes 0 to 7 of the half: the words at Offset of records first to
  // first + 7.
  template <size_t Offset, size_t RecordSize>
  ZONEDUMP_ROWS_INLINE static Half words_at(Records<RecordSize> record, size_t first) {
    uint16_t values[8];
    for (size_t r = 0; r < 8; ++r) values[r] = decode_u16(record[first + r] + Offset);
    return L::words16(values);
  }

  // The bytes at Offset of records 0 to 15, a lane each: the high bytes of
  // the words that end there, moved down. Words go into the lanes straight
  // from memory, where bytes gathered one by one cost several times that.
  template <size_t Offset>
  ZONEDUMP_ROWS_INLINE static Wide bytes_at(ObjectRecords record) {
    static_assert(Offset >= 1, "the word ends at the byte");
    return L::template shr16<8>(
        L::join(words_at<Offset - 1>(record, 0), words_at<Offset - 1>(record, 8)));
  }

  // Object rows: register c of the leading numbers holds kind, sval, uval1
  // and uval2 of rows 8c to 8c + 3 in its low lanes (two rows to a half)
  // and of rows 8c + 4 to 8c + 7 in its high ones; so units[k] of call c
  // holds, in half h, kind and sval (k even) or uval1 and uval2 (k odd) of
  // row 8c + 4 * (k / 4) + 2h + (k % 4) / 2.
  ZONEDUMP_BLOCK static char* object_block(char* p, const uint8_t* first) {
    ObjectRecords record{first};
    alignas(32) uint8_t bvals[4 * 32];
    {
      Wide units[8];
      make_units<kBvalDigits>(bytes_at<kObjectBvalOffset>(record), L::zero(), L::zero(), '"', '\n',
                              units);
      for (size_t k = 0; k < 4; ++k) L::store_wide(bvals + 32 * k, units[k]);
    }
    Wide read_signed = L::lanes16(kObjectSignedLanes);
    // The numbers of rows 8c to 8c + 7, made beside the rows that take
    // them, so that they stay in registers.
#pragma GCC unroll 2
    for (size_t c = 0; c < 2; ++c) {
      ObjectRecords at = record + 8 * c;
      Wide numbers[8];
      make_units(L::join(L::words_of(at[0], at[1]), L::words_of(at[2], at[3])),
                 L::join(L::words_of(at[4], at[5]), L::words_of(at[6], at[7])), read_signed, ' ',
                 ' ', numbers);
      // Rows 4q to 4q + 3 from two pairs of heads: rows 4q and 4q + 2 from
      // the first, in its halves, and 4q + 1 and 4q + 3 from the second.
#pragma GCC unroll 2
      for (size_t q = 2 * c; q < 2 * c + 2; ++q) {
        const Wide* units = numbers + 4 * (q % 2);
        Wide heads[2][2] = {{placed<kObjectHead, 0>(units), placed<kObjectHead, 1>(units)},
                            {placed<kObjectHead, 0>(units + 2), placed<kObjectHead, 1>(units + 2)}};
#pragma GCC unroll 4
        for (size_t i = 0; i < 4; ++i) {
          size_t r = 4 * q + i;
          const Wide(&head)[2] = heads[i % 2];
          L::store16(p, i / 2 == 0 ? L::template half<0>(head[0]) : L::template half<1>(head[0]));
          L::store16(p + 16,
                     i / 2 == 0 ? L::template half<0>(head[1]) : L::template half<1>(head[1]));
          p = put_object_tail(p + kObjectHead.length, record[r], bvals + bval_unit_at(r));
        }
      }
    }
    return p;
  }

  // ---- Entity rows ----

  // The head shape of each of the sixteen rows, from the digit counts of
  // their flags and codes (row order, flag first): flag * kCodeShapes +
  // code, less the least widths' shape.
  ZONEDUMP_ROWS_INLINE static void store_head_shapes(Wide digits, uint16_t (&shapes)[16]) {
    Wide shown = L::max8(digits, L::splat16(static_cast<uint16_t>(kCodeWidth << 8 | kFlagWidth)));
    Wide flag = L::band(shown, L::splat16(0xFF));
    Wide shape = L::add16(L::mullo16(flag, L::splat16(kCodeShapes)), L::template shr16<8>(shown));
    L::store_wide(shapes, L::sub16(shape, L::splat16(kFlagWidth * kCodeShapes + kCodeWidth)));
  }

  // Flag and code of rows 0-3 and 8-11 in the low register, 4-7 and 12-15
  // in the high: a signed pack then orders them by row, and units[k] holds
  // row k's in its low half and row 8 + k's in its high one.
  ZONEDUMP_ROWS_INLINE static Wide flags_and_codes(EntityRecords record, size_t first) {
    int32_t pairs[8];
    for (size_t i = 0; i < 8; ++i) {
      size_t r = first + (i < 4 ? i : i + 4);
      std::memcpy(&pairs[i], record[r] + kEntityFlagOffset, sizeof pairs[i]);
    }
    return L::pairs(pairs);
  }

  // "%04X" of the sixteen rows' bits, four characters a row in row order.
  ZONEDUMP_ROWS_INLINE static void store_hex(EntityRecords record, char* hex) {
    Wide bits =
        L::join(words_at<kEntityBitsOffset>(record, 0), words_at<kEntityBitsOffset>(record, 8));
    Wide low_nibbles = L::band(bits, L::splat8(0x0F));
    Wide high_nibbles = L::band(L::template shr16<4>(bits), L::splat8(0x0F));
    // Each word's low byte's nibbles, high one first, then its high byte's;
    // rows 0-3 and 8-11 in the first, 4-7 and 12-15 in the second.
    Wide nibbles[2] = {L::zip8_low(high_nibbles, low_nibbles),
                       L::zip8_high(high_nibbles, low_nibbles)};
    Wide digits = L::both(kHexDigits);
    for (size_t i = 0; i < 2; ++i) {
      Wide characters = pick(L::shuffle(digits, nibbles[i]), kHighByteFirst);
      // Half 0 is rows 4i to 4i + 3, half 1 rows 8 + 4i to 11 + 4i.
      L::store16(hex + 16 * i, L::template half<0>(characters));
      L::store16(hex + 32 + 16 * i, L::template half<1>(characters));
    }
  }

  // Entity rows: register c of the numbers holds sval1 to sval4 and uval1
  // to uval4 of rows 4c (low half) and 4c + 1 (high half), the second of
  // 4c + 2 and 4c + 3: units[k] of call c holds, in half h, sval1 and
  // sval2, sval3 and sval4, uval1 and uval2, uval3 and uval4 for k % 4
  // from 0 to 3, of row 4c + 2 * (k / 4) + h.
  ZONEDUMP_BLOCK static char* entity_block(char* p, const uint8_t* first) {
    EntityRecords record{first};
    alignas(32) uint8_t narrow[8 * 32];
    alignas(32) uint16_t shapes[kBlockRows];
    {
      Wide units[8], digits;
      make_units(flags_and_codes(record, 0), flags_and_codes(record, 4), L::zero(), ' ', ' ', units,
                 &digits);
      for (size_t k = 0; k < 8; ++k) L::store_wide(narrow + 32 * k, units[k]);
      store_head_shapes(digits, shapes);
    }
    alignas(32) char hex[kHexWidth * kBlockRows];
    store_hex(record, hex);
    Wide read_signed = L::lanes16(kEntitySignedLanes);
#pragma GCC unroll 4
    for (size_t c = 0; c < kBlockRows / 4; ++c) {
      EntityRecords at = record + 4 * c;
      Wide units[8];
      make_units(L::join(L::words_of(at[0] + kEntitySval1Offset, at[0] + kEntityUval1Offset),
                         L::words_of(at[1] + kEntitySval1Offset, at[1] + kEntityUval1Offset)),
                 L::join(L::words_of(at[2] + kEntitySval1Offset, at[2] + kEntityUval1Offset),
                         L::words_of(at[3] + kEntitySval1Offset, at[3] + kEntityUval1Offset)),
                 read_signed, ' ', ' ', units);
      // Rows 4c and 4c + 1 from the tails of units 0 to 3, one in each
      // half, then 4c + 2 and 4c + 3 from those of units 4 to 7.
#pragma GCC unroll 2
      for (size_t t = 0; t < 2; ++t) {
        const Wide* from = units + 4 * t;
        Wide tail[4] = {placed<kEntityTail, 0>(from), placed<kEntityTail, 1>(from),
                        placed<kEntityTail, 2>(from), placed<kEntityTail, 3>(from)};
#pragma GCC unroll 2
        for (size_t h = 0; h < 2; ++h) {
          size_t r = 4 * c + 2 * t + h;
          // Row r's flag and code: half r / 8 of units[r % 8].
          size_t shape = shapes[r];
          L::store16(
              p, pick(L::load16(narrow + 32 * (r % 8) + 16 * (r / 8)), kEntityHeads.picks[shape]));
          p += kEntityHeads.length[shape];
          for (size_t s = 0; s < 4; ++s) {
            L::store16(p + 16 * s,
                       h == 0 ? L::template half<0>(tail[s]) : L::template half<1>(tail[s]));
          }
          std::memcpy(p + kEntityHexAt, hex + kHexWidth * r, kHexWidth);
          p += kEntityTail.length;
        }
      }
    }
    return p;
  }
};

using PutBlock = char* (*)(char*, const uint8_t*);

// The rows of the count records (fewer than a block) at first, by Put: a
// whole block of them and of zero records after them, of which only the
// first count rows are kept. All zero records give rows of one length,
// which a block of them alone tells.
template <size_t RecordSize, PutBlock Put>
char* put_last_rows(char* p, const uint8_t* first, size_t count) {
  uint8_t records[kBlockRows * RecordSize + kTableSlack] = {};
  char rows[kBlockRows * listing_rows::kMaxRowBytes + kMaxFieldBytes];
  size_t zero_row = static_cast<size_t>(Put(rows, records) - rows) / kBlockRows;
  std::memcpy(records, first, count * RecordSize);
  size_t length = static_cast<size_t>(Put(rows, records) - rows) - (kBlockRows - count) * zero_row;
  std::memcpy(p, rows, length);
  return p + length;
}

// The first rows records of the table by Put, a block at a time, the last
// block cut short by put_last_rows. Built for the baseline, as the tool is.
template <typename Table, PutBlock Put>
void write_blocks(Output& out, const Table& table, size_t rows) {
  static_assert(listing_rows::kRowsPerReserve % kBlockRows == 0, "a reserve holds whole blocks");
  listing_rows::write_in_reserves(out, rows, [&table](char* p, size_t first, size_t count) {
    size_t end = first + count, i = first;
    for (; i + kBlockRows <= end; i += kBlockRows) p = Put(p, table.bytes(i));
    return i < end ? put_last_rows<Table::kRecordSize, Put>(p, table.bytes(i), end - i) : p;
  });
}

}  // namespace shuffle_rows
}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_SHUFFLE_ROWS_H_
