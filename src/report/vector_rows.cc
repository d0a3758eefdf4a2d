#include "report/vector_rows.h"

#if ZONEDUMP_VECTOR_ROWS

#include <algorithm>
#include <cstring>

#include "report/columns.h"
#include "report/format.h"
#include "world/coding.h"
#include "world/layout.h"

namespace zonedump {

namespace vector_rows_internal {

using lanes::kLaneCount;
using lanes::Lanes;

// A 16-bit number has at most five digits; the sixth place is for its sign.
inline constexpr size_t kDigitCount = 5;
static_assert(kUnitWidth == kDigitCount + 1, "the digits and a sign");

// Place k is the digit of 10^k: place 0 is a column's last character.
struct Places {
  Lanes digit[kDigitCount];
  Lanes quotient[kDigitCount];  // the number divided by 10^k
};

// The digits of a magnitude below 65536: quotient k + 1 is quotient k
// divided by ten, and digit k is what that division drops. Digit 4 is
// quotient 4 itself, as 65535 / 10^4 is below ten.
inline Places split_into_digits(Lanes magnitude) {
  Places places;
  places.quotient[0] = magnitude;
  for (size_t k = 0; k + 1 < kDigitCount; ++k) {
    places.quotient[k + 1] = lanes::tenth(places.quotient[k]);
    places.digit[k] = lanes::minus_ten_times(places.quotient[k], places.quotient[k + 1]);
  }
  places.digit[kDigitCount - 1] = places.quotient[kDigitCount - 1];
  return places;
}

// All ones where place k shows no digit: where the quotient by 10^k is 0,
// but never at place 0, which shows the 0 of the number 0. Place 5, past
// every digit, is always blank.
struct Blanks {
  Lanes blank[kUnitWidth];
};
inline Blanks make_blank_mask(const Places& places) {
  Blanks blanks;
  blanks.blank[0] = lanes::splat(0);
  for (size_t k = 1; k < kDigitCount; ++k) blanks.blank[k] = lanes::zero_mask(places.quotient[k]);
  blanks.blank[kDigitCount] = lanes::splat(0xFFFF);
  return blanks;
}

// The character at each place: its digit, a blank where the mask says so,
// and a '-' at the first blank place of a lane whose negative mask is all
// ones. A blank place holds the digit 0, so subtracting '0' - ' ' turns it
// into a blank, and adding '-' - ' ' to the first one turns that into the
// sign.
inline void place_characters(const Places& places, const Blanks& blanks, Lanes negative,
                             Lanes (&characters)[kUnitWidth]) {
  Lanes zero_to_blank = lanes::splat('0' - ' ');
  Lanes minus = negative & lanes::splat('-' - ' ');
  characters[0] = lanes::splat('0') + places.digit[0];
  for (size_t k = 1; k < kUnitWidth; ++k) {
    Lanes digit = k < kDigitCount ? places.digit[k] : lanes::splat(0);
    Lanes first_blank = lanes::and_not(blanks.blank[k], blanks.blank[k - 1]);
    characters[k] =
        lanes::splat('0') + digit - (blanks.blank[k] & zero_to_blank) + (first_blank & minus);
  }
}

// Unit i from lane i of each place's characters: place 5 first, place 0
// last, two blanks after.
inline void store_units(const Lanes (&characters)[kUnitWidth], Units& units) {
  Lanes blank = lanes::splat(' ');
  Lanes bytes[kUnitSize];
  for (size_t b = 0; b < kUnitSize; ++b) {
    bytes[b] = b < kUnitWidth ? characters[kUnitWidth - 1 - b] : blank;
  }
  Lanes pairs[kUnitSize / 2];
  for (size_t j = 0; j < kUnitSize / 2; ++j) {
    pairs[j] = bytes[2 * j] | lanes::shift_byte_up(bytes[2 * j + 1]);
  }
  lanes::store_units(pairs, units);
  std::memset(units + kLaneCount * kUnitSize, ' ', kUnitSize);
}

// make_units, inline: where the digit counts go unused, or read_signed is
// 0, none of their work is done.
inline Lanes units_of(Lanes values, Lanes read_signed, Units& units) {
  Lanes negative = lanes::negative_mask(values) & read_signed;
  // Two's complement: -32768 becomes 32768, which a lane holds unsigned.
  Lanes magnitude = (values ^ negative) - negative;
  Places places = split_into_digits(magnitude);
  Blanks blanks = make_blank_mask(places);
  Lanes characters[kUnitWidth];
  place_characters(places, blanks, negative, characters);
  store_units(characters, units);
  // Five digits less one for each blank among places 1 to 4 (all ones is -1).
  Lanes digits = lanes::splat(kDigitCount);
  for (size_t k = 1; k < kDigitCount; ++k) digits = digits + blanks.blank[k];
  return digits;
}

Lanes make_units(Lanes values, Lanes read_signed, Units& units) {
  return units_of(values, read_signed, units);
}

}  // namespace vector_rows_internal

namespace {

using lanes::kLaneCount;
using lanes::Lanes;
using vector_rows_internal::kUnitSize;
using vector_rows_internal::Units;
using vector_rows_internal::units_of;

// Rows go this many to one reserve of the output, as in listings.cc: the
// bounds check stays out of the rows.
constexpr size_t kRowsPerReserve = 64;
constexpr size_t kMaxRowBytes = kMaxLineBytes - kMaxFieldBytes;

// Stands in for the records past the end of a table in a block's last
// registers; what it gives is never placed.
constexpr uint8_t kNoRecord[kObjectRecordSize + kEntityRecordSize] = {};

// Where the column of a unit starts, and how wide it is; with the blank
// that follows it in the unit, the column and its separator.
constexpr size_t kSignedStart = 0;
constexpr size_t kSignedWidth = 6;
constexpr size_t kUnsignedStart = 1;
constexpr size_t kUnsignedWidth = 5;
constexpr size_t kSeparated = 1;

// Width bytes of the unit, from start on, at p; up to 8 bytes are stored.
inline char* put_column(char* p, const uint8_t* unit, size_t start, size_t width) {
  std::memcpy(p, unit + start, kUnitSize);
  return p + width;
}

// "%Nu" of a number with digits digits: the unit's last max(N, digits)
// characters.
inline char* put_narrow_column(char* p, const uint8_t* unit, size_t digits, size_t width) {
  size_t shown = std::max(digits, width);
  return put_column(p, unit, vector_rows_internal::kUnitWidth - shown, shown);
}

// An object row: its four leading numbers are the four units at numbers,
// its bval the unit at bval.
inline char* place_object_row(char* p, const uint8_t* numbers, const uint8_t* bval,
                              const uint8_t* record) {
  p = put_column(p, numbers, kSignedStart, kSignedWidth + kSeparated);
  p = put_column(p, numbers + kUnitSize, kSignedStart, kSignedWidth + kSeparated);
  p = put_column(p, numbers + 2 * kUnitSize, kUnsignedStart, kUnsignedWidth + kSeparated);
  p = put_column(p, numbers + 3 * kUnitSize, kUnsignedStart, kUnsignedWidth);
  p = put_literal(p, " \"");
  p = put_text_bytes<kLongNameSize>(p, record + kObjectLongNameOffset, 12);
  p = put_literal(p, "\" \"");
  p = put_text_bytes<kShortNameSize>(p, record + kObjectShortNameOffset, 8);
  p = put_literal(p, "\" ");
  p = put_column(p, bval, kUnsignedStart, kUnsignedWidth);
  *p++ = '\n';
  return p;
}

// Object rows eight at a time: kind, sval, uval1 and uval2 lie side by
// side, so one register holds those of two rows; one more holds the bvals
// of all eight.
constexpr size_t kObjectBlockRows = 8;
static_assert(kObjectSvalOffset == kObjectKindOffset + kWordSize &&
                  kObjectUval1Offset == kObjectSvalOffset + kWordSize &&
                  kObjectUval2Offset == kObjectUval1Offset + kWordSize,
              "the four leading numbers are side by side");
constexpr uint16_t kObjectSignedLanes[kLaneCount] = {0xFFFF, 0xFFFF, 0, 0, 0xFFFF, 0xFFFF, 0, 0};

// Up to kObjectBlockRows rows from the count records at first. Out of line:
// the loop around it stays small.
[[gnu::noinline]] char* put_object_block(char* p, const uint8_t* first, size_t count) {
  const uint8_t* records[kObjectBlockRows];
  uint16_t bvals[kObjectBlockRows];
  for (size_t row = 0; row < kObjectBlockRows; ++row) {
    records[row] = row < count ? first + row * kObjectRecordSize : kNoRecord;
    bvals[row] = records[row][kObjectBvalOffset];
  }
  Lanes read_signed = lanes::lanes_of(kObjectSignedLanes);
  Units numbers[kObjectBlockRows / 2];
  for (size_t pair = 0; pair < kObjectBlockRows / 2; ++pair) {
    units_of(lanes::lanes_of_words(records[2 * pair] + kObjectKindOffset,
                                   records[2 * pair + 1] + kObjectKindOffset),
             read_signed, numbers[pair]);
  }
  Units bval;
  units_of(lanes::lanes_of(bvals), lanes::splat(0), bval);
  for (size_t row = 0; row < count; ++row) {
    const uint8_t* row_numbers = numbers[row / 2] + (row % 2) * 4 * kUnitSize;
    p = place_object_row(p, row_numbers, bval + row * kUnitSize, records[row]);
  }
  return p;
}

// An entity row: sval1 to sval4 and uval1 to uval4 are the eight units at
// numbers; flag and code the two units at narrow, with their digit counts.
inline char* place_entity_row(char* p, const uint8_t* numbers, const uint8_t* narrow,
                              const uint16_t* digits, const uint8_t* record) {
  p = put_narrow_column(p, narrow, digits[0], 1);
  *p++ = ' ';
  p = put_narrow_column(p, narrow + kUnitSize, digits[1], 3);
  *p++ = ' ';
  for (size_t i = 0; i < 4; ++i) {
    p = put_column(p, numbers + i * kUnitSize, kSignedStart, kSignedWidth + kSeparated);
  }
  p = put_hex4(p, decode_u16(record + kEntityBitsOffset));
  for (size_t i = 4; i < 8; ++i) {
    *p++ = ' ';
    p = put_column(p, numbers + i * kUnitSize, kUnsignedStart, kUnsignedWidth);
  }
  *p++ = '\n';
  return p;
}

// Entity rows four at a time: one register holds the four svals and the
// four uvals of a row, one more the flags and codes of all four.
constexpr size_t kEntityBlockRows = 4;
static_assert(kEntityCodeOffset == kEntityFlagOffset + kWordSize, "flag and code side by side");
constexpr uint16_t kEntitySignedLanes[kLaneCount] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0};

[[gnu::noinline]] char* put_entity_block(char* p, const uint8_t* first, size_t count) {
  const uint8_t* records[kEntityBlockRows];
  const uint8_t* flags[kEntityBlockRows];
  for (size_t row = 0; row < kEntityBlockRows; ++row) {
    records[row] = row < count ? first + row * kEntityRecordSize : kNoRecord;
    flags[row] = records[row] + kEntityFlagOffset;
  }
  Lanes read_signed = lanes::lanes_of(kEntitySignedLanes);
  Units numbers[kEntityBlockRows];
  for (size_t row = 0; row < kEntityBlockRows; ++row) {
    units_of(
        lanes::lanes_of_words(records[row] + kEntitySval1Offset, records[row] + kEntityUval1Offset),
        read_signed, numbers[row]);
  }
  Units narrow;
  uint16_t digits[kLaneCount];
  lanes::store_lanes(units_of(lanes::lanes_of_pairs(flags), lanes::splat(0), narrow), digits);
  for (size_t row = 0; row < count; ++row) {
    p = place_entity_row(p, numbers[row], narrow + 2 * row * kUnitSize, digits + 2 * row,
                         records[row]);
  }
  return p;
}

template <typename Table, size_t BlockRows, char* (*PutBlock)(char*, const uint8_t*, size_t)>
void write_blocks(Output& out, const Table& table, size_t rows) {
  static_assert(kRowsPerReserve % BlockRows == 0, "a reserve holds whole blocks");
  for (size_t i = 0; i < rows;) {
    size_t batch = std::min(rows - i, kRowsPerReserve);
    char* p = out.reserve(batch * kMaxRowBytes + kMaxFieldBytes);
    for (size_t end = i + batch; i < end;) {
      size_t count = std::min(end - i, BlockRows);
      p = PutBlock(p, table.bytes(i), count);
      i += count;
    }
    out.commit(p);
  }
}

}  // namespace

void write_object_rows_by_lanes(Output& out, const ObjectTable& table, size_t rows) {
  write_blocks<ObjectTable, kObjectBlockRows, put_object_block>(out, table, rows);
}

void write_entity_rows_by_lanes(Output& out, const EntityTable& table, size_t rows) {
  write_blocks<EntityTable, kEntityBlockRows, put_entity_block>(out, table, rows);
}

}  // namespace zonedump

#endif  // ZONEDUMP_VECTOR_ROWS
