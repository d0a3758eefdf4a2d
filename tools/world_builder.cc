#include "tools/world_builder.h"

#include <algorithm>

#include "world/layout.h"

namespace zonedump::builder {

ByteWriter& ByteWriter::u8(uint8_t value) {
  bytes_.push_back(static_cast<char>(value));
  return *this;
}

ByteWriter& ByteWriter::u16(uint16_t value) {
  u8(static_cast<uint8_t>(value));
  return u8(static_cast<uint8_t>(value >> 8));
}

ByteWriter& ByteWriter::u32(uint32_t value) {
  u16(static_cast<uint16_t>(value));
  return u16(static_cast<uint16_t>(value >> 16));
}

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

std::string good_header() { return std::string(world_magic, kHeaderSize); }

std::string build_world(const WorldSpec& spec) {
  ByteWriter w;
  w.raw(spec.header.empty() ? good_header() : spec.header);
  w.i16(spec.numobj.value_or(static_cast<int16_t>(spec.objects.size())));
  for (const ObjectSpec& o : spec.objects) {
    w.i16(o.kind).i16(o.sval).u16(o.uval1).u16(o.uval2);
    w.field(o.long_name, kLongNameSize).field(o.short_name, kShortNameSize).u8(o.bval);
  }
  w.i16(spec.nument.value_or(static_cast<int16_t>(spec.entities.size())));
  for (const EntitySpec& e : spec.entities) {
    w.u16(e.flag).u16(e.code).i16(e.sval1).i16(e.sval2).i16(e.sval3).i16(e.sval4);
    w.u16(e.bits).u16(e.uval1).u16(e.uval2).u16(e.uval3).u16(e.uval4);
  }
  w.i16(spec.Playrx).i16(spec.Playry).i16(spec.curlev);
  w.field(spec.world_tag, kWorldTagSize);
  w.field(spec.block256, kBlock256Size).field(spec.block44, kBlock44Size);
  w.field(spec.palpath, kPathSize).field(spec.libpath, kPathSize);
  w.field(spec.grdpath, kPathSize).field(spec.weppath, kPathSize);
  w.field(spec.curpal, kFileNameSize).field(spec.cur_db, kFileNameSize);
  if (spec.has_tail) {
    w.u32(spec.memlft).i16(spec.dntdrb).i16(spec.dntfde).i16(spec.dntdrf).i16(spec.dntbmp);
    w.i16(spec.ffrill).i16(spec.noradr).i16(spec.osnap).i16(spec.gsnpst);
  }
  w.raw(spec.trailing);
  return w.bytes();
}

WorldSpec sample_world() {
  WorldSpec s;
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
  for (int i = 0; i < 256; ++i) s.block256.push_back(static_cast<char>(i));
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

WorldSpec largest_world() {
  WorldSpec s = sample_world();
  constexpr int kCount = 32767;
  s.objects.clear();
  s.entities.clear();
  for (int i = 0; i < kCount; ++i) {
    auto n = static_cast<uint16_t>(i);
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

}  // namespace zonedump::builder
