// Where each part and field of a world file lies, for a file whose tables
// hold the given numbers of records: the layout's offsets, for what shows a
// field beside its bytes.
#ifndef ZONEDUMP_WORLD_FIELD_SPANS_H_
#define ZONEDUMP_WORLD_FIELD_SPANS_H_

#include <cstddef>

#include "world/world_file.h"

namespace zonedump {

// size bytes of the file from offset.
struct ByteSpan {
  size_t offset = 0;
  size_t size = 0;
  size_t end() const { return offset + size; }
};

// The parts of a world file, in file order.
enum class Part { header, numobj, object_table, nument, entity_table, fixed_block, settings_tail };
inline constexpr int kPartCount = 7;

// The fields outside the tables, in file order, and the values derived from
// them (useflr, useclg, frill) where the reading derives them.
enum class Field {
  header,
  numobj,
  useflr,
  useclg,
  nument,
  Playrx,
  Playry,
  curlev,
  world_tag,
  palpath,
  libpath,
  grdpath,
  weppath,
  curpal,
  cur_db,
  memlft,
  dntdrb,
  dntfde,
  dntdrf,
  dntbmp,
  ffrill,
  frill,
  noradr,
  osnap,
  gsnpst,
};
inline constexpr int kFieldCount = 25;

// The records that the reading put in each table.
struct TableSizes {
  size_t objects = 0;
  size_t entities = 0;
};
TableSizes table_sizes(const WorldFile& world);

// Where a stored field lies; for a derived value, the bytes it is derived
// from: useflr and useclg the kind of object record 0 or 1, or numobj when
// the table holds no such record; frill the ffrill.
ByteSpan field_span(Field field, TableSizes tables);
// Record i of the object or the entity table.
ByteSpan object_record_span(size_t i);
ByteSpan entity_record_span(size_t i, TableSizes tables);

// The part that holds the byte at offset; the settings tail for any offset
// from its start on.
Part part_at(size_t offset, TableSizes tables);

// The field's name as the report writes it; "world_tag" for the tag.
const char* field_name(Field field);
// "header", "numobj", "object table", "nument", "entity table",
// "fixed block", "settings tail".
const char* part_name(Part part);

}  // namespace zonedump

#endif  // ZONEDUMP_WORLD_FIELD_SPANS_H_
