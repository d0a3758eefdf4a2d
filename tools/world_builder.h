// Assembles world files byte by byte from named fields, for the tests, the
// fuzz corpus and the bundled sample.
#ifndef ZONEDUMP_TOOLS_WORLD_BUILDER_H_
#define ZONEDUMP_TOOLS_WORLD_BUILDER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/layout.h"

namespace zonedump::builder {

// Appends little-endian numbers and fixed-width fields.
class ByteWriter {
 public:
  ByteWriter& u8(uint8_t value);
  ByteWriter& u16(uint16_t value);
  ByteWriter& i16(int16_t value) { return u16(static_cast<uint16_t>(value)); }
  ByteWriter& u32(uint32_t value);
  // Exactly width bytes: text's first width bytes, NULs after them. A text of
  // width bytes or more leaves the field without a NUL.
  ByteWriter& field(std::string_view text, size_t width);
  ByteWriter& raw(std::string_view bytes);

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

struct ObjectFields {
  int16_t kind = 0;
  int16_t sval = 0;
  uint16_t uval1 = 0;
  uint16_t uval2 = 0;
  std::string long_name;
  std::string short_name;
  uint8_t bval = 0;
};

struct EntityFields {
  uint16_t flag = 0;
  uint16_t code = 0;
  int16_t sval1 = 0;
  int16_t sval2 = 0;
  int16_t sval3 = 0;
  int16_t sval4 = 0;
  uint16_t bits = 0;
  uint16_t uval1 = 0;
  uint16_t uval2 = 0;
  uint16_t uval3 = 0;
  uint16_t uval4 = 0;
};

// One record's bytes as a file holds them, each field at its offset in
// layout.h: kObjectRecordSize and kEntityRecordSize bytes.
std::string object_record(const ObjectFields& object);
std::string entity_record(const EntityFields& entity);

// A whole world file. The counts default to the number of records given.
struct WorldFields {
  std::string header;  // empty: the 29 bytes of a good header
  std::optional<int16_t> numobj;
  std::vector<ObjectFields> objects;
  std::optional<int16_t> nument;
  std::vector<EntityFields> entities;
  int16_t Playrx = 0;
  int16_t Playry = 0;
  int16_t curlev = 0;
  std::string world_tag;
  std::string block256;  // raw bytes, zero-filled to the field's size
  std::string block44;
  std::string palpath;
  std::string libpath;
  std::string grdpath;
  std::string weppath;
  std::string curpal;
  std::string cur_db;
  bool has_tail = true;  // false: an older file that ends after cur_db
  uint32_t memlft = kMemlftStart;
  int16_t dntdrb = 0;
  int16_t dntfde = 0;
  int16_t dntdrf = 0;
  int16_t dntbmp = 0;
  int16_t ffrill = 0;
  int16_t noradr = 0;
  int16_t osnap = 0;
  int16_t gsnpst = 0;
  std::string trailing;  // bytes after the settings tail
};

// The header every good world file begins with.
std::string good_header();

std::string build_world(const WorldFields& world);

// A small world with a little of everything, complete with its tail.
WorldFields sample_world();

// The sample cut down to 2 objects and 1 entity: a 598-byte file, the size
// of world that scripts run the tool over by the thousand.
WorldFields small_world();

// The largest world a file can describe: 32767 objects and 32767 entities.
WorldFields largest_world();

// As large, with random values in every record field and texts of random
// bytes and lengths (the whole field, with no NUL, among them); the same
// file on every build.
WorldFields random_largest_world();

// A world whose records, texts and memlft hold the bytes 1A, 0D and 0A,
// which a reader in text mode would turn into an end of file or line ends.
WorldFields control_bytes_world();

// The sample's fixed block and tail behind numbered records: every record
// differs from every other, and no byte of one is zero, so that a row that
// shows another record's bytes, or zeros, where its own are due stands out.
WorldFields numbered_world(size_t objects, size_t entities);

// The world that make_world and the tests know by name: "sample",
// "small", "largest", "random_largest" or "control_bytes"; nothing for
// another name.
std::optional<WorldFields> named_world(std::string_view name);

// Named world files for a fuzzer to start from: whole, without the tail, cut
// at each section, with counts small, large, negative and beyond the bytes,
// and with numbered tables of a few hundred records, whole and cut inside.
std::vector<std::pair<std::string, std::string>> seed_corpus();

}  // namespace zonedump::builder

#endif  // ZONEDUMP_TOOLS_WORLD_BUILDER_H_
