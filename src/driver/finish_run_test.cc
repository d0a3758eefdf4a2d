// A read that fails part-way: the report is that of the bytes read before
// it, and the status and standard error say that it is not the whole file.
#include "driver/finish_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "driver/dump_world.h"
#include "tools/report_model.h"
#include "tools/world_builder.h"
#include "world/layout.h"

namespace zonedump {
namespace {

using builder::build_world;
using builder::largest_world;
using builder::numbered_world;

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

// A C stream in a temporary file, read back whole.
class TempStream {
 public:
  TempStream() : file_(std::tmpfile()) {}
  TempStream(const TempStream&) = delete;
  TempStream& operator=(const TempStream&) = delete;
  ~TempStream() {
    if (file_ != nullptr) (void)std::fclose(file_);
  }
  std::FILE* file() const { return file_; }
  std::string contents() const {
    std::string text;
    (void)std::fflush(file_);
    std::rewind(file_);
    char piece[4096];
    for (size_t n; (n = std::fread(piece, 1, sizeof piece, file_)) > 0;) text.append(piece, n);
    return text;
  }

 private:
  std::FILE* file_;
};

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// What the tool's entry point does with a source: the report, then the
// end of the run.
Outcome run_on(ByteSource& source) {
  TempStream stream;
  EXPECT_NE(stream.file(), nullptr);
  StdioOutput out(stream.file());
  StringOutput err;
  TableMemory memory;
  int status = dump_world(source, memory, out);
  status = finish_run(status, source.error(), memory.exhausted(), out, err);
  return {status, stream.contents(), err.text()};
}

std::string read_error_line(int error) {
  return std::string("zonedump: read error: ") + std::strerror(error) + "\n";
}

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
      {"tables of more than one batch", numbered_world(200, 130), 200, 130},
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

// The reason is the failing read's own, whatever it is.
TEST(ReadErrorTest, LineGivesTheReason) {
  const std::string full = build_world(builder::sample_world());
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
  const std::string full = build_world(builder::sample_world());
  for (size_t length : {full.size(), size_t{100}, kHeaderComparedSize, size_t{3}}) {
    FailingSource source(full.substr(0, length), full.size(), EIO);
    Outcome r = run_on(source);
    model::Report want = model::expected_report(full, length);
    EXPECT_EQ(r.status, want.status) << length;
    EXPECT_EQ(r.out, want.text) << length;
    EXPECT_EQ(r.err, "") << length;
  }
}

// The lines after a run, by what failed: read error, then want of memory,
// then write error, each on its own line, status 1 after any. A stream
// opened for reading refuses every write.
TEST(ReadErrorTest, ReadAndWriteErrorsInOneRun) {
  const std::string read_only = ::testing::TempDir() + "zonedump_read_only_stream";
  std::FILE* made = std::fopen(read_only.c_str(), "wb");
  ASSERT_NE(made, nullptr);
  (void)std::fclose(made);
  const std::string write_line =
      std::string("zonedump: write error: ") + std::strerror(EBADF) + "\n";
  const std::string memory_line = "zonedump: out of memory\n";
  struct Case {
    const char* name;
    int status, read_error;
    bool out_of_memory, writable;
    std::string want_err;
    int want_status;
  } cases[] = {
      {"whole report", kExitSuccess, 0, false, true, "", kExitSuccess},
      {"invalid file, no failure beyond it", kExitFailure, 0, false, true, "", kExitFailure},
      {"read error", kExitFailure, EIO, false, true, read_error_line(EIO), kExitFailure},
      {"read error, status not yet failed", kExitSuccess, EIO, false, true, read_error_line(EIO),
       kExitFailure},
      {"out of memory", kExitFailure, 0, true, true, memory_line, kExitFailure},
      {"out of memory, status not yet failed", kExitSuccess, 0, true, true, memory_line,
       kExitFailure},
      {"write error", kExitSuccess, 0, false, false, write_line, kExitFailure},
      {"out of memory and write error", kExitFailure, 0, true, false, memory_line + write_line,
       kExitFailure},
      {"all three", kExitFailure, EIO, true, false, read_error_line(EIO) + memory_line + write_line,
       kExitFailure},
      {"both", kExitFailure, EIO, false, false, read_error_line(EIO) + write_line, kExitFailure},
  };
  for (const Case& c : cases) {
    std::FILE* file = c.writable ? std::tmpfile() : std::fopen(read_only.c_str(), "rb");
    ASSERT_NE(file, nullptr) << c.name;
    StdioOutput out(file);
    out.write("report");
    StringOutput err;
    EXPECT_EQ(finish_run(c.status, c.read_error, c.out_of_memory, out, err), c.want_status)
        << c.name;
    EXPECT_EQ(err.text(), c.want_err) << c.name;
    (void)std::fclose(file);
  }
  (void)std::remove(read_only.c_str());
}

}  // namespace
}  // namespace zonedump
