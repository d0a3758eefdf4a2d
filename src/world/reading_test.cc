/*
 * Feeds short, hand-built byte strings to the section readers and checks what they leave in a
 * WorldFile, above all where the bytes run out inside a word, a record or a text. An Input joins
 * the bytes, the stream over them and the table memory. The table readers take their counts from
 * the WorldFile, so a table test sets numobj or nument itself before the call.
 */
#include "world/reading.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/world_builder.h"

namespace zonedump {
namespace {

using builder::ByteWriter;
using builder::good_header;

// A stream over bytes held for the length of a test, and the memory that
// the tables read from it go to.
struct Input {
  explicit Input(std::string b)
      : bytes(std::move(b)),
        source(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
        stream(source) {}
  // Must stay ahead of source: members are initialised in declaration order, and source is given a
  // pointer into this string's buffer, so the string has to be built first.
  std::string bytes;
  MemorySource source;
  WorldStream stream;
  TableMemory memory;
};

// Which headers match is tabled with the run's handling of them, in the
// run's tests.
TEST(ReadHeaderTest, ShortHeaderRaisesTheFlagAndAWholeOneDoesNot) {
  Input short_file(good_header().substr(0, 27));
  read_header(short_file.stream);
  EXPECT_TRUE(short_file.stream.eof_flag());
  // A read that gets exactly the bytes it asked for leaves the flag down; reaching the end is not
  // enough, a read has to fall short.
  Input exact(good_header());
  read_header(exact.stream);
  EXPECT_FALSE(exact.stream.eof_flag());
}

// Builds one whole record of 31 bytes: four words, two text fields and a last byte.
std::string object_bytes(int16_t kind, const std::string& long_name = "") {
  return ByteWriter()
      .i16(kind)
      .i16(-2)
      .u16(3)
      .u16(4)
      .field(long_name, kLongNameSize)
      .field("", kShortNameSize)
      .u8(5)
      .bytes();
}

// kind is stored low byte first: 5632 is 0x1600, stored as 00 16, and 0x0116 is 278, so neither
// counts as 22. A lone byte 0x16 does, since the zero behind the cut completes the word. With
// numobj 1, a second record in the bytes is ignored and useclg is 1.
TEST(ReadObjectTableTest, FlagsFollowTheKindOfRecordsZeroAndOne) {
  struct Case {
    const char* name;
    int16_t numobj;
    std::string records;
    int16_t useflr, useclg;
  } cases[] = {
      {"both 22", 2, object_bytes(22) + object_bytes(22), 0, 0},
      {"record 0 is 22", 2, object_bytes(22) + object_bytes(7), 0, 1},
      {"record 1 is 22", 2, object_bytes(7) + object_bytes(22), 1, 0},
      {"no records", 0, "", 1, 1},
      {"one record of 22", 1, object_bytes(22) + object_bytes(22), 0, 1},
      {"22 stored high byte first", 1, object_bytes(5632), 1, 1},
      {"22 in the low byte, 1 in the high", 2, object_bytes(0x0116) + object_bytes(0x0116), 1, 1},
      {"only the first byte of kind", 2, std::string("\x16", 1), 0, 1},
      {"record 2 is not looked at", 3, object_bytes(1) + object_bytes(1) + object_bytes(22), 1, 1},
  };
  for (const Case& c : cases) {
    Input in(c.records);
    WorldFile world;
    world.numobj = c.numobj;
    ASSERT_TRUE(read_object_table(in.stream, in.memory, world));
    EXPECT_EQ(world.useflr, c.useflr) << c.name;
    EXPECT_EQ(world.useclg, c.useclg) << c.name;
  }
}

// The bytes of a table, all its records.
template <typename Table>
std::string table_bytes(const Table& table) {
  const uint8_t* start = table.bytes(0);
  return std::string(start, start + table.size() * Table::kRecordSize);
}

TEST(ReadObjectTableTest, CountBeyondTheFileGivesZeroRecordsBehindTheCut) {
  // 40 bytes: record 0 whole, then kind, sval, uval1, uval2 and one byte of
  // long_name of record 1.
  std::string bytes = object_bytes(9, "ROCK.BMP") + object_bytes(8, "XYZ").substr(0, 9);
  ASSERT_EQ(bytes.size(), 40u);
  Input in(bytes);
  WorldFile world;
  // Five records take 5 * 31 = 155 bytes: the 40 that the file has, then 115 zeros. The table
  // keeps its size of 5 although the file ends inside record 1.
  world.numobj = 5;
  ASSERT_TRUE(read_object_table(in.stream, in.memory, world));
  ASSERT_EQ(world.objects.size(), 5u);
  EXPECT_EQ(table_bytes(world.objects), bytes + std::string(5 * kObjectRecordSize - 40, '\0'));
  EXPECT_TRUE(in.stream.eof_flag());
}

TEST(ReadObjectTableTest, NegativeCountReadsNothing) {
  Input in(ByteWriter().i16(7).bytes());
  WorldFile world;
  world.numobj = -3;
  ASSERT_TRUE(read_object_table(in.stream, in.memory, world));
  EXPECT_EQ(world.objects.size(), 0u);
  read_nument(in.stream, world);
  EXPECT_EQ(world.nument, 7) << "the next word starts right after the count";
}

TEST(ReadEntityTableTest, HoldsTheFileBytesInOrderThenZeros) {
  ByteWriter w;
  w.u16(65535).u16(12).i16(-5).i16(100).i16(0).i16(-32768);
  w.u16(0xA3).u16(0).u16(1).u16(300).u16(65535);
  w.u16(0x1234);  // the first word of the second record
  // w holds 24 bytes, one record of 22 and one word; Z is half a word more. The table must keep
  // that odd byte, which a word-by-word read would lose. Three records take 66 bytes, so 41 zeros
  // follow.
  Input in(w.bytes() + "Z");
  WorldFile world;
  world.nument = 3;
  ASSERT_TRUE(read_entity_table(in.stream, in.memory, world));
  ASSERT_EQ(world.entities.size(), 3u);
  EXPECT_EQ(table_bytes(world.entities),
            w.bytes() + "Z" + std::string(3 * kEntityRecordSize - w.bytes().size() - 1, '\0'));
}

TEST(ReadFixedBlockTest, CutInsideTheTagKeepsItsBlanks) {
  // Two of the nine tag bytes are overwritten; the six blanks and the closing NUL are left from
  // the WorldFile constructor.
  Input in("AB");
  WorldFile world;
  read_world_tag(in.stream, world);
  EXPECT_EQ(std::string(world.world_tag.data(), kWorldTagSize), std::string("AB      \0", 9));
}

TEST(ReadFixedBlockTest, WordsAfterTheCutAreMinusOne) {
  // The second word has only its byte 0x34, which is consumed but not kept: Playry becomes -1, not
  // 52.
  Input in(ByteWriter().i16(12).u8(0x34).bytes());
  WorldFile world;
  read_position(in.stream, world);
  EXPECT_EQ(world.Playrx, 12);
  EXPECT_EQ(world.Playry, -1);
  EXPECT_EQ(world.curlev, -1);
}

TEST(ReadFixedBlockTest, BytesThatEndLinesOrFilesElsewhereAreData) {
  std::string path = "A\x1A\r\nB";
  // The file ends exactly behind palpath, which is read whole. The flag goes up with the read of
  // libpath, which finds nothing and keeps its empty start.
  Input in(ByteWriter().field(path, kPathSize).bytes());
  WorldFile world;
  read_names(in.stream, world);
  EXPECT_EQ(std::string(world.palpath.data()), path);
  EXPECT_TRUE(in.stream.eof_flag());
  EXPECT_EQ(world.libpath[0], '\0');
}

// The settings tail read from its first byte, as after a cur_db read that
// ended exactly at the end of the file or had more behind it.
struct TailCase {
  const char* name;
  std::string tail;
  TailReach reach;
  uint32_t memlft;
  std::vector<int16_t> words;  // dntdrb, then dntfde to gsnpst, as far as reached
};

TEST(ReadSettingsTailTest, ReachFollowsWhereTheFileEnds) {
  std::string full =
      ByteWriter().u32(70000).i16(3).i16(4).i16(5).i16(6).i16(7).i16(8).i16(9).i16(10).bytes();
  using R = TailReach;
  // A cut read overwrites memlft from its low byte up. Its start, 164000, is 0x000280A0, so one
  // zero byte leaves 0x00028000, two leave 0x00020000 and three leave 0. The reach follows the
  // number of bytes, not their values: FFFF stored at dntdrb reads as -1 just as a missing word
  // does, yet that tail is complete.
  TailCase cases[] = {
      {"no tail", "", R::ends_at_memlft, 164000, {}},
      {"1 byte of memlft", std::string(1, '\0'), R::ends_at_memlft, 0x00028000, {}},
      {"2 bytes of memlft", std::string(2, '\0'), R::ends_at_memlft, 0x00020000, {}},
      {"3 bytes of memlft", std::string(3, '\0'), R::ends_at_memlft, 0, {}},
      {"memlft all FF", "\xFF\xFF\xFF\xFF", R::ends_at_dntdrb, 4294967295u, {-1}},
      {"ends after memlft", full.substr(0, 4), R::ends_at_dntdrb, 70000, {-1}},
      {"one byte after memlft", full.substr(0, 5), R::ends_at_dntdrb, 70000, {-1}},
      {"ends after dntdrb", full.substr(0, 6), R::complete, 70000, {3, -1, -1, -1, -1, -1, -1, -1}},
      {"3 bytes after dntdrb",
       full.substr(0, 9),
       R::complete,
       70000,
       {3, 4, -1, -1, -1, -1, -1, -1}},
      {"complete", full, R::complete, 70000, {3, 4, 5, 6, 7, 8, 9, 10}},
      {"longer than complete", full + "junk", R::complete, 70000, {3, 4, 5, 6, 7, 8, 9, 10}},
      {"stored FFFF at dntdrb",
       full.substr(0, 4) + "\xFF\xFF" + full.substr(6),
       R::complete,
       70000,
       {-1, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const TailCase& c : cases) {
    Input in(c.tail);
    WorldFile world;
    read_settings_tail(in.stream, world);
    EXPECT_EQ(world.tail_reach, c.reach) << c.name;
    EXPECT_EQ(world.memlft, c.memlft) << c.name;
    // In file order, to match the word lists of the cases. frill is left out because it is derived
    // and takes no bytes.
    const int16_t* got[] = {&world.dntdrb, &world.dntfde, &world.dntdrf, &world.dntbmp,
                            &world.ffrill, &world.noradr, &world.osnap,  &world.gsnpst};
    for (size_t i = 0; i < c.words.size(); ++i)
      EXPECT_EQ(*got[i], c.words[i]) << c.name << " word " << i;
  }
}

TEST(ReadSettingsTailTest, MemlftIsNotReadOnceTheFileHasEnded) {
  Input in(ByteWriter().u8(1).bytes());
  in.stream.read_word();  // takes the lone byte and raises the flag
  WorldFile world;
  read_settings_tail(in.stream, world);
  EXPECT_EQ(world.memlft, 164000u);
  EXPECT_EQ(world.tail_reach, TailReach::ends_at_memlft);
}

TEST(ReadSettingsTailTest, FrillIsOneForPositiveFfrillElseFfrill) {
  struct Case {
    int16_t ffrill, frill;
  } cases[] = {{300, 1}, {1, 1}, {0, 0}, {-3, -3}, {-32768, -32768}, {32767, 1}};
  for (const Case& c : cases) {
    // A whole tail of 20 bytes, with ffrill as the fifth word after memlft.
    Input in(
        ByteWriter().u32(0).i16(0).i16(0).i16(0).i16(0).i16(c.ffrill).i16(0).i16(0).i16(0).bytes());
    WorldFile world;
    read_settings_tail(in.stream, world);
    EXPECT_EQ(world.ffrill, c.ffrill);
    EXPECT_EQ(world.frill, c.frill) << "ffrill " << c.ffrill;
  }
}

}  // namespace
}  // namespace zonedump
