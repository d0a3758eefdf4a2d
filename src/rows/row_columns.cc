/*
 * Works out where each column of one record's row lies by writing the row into a scratch line with
 * the same field writers the table rows use, and noting where each begins and ends. RowScratch
 * holds the line and the write position; a column is written at at(), then recorded by column(),
 * which moves on, and skip() adds the separators between. finish() must come last, as it sets the
 * row's size. Nothing of the text is kept, only the layout.
 */
#include "rows/row_columns.h"

#include <cstring>

#include "report/format.h"
#include "rows/columns.h"
#include "rows/digit_tables.h"
#include "rows/listing_rows.h"
#include "world/coding.h"
#include "world/layout.h"

namespace zonedump {

namespace {

using listing_rows::kCodeWidth;
using listing_rows::kFlagWidth;
using listing_rows::kLongNameWidth;
using listing_rows::kShortNameWidth;

// Writes a row's columns into a scratch line, noting each column's bounds.
class RowScratch {
 public:
  // Fills the caller's layout in place; its column_count must start at 0, as RowLayout's default
  // makes it.
  explicit RowScratch(RowLayout& layout) : layout_(layout) {}

  char* at() { return p_; }
  // Moves the position without recording anything, which keeps separators outside all columns.
  void skip(const char* separator) { p_ = put_literal(p_, separator); }
  // The column just written at start, ending at end, shows the field at
  // offset of size bytes.
  void column(char* start, char* end, size_t offset, size_t size) {
    // Bounds are kept as distances from the line's start, since the line itself is gone once the
    // layout is returned. An object's kind and sval come out as [0, 6) and [7, 13).
    layout_.columns[layout_.column_count++] = {static_cast<size_t>(start - line_),
                                               static_cast<size_t>(end - line_), offset, size};
    p_ = end;
  }
  void finish() {
    *p_++ = '\n';
    // The line end is counted: an object row whose names fit their columns ends bval at 57 and has
    // size 58.
    layout_.size = static_cast<size_t>(p_ - line_);
  }

 private:
  RowLayout& layout_;
  // The extra kMaxFieldBytes take what a field writer stores past its end, even in the last column
  // of the longest row.
  char line_[listing_rows::kMaxRowBytes + kMaxFieldBytes];
  // Points into this object's own line, so a copy would go on writing into the first one's;
  // helpers take the scratch by reference.
  char* p_ = line_;
};

// A text column: the name in quotes, right-aligned to width within them.
template <size_t N>
void text_column(RowScratch& row, const uint8_t* record, size_t offset, size_t width) {
  // The column loads kTextLoadBytes from its field; the copy gives it room.
  uint8_t field[kTextLoadBytes] = {};
  // Just the N bytes of the field are read, so the record needs no slack behind it, unlike a
  // record in the table rows.
  std::memcpy(field, record + offset, N);
  char* start = row.at();
  char* p = put_literal(start, "\"");
  p = put_text_bytes<N>(p, field, width);
  // Both quotes fall inside the column, but the field size is N alone: a 12-character long name
  // spans 14 bytes of the row.
  row.column(start, put_literal(p, "\""), offset, N);
}

void word_column(RowScratch& row, char* end, size_t offset) {
  // The caller has already written the text up to end, yet at() still gives its start, because
  // only column() and skip() move the position.
  row.column(row.at(), end, offset, kWordSize);
}

}  // namespace

RowLayout object_row_layout(const uint8_t* record) {
  prepare_digit_tables();
  RowLayout layout;
  RowScratch row(layout);
  word_column(row, put_i16_w6(row.at(), decode_i16(record + kObjectKindOffset)), kObjectKindOffset);
  row.skip(" ");
  word_column(row, put_i16_w6(row.at(), decode_i16(record + kObjectSvalOffset)), kObjectSvalOffset);
  row.skip(" ");
  word_column(row, put_u16_w5(row.at(), decode_u16(record + kObjectUval1Offset)),
              kObjectUval1Offset);
  row.skip(" ");
  word_column(row, put_u16_w5(row.at(), decode_u16(record + kObjectUval2Offset)),
              kObjectUval2Offset);
  row.skip(" ");
  text_column<kLongNameSize>(row, record, kObjectLongNameOffset, kLongNameWidth);
  row.skip(" ");
  text_column<kShortNameSize>(row, record, kObjectShortNameOffset, kShortNameWidth);
  row.skip(" ");
  // The two arguments may be evaluated in either order, since writing the digits does not move
  // at().
  row.column(row.at(), put_u16_w5(row.at(), record[kObjectBvalOffset]), kObjectBvalOffset,
             kBvalSize);
  row.finish();
  return layout;
}

RowLayout entity_row_layout(const uint8_t* record) {
  prepare_digit_tables();
  RowLayout layout;
  RowScratch row(layout);
  // The end comes from the writer and not from the width, so a flag of 65535 gives [0, 5) and the
  // later columns follow it.
  word_column(row, put_u16_narrow(row.at(), decode_u16(record + kEntityFlagOffset), kFlagWidth),
              kEntityFlagOffset);
  row.skip(" ");
  word_column(row, put_u16_narrow(row.at(), decode_u16(record + kEntityCodeOffset), kCodeWidth),
              kEntityCodeOffset);
  for (size_t i = 0; i < 4; ++i) {
    // The four signed words lie side by side in the record, so one offset serves both to read the
    // value and to name its field.
    const size_t offset = kEntitySval1Offset + i * kWordSize;
    row.skip(" ");
    word_column(row, put_i16_w6(row.at(), decode_i16(record + offset)), offset);
  }
  row.skip(" ");
  word_column(row, put_hex4(row.at(), decode_u16(record + kEntityBitsOffset)), kEntityBitsOffset);
  for (size_t i = 0; i < 4; ++i) {
    const size_t offset = kEntityUval1Offset + i * kWordSize;
    row.skip(" ");
    word_column(row, put_u16_w5(row.at(), decode_u16(record + offset)), offset);
  }
  row.finish();
  return layout;
}

}  // namespace zonedump
