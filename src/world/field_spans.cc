/*
 * Turns the record counts of a world file into byte positions, and byte positions back into parts.
 * The pieces before and inside the tables are computed from the layout's sizes, while those after
 * the tables are found by walking kAfterTables and adding up sizes. Nothing here reads the file or
 * keeps state, so a span can lie past the end of a file that was cut short.
 */
#include "world/field_spans.h"

#include "world/layout.h"

namespace zonedump {

namespace {

// The fixed block and the settings tail, piece by piece in file order: a
// field, or a block that no field names.
struct Piece {
  bool named;
  Field field;
  size_t size;
};

constexpr Piece named(Field field, size_t size) { return {true, field, size}; }
// Field::header is only a filler here; named being false keeps the lookup from matching it.
constexpr Piece unnamed(size_t size) { return {false, Field::header, size}; }

// The order is what gives each field its offset, so a swap of two pieces moves fields while the
// size check below still passes.
constexpr Piece kAfterTables[] = {
    named(Field::Playrx, kWordSize),
    named(Field::Playry, kWordSize),
    named(Field::curlev, kWordSize),
    named(Field::world_tag, kWorldTagSize),
    unnamed(kBlock256Size),
    unnamed(kBlock44Size),
    named(Field::palpath, kPathSize),
    named(Field::libpath, kPathSize),
    named(Field::grdpath, kPathSize),
    named(Field::weppath, kPathSize),
    named(Field::curpal, kFileNameSize),
    named(Field::cur_db, kFileNameSize),
    named(Field::memlft, kMemlftSize),
    named(Field::dntdrb, kWordSize),
    named(Field::dntfde, kWordSize),
    named(Field::dntdrf, kWordSize),
    named(Field::dntbmp, kWordSize),
    named(Field::ffrill, kWordSize),
    named(Field::noradr, kWordSize),
    named(Field::osnap, kWordSize),
    named(Field::gsnpst, kWordSize),
};

constexpr size_t pieces_size() {
  size_t total = 0;
  for (const Piece& piece : kAfterTables) total += piece.size;
  return total;
}
static_assert(pieces_size() == kFixedBlockSize + kSettingsTailSize,
              "the pieces make up the fixed block and the tail");

// Indexed by the value of Field, so the names must keep the enum's order; the assertion checks
// only their number.
constexpr const char* kFieldNames[] = {
    "header",  "numobj",  "useflr",  "useclg",  "nument", "Playrx", "Playry", "curlev", "world_tag",
    "palpath", "libpath", "grdpath", "weppath", "curpal", "cur_db", "memlft", "dntdrb", "dntfde",
    "dntdrf",  "dntbmp",  "ffrill",  "frill",   "noradr", "osnap",  "gsnpst",
};
static_assert(sizeof kFieldNames / sizeof kFieldNames[0] == kFieldCount, "a name for each field");

constexpr const char* kPartNames[] = {"header",       "numobj",      "object table", "nument",
                                      "entity table", "fixed block", "settings tail"};
static_assert(sizeof kPartNames / sizeof kPartNames[0] == kPartCount, "a name for each part");

constexpr size_t nument_offset(size_t objects) {
  return object_table_offset() + objects * kObjectRecordSize;
}

// useflr's and useclg's record, or numobj where the table does not hold it.
ByteSpan flag_source(size_t record, TableSizes tables) {
  // With one object record, useflr gives offset 31 and useclg falls back to numobj at 29.
  if (record < tables.objects) {
    return {object_record_span(record).offset + kObjectKindOffset, kWordSize};
  }
  return field_span(Field::numobj, tables);
}

}  // namespace

TableSizes table_sizes(const WorldFile& world) {
  // Taken from the tables, not from numobj and nument, whose negative values would become huge as
  // size_t; such a count leaves an empty table.
  return {world.objects.size(), world.entities.size()};
}

ByteSpan field_span(Field field, TableSizes tables) {
  switch (field) {
    case Field::header:
      return {0, kHeaderSize};
    case Field::numobj:
      return {kHeaderSize, kWordSize};
    case Field::useflr:
      return flag_source(0, tables);
    case Field::useclg:
      return flag_source(1, tables);
    case Field::nument:
      return {nument_offset(tables.objects), kWordSize};
    case Field::frill:
      return field_span(Field::ffrill, tables);
    default:
      break;
  }
  // With 2 objects and 1 entity the walk starts at 31 + 62 + 2 + 22 = 117, and palpath, 315 bytes
  // further on, gets offset 432.
  size_t offset = fixed_block_offset(tables.objects, tables.entities);
  for (const Piece& piece : kAfterTables) {
    if (piece.named && piece.field == field) return {offset, piece.size};
    offset += piece.size;
  }
  return {};
}

ByteSpan object_record_span(size_t i) {
  return {object_table_offset() + i * kObjectRecordSize, kObjectRecordSize};
}

ByteSpan entity_record_span(size_t i, TableSizes tables) {
  return {nument_offset(tables.objects) + kWordSize + i * kEntityRecordSize, kEntityRecordSize};
}

// The tests run in file order, each relying on the ones before it having failed. With 2 objects
// and 1 entity, nument starts at 93, the entity table at 95, the fixed block at 117 and the tail
// at 578. An empty table has no offsets, so its part is not returned.
Part part_at(size_t offset, TableSizes tables) {
  if (offset < kHeaderSize) return Part::header;
  if (offset < object_table_offset()) return Part::numobj;
  const size_t nument = nument_offset(tables.objects);
  if (offset < nument) return Part::object_table;
  if (offset < nument + kWordSize) return Part::nument;
  if (offset < fixed_block_offset(tables.objects, tables.entities)) return Part::entity_table;
  if (offset < settings_tail_offset(tables.objects, tables.entities)) return Part::fixed_block;
  return Part::settings_tail;
}

const char* field_name(Field field) { return kFieldNames[static_cast<int>(field)]; }

const char* part_name(Part part) { return kPartNames[static_cast<int>(part)]; }

}  // namespace zonedump
