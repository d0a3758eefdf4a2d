// What dump_source asks of its byte source: how far into a file it reads,
// and that it asks nothing more once the source has reported its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "driver/dump_world.h"
#include "tools/world_builder.h"
#include "world/layout.h"

namespace zonedump {
namespace {

using builder::build_world;
using builder::numbered_world;
using builder::sample_world;
using builder::WorldFields;

// Bytes in memory that keep a record of every request made of them.
class RecordingSource : public ByteSource {
 public:
  struct Request {
    size_t offset;  // where the read began
    size_t asked;
    size_t got;
    bool after_close;
  };

  explicit RecordingSource(std::string bytes)
      : bytes_(std::move(bytes)),
        memory_(reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size()) {}

  size_t read(uint8_t* dst, size_t n) override {
    size_t got = memory_.read(dst, n);
    requests_.push_back({offset_, n, got, closes_ > 0});
    offset_ += got;
    return got;
  }
  void close() override { ++closes_; }

  const std::vector<Request>& requests() const { return requests_; }
  int closes() const { return closes_; }
  // One past the furthest byte asked for.
  size_t reach() const {
    size_t reach = 0;
    for (const Request& r : requests_) reach = std::max(reach, r.offset + r.asked);
    return reach;
  }
  size_t delivered() const { return offset_; }

 private:
  std::string bytes_;
  MemorySource memory_;
  std::vector<Request> requests_;
  size_t offset_ = 0;
  int closes_ = 0;
};

// Reads end where the source first gives fewer bytes than were asked for,
// and the source is closed once, after the last of them.
void expect_no_request_after_the_end(const RecordingSource& source, const std::string& what) {
  const auto& requests = source.requests();
  for (size_t i = 0; i < requests.size(); ++i) {
    EXPECT_FALSE(requests[i].after_close) << what << ": request " << i;
    if (requests[i].got < requests[i].asked) {
      EXPECT_EQ(i + 1, requests.size()) << what << ": requests after the end, at " << i;
    }
  }
  EXPECT_EQ(source.closes(), 1) << what;
}

// Complete files followed by bytes that are no part of them: the reading
// asks for every byte up to the end of the settings tail and for none
// beyond it, and never meets the end of the source.
TEST(FileReachTest, CompleteFileIsReadToItsEndAndNoFurther) {
  WorldFields no_records;
  WorldFields negative_counts = sample_world();
  negative_counts.objects.clear();
  negative_counts.entities.clear();
  negative_counts.numobj = -1;
  negative_counts.nument = -32768;
  struct Case {
    const char* name;
    WorldFields world;
    size_t objects, entities;  // the records that the counts make the file hold
  } cases[] = {
      {"no records", no_records, 0, 0},
      {"the sample", sample_world(), 3, 2},
      {"numbered tables", numbered_world(200, 130), 200, 130},
      {"negative counts", negative_counts, 0, 0},
  };
  for (Case& c : cases) {
    const size_t complete = complete_file_size(c.objects, c.entities);
    for (const std::string& trailing : {std::string(1, '\x7F'), std::string(5000, '\xFF')}) {
      c.world.trailing = trailing;
      const std::string bytes = build_world(c.world);
      ASSERT_EQ(bytes.size(), complete + trailing.size()) << c.name;
      RecordingSource source(bytes);
      StringOutput out;
      EXPECT_EQ(dump_source_on_heap(source, out).status, kExitSuccess) << c.name;
      EXPECT_EQ(source.reach(), complete) << c.name;
      EXPECT_EQ(source.delivered(), complete) << c.name;
      for (const RecordingSource::Request& r : source.requests()) {
        EXPECT_EQ(r.got, r.asked) << c.name << ": short read at " << r.offset;
      }
      expect_no_request_after_the_end(source, c.name);
    }
  }
}

// Every cut of a file with numbered tables: each byte the file has is read
// once, and the first short read is the last read.
TEST(FileReachTest, NothingIsAskedOnceTheSourceHasEnded) {
  const std::string full = build_world(numbered_world(130, 129));
  for (size_t length = 0; length < full.size(); ++length) {
    RecordingSource source(full.substr(0, length));
    TableMemory memory;
    StringOutput out;
    dump_source(source, memory, out);
    const std::string what = "cut at " + std::to_string(length);
    EXPECT_EQ(source.delivered(), length) << what;
    ASSERT_FALSE(source.requests().empty()) << what;
    EXPECT_LT(source.requests().back().got, source.requests().back().asked) << what;
    expect_no_request_after_the_end(source, what);
  }
}

// A file that is not a world file is read no further than its header.
TEST(FileReachTest, WrongHeaderEndsTheReading) {
  std::string bytes = build_world(sample_world());
  bytes[3] = 'b';
  RecordingSource source(bytes);
  StringOutput out;
  EXPECT_EQ(dump_source_on_heap(source, out).status, kExitFailure);
  EXPECT_EQ(source.reach(), kHeaderSize);
  expect_no_request_after_the_end(source, "wrong header");
}

}  // namespace
}  // namespace zonedump
