#include "driver/dump_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tools/report_model.h"
#include "tools/world_builder.h"
#include "world/layout.h"

namespace zonedump {
namespace {

using builder::build_world;
using builder::ByteWriter;
using builder::good_header;
using builder::numbered_world;
using builder::sample_world;
using builder::WorldFields;

struct Result {
  int status;
  std::string text;
};

Result dump_bytes(const std::string& bytes) {
  MemorySource source(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  TableMemory memory;
  StringOutput out;
  int status = dump_world(source, memory, out);
  return {status, out.text()};
}

Result run_args(std::vector<const char*> args) {
  StringOutput out;
  int status = run(static_cast<int>(args.size()), args.data(), out);
  return {status, out.text()};
}

// The report's fixed middle for a world whose fixed block is all zero.
const char kZeroFixedBlock[] =
    "Playrx 0\nPlayry 0\ncurlev 0\n\n"
    "palpath \nlibpath \ngrdpath \nweppath \ncurpal \ncur_db \n";

const char kZeroTail[] =
    "memlft 164000\ndntdrb 0\ndntfde 0\ndntdrf 0\ndntbmp 0\n"
    "ffrill 0\nfrill  0\nnoradr 0\nosnap  0\ngsnpst 0\n";

TEST(RunTest, Failures) {
  struct Case {
    const char* name;
    std::vector<const char*> args;
    std::string want;
  } cases[] = {
      {"no file name", {"zonedump"}, "\n zonedump foo.wld\n"},
      {"no arguments at all", {}, "\n zonedump foo.wld\n"},
      {"usage names the tool whatever its name", {"./other"}, "\n zonedump foo.wld\n"},
      {"missing file",
       {"zonedump", "no/such/file.wld"},
       "\n Error, could not open: no/such/file.wld"},
      {"empty name", {"zonedump", ""}, "\n Error, could not open: "},
      {"directory", {"zonedump", "."}, "\n Error, could not open: ."},
      {"name with a dash, further arguments ignored",
       {"zonedump", "-v", "x.wld"},
       "\n Error, could not open: -v"},
  };
  for (const Case& c : cases) {
    Result r = run_args(c.args);
    EXPECT_EQ(r.status, kExitFailure) << c.name;
    EXPECT_EQ(r.text, c.want) << c.name;
  }
}

TEST(DumpWorldTest, ShortOrWrongHeaderIsInvalid) {
  std::string good = good_header();
  for (size_t size = 0; size <= 26; ++size) {
    Result r = dump_bytes(good.substr(0, size));
    EXPECT_EQ(r.status, kExitFailure) << size << " bytes";
    EXPECT_EQ(r.text, "\nInvalid File Format\n") << size << " bytes";
  }
  std::string upper = build_world({});
  upper[4] = 'w';
  std::string no_nul = build_world({});
  no_nul[26] = ' ';
  for (const std::string& bytes : {upper, no_nul}) {
    Result r = dump_bytes(bytes);
    EXPECT_EQ(r.status, kExitFailure);
    EXPECT_EQ(r.text, "\nInvalid File Format\n");
  }
}

TEST(DumpWorldTest, SampleWorldWholeReport) {
  Result r = dump_bytes(build_world(sample_world()));
  EXPECT_EQ(r.status, kExitSuccess);
  EXPECT_EQ(r.text,
            "ORB World File Version 0.5\n"
            "numobj 3\n"
            "useflr 0\n"
            "useclg 1\n"
            "nument 2\n"
            "Playrx 320\n"
            "Playry -48\n"
            "curlev 2\n"
            "CASTLE\n"
            "palpath C:\\ORB\\PALETTES\n"
            "libpath C:\\ORB\\LIB\n"
            "grdpath C:\\ORB\\GRIDS\n"
            "weppath C:\\ORB\\WEAPONS\n"
            "curpal CASTLE.PAL\n"
            "cur_db CASTLE.DB\n"
            "memlft 250000\n"
            "dntdrb 0\n"
            "dntfde 1\n"
            "dntdrf 0\n"
            "dntbmp 1\n"
            "ffrill 300\n"
            "frill  1\n"
            "noradr 0\n"
            "osnap  8\n"
            "gsnpst 16\n"
            "tamobj 3\n"
            "    22      0    64    64 \" FLOOR01.BMP\" \"   floor\"     1\n"
            "     7    -12   128 65535 \"CEILING2.BMP\" \" ceiling\"   255\n"
            "     3    -40    64 65535 \"    DOOR.BMP\" \"    door\"   200\n"
            "1  12     -5    100      0 -32768 00A3     0     1   300 65535\n"
            "0   7    640   1280     90     -1 BEEF     2     4     8    16\n");
}

// Whole reports of small worlds, written from the format rules.
TEST(DumpWorldTest, ShortAndOddFiles) {
  const std::string empty = build_world({});
  ASSERT_EQ(empty.size(), 514u);
  const std::string head = "ORB World File Version 0.5\n";
  const std::string zero_counts = "numobj 0\nuseflr 1\nuseclg 1\nnument 0\n";
  WorldFields named;
  named.world_tag = "ABCDEFGH";
  named.palpath = std::string(29, 'p');
  named.curpal = "ABCDEFGHIJKLM";  // 13 bytes: no NUL in the field
  named.cur_db = "a\nb";
  named.Playrx = -1;
  named.Playry = static_cast<int16_t>(0x8000);
  WorldFields minus_counts;
  minus_counts.numobj = -1;
  minus_counts.nument = -2;
  WorldFields ffrill_minus;
  ffrill_minus.ffrill = -1;
  WorldFields tag_nul;
  tag_nul.world_tag = std::string("\0XY", 3);
  struct Case {
    const char* name;
    std::string bytes;
    std::string want;
  } cases[] = {
      {"complete, all zero", empty,
       head + zero_counts + kZeroFixedBlock + kZeroTail + "tamobj 0\n"},
      {"longer than complete", empty + "extra bytes",
       head + zero_counts + kZeroFixedBlock + kZeroTail + "tamobj 0\n"},
      {"without the settings tail", empty.substr(0, 494),
       head + zero_counts + kZeroFixedBlock + "memlft 164000\ntamobj 0\n"},
      {"ends after memlft", empty.substr(0, 498),
       head + zero_counts + kZeroFixedBlock + "memlft 164000\ndntdrb -1\ntamobj 0\n"},
      {"ends after dntdrb", empty.substr(0, 500),
       head + zero_counts + kZeroFixedBlock +
           "memlft 164000\ndntdrb 0\ndntfde -1\ndntdrf -1\ndntbmp -1\nffrill -1\nfrill  -1\n"
           "noradr -1\nosnap  -1\ngsnpst -1\ntamobj 0\n"},
      {"header only, 27 bytes", good_header().substr(0, 27),
       head + "numobj -1\nuseflr 1\nuseclg 1\nnument -1\nPlayrx -1\nPlayry -1\ncurlev -1\n"
              "        \npalpath \nlibpath \ngrdpath \nweppath \ncurpal \ncur_db \n"
              "memlft 164000\ntamobj -1\n"},
      {"other marks in the header",
       good_header().substr(0, 27) + std::string(2, '\0') + empty.substr(29),
       head + zero_counts + kZeroFixedBlock + kZeroTail + "tamobj 0\n"},
      {"negative counts read no record", build_world(minus_counts),
       head + "numobj -1\nuseflr 1\nuseclg 1\nnument -2\n" + kZeroFixedBlock + kZeroTail +
           "tamobj -1\n"},
      {"long texts and extreme words", build_world(named),
       head + zero_counts +
           "Playrx -1\nPlayry -32768\ncurlev 0\nABCDEFGH\n"
           "palpath ppppppppppppppppppppppppppppp\nlibpath \ngrdpath \nweppath \n"
           "curpal ABCDEFGHIJKLM\ncur_db a\nb\n" +
           kZeroTail + "tamobj 0\n"},
      {"ffrill -1 shows in frill", build_world(ffrill_minus),
       head + zero_counts + kZeroFixedBlock +
           "memlft 164000\ndntdrb 0\ndntfde 0\ndntdrf 0\ndntbmp 0\nffrill -1\nfrill  -1\n"
           "noradr 0\nosnap  0\ngsnpst 0\ntamobj 0\n"},
      {"tag with a leading NUL", build_world(tag_nul),
       head + zero_counts + kZeroFixedBlock + kZeroTail + "tamobj 0\n"},
  };
  for (const Case& c : cases) {
    Result r = dump_bytes(c.bytes);
    EXPECT_EQ(r.status, kExitSuccess) << c.name;
    EXPECT_EQ(r.text, c.want) << c.name;
  }
}

TEST(DumpWorldTest, CountBeyondTheFile) {
  // numobj 5, then 40 bytes: one whole record and 9 bytes of the next.
  ByteWriter w;
  w.raw(good_header()).i16(5);
  w.i16(22).i16(-2).u16(3).u16(4).field("ROCK.BMP", 13).field("rock", 9).u8(7);
  w.i16(22).i16(1).u16(2).u16(3).raw("X");
  Result r = dump_bytes(w.bytes());
  EXPECT_EQ(r.status, kExitSuccess);
  EXPECT_EQ(r.text,
            "ORB World File Version 0.5\n"
            "numobj 5\nuseflr 0\nuseclg 0\nnument -1\nPlayrx -1\nPlayry -1\ncurlev -1\n"
            "        \npalpath \nlibpath \ngrdpath \nweppath \ncurpal \ncur_db \n"
            "memlft 164000\n"
            "tamobj 5\n"
            "    22     -2     3     4 \"    ROCK.BMP\" \"    rock\"     7\n"
            "    22      1     2     3 \"           X\" \"        \"     0\n"
            "     0      0     0     0 \"            \" \"        \"     0\n"
            "     0      0     0     0 \"            \" \"        \"     0\n"
            "     0      0     0     0 \"            \" \"        \"     0\n");
}

// The tool's report of the first `length` bytes of full against the model's.
void expect_model_report(const std::string& full, size_t length, const std::string& what) {
  Result r = dump_bytes(full.substr(0, length));
  model::Report want = model::expected_report(full, length);
  EXPECT_EQ(r.status, want.status) << what;
  EXPECT_EQ(model::first_difference(r.text, want.text), "") << what;
}

// Counts of 32767 in a 514-byte file: the 483 bytes after numobj (nument,
// the fixed block and the tail) fill object records 0 to 15, the 32751
// records after them are all zero, and nument lies beyond the file.
TEST(DumpWorldTest, LargestCountsHoldEveryRecord) {
  WorldFields world = sample_world();
  world.objects.clear();
  world.entities.clear();
  world.numobj = 32767;
  world.nument = 32767;
  const std::string bytes = build_world(world);
  ASSERT_EQ(bytes.size(), 514u);
  Result r = dump_bytes(bytes);
  EXPECT_EQ(r.status, kExitSuccess);
  expect_model_report(bytes, bytes.size(), "counts of 32767 over no records");
  // Record 0 is nument 32767, Playrx 320, Playry -48, curlev 2, the tag
  // CASTLE and block256 from its first byte, 00 01 02 ...
  const std::string row0 =
      "tamobj 32767\n"
      " 32767    320 65488     2 \"      CASTLE\" \"\x04\x05\x06\x07\x08\t\n\x0B\x0C\"    13\n";
  EXPECT_NE(r.text.find(row0), std::string::npos);
  EXPECT_NE(r.text.find("\nnument -1\n"), std::string::npos);
  // Record 15 is the last the file reaches: memlft's high-order bytes, then
  // the tail words as far as they go; its long name holds dntbmp's 01.
  std::string last_rows = "     3      0     1     0 \"           \x01\" \"        \"     0\n";
  for (int i = 16; i < 32767; ++i) {
    last_rows += "     0      0     0     0 \"            \" \"        \"     0\n";
  }
  ASSERT_GT(r.text.size(), last_rows.size());
  EXPECT_TRUE(r.text.compare(r.text.size() - last_rows.size(), last_rows.size(), last_rows) == 0);
}

// Tables of either kind cut at their first byte, after their first record,
// one byte into their second, inside a record three quarters in, just
// before their last record, and not at all: each row shows its record's
// bytes as far as the file goes, and zeros after. Every record is distinct
// and has no zero byte, so that a row showing another record's bytes, or
// zeros where the file has bytes, stands out.
TEST(DumpWorldTest, CutTablesShowTheirBytesThenZeros) {
  constexpr size_t kOther = 2;  // records in the other table
  for (bool entity_table : {false, true}) {
    for (size_t count : {size_t{1}, size_t{2}, size_t{3}, size_t{200}}) {
      const size_t objects = entity_table ? kOther : count;
      const size_t entities = entity_table ? count : kOther;
      const std::string full = build_world(numbered_world(objects, entities));
      const size_t table = entity_table ? fixed_block_offset(objects, 0) : object_table_offset();
      const size_t size = entity_table ? kEntityRecordSize : kObjectRecordSize;
      const auto table_start = full.begin() + static_cast<std::ptrdiff_t>(table);
      ASSERT_EQ(
          std::count(table_start, table_start + static_cast<std::ptrdiff_t>(count * size), '\0'), 0)
          << "a numbered table has no zero byte";
      struct Cut {
        const char* where;
        size_t length;
      } cuts[] = {
          {"at its first byte", table},
          {"after its first record", table + size},
          {"one byte into its second record", table + size + 1},
          {"inside a record three quarters in", table + count * 3 / 4 * size + size / 2},
          {"just before its last record", table + (count - 1) * size},
          {"complete", full.size()},
      };
      for (const Cut& cut : cuts) {
        expect_model_report(full, cut.length,
                            std::to_string(count) + (entity_table ? " entities" : " objects") +
                                ", cut " + cut.where);
      }
    }
  }
}

TEST(DumpWorldTest, LargestWorldWholeAndCutInsideEitherTable) {
  const std::string full = build_world(builder::largest_world());
  const size_t entity_table = fixed_block_offset(32767, 0);
  const size_t fixed_block = fixed_block_offset(32767, 32767);
  struct Cut {
    const char* where;
    size_t length;
  } cuts[] = {
      {"complete", full.size()},
      {"inside the object table", object_table_offset() + 20000 * kObjectRecordSize + 17},
      {"inside the entity table", entity_table + 30000 * kEntityRecordSize + 5},
      {"just before the fixed block", fixed_block - 1},
  };
  for (const Cut& cut : cuts) expect_model_report(full, cut.length, cut.where);
}

TEST(DumpWorldTest, EveryPrefixOfACompleteFile) {
  WorldFields world = sample_world();
  world.trailing = "trailing bytes are never read";
  const std::string full = build_world(world);
  for (size_t length = 0; length <= full.size(); ++length) {
    Result r = dump_bytes(full.substr(0, length));
    model::Report want = model::expected_report(full, length);
    EXPECT_EQ(r.status, want.status) << "cut at " << length;
    EXPECT_EQ(r.status, length < 27 ? kExitFailure : kExitSuccess) << "cut at " << length;
    EXPECT_EQ(r.text, want.text) << "cut at " << length;
  }
}

// Files of random bytes behind a good header, with small counts of either
// sign, texts with and without NULs, cut anywhere.
TEST(DumpWorldTest, RandomFilesMatchTheModel) {
  // A fixed seed, so that a failure can be replayed.
  std::mt19937 random(20261222);  // NOLINT(cert-msc51-cpp)
  auto below = [&](uint32_t bound) { return static_cast<uint32_t>(random() % bound); };
  for (int round = 0; round < 3000; ++round) {
    int numobj = static_cast<int>(below(12)) - 3;
    int nument = static_cast<int>(below(12)) - 3;
    ByteWriter w;
    w.raw(good_header());
    w.i16(static_cast<int16_t>(numobj));
    auto noise = [&](size_t count) {
      for (size_t i = 0; i < count; ++i) {
        uint32_t pick = below(4);  // NULs and line ends often, other bytes too
        w.u8(pick == 0 ? 0 : pick == 1 ? '\n' : static_cast<uint8_t>(below(256)));
      }
    };
    noise(31 * static_cast<size_t>(std::max(numobj, 0)));
    w.i16(static_cast<int16_t>(nument));
    noise(22 * static_cast<size_t>(std::max(nument, 0)) + 461 + 20 + below(8));
    const std::string full = w.bytes();
    size_t length = below(4) == 0 ? full.size() : below(static_cast<uint32_t>(full.size() + 1));
    Result r = dump_bytes(full.substr(0, length));
    model::Report want = model::expected_report(full, length);
    ASSERT_EQ(r.status, want.status) << "round " << round << ", cut at " << length;
    ASSERT_EQ(r.text, want.text) << "round " << round << ", cut at " << length;
  }
}

}  // namespace
}  // namespace zonedump
