/*
 * Turns a world's object and entity records into text rows, either with the digit-table writers
 * here or with the pair of functions that chosen_rows_path returns. Row counts are cut to the
 * table's size first, since the loops below check no bounds. write_in_reserves then asks for up to
 * 64 rows at a time, and each field writer starts where the one before it ended. The digit tables
 * have to be prepared before the first row is put.
 */
#include "rows/listings.h"

#include <algorithm>

#include "report/format.h"
#include "rows/columns.h"
#include "rows/digit_tables.h"
#include "rows/listing_rows.h"
#include "rows/rows_choice.h"
#include "world/coding.h"
#include "world/layout.h"

namespace zonedump {

namespace {

// Rows for count records, but never beyond what the table holds.
size_t row_count(int16_t count, size_t held) {
  // The sign is tested before the cast, which would turn -1 into a huge size. A count of 3 with
  // one record held gives 1.
  return count > 0 ? std::min(static_cast<size_t>(count), held) : 0;
}

using listing_rows::kCodeWidth;
using listing_rows::kFlagWidth;
using listing_rows::kLongNameWidth;
using listing_rows::kShortNameWidth;

// Each row writes at p and returns its end; what it stores past the end is
// within kMaxFieldBytes.
inline char* put_object_row(char* p, const uint8_t* record) {
  p = put_i16_w6(p, decode_i16(record + kObjectKindOffset));
  *p++ = ' ';
  p = put_i16_w6(p, decode_i16(record + kObjectSvalOffset));
  *p++ = ' ';
  p = put_u16_w5(p, decode_u16(record + kObjectUval1Offset));
  *p++ = ' ';
  p = put_u16_w5(p, decode_u16(record + kObjectUval2Offset));
  p = put_literal(p, " \"");
  // The load can run past the field, and for the last record past the table, so the record must
  // lie in table memory with its slack.
  p = put_text_bytes<kLongNameSize>(p, record + kObjectLongNameOffset, kLongNameWidth);
  p = put_literal(p, "\" \"");
  p = put_text_bytes<kShortNameSize>(p, record + kObjectShortNameOffset, kShortNameWidth);
  p = put_literal(p, "\" ");
  // bval is a single byte, widened to 16 bits for the writer, so it shows 0 to 255.
  p = put_u16_w5(p, record[kObjectBvalOffset]);
  *p++ = '\n';
  return p;
}

inline char* put_entity_row(char* p, const uint8_t* record) {
  // Flag and code have minimum widths only: a flag of 65535 takes five places and moves the rest
  // of the row right, which kMaxRowBytes allows for.
  p = put_u16_narrow(p, decode_u16(record + kEntityFlagOffset), kFlagWidth);
  *p++ = ' ';
  p = put_u16_narrow(p, decode_u16(record + kEntityCodeOffset), kCodeWidth);
  for (size_t i = 0; i < 4; ++i) {
    *p++ = ' ';
    p = put_i16_w6(p, decode_i16(record + kEntitySval1Offset + i * kWordSize));
  }
  *p++ = ' ';
  p = put_hex4(p, decode_u16(record + kEntityBitsOffset));
  for (size_t i = 0; i < 4; ++i) {
    *p++ = ' ';
    p = put_u16_w5(p, decode_u16(record + kEntityUval1Offset + i * kWordSize));
  }
  *p++ = '\n';
  return p;
}

template <typename Table, char* (*PutRow)(char*, const uint8_t*)>
void write_rows(Output& out, const Table& table, size_t rows) {
  listing_rows::write_in_reserves(out, rows, [&table](char* p, size_t first, size_t count) {
    // first counts from the table's start, so each reserve finds its own record: 100 rows arrive
    // as (0, 64) and (64, 36).
    const uint8_t* record = table.bytes(first);
    for (size_t i = 0; i < count; ++i, record += Table::kRecordSize) p = PutRow(p, record);
    return p;
  });
}

}  // namespace

void write_object_rows_by_tables(Output& out, const ObjectTable& table, size_t rows) {
  // Done here and not only in write_listings, because this function can be called directly.
  prepare_digit_tables();
  write_rows<ObjectTable, put_object_row>(out, table, rows);
}

void write_entity_rows_by_tables(Output& out, const EntityTable& table, size_t rows) {
  prepare_digit_tables();
  write_rows<EntityTable, put_entity_row>(out, table, rows);
}

void write_rows_by_tables(Output& out, const WorldFile& world) {
  write_object_rows_by_tables(out, world.objects, row_count(world.numobj, world.objects.size()));
  write_entity_rows_by_tables(out, world.entities, row_count(world.nument, world.entities.size()));
}

void write_listings(Output& out, const WorldFile& world) {
  // The line shows numobj as the file gives it, not the rows that follow: -1 prints "tamobj -1"
  // and no object row. nument gets no line.
  write_number_line(out, "tamobj ", world.numobj);
  RowsPath rows = chosen_rows_path();
  rows.objects(out, world.objects, row_count(world.numobj, world.objects.size()));
  rows.entities(out, world.entities, row_count(world.nument, world.entities.size()));
}

}  // namespace zonedump
