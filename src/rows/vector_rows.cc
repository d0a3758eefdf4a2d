#include "rows/vector_rows.h"

#if ZONEDUMP_VECTOR_ROWS

#include <algorithm>
#include <cstring>

#include "report/format.h"
#include "rows/columns.h"
#include "rows/listing_rows.h"
#include "world/coding.h"
#include "world/layout.h"

namespace zonedump {

namespace vector_rows_internal {

using lanes::Bytes;
using lanes::kLaneCount;
using lanes::Lanes;

// A 16-bit number has at most five digits; the sixth place is for its sign.
inline constexpr size_t kDigitCount = listing_rows::kMaxDigits;
static_assert(kUnitWidth == kDigitCount + 1, "the digits and a sign");

// The columns are worked out place by place, from place 0 (a column's last
// character, the digit of 10^0) to place 5 (the sign's place when the number
// has five digits), carrying each number's quotient by 10^k from one place
// to the next. Each place is split in 16-bit lanes, two registers at a
// time, then narrowed to one register of 8-bit lanes for its characters.

// The digit of place k of a number whose quotient by 10^k is quotient, and
// that number's quotient by 10^(k + 1) in its place. Past place 0 the
// quotient is at most 65535 / 10, which the cheaper division serves.
inline Lanes split_off_digit(Lanes& quotient, size_t place) {
  Lanes next = place == 0 ? lanes::tenth(quotient) : lanes::small_tenth(quotient);
  Lanes digit = lanes::minus_ten_times(quotient, next);
  quotient = next;
  return digit;
}

// All ones where place k shows no digit, from the quotients by 10^k of the
// sixteen numbers: where the quotient is 0, but never at place 0, which
// shows the 0 of the number 0. Past place 0 a quotient is at most
// 65535 / 10, which narrows (saturating) to a byte that is 0 only where the
// quotient is.
inline Bytes make_blank_mask(const Lanes (&quotient)[2], size_t place) {
  return place == 0 ? lanes::splat_bytes(0)
                    : lanes::zero_mask(lanes::narrow(quotient[0], quotient[1]));
}

// The character of a place: '0' + digit where it shows a digit, a blank
// where blank says so (a blank place's digit is 0), and a '-' at the first
// blank place of a negative number. minus is '-' - ' ' where the number is
// negative and 0 elsewhere; blank_cut is ('0' - ' ') - minus; minus_before
// is minus where the place before is blank. Blank places run from the
// first one leftwards, so the first takes blank_cut off '0' and gives
// ' ' + minus, and every later one takes minus off that again.
inline Bytes place_character(Bytes digit, Bytes blank, Bytes blank_cut, Bytes minus_before) {
  return lanes::splat_bytes('0') + digit - (blank & blank_cut) - minus_before;
}

// Unit i from lane i of each place's characters: place 5 first, place 0
// last, then twice tail (blanks, or a line end where a row's last column
// takes it along).
inline void store_units(const Bytes (&characters)[kUnitWidth], Units& units, uint8_t tail) {
  Bytes bytes[kUnitSize];
  for (size_t b = 0; b < kUnitSize; ++b) {
    bytes[b] = b < kUnitWidth ? characters[kUnitWidth - 1 - b] : lanes::splat_bytes(tail);
  }
  lanes::store_units(bytes, units);
  std::memset(units + kUnitCount * kUnitSize, ' ', kUnitSize);
}

// make_units, inline, for numbers below 10^Digits as read, with tail for
// its two blanks: where the digit counts go unused, or read_signed is 0,
// none of their work is done, and places from Digits on are blank without
// being worked out.
template <size_t Digits = kDigitCount>
inline void units_of(const Lanes (&values)[2], const Lanes (&read_signed)[2], Units& units,
                     Bytes& digits, uint8_t tail = ' ') {
  static_assert(Digits >= 1 && Digits <= kDigitCount, "a 16-bit number's digits");
  Lanes quotient[2];
  Lanes negative[2];
  for (size_t r = 0; r < 2; ++r) {
    negative[r] = lanes::negative_mask(values[r]) & read_signed[r];
    // Two's complement: -32768 becomes 32768, which a lane holds unsigned.
    quotient[r] = (values[r] ^ negative[r]) - negative[r];
  }
  Bytes minus = lanes::narrow(negative[0], negative[1]) & lanes::splat_bytes('-' - ' ');
  Bytes blank_cut = lanes::splat_bytes('0' - ' ') - minus;
  Bytes minus_before = lanes::splat_bytes(0);
  digits = lanes::splat_bytes(Digits);
  Bytes characters[kUnitWidth];
  for (size_t k = 0; k < Digits; ++k) {
    Bytes blank = make_blank_mask(quotient, k);
    Lanes digit[2];
    for (size_t r = 0; r < 2; ++r) {
      // The last quotient is below ten: it is the last digit.
      digit[r] = k + 1 < Digits ? split_off_digit(quotient[r], k) : quotient[r];
    }
    // Digits less one for each blank place below them (all ones is -1).
    digits = digits + blank;
    characters[k] =
        place_character(lanes::narrow(digit[0], digit[1]), blank, blank_cut, minus_before);
    minus_before = blank & minus;
  }
  // The places past every digit are always blank.
  for (size_t k = Digits; k < kUnitWidth; ++k) {
    characters[k] =
        place_character(lanes::splat_bytes(0), lanes::splat_bytes(0xFF), blank_cut, minus_before);
    minus_before = minus;
  }
  store_units(characters, units, tail);
}

void make_units(const Lanes (&values)[2], const Lanes (&read_signed)[2], Units& units,
                Bytes& digits) {
  units_of(values, read_signed, units, digits);
}

}  // namespace vector_rows_internal

namespace {

using lanes::kLaneCount;
using lanes::Lanes;
using vector_rows_internal::kUnitCount;
using vector_rows_internal::kUnitSize;
using vector_rows_internal::Units;
using vector_rows_internal::units_of;

using listing_rows::kCodeWidth;
using listing_rows::kFlagWidth;
using listing_rows::kLongNameWidth;
using listing_rows::kShortNameWidth;
using listing_rows::kSignedWidth;
using listing_rows::kUnsignedWidth;

// Stands in for the records past the end of a table in a block's last
// registers; what it gives is never placed.
constexpr uint8_t kNoRecord[kObjectRecordSize + kEntityRecordSize] = {};

// How much of a unit a column takes: "%6d" and the blank after it, or,
// as an unsigned number never reaches place 5, the blank ahead of a "%5u"
// and the column. Whole columns are read from the start of their unit: a
// read inside one of the stores that wrote the units is handed on from that
// store, where one across two stores would wait for both.
constexpr size_t kSeparated = 1;
static_assert(kSignedWidth == vector_rows_internal::kUnitWidth &&
                  kUnsignedWidth + kSeparated == vector_rows_internal::kUnitWidth,
              "a unit holds a signed column, or an unsigned one and the blank ahead of it");

// Width bytes of the unit, from start on, at p; up to 8 bytes are stored.
inline char* put_column(char* p, const uint8_t* unit, size_t start, size_t width) {
  std::memcpy(p, unit + start, kUnitSize);
  return p + width;
}

// "%Nu" of a number and the blank after it, where shown is max(N, the
// number's digit count): the unit's last shown characters and the blank.
inline char* put_narrow_column(char* p, const uint8_t* unit, size_t shown) {
  return put_column(p, unit, vector_rows_internal::kUnitWidth - shown, shown + kSeparated);
}

// An object row: its four leading numbers are the four units at numbers,
// its bval the unit at bval.
inline char* place_object_row(char* p, const uint8_t* numbers, const uint8_t* bval,
                              const uint8_t* record) {
  p = put_column(p, numbers, 0, kSignedWidth + kSeparated);
  p = put_column(p, numbers + kUnitSize, 0, kSignedWidth);
  p = put_column(p, numbers + 2 * kUnitSize, 0, kSeparated + kUnsignedWidth);
  p = put_column(p, numbers + 3 * kUnitSize, 0, kSeparated + kUnsignedWidth);
  p = put_literal(p, " \"");
  p = put_text_bytes<kLongNameSize>(p, record + kObjectLongNameOffset, kLongNameWidth);
  p = put_literal(p, "\" \"");
  p = put_text_bytes<kShortNameSize>(p, record + kObjectShortNameOffset, kShortNameWidth);
  *p++ = '"';
  // The bval's unit is followed by the line end.
  return put_column(p, bval, 0, kSeparated + kUnsignedWidth + 1);
}

// Object rows sixteen at a time: kind, sval, uval1 and uval2 lie side by
// side, so one register holds those of two rows; two more hold the bvals.
constexpr size_t kObjectBlockRows = 16;
static_assert(kObjectSvalOffset == kObjectKindOffset + kWordSize &&
                  kObjectUval1Offset == kObjectSvalOffset + kWordSize &&
                  kObjectUval2Offset == kObjectUval1Offset + kWordSize,
              "the four leading numbers are side by side");
constexpr uint16_t kObjectSignedLanes[kLaneCount] = {0xFFFF, 0xFFFF, 0, 0, 0xFFFF, 0xFFFF, 0, 0};
constexpr size_t kRowsPerUnits = kUnitCount / 4;  // four units a row
// A bval is one byte: at most 255.
constexpr size_t kBvalDigits = 3;
static_assert(kBvalSize == 1, "a bval is below 10^3");

// Up to kObjectBlockRows rows from the count records at first; a Whole
// block, all of them whatever count says, with every record's place known
// as it is compiled. Out of line: the loop around it stays small. Its loops
// are unrolled whole, so that each row's units are at places known as it
// is compiled and no row works out where its numbers are.
template <bool Whole>
[[gnu::noinline]] char* put_object_block(char* p, const uint8_t* first, size_t count) {
  if (Whole) count = kObjectBlockRows;
  const uint8_t* records[kObjectBlockRows];
  const uint8_t* bvals[kObjectBlockRows];
  for (size_t row = 0; row < kObjectBlockRows; ++row) {
    records[row] = row < count ? first + row * kObjectRecordSize : kNoRecord;
    bvals[row] = records[row] + kObjectBvalOffset;
  }
  Lanes read_signed = lanes::lanes_of(kObjectSignedLanes);
  Units numbers[kObjectBlockRows / kRowsPerUnits];
  lanes::Bytes unused;
#pragma GCC unroll 4
  for (size_t u = 0; u < kObjectBlockRows / kRowsPerUnits; ++u) {
    const uint8_t* const* at = records + u * kRowsPerUnits;
    Lanes values[2] = {lanes::lanes_of_words(at[0], at[1]), lanes::lanes_of_words(at[2], at[3])};
    units_of(values, {read_signed, read_signed}, numbers[u], unused);
  }
  Units bval;
  units_of<kBvalDigits>({lanes::lanes_of_bytes(bvals), lanes::lanes_of_bytes(bvals + kLaneCount)},
                        {lanes::splat(0), lanes::splat(0)}, bval, unused, '\n');
#pragma GCC unroll 16
  for (size_t row = 0; row < count; ++row) {
    const uint8_t* row_numbers =
        numbers[row / kRowsPerUnits] + (row % kRowsPerUnits) * 4 * kUnitSize;
    p = place_object_row(p, row_numbers, bval + row * kUnitSize, records[row]);
  }
  return p;
}

// An entity row: sval1 to sval4 and uval1 to uval4 are the eight units at
// numbers; flag and code the two units at narrow, shown[0] and shown[1]
// characters wide.
inline char* place_entity_row(char* p, const uint8_t* numbers, const uint8_t* narrow,
                              const uint8_t* shown, const uint8_t* record) {
  p = put_narrow_column(p, narrow, shown[0]);
  p = put_narrow_column(p, narrow + kUnitSize, shown[1]);
  for (size_t i = 0; i < 4; ++i) {
    p = put_column(p, numbers + i * kUnitSize, 0, kSignedWidth + kSeparated);
  }
  p = put_hex4(p, decode_u16(record + kEntityBitsOffset));
  for (size_t i = 4; i < 8; ++i) {
    p = put_column(p, numbers + i * kUnitSize, 0, kSeparated + kUnsignedWidth);
  }
  *p++ = '\n';
  return p;
}

// Entity rows eight at a time: one register holds the four svals and the
// four uvals of a row, two more the flags and codes of all eight.
constexpr size_t kEntityBlockRows = 8;
static_assert(kEntityCodeOffset == kEntityFlagOffset + kWordSize, "flag and code side by side");
constexpr uint16_t kEntitySignedLanes[kLaneCount] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0};
// The least widths of flag and code, the narrow units' lanes in turn.
constexpr uint8_t kFlag = kFlagWidth;
constexpr uint8_t kCode = kCodeWidth;
constexpr uint8_t kNarrowWidths[kUnitCount] = {kFlag, kCode, kFlag, kCode, kFlag, kCode,
                                               kFlag, kCode, kFlag, kCode, kFlag, kCode,
                                               kFlag, kCode, kFlag, kCode};

template <bool Whole>
[[gnu::noinline]] char* put_entity_block(char* p, const uint8_t* first, size_t count) {
  if (Whole) count = kEntityBlockRows;
  const uint8_t* records[kEntityBlockRows];
  const uint8_t* flags[kEntityBlockRows];
  for (size_t row = 0; row < kEntityBlockRows; ++row) {
    records[row] = row < count ? first + row * kEntityRecordSize : kNoRecord;
    flags[row] = records[row] + kEntityFlagOffset;
  }
  Lanes read_signed = lanes::lanes_of(kEntitySignedLanes);
  Units numbers[kEntityBlockRows / 2];
  lanes::Bytes unused;
#pragma GCC unroll 4
  for (size_t u = 0; u < kEntityBlockRows / 2; ++u) {
    const uint8_t* const* at = records + 2 * u;
    Lanes values[2] = {
        lanes::lanes_of_words(at[0] + kEntitySval1Offset, at[0] + kEntityUval1Offset),
        lanes::lanes_of_words(at[1] + kEntitySval1Offset, at[1] + kEntityUval1Offset)};
    units_of(values, {read_signed, read_signed}, numbers[u], unused);
  }
  Units narrow;
  lanes::Bytes digit_bytes;
  units_of({lanes::lanes_of_pairs(flags), lanes::lanes_of_pairs(flags + kEntityBlockRows / 2)},
           {lanes::splat(0), lanes::splat(0)}, narrow, digit_bytes);
  uint8_t shown[kUnitCount];
  lanes::store_bytes(lanes::max(digit_bytes, lanes::bytes_of(kNarrowWidths)), shown);
#pragma GCC unroll 8
  for (size_t row = 0; row < count; ++row) {
    p = place_entity_row(p, numbers[row / 2] + (row % 2) * kLaneCount * kUnitSize,
                         narrow + 2 * row * kUnitSize, shown + 2 * row, records[row]);
  }
  return p;
}

using PutBlock = char* (*)(char*, const uint8_t*, size_t);

template <typename Table, size_t BlockRows, PutBlock Whole, PutBlock Part>
void write_blocks(Output& out, const Table& table, size_t rows) {
  static_assert(listing_rows::kRowsPerReserve % BlockRows == 0, "a reserve holds whole blocks");
  listing_rows::write_in_reserves(out, rows, [&table](char* p, size_t first, size_t count) {
    for (size_t i = first, end = first + count; i < end;) {
      size_t block = std::min(end - i, BlockRows);
      p = block == BlockRows ? Whole(p, table.bytes(i), block) : Part(p, table.bytes(i), block);
      i += block;
    }
    return p;
  });
}

}  // namespace

void write_object_rows_by_lanes(Output& out, const ObjectTable& table, size_t rows) {
  write_blocks<ObjectTable, kObjectBlockRows, put_object_block<true>, put_object_block<false>>(
      out, table, rows);
}

void write_entity_rows_by_lanes(Output& out, const EntityTable& table, size_t rows) {
  write_blocks<EntityTable, kEntityBlockRows, put_entity_block<true>, put_entity_block<false>>(
      out, table, rows);
}

}  // namespace zonedump

#endif  // ZONEDUMP_VECTOR_ROWS
