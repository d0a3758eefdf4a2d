#include "report/listings.h"

#include <algorithm>

#include "report/format.h"

namespace zonedump {

namespace {

// Rows for count records, but never beyond what the table holds.
size_t row_count(int16_t count, size_t held) {
  return count > 0 ? std::min(static_cast<size_t>(count), held) : 0;
}

}  // namespace

void write_object_row(Output& out, const ObjectRecord& record) {
  char* p = out.reserve(kMaxLineBytes);
  p = put_signed(p, record.kind, 6);
  *p++ = ' ';
  p = put_signed(p, record.sval, 6);
  *p++ = ' ';
  p = put_unsigned(p, record.uval1, 5);
  *p++ = ' ';
  p = put_unsigned(p, record.uval2, 5);
  p = put_literal(p, " \"");
  p = put_text(p, record.long_name, 12);
  p = put_literal(p, "\" \"");
  p = put_text(p, record.short_name, 8);
  p = put_literal(p, "\" ");
  p = put_unsigned(p, record.bval, 5);
  *p++ = '\n';
  out.commit(p);
}

void write_entity_row(Output& out, const EntityRecord& record) {
  char* p = out.reserve(kMaxLineBytes);
  p = put_unsigned(p, record.flag, 1);
  *p++ = ' ';
  p = put_unsigned(p, record.code, 3);
  for (int16_t value : {record.sval1, record.sval2, record.sval3, record.sval4}) {
    *p++ = ' ';
    p = put_signed(p, value, 6);
  }
  *p++ = ' ';
  p = put_hex4(p, record.bits);
  for (uint16_t value : {record.uval1, record.uval2, record.uval3, record.uval4}) {
    *p++ = ' ';
    p = put_unsigned(p, value, 5);
  }
  *p++ = '\n';
  out.commit(p);
}

void write_listings(Output& out, const WorldFile& world) {
  write_number_line(out, "tamobj ", world.numobj);
  size_t objects = row_count(world.numobj, world.objects.size());
  for (size_t i = 0; i < objects; ++i) write_object_row(out, world.objects[i]);
  size_t entities = row_count(world.nument, world.entities.size());
  for (size_t i = 0; i < entities; ++i) write_entity_row(out, world.entities[i]);
}

}  // namespace zonedump
