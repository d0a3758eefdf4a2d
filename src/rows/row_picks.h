// Where the vector rows' bytes come from: the shuffle picks and the
// literal bytes of each piece of a row, worked out as it is compiled from
// the widths of listing_rows.h, which lay out the table rows too. Nothing
// here is code that runs: shuffle_rows.h takes these tables on every back
// end.
#ifndef ZONEDUMP_ROWS_ROW_PICKS_H_
#define ZONEDUMP_ROWS_ROW_PICKS_H_

#include <cstddef>
#include <cstdint>

#include "rows/columns.h"
#include "rows/lanes.h"
#include "rows/listing_rows.h"
#include "world/layout.h"

namespace zonedump {
namespace shuffle_rows {

using lanes::kZero;
using lanes::Picks;
using listing_rows::kMaxDigits;

// A unit is one number's column as 8 bytes: a head byte, its places
// (place 5 first: a '-' or blank, then five digits or blanks, right-aligned)
// and a tail byte. Two units make a half.
inline constexpr size_t kUnitSize = 8;
inline constexpr size_t kPlaces = kMaxDigits + 1;
static_assert(kPlaces + 2 == kUnitSize, "a head, the places and a tail");

// ---- Where a row's bytes come from, worked out as it is compiled ----

// Length bytes from byte from on of unit unit of the half of register
// source, or one literal byte.
struct Piece {
  uint8_t source;
  uint8_t unit;
  uint8_t from;
  uint8_t length;
  char literal;
};
inline constexpr uint8_t kLiteral = 0xFF;

// A column of width characters and the blank after it (the unit's tail);
// or the blank ahead of it and the column. A unit holds at most its places
// and its head.
constexpr Piece followed(uint8_t source, uint8_t unit, size_t width) {
  return {source, unit, static_cast<uint8_t>(kUnitSize - 1 - width),
          static_cast<uint8_t>(width + 1), 0};
}
constexpr Piece preceded(uint8_t source, uint8_t unit, size_t width) {
  return {source, unit, static_cast<uint8_t>(kUnitSize - 2 - width),
          static_cast<uint8_t>(width + 1), 0};
}
constexpr Piece literal(char c) { return {kLiteral, 0, 0, 1, c}; }

// Pieces laid end to end in Stores 16-byte stores: for each store, the
// picks of each source register (uses says which take part) and the
// literal bytes to or in.
template <size_t Sources, size_t Stores>
struct Placement {
  static constexpr size_t kSources = Sources;
  Picks picks[Stores][Sources];
  bool uses[Stores][Sources];
  Picks fill[Stores];
  bool filled[Stores];  // whether fill holds a byte other than 0
  size_t length;
};

template <size_t Sources, size_t Stores, size_t N>
constexpr Placement<Sources, Stores> place(const Piece (&pieces)[N]) {
  Placement<Sources, Stores> placement{};
  for (size_t s = 0; s < Stores; ++s) {
    for (size_t r = 0; r < Sources; ++r) {
      for (uint8_t& at : placement.picks[s][r].at) at = kZero;
    }
  }
  size_t at = 0;
  for (const Piece& piece : pieces) {
    for (size_t k = 0; k < piece.length; ++k, ++at) {
      size_t store = at / 16, i = at % 16;
      if (store >= Stores) continue;  // caught by the length's check
      if (piece.source == kLiteral) {
        placement.fill[store].at[i] = static_cast<uint8_t>(piece.literal);
        placement.filled[store] = placement.filled[store] || piece.literal != 0;
      } else {
        placement.picks[store][piece.source].at[i] =
            static_cast<uint8_t>(piece.unit * kUnitSize + piece.from + k);
        placement.uses[store][piece.source] = true;
      }
    }
  }
  placement.length = at;
  return placement;
}

using listing_rows::kCodeWidth;
using listing_rows::kFlagWidth;
using listing_rows::kHexWidth;
using listing_rows::kLongNameWidth;
using listing_rows::kShortNameWidth;
using listing_rows::kSignedWidth;
using listing_rows::kUnsignedWidth;
static_assert(kSignedWidth + 1 <= kUnitSize && kUnsignedWidth + 2 <= kUnitSize &&
                  kUnsignedWidth >= kMaxDigits && kSignedWidth >= kMaxDigits + 1,
              "a number's column lies within its unit");

// An object row up to its long name, "%6d %6d %5u %5u \"": kind and sval
// from the units of register 0, uval1 and uval2 from register 1.
inline constexpr Piece kObjectHeadPieces[] = {
    followed(0, 0, kSignedWidth),
    followed(0, 1, kSignedWidth),
    followed(1, 0, kUnsignedWidth),
    followed(1, 1, kUnsignedWidth),
    literal('"'),
};
inline constexpr auto kObjectHead = place<2, 2>(kObjectHeadPieces);
static_assert(kObjectHead.length <= size_t{2} * 16, "two stores");

// An entity row after its code, " %6d %6d %6d %6d %04X %5u %5u %5u %5u\n":
// sval1 to sval4 from registers 0 and 1, uval1 to uval4 from 2 and 3; the
// hex digits are copied in over their place afterwards.
inline constexpr size_t kEntityHexAt = 4 * (1 + kSignedWidth) + 1;
inline constexpr Piece kEntityTailPieces[] = {
    preceded(0, 0, kSignedWidth),
    preceded(0, 1, kSignedWidth),
    preceded(1, 0, kSignedWidth),
    preceded(1, 1, kSignedWidth),
    literal(' '),
    literal(0),
    literal(0),
    literal(0),
    literal(0),
    preceded(2, 0, kUnsignedWidth),
    preceded(2, 1, kUnsignedWidth),
    preceded(3, 0, kUnsignedWidth),
    preceded(3, 1, kUnsignedWidth),
    literal('\n'),
};
static_assert(kHexWidth == 4, "four places for the hex digits");
inline constexpr auto kEntityTail = place<4, 4>(kEntityTailPieces);
static_assert(kEntityTail.length <= size_t{4} * 16, "four stores");

// A text column, "%Ws" of the N-byte field's text (its bytes up to its first
// NUL, all N when it holds none) with Lead bytes ahead of it: by the text's
// length, which bytes of the field's 16 go where, and the lead's and the
// blanks' bytes. A column's bytes fit one store.
template <size_t N, size_t Width, size_t Lead>
struct TextColumn {
  static_assert(N <= kTextLoadBytes && Lead + (Width > N ? Width : N) <= 16, "one store");
  static constexpr size_t kFieldSize = N;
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

inline constexpr auto kLongName = text_column<kLongNameSize, kLongNameWidth, 0>("");
// The short name comes after the long name's closing quote and its own
// opening one.
inline constexpr auto kShortName = text_column<kShortNameSize, kShortNameWidth, 3>("\" \"");

// "%1u %3u" of flag and code, from a half of their two units (head and tail
// blank), by how many characters each shows: flag from kFlagWidth to five,
// code from kCodeWidth to five. The row's start is the last places of
// each, flag's tail between them: which bytes go where, and how long it
// is, by head_shape().
inline constexpr size_t kFlagShapes = kMaxDigits - kFlagWidth + 1;
inline constexpr size_t kCodeShapes = kMaxDigits - kCodeWidth + 1;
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
inline constexpr EntityHeads kEntityHeads = entity_heads();

// Which lanes of the numbers' registers are read signed: kind and sval of
// two rows in each half; sval1 to sval4 of one row in each half.
inline constexpr uint16_t kObjectSignedLanes[16] = {0xFFFF, 0xFFFF, 0, 0, 0xFFFF, 0xFFFF, 0, 0,
                                                    0xFFFF, 0xFFFF, 0, 0, 0xFFFF, 0xFFFF, 0, 0};
inline constexpr uint16_t kEntitySignedLanes[16] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0,
                                                    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0};
// A bval is one byte: at most 255.
inline constexpr size_t kBvalDigits = 3;
static_assert(kBvalSize == 1, "a bval is below 10^3");
static_assert(kEntityCodeOffset == kEntityFlagOffset + kWordSize, "flag and code side by side");

// The hex digits, and each word's high byte's two characters ahead of its
// low byte's.
inline constexpr Picks kHexDigits = {
    {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'}};
inline constexpr Picks kHighByteFirst = {{2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13}};

}  // namespace shuffle_rows
}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_ROW_PICKS_H_
