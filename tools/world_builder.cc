/*
 * Turns structs of field values into the bytes of a world file, and supplies ready-made worlds for
 * tests and fuzzing. ByteWriter appends little-endian numbers and padded texts; build_world uses
 * it to join the header, the two counted tables, the fixed block, the optional settings tail and
 * any trailing bytes. Table records are filled in by offset instead, from the constants in
 * world/layout.h. Several of the ready-made worlds start from sample_world and change parts of it,
 * so an edit to the sample reaches them and the seed files too.
 */
#include "tools/world_builder.h"

#include <algorithm>
#include <random>

#include "world/layout.h"

namespace zonedump::builder {

ByteWriter& ByteWriter::u8(uint8_t value) {
  bytes_.push_back(static_cast<char>(value));
  return *this;
}

// The first cast drops the high byte, so the low one goes out first: 0x1234 becomes 34 12.
ByteWriter& ByteWriter::u16(uint16_t value) {
  u8(static_cast<uint8_t>(value));
  return u8(static_cast<uint8_t>(value >> 8));
}

// The low half goes first, and u16 orders the bytes within each half: 164000 is 0x000280A0 and
// becomes A0 80 02 00.
ByteWriter& ByteWriter::u32(uint32_t value) {
  u16(static_cast<uint16_t>(value));
  return u16(static_cast<uint16_t>(value >> 16));
}

// Appends exactly width bytes, so what follows keeps its offset. With width 4, "AB" gets two NULs
// after it, while "ABCDE" is cut to "ABCD" and has no NUL at all.
ByteWriter& ByteWriter::field(std::string_view text, size_t width) {
  size_t count = std::min(text.size(), width);
  bytes_.append(text.data(), count);
  bytes_.append(width - count, '\0');
  return *this;
}

ByteWriter& ByteWriter::raw(std::string_view bytes) {
  bytes_.append(bytes);
  return *this;
}

// The explicit length keeps any NUL inside the header, where a plain C string conversion would
// stop.
std::string good_header() { return std::string(world_magic, kHeaderSize); }

namespace {

// Overwrites two bytes in place; record must already reach offset + 2.
void put_u16(std::string& record, size_t offset, uint16_t value) {
  record[offset] = static_cast<char>(value & 0xFFu);
  record[offset + 1] = static_cast<char>(value >> 8);
}

// text's first size bytes at offset, NULs after them.
void put_field(std::string& record, size_t offset, const std::string& text, size_t size) {
  // The replacement is exactly size bytes long, so the record keeps its length and later offsets
  // stay right.
  record.replace(offset, size, ByteWriter().field(text, size).bytes());
}

}  // namespace

std::string object_record(const ObjectFields& object) {
  // Starting at full size with NULs lets the fields be put in any order.
  std::string record(kObjectRecordSize, '\0');
  put_u16(record, kObjectKindOffset, static_cast<uint16_t>(object.kind));
  // The cast keeps the bits of a negative value: -12 becomes 0xFFF4, stored as F4 FF.
  put_u16(record, kObjectSvalOffset, static_cast<uint16_t>(object.sval));
  put_u16(record, kObjectUval1Offset, object.uval1);
  put_u16(record, kObjectUval2Offset, object.uval2);
  put_field(record, kObjectLongNameOffset, object.long_name, kLongNameSize);
  put_field(record, kObjectShortNameOffset, object.short_name, kShortNameSize);
  record[kObjectBvalOffset] = static_cast<char>(object.bval);
  return record;
}

std::string entity_record(const EntityFields& entity) {
  std::string record(kEntityRecordSize, '\0');
  put_u16(record, kEntityFlagOffset, entity.flag);
  put_u16(record, kEntityCodeOffset, entity.code);
  const int16_t svals[] = {entity.sval1, entity.sval2, entity.sval3, entity.sval4};
  for (size_t i = 0; i < 4; ++i) {
    put_u16(record, kEntitySval1Offset + i * kWordSize, static_cast<uint16_t>(svals[i]));
  }
  put_u16(record, kEntityBitsOffset, entity.bits);
  const uint16_t uvals[] = {entity.uval1, entity.uval2, entity.uval3, entity.uval4};
  for (size_t i = 0; i < 4; ++i) put_u16(record, kEntityUval1Offset + i * kWordSize, uvals[i]);
  return record;
}

// A count set in world.numobj or world.nument is written as given, even if it disagrees with the
// records that follow; without one, the vector's size is used, which fits an int16 up to 32767.
std::string build_world(const WorldFields& world) {
  ByteWriter w;
  // An empty header stands for the good one, so a file without a header has to be made by cutting
  // the result.
  w.raw(world.header.empty() ? good_header() : world.header);
  w.i16(world.numobj.value_or(static_cast<int16_t>(world.objects.size())));
  for (const ObjectFields& o : world.objects) w.raw(object_record(o));
  w.i16(world.nument.value_or(static_cast<int16_t>(world.entities.size())));
  for (const EntityFields& e : world.entities) w.raw(entity_record(e));
  // From here to cur_db the writes have no offsets to guide them: their order and widths alone
  // make the layout. By the figures in report_model.cc the tag lies 6 bytes in, the paths begin at
  // 315 and the block ends at 461.
  w.i16(world.Playrx).i16(world.Playry).i16(world.curlev);
  w.field(world.world_tag, kWorldTagSize);
  w.field(world.block256, kBlock256Size).field(world.block44, kBlock44Size);
  w.field(world.palpath, kPathSize).field(world.libpath, kPathSize);
  w.field(world.grdpath, kPathSize).field(world.weppath, kPathSize);
  w.field(world.curpal, kFileNameSize).field(world.cur_db, kFileNameSize);
  // The tail is 20 bytes: four for memlft and eight words.
  if (world.has_tail) {
    w.u32(world.memlft).i16(world.dntdrb).i16(world.dntfde).i16(world.dntdrf).i16(world.dntbmp);
    w.i16(world.ffrill).i16(world.noradr).i16(world.osnap).i16(world.gsnpst);
  }
  w.raw(world.trailing);
  return w.bytes();
}

WorldFields sample_world() {
  WorldFields s;
  // The first kind is 22 and the second is not, so the report model expects useflr 0 and useclg 1.
  s.objects = {
      {22, 0, 64, 64, "FLOOR01.BMP", "floor", 1},
      {7, -12, 128, 65535, "CEILING2.BMP", "ceiling", 255},
      {3, -40, 64, 65535, "DOOR.BMP", "door", 200},
  };
  s.entities = {
      {1, 12, -5, 100, 0, -32768, 0x00A3, 0, 1, 300, 65535},
      {0, 7, 640, 1280, 90, -1, 0xBEEF, 2, 4, 8, 16},
  };
  s.Playrx = 320;
  s.Playry = -48;
  s.curlev = 2;
  s.world_tag = "CASTLE";
  // Starts with a NUL, which survives because field goes by the string's size.
  for (size_t i = 0; i < kBlock256Size; ++i) s.block256.push_back(static_cast<char>(i));
  s.block44 = "light table";
  s.palpath = "C:\\ORB\\PALETTES";
  s.libpath = "C:\\ORB\\LIB";
  s.grdpath = "C:\\ORB\\GRIDS";
  s.weppath = "C:\\ORB\\WEAPONS";
  s.curpal = "CASTLE.PAL";
  s.cur_db = "CASTLE.DB";
  s.memlft = 250000;
  s.dntdrb = 0;
  s.dntfde = 1;
  s.dntdrf = 0;
  s.dntbmp = 1;
  s.ffrill = 300;
  s.noradr = 0;
  s.osnap = 8;
  s.gsnpst = 16;
  return s;
}

// 31 bytes up to the object table, 2 * 31 of objects, 2 of count, 22 of entity, 461 of fixed block
// and 20 of tail make 598.
WorldFields small_world() {
  WorldFields s = sample_world();
  s.objects.resize(2);
  s.entities.resize(1);
  return s;
}

WorldFields largest_world() {
  WorldFields s = sample_world();
  // The largest count that an int16 can hold.
  constexpr int kCount = 32767;
  s.objects.clear();
  s.entities.clear();
  for (int i = 0; i < kCount; ++i) {
    auto n = static_cast<uint16_t>(i);
    // The casts wrap on purpose of range: at i = 20000, i * 3 = 60000 is stored as the int16
    // -5536. From i = 10000 on, a name such as WALL10000.BMP fills all 13 bytes and leaves no NUL.
    s.objects.push_back({static_cast<int16_t>(i % 40), static_cast<int16_t>(-i), n,
                         static_cast<uint16_t>(65535 - i), "WALL" + std::to_string(i) + ".BMP",
                         "w" + std::to_string(i), static_cast<uint8_t>(i)});
    s.entities.push_back({static_cast<uint16_t>(i % 2), static_cast<uint16_t>(i % 1000),
                          static_cast<int16_t>(i), static_cast<int16_t>(-i),
                          static_cast<int16_t>(i * 3), static_cast<int16_t>(i * 7), n, n,
                          static_cast<uint16_t>(i * 2), static_cast<uint16_t>(i * 5),
                          static_cast<uint16_t>(65535 - i)});
  }
  return s;
}

WorldFields random_largest_world() {
  // The standard fixes this engine's sequence, so every build makes the
  // same file.
  std::mt19937 random(20240601u);  // NOLINT(cert-msc51-cpp)
  auto word = [&] { return static_cast<uint16_t>(random() >> 16); };
  auto text = [&](size_t size) {
    // Any length up to the whole field (no NUL), of any bytes but NUL.
    std::string t(random() % (size + 1), '\0');
    // 1 + r % 255 lies in 1 to 255, so NUL cannot occur.
    for (char& c : t) c = static_cast<char>(1 + random() % 255);
    return t;
  };
  WorldFields s = sample_world();
  s.objects.clear();
  s.entities.clear();
  for (size_t i = 0; i < kMaxTableCount; ++i) {
    // Braces evaluate their items from left to right, which fixes the draw that each field gets. A
    // call with ordinary arguments would leave that order to the compiler.
    s.objects.push_back({static_cast<int16_t>(word()), static_cast<int16_t>(word()), word(), word(),
                         text(kLongNameSize), text(kShortNameSize), static_cast<uint8_t>(word())});
    EntityFields e;
    // The unsigned words are drawn before the signed ones, not in record order; changing either
    // list changes the file.
    for (uint16_t* w : {&e.flag, &e.code, &e.bits, &e.uval1, &e.uval2, &e.uval3, &e.uval4}) {
      *w = word();
    }
    for (int16_t* w : {&e.sval1, &e.sval2, &e.sval3, &e.sval4}) *w = static_cast<int16_t>(word());
    s.entities.push_back(e);
  }
  return s;
}

// On Windows a text-mode read turns 0D 0A into 0A and may take 1A for the end of the file, so
// these bytes show whether a file is handled as binary. Words are stored low byte first: it is
// 0x0A0D, not 0x0D0A, that gives the pair 0D 0A.
WorldFields control_bytes_world() {
  WorldFields s;
  s.objects = {{0x0D0A, 0x1A, 0x0A0D, 0x1A1A, "A\x1A\r\nB", "\r\n", 0x1A}};
  s.entities = {{0x0A, 0x0D, 0x1A, 0x0D0A, 0, 0, 0x0A1A, 0x1A0D, 0, 0, 0x0A0A}};
  s.Playrx = 0x0A1A;
  s.world_tag = "\x1A\x0D\x0A";
  s.palpath = "C:\\\x1A\r\nEND";
  s.memlft = 0x000A0D1A;
  s.dntdrb = 0x1A0A;
  return s;
}

namespace {

// A word for field `salt` of record i with neither byte zero; a different one
// for each record below 255 * 255. Salts 8 to 15 give negative int16 values
// for the first few thousand records.
uint16_t numbered_word(size_t i, size_t salt) {
  // v is split into two base-255 digits, each raised by 1 to avoid zero. For i = 1 and salt 2, v =
  // 8205 = 32 * 255 + 45, giving bytes 46 and 33, or 0x212E. As 7 shares no factor with 255 * 255,
  // v does not repeat below that many records.
  constexpr size_t kWords = size_t{255} * 255;
  size_t v = (i * 7 + salt * 4099) % kWords;
  return static_cast<uint16_t>((1 + v % 255) | (1 + v / 255) << 8);
}

// Five digits of i, a record number below 100000.
std::string five_digits(size_t i) { return std::to_string(100000 + i % 100000).substr(1); }

}  // namespace

WorldFields numbered_world(size_t objects, size_t entities) {
  WorldFields s = sample_world();
  s.objects.clear();
  s.entities.clear();
  for (size_t i = 0; i < objects; ++i) {
    // No byte of the record is zero: the names, such as O00042.LONGNM and o00042.sh, fill their 13
    // and 9 bytes, and the last byte runs from 1 to 255. Zeros in a row therefore cannot come from
    // a whole record.
    s.objects.push_back({static_cast<int16_t>(numbered_word(i, 12)),
                         static_cast<int16_t>(numbered_word(i, 2)), numbered_word(i, 3),
                         numbered_word(i, 14), "O" + five_digits(i) + ".LONGNM",
                         "o" + five_digits(i) + ".sh", static_cast<uint8_t>(1 + i % 255)});
  }
  for (size_t i = 0; i < entities; ++i) {
    uint16_t w[kEntityWordCount];
    // Salts 5 to 15 keep the words of one entity apart.
    for (size_t k = 0; k < kEntityWordCount; ++k) w[k] = numbered_word(i, 5 + k);
    s.entities.push_back({w[0], w[1], static_cast<int16_t>(w[2]), static_cast<int16_t>(w[3]),
                          static_cast<int16_t>(w[4]), static_cast<int16_t>(w[5]), w[6], w[7], w[8],
                          w[9], w[10]});
  }
  return s;
}

// Gives nullopt for an unknown name, which make_world relies on to go on to "corpus" or its usage
// text.
std::optional<WorldFields> named_world(std::string_view name) {
  if (name == "sample") return sample_world();
  if (name == "small") return small_world();
  if (name == "largest") return largest_world();
  if (name == "random_largest") return random_largest_world();
  if (name == "control_bytes") return control_bytes_world();
  return std::nullopt;
}

// make_world uses the first of each pair as a file name, so a repeated name would overwrite an
// earlier seed.
std::vector<std::pair<std::string, std::string>> seed_corpus() {
  std::vector<std::pair<std::string, std::string>> seeds;
  const WorldFields sample = sample_world();
  const std::string whole = build_world(sample);
  seeds.emplace_back("sample", whole);
  WorldFields no_tail = sample;
  no_tail.has_tail = false;
  seeds.emplace_back("no_tail", build_world(no_tail));
  const size_t t = settings_tail_offset(sample.objects.size(), sample.entities.size());
  // The sample's tail starts at t = 631. The cuts fall after the magic, before and inside numobj,
  // in the first and third objects, in the first entity and twice in the fixed block; those from t
  // on end before, inside or after tail fields, with t + 5 and t + 9 splitting a word.
  for (size_t cut : {size_t{27}, size_t{29}, size_t{30}, size_t{45}, size_t{100}, size_t{130},
                     size_t{200}, size_t{400}, t, t + 2, t + 4, t + 5, t + 6, t + 9, t + 14}) {
    seeds.emplace_back("cut_" + std::to_string(cut), whole.substr(0, cut));
  }
  WorldFields extra = sample;
  extra.trailing = std::string(40, '\xFF');
  seeds.emplace_back("trailing", build_world(extra));
  seeds.emplace_back("empty_world", build_world({}));
  // The model prints negative counts as they are but takes them as no records.
  WorldFields negative;
  negative.numobj = -1;
  negative.nument = -32768;
  seeds.emplace_back("negative_counts", build_world(negative));
  WorldFields beyond;
  beyond.numobj = 32767;
  beyond.nument = 1000;
  // No records were written, so a reader that goes by the count takes the bytes after it as
  // objects: 169 bytes, five records of 31 and 14 bytes of a sixth.
  seeds.emplace_back("counts_beyond_bytes", build_world(beyond).substr(0, 200));
  WorldFields many = sample;
  many.objects.resize(100, sample.objects[2]);
  many.entities.resize(50, sample.entities[0]);
  seeds.emplace_back("many_records", build_world(many));
  WorldFields full_fields = sample;
  // These lengths equal the field widths, so no NUL separates such a text from the next field.
  full_fields.objects[0].long_name = std::string(13, 'L');
  full_fields.objects[0].short_name = std::string(9, 'S');
  full_fields.world_tag = std::string(9, 'T');
  full_fields.palpath = std::string(30, 'P');
  full_fields.cur_db = std::string(13, 'D');
  full_fields.memlft = 0xFFFFFFFF;
  seeds.emplace_back("fields_without_nul", build_world(full_fields));
  seeds.emplace_back("control_bytes", build_world(control_bytes_world()));
  // Numbered tables of a few hundred records, whole or cut a few bytes into
  // a record, so that records which the file lacks follow records it has.
  struct NumberedTables {
    // records_kept counts entities when there are any, otherwise objects.
    size_t objects, entities, records_kept;
  } numbered[] = {{129, 0, 129}, {200, 0, 150}, {257, 0, 200},  {0, 129, 129},
                  {0, 200, 150}, {0, 257, 200}, {200, 200, 200}};
  for (const NumberedTables& b : numbered) {
    std::string bytes = build_world(numbered_world(b.objects, b.entities));
    std::string name =
        "objects_" + std::to_string(b.objects) + "_entities_" + std::to_string(b.entities);
    // With zero entities, fixed_block_offset gives the place where the entity table starts. For
    // 200 objects with 150 kept, the end is 31 + 150 * 31 = 4681.
    size_t table_end = b.entities == 0
                           ? object_table_offset() + b.records_kept * kObjectRecordSize
                           : fixed_block_offset(b.objects, 0) + b.records_kept * kEntityRecordSize;
    if (b.records_kept < (b.entities == 0 ? b.objects : b.entities)) {
      name += "_cut_after_" + std::to_string(b.records_kept);
      // Five bytes are two words and the low half of a third.
      bytes.resize(table_end + 5);  // into the next record
    }
    seeds.emplace_back(name, bytes);
  }
  return seeds;
}

}  // namespace zonedump::builder
