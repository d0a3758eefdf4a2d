#include "report/listings.h"

#include <algorithm>

#include "report/columns.h"
#include "report/format.h"
#include "report/vector_rows.h"
#include "world/coding.h"
#include "world/layout.h"
#include "world/table_memory.h"

namespace zonedump {

namespace {

// Rows for count records, but never beyond what the table holds.
size_t row_count(int16_t count, size_t held) {
  // The sign is tested before the cast, since -1 as a size_t would be huge and pass for a full
  // table. A count of 12 with 10 records held gives 10 rows.
  return count > 0 ? std::min(static_cast<size_t>(count), held) : 0;
}

// Rows are written this many to one reserve, which keeps the buffer's bounds
// check out of each row and still hands the output on in large pieces.
constexpr size_t kRowsPerReserve = 64;
constexpr size_t kMaxRowBytes = kMaxLineBytes - kMaxFieldBytes;
static_assert(kRowsPerReserve * kMaxRowBytes + kMaxFieldBytes <= kOutputBufferSize / 4,
              "one reserve of rows leaves most of the buffer for the next");

// A text column loads kTextLoadBytes from the start of its field; the bytes
// past a table's last record are its slack.
static_assert(kObjectLongNameOffset + kTextLoadBytes <= kObjectRecordSize + kTableSlack,
              "the long name's load stays within the record and the slack");
static_assert(kObjectShortNameOffset + kTextLoadBytes <= kObjectRecordSize + kTableSlack,
              "the short name's load stays within the record and the slack");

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
  p = put_text_bytes<kLongNameSize>(p, record + kObjectLongNameOffset, 12);
  p = put_literal(p, "\" \"");
  p = put_text_bytes<kShortNameSize>(p, record + kObjectShortNameOffset, 8);
  p = put_literal(p, "\" ");
  p = put_u16_w5(p, record[kObjectBvalOffset]);
  *p++ = '\n';
  return p;
}

inline char* put_entity_row(char* p, const uint8_t* record) {
  p = put_u16_narrow(p, decode_u16(record + kEntityFlagOffset), 1);
  *p++ = ' ';
  p = put_u16_narrow(p, decode_u16(record + kEntityCodeOffset), 3);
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
  for (size_t i = 0; i < rows;) {
    size_t in_reserve = std::min(rows - i, kRowsPerReserve);
    char* p = out.reserve(in_reserve * kMaxRowBytes + kMaxFieldBytes);
    const uint8_t* record = table.bytes(i);
    for (size_t end = i + in_reserve; i < end; ++i, record += Table::kRecordSize) {
      p = PutRow(p, record);
    }
    out.commit(p);
  }
}

}  // namespace

// Writes rows alone; the count line comes from write_listings.
void write_rows_by_tables(Output& out, const WorldFile& world) {
  size_t objects = row_count(world.numobj, world.objects.size());
  write_rows<ObjectTable, put_object_row>(out, world.objects, objects);
  size_t entities = row_count(world.nument, world.entities.size());
  write_rows<EntityTable, put_entity_row>(out, world.entities, entities);
}

void write_listings(Output& out, const WorldFile& world) {
  write_number_line(out, "tamobj ", world.numobj);
#if ZONEDUMP_VECTOR_ROWS
  write_object_rows_by_lanes(out, world.objects, row_count(world.numobj, world.objects.size()));
  write_entity_rows_by_lanes(out, world.entities, row_count(world.nument, world.entities.size()));
#else
  write_rows_by_tables(out, world);
#endif
}

}  // namespace zonedump
