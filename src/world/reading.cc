#include "world/reading.h"

#include <cstring>

#include "world/coding.h"
#include "world/layout.h"

namespace zonedump {

namespace {

template <size_t N>
void read_text(WorldStream& stream, TextField<N>& field) {
  stream.read_block(reinterpret_cast<uint8_t*>(field.data()), N);
}

// Fills a table of count records (none when count <= 0) with one block read,
// which by the block read rules is the same as reading them one by one. The
// memory starts as zeros, so a cut record keeps zeros behind the cut. False,
// the table left empty, when memory has no room for it.
template <typename Table>
bool read_table(WorldStream& stream, int16_t count, TableMemory& memory, Table& table) {
  table.reset(nullptr, 0);
  if (count <= 0) return true;
  auto records = static_cast<size_t>(count);
  uint8_t* bytes = memory.take(records * Table::kRecordSize);
  if (bytes == nullptr) return false;
  stream.read_block(bytes, records * Table::kRecordSize);
  table.reset(bytes, records);
  return true;
}

// useflr from record 0, useclg from record 1: 0 when the record has the
// significant kind; a record the table does not hold counts as all zero.
int16_t floor_or_ceiling_flag(const ObjectTable& objects, size_t index) {
  int16_t kind =
      index < objects.size() ? decode_i16(objects.bytes(index) + kObjectKindOffset) : int16_t{0};
  return kind == kSignificantKind ? int16_t{0} : int16_t{1};
}

}  // namespace

bool read_header(WorldStream& stream) {
  uint8_t header[kHeaderSize] = {};
  size_t got = stream.read_block(header, kHeaderSize);
  return got >= kHeaderComparedSize && std::memcmp(header, world_magic, kHeaderComparedSize) == 0;
}

void read_numobj(WorldStream& stream, WorldFile& world) { world.numobj = stream.read_word(); }

bool read_object_table(WorldStream& stream, TableMemory& memory, WorldFile& world) {
  if (!read_table(stream, world.numobj, memory, world.objects)) return false;
  world.useflr = floor_or_ceiling_flag(world.objects, 0);
  world.useclg = floor_or_ceiling_flag(world.objects, 1);
  return true;
}

void read_nument(WorldStream& stream, WorldFile& world) { world.nument = stream.read_word(); }

bool read_entity_table(WorldStream& stream, TableMemory& memory, WorldFile& world) {
  return read_table(stream, world.nument, memory, world.entities);
}

void read_position(WorldStream& stream, WorldFile& world) {
  world.Playrx = stream.read_word();
  world.Playry = stream.read_word();
  world.curlev = stream.read_word();
}

void read_world_tag(WorldStream& stream, WorldFile& world) { read_text(stream, world.world_tag); }

void read_blocks(WorldStream& stream, WorldFile& world) {
  stream.read_block(world.block256.data(), world.block256.size());
  stream.read_block(world.block44.data(), world.block44.size());
}

void read_names(WorldStream& stream, WorldFile& world) {
  read_text(stream, world.palpath);
  read_text(stream, world.libpath);
  read_text(stream, world.grdpath);
  read_text(stream, world.weppath);
  read_text(stream, world.curpal);
  read_text(stream, world.cur_db);
}

void read_settings_tail(WorldStream& stream, WorldFile& world) {
  if (!stream.eof_flag()) {
    // A short read replaces only the low-order bytes of the starting value.
    uint8_t bytes[kMemlftSize];
    encode_u32(bytes, world.memlft);
    stream.read_block(bytes, kMemlftSize);
    world.memlft = decode_u32(bytes);
  }
  if (stream.eof_flag()) {
    world.tail_reach = TailReach::ends_at_memlft;
    return;
  }
  world.dntdrb = stream.read_word();
  if (stream.eof_flag()) {
    world.tail_reach = TailReach::ends_at_dntdrb;
    return;
  }
  world.dntfde = stream.read_word();
  world.dntdrf = stream.read_word();
  world.dntbmp = stream.read_word();
  world.ffrill = stream.read_word();
  world.frill = world.ffrill > 0 ? int16_t{1} : world.ffrill;
  world.noradr = stream.read_word();
  world.osnap = stream.read_word();
  world.gsnpst = stream.read_word();
  world.tail_reach = TailReach::complete;
}

}  // namespace zonedump
