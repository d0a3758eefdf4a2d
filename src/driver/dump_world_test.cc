#include "driver/dump_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tools/report_model.h"
#include "tools/scratch_dir.h"
#include "tools/temp_stream.h"
#include "tools/world_builder.h"
#include "world/layout.h"

namespace zonedump {
namespace {

using builder::build_world;
using builder::ByteWriter;
using builder::good_header;
using builder::largest_world;
using builder::numbered_world;
using builder::sample_world;
using builder::WorldFields;

struct Result {
  int status;
  std::string text;
};

// A run on bytes in memory, to its exit status; no read or write can fail,
// so nothing is told on standard error.
Result dump_bytes(const std::string& bytes) {
  MemorySource source(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  StringOutput out;
  StringOutput err;
  int status = finish_run(dump_source_on_heap(source, out), err);
  EXPECT_EQ(err.text(), "");
  return {status, out.text()};
}

// The report's fixed middle for a world whose fixed block is all zero.
const char kZeroFixedBlock[] =
    "Playrx 0\nPlayry 0\ncurlev 0\n\n"
    "palpath \nlibpath \ngrdpath \nweppath \ncurpal \ncur_db \n";

const char kZeroTail[] =
    "memlft 164000\ndntdrb 0\ndntfde 0\ndntdrf 0\ndntbmp 0\n"
    "ffrill 0\nfrill  0\nnoradr 0\nosnap  0\ngsnpst 0\n";

// Every kind of header, through the whole run: one that does not match gets
// the invalid-format message alone and status 1; one that matches, the
// magic line and the rest of its report. Only the magic text and the NUL
// after it are compared.
TEST(DumpWorldTest, HeaderComparesTheMagicTextAndItsNulOnly) {
  const std::string good = good_header();
  const std::string world = build_world({});
  auto with = [](std::string bytes, size_t at, char c) {
    bytes[at] = c;
    return bytes;
  };
  struct Case {
    std::string name;
    std::string bytes;
    bool matches;
  };
  std::vector<Case> cases;
  for (size_t size = 0; size < kHeaderComparedSize; ++size) {
    cases.push_back({std::to_string(size) + " bytes of the header", good.substr(0, size), false});
  }
  const Case more[] = {
      {"27 bytes", good.substr(0, 27), true},
      {"28 bytes", good.substr(0, 28), true},
      {"whole header", good, true},
      {"whole world", world, true},
      {"letter case differs at the start", with(world, 0, 'o'), false},
      {"letter case differs inside", with(world, 4, 'w'), false},
      {"text runs on past byte 26", with(world, 26, 'a'), false},
      {"a blank for the NUL", with(world, 26, ' '), false},
      {"other marks at 27 and 28", with(with(world, 27, '\x00'), 28, '\xFF'), true},
  };
  cases.insert(cases.end(), std::begin(more), std::end(more));
  for (const Case& c : cases) {
    Result r = dump_bytes(c.bytes);
    if (!c.matches) {
      EXPECT_EQ(r.status, kExitFailure) << c.name;
      EXPECT_EQ(r.text, "\nInvalid File Format\n") << c.name;
      continue;
    }
    EXPECT_EQ(r.status, kExitSuccess) << c.name;
    EXPECT_EQ(r.text.rfind("ORB World File Version 0.5\n", 0), 0u) << c.name;
    EXPECT_EQ(r.text, model::expected_report(c.bytes, c.bytes.size()).text) << c.name;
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
  WorldFields memlft_max;
  memlft_max.memlft = 0xFFFFFFFF;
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
      {"memlft is never signed", build_world(memlft_max),
       head + zero_counts + kZeroFixedBlock +
           "memlft 4294967295\ndntdrb 0\ndntfde 0\ndntdrf 0\ndntbmp 0\nffrill 0\nfrill  0\n"
           "noradr 0\nosnap  0\ngsnpst 0\ntamobj 0\n"},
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

// The bytes of a file on a failing disk: the first `good` of them read,
// and the read that asks for byte `good` fails with `error`, giving only the
// bytes before it. Reads after that fail too.
class FailingSource : public ByteSource {
 public:
  FailingSource(std::string bytes, size_t good, int error)
      : bytes_(std::move(bytes)), good_(good), error_to_give_(error) {}

  size_t read(uint8_t* dst, size_t n) override {
    size_t end = pos_ + n;
    if (end > bytes_.size()) end = bytes_.size();
    if (end > good_) {
      end = good_ > pos_ ? good_ : pos_;
      error_ = error_to_give_;
    }
    size_t count = end - pos_;
    if (count > 0) std::memcpy(dst, bytes_.data() + pos_, count);
    pos_ = end;
    return count;
  }
  int error() const override { return error_; }

 private:
  std::string bytes_;
  size_t good_;
  int error_to_give_;
  int error_ = 0;
  size_t pos_ = 0;
};

using scratch::TempStream;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// What the tool's entry point does with a source: the report into a C
// stream, then the end of the run.
Outcome run_on(ByteSource& source) {
  TempStream stream;
  EXPECT_NE(stream.file(), nullptr);
  StdioOutput out(stream.file());
  StringOutput err;
  int status = finish_run(dump_source_on_heap(source, out), err);
  return {status, stream.contents(), err.text()};
}

std::string read_error_line(int error) {
  return std::string("zonedump: read error: ") + std::strerror(error) + "\n";
}
std::string write_error_line(int error) {
  return std::string("zonedump: write error: ") + std::strerror(error) + "\n";
}
const std::string kOutOfMemoryLine = "zonedump: out of memory\n";

// For each section of the file, a read that fails at its start or inside
// it. The report is byte for byte that of the file cut where the read
// failed; the status is 1 and the one line on standard error tells why,
// whether the cut would have been a good report or not.
TEST(ReadErrorTest, ReportEndsWhereTheReadFailed) {
  struct World {
    const char* name;
    builder::WorldFields fields;
    size_t objects, entities;
  } worlds[] = {
      {"numbered tables of 200 and 130 records", numbered_world(200, 130), 200, 130},
      {"the largest world", largest_world(), kMaxTableCount, kMaxTableCount},
  };
  for (const World& w : worlds) {
    const std::string full = build_world(w.fields);
    const size_t objects = object_table_offset();
    const size_t entities = objects + w.objects * kObjectRecordSize + kWordSize;
    const size_t fixed = fixed_block_offset(w.objects, w.entities);
    const size_t tail = settings_tail_offset(w.objects, w.entities);
    const size_t end = complete_file_size(w.objects, w.entities);
    ASSERT_EQ(full.size(), end) << w.name;
    const std::pair<const char*, size_t> cuts[] = {
        {"header, its first byte", 0},
        {"header, inside the magic text", 12},
        {"header, after the bytes compared", kHeaderComparedSize + 1},
        {"numobj", kHeaderSize},
        {"numobj, its second byte", kHeaderSize + 1},
        {"object table, first record", objects},
        {"object table, inside a record in the middle", objects + 100 * kObjectRecordSize + 9},
        {"object table, last byte", entities - kWordSize - 1},
        {"nument", entities - kWordSize},
        {"entity table, first record", entities},
        {"entity table, inside a record in the middle", entities + 77 * kEntityRecordSize + 5},
        {"entity table, last byte", fixed - 1},
        {"fixed block, Playrx", fixed},
        {"fixed block, inside block256", fixed + 3 * kWordSize + kWorldTagSize + 100},
        {"fixed block, cur_db", tail - kFileNameSize},
        {"settings tail, memlft", tail},
        {"settings tail, inside memlft", tail + 2},
        {"settings tail, dntdrb", tail + kMemlftSize},
        {"settings tail, ffrill", tail + kMemlftSize + 4 * kWordSize},
        {"settings tail, last byte", end - 1},
    };
    for (const auto& [where, good] : cuts) {
      const std::string what = std::string(w.name) + ", " + where;
      FailingSource source(full, good, EIO);
      Outcome r = run_on(source);
      model::Report want = model::expected_report(full, good);
      EXPECT_EQ(r.status, kExitFailure) << what;
      EXPECT_EQ(model::first_difference(r.out, want.text), "") << what;
      EXPECT_EQ(r.out.size(), want.text.size()) << what;
      EXPECT_EQ(r.err, read_error_line(EIO)) << what;
    }
  }
}

// The outcome of a run whose read failed holds the read's errno beside the
// report's own status: a whole report of the bytes read, or the invalid
// format when the header could not be read. Only finish_run decides the exit
// status from them.
TEST(ReadErrorTest, OutcomeHoldsTheErrorBesideTheReportsStatus) {
  const std::string full = build_world(sample_world());
  struct Case {
    const char* name;
    size_t good;
    int want_status;
  } cases[] = {
      {"inside the header", 10, kExitFailure},
      {"after the header", kHeaderSize, kExitSuccess},
      {"inside the object table", 100, kExitSuccess},
  };
  for (const Case& c : cases) {
    FailingSource source(full, c.good, EIO);
    StringOutput out;
    RunOutcome outcome = dump_source_on_heap(source, out);
    EXPECT_EQ(outcome.status, c.want_status) << c.name;
    EXPECT_EQ(outcome.read_error, EIO) << c.name;
    EXPECT_EQ(outcome.write_error, 0) << c.name;
  }
}

// The reason is the failing read's own, whatever it is.
TEST(ReadErrorTest, LineGivesTheReason) {
  const std::string full = build_world(sample_world());
  for (int error : {EIO, ENXIO, EACCES}) {
    FailingSource source(full, 100, error);
    Outcome r = run_on(source);
    EXPECT_EQ(r.status, kExitFailure) << error;
    EXPECT_EQ(r.err, read_error_line(error)) << error;
  }
}

// A source that never fails: a whole file, and a file cut short, which is
// no failure.
TEST(ReadErrorTest, EndOfFileIsNoReadError) {
  const std::string full = build_world(sample_world());
  for (size_t length : {full.size(), size_t{100}, kHeaderComparedSize, size_t{3}}) {
    FailingSource source(full.substr(0, length), full.size(), EIO);
    Outcome r = run_on(source);
    model::Report want = model::expected_report(full, length);
    EXPECT_EQ(r.status, want.status) << length;
    EXPECT_EQ(r.out, want.text) << length;
    EXPECT_EQ(r.err, "") << length;
  }
}

// The end of a run by what it met: the read error's line first, each on
// its own line, status 1 after either, and the report's own status
// otherwise.
TEST(FinishRunTest, LinesAndStatusFollowWhatFailed) {
  struct Case {
    const char* name;
    RunOutcome outcome;
    std::string want_err;
    int want_status;
  } cases[] = {
      {"whole report", {kExitSuccess, 0, false, 0}, "", kExitSuccess},
      {"invalid file, no failure beyond it", {kExitFailure, 0, false, 0}, "", kExitFailure},
      {"read error", {kExitFailure, EIO, false, 0}, read_error_line(EIO), kExitFailure},
      {"read error after the whole report of the bytes read",
       {kExitSuccess, EIO, false, 0},
       read_error_line(EIO),
       kExitFailure},
      {"out of memory", {kExitSuccess, 0, true, 0}, kOutOfMemoryLine, kExitFailure},
      {"out of memory before the file was read",
       {kExitFailure, 0, true, 0},
       kOutOfMemoryLine,
       kExitFailure},
      {"write error", {kExitSuccess, 0, false, EBADF}, write_error_line(EBADF), kExitFailure},
      {"both",
       {kExitSuccess, EIO, false, ENOSPC},
       read_error_line(EIO) + write_error_line(ENOSPC),
       kExitFailure},
      {"out of memory and write error",
       {kExitSuccess, 0, true, ENOSPC},
       kOutOfMemoryLine + write_error_line(ENOSPC),
       kExitFailure},
      {"all three, in that order",
       {kExitSuccess, EIO, true, ENOSPC},
       read_error_line(EIO) + kOutOfMemoryLine + write_error_line(ENOSPC),
       kExitFailure},
  };
  for (const Case& c : cases) {
    StringOutput err;
    EXPECT_EQ(finish_run(c.outcome, err), c.want_status) << c.name;
    EXPECT_EQ(err.text(), c.want_err) << c.name;
  }
}

// The C library's errno for a write to a stream opened for reading: EBADF,
// as POSIX has it; emscripten's stdio says EIO.
#ifdef __EMSCRIPTEN__
constexpr int kReadOnlyStreamWriteError = EIO;
#else
constexpr int kReadOnlyStreamWriteError = EBADF;
#endif

// Read and write errors as a run meets them, into a stream that takes
// every write, or one opened for reading, which refuses every write.
TEST(ReadErrorTest, ReadAndWriteErrorsInOneRun) {
  const scratch::ScratchDir dir;
  const std::string read_only = dir.file("read_only_stream");
  std::FILE* made = std::fopen(read_only.c_str(), "wb");
  ASSERT_NE(made, nullptr);
  (void)std::fclose(made);
  const std::string full = build_world(sample_world());
  const size_t never = full.size() + 1;
  struct Case {
    const char* name;
    size_t good;  // the bytes read before a read fails
    bool writable;
    std::string want_err;
    int want_status;
  } cases[] = {
      {"whole report", never, true, "", kExitSuccess},
      {"read error", 100, true, read_error_line(EIO), kExitFailure},
      {"write error", never, false, write_error_line(kReadOnlyStreamWriteError), kExitFailure},
      {"both", 100, false, read_error_line(EIO) + write_error_line(kReadOnlyStreamWriteError),
       kExitFailure},
      {"both, the read failing in the header", 10, false,
       read_error_line(EIO) + write_error_line(kReadOnlyStreamWriteError), kExitFailure},
  };
  for (const Case& c : cases) {
    TempStream writable;
    std::FILE* file = c.writable ? writable.file() : std::fopen(read_only.c_str(), "rb");
    ASSERT_NE(file, nullptr) << c.name;
    StdioOutput out(file);
    FailingSource source(full, c.good, EIO);
    StringOutput err;
    EXPECT_EQ(finish_run(dump_source_on_heap(source, out), err), c.want_status) << c.name;
    EXPECT_EQ(err.text(), c.want_err) << c.name;
    if (!c.writable) (void)std::fclose(file);
  }
}

}  // namespace
}  // namespace zonedump
