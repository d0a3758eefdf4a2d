#include "world/reading.h"

#include <algorithm>
#include <cstring>

#include "world/coding.h"
#include "world/layout.h"

namespace zonedump {

namespace {

// Table records are read this many at a time, which by the block read rules
// is the same as reading them one by one.
constexpr size_t kRecordsPerRead = 128;

template <size_t N>
void read_text(WorldStream& stream, TextField<N>& field) {
  stream.read_block(reinterpret_cast<uint8_t*>(field.data()), N);
}

template <size_t N>
void copy_text(const uint8_t* bytes, TextField<N>& field) {
  std::memcpy(field.data(), bytes, N);
}

ObjectRecord decode_object(const uint8_t* bytes) {
  ObjectRecord record;
  record.kind = decode_i16(bytes + kObjectKindOffset);
  record.sval = decode_i16(bytes + kObjectSvalOffset);
  record.uval1 = decode_u16(bytes + kObjectUval1Offset);
  record.uval2 = decode_u16(bytes + kObjectUval2Offset);
  copy_text(bytes + kObjectLongNameOffset, record.long_name);
  copy_text(bytes + kObjectShortNameOffset, record.short_name);
  record.bval = bytes[kObjectBvalOffset];
  return record;
}

EntityRecord decode_entity(const uint8_t* bytes) {
  uint16_t words[kEntityWordCount];
  for (size_t i = 0; i < kEntityWordCount; ++i) words[i] = decode_u16(bytes + i * kWordSize);
  EntityRecord record;
  record.flag = words[0];
  record.code = words[1];
  record.sval1 = static_cast<int16_t>(words[2]);
  record.sval2 = static_cast<int16_t>(words[3]);
  record.sval3 = static_cast<int16_t>(words[4]);
  record.sval4 = static_cast<int16_t>(words[5]);
  record.bits = words[6];
  record.uval1 = words[7];
  record.uval2 = words[8];
  record.uval3 = words[9];
  record.uval4 = words[10];
  return record;
}

// Fills a table of count records (none when count <= 0). Bytes the file does
// not supply stay zero, so a cut record keeps zeros behind the cut.
template <typename Record, size_t RecordSize, Record (*Decode)(const uint8_t*)>
void read_table(WorldStream& stream, int16_t count, std::vector<Record>& table) {
  table.clear();
  if (count <= 0) return;
  table.reserve(static_cast<size_t>(count));
  uint8_t bytes[kRecordsPerRead * RecordSize];
  for (size_t left = static_cast<size_t>(count); left > 0;) {
    size_t batch = std::min(left, kRecordsPerRead);
    std::memset(bytes, 0, batch * RecordSize);
    stream.read_block(bytes, batch * RecordSize);
    for (size_t i = 0; i < batch; ++i) table.push_back(Decode(bytes + i * RecordSize));
    left -= batch;
  }
}

// useflr from record 0, useclg from record 1: 0 when the record has the
// significant kind; a record the table does not hold counts as all zero.
int16_t floor_or_ceiling_flag(const std::vector<ObjectRecord>& objects, size_t index) {
  int16_t kind = index < objects.size() ? objects[index].kind : int16_t{0};
  return kind == kSignificantKind ? int16_t{0} : int16_t{1};
}

}  // namespace

bool read_header(WorldStream& stream) {
  uint8_t header[kHeaderSize] = {};
  size_t got = stream.read_block(header, kHeaderSize);
  return got >= kHeaderComparedSize && std::memcmp(header, world_magic, kHeaderComparedSize) == 0;
}

void read_numobj(WorldStream& stream, WorldFile& world) { world.numobj = stream.read_word(); }

void read_object_table(WorldStream& stream, WorldFile& world) {
  read_table<ObjectRecord, kObjectRecordSize, decode_object>(stream, world.numobj, world.objects);
  world.useflr = floor_or_ceiling_flag(world.objects, 0);
  world.useclg = floor_or_ceiling_flag(world.objects, 1);
}

void read_nument(WorldStream& stream, WorldFile& world) { world.nument = stream.read_word(); }

void read_entity_table(WorldStream& stream, WorldFile& world) {
  read_table<EntityRecord, kEntityRecordSize, decode_entity>(stream, world.nument, world.entities);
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

bool read_memlft(WorldStream& stream, WorldFile& world) {
  if (!stream.eof_flag()) {
    // A short read replaces only the low-order bytes of the starting value.
    uint8_t bytes[kMemlftSize];
    encode_u32(bytes, world.memlft);
    stream.read_block(bytes, kMemlftSize);
    world.memlft = decode_u32(bytes);
  }
  if (!stream.eof_flag()) return true;
  world.tail_reach = TailReach::ends_at_memlft;
  return false;
}

bool read_dntdrb(WorldStream& stream, WorldFile& world) {
  world.dntdrb = stream.read_word();
  if (!stream.eof_flag()) return true;
  world.tail_reach = TailReach::ends_at_dntdrb;
  return false;
}

void read_tail_words(WorldStream& stream, WorldFile& world) {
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
