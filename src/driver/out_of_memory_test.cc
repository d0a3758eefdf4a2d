// A run that runs out of memory: the report as far as it was formatted,
// then the out-of-memory line on standard error, and status 1. Memory is
// made to run out at each allocation that a run makes, in turn.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "driver/dump_world.h"
#include "tools/report_model.h"
#include "tools/scratch_dir.h"
#include "tools/temp_stream.h"
#include "tools/world_builder.h"
#include "world/byte_source.h"
#include "world/layout.h"
#include "world/table_memory.h"

// The test program's allocations, which can be made to run out. While a
// Shortage lives, the allocations that it allows succeed and every one after
// them fails, as when the system's memory is gone: an allocation that may
// give null gives it, and the others go to the new handler, then throw.
namespace {

struct Budget {
  bool counting = false;
  size_t allowed = 0;  // allocations that succeed while counting
  size_t made = 0;     // allocations asked for while counting
};
Budget budget;

void* counted_allocation(std::size_t size) noexcept {
  if (budget.counting && budget.made++ >= budget.allowed) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void* allocation_or_handler(std::size_t size) {
  for (;;) {
    if (void* memory = counted_allocation(size)) return memory;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

}  // namespace

void* operator new(std::size_t size) { return allocation_or_handler(size); }
void* operator new[](std::size_t size) { return allocation_or_handler(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return counted_allocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return counted_allocation(size);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace zonedump {
namespace {

// Memory that runs out after `allowed` more allocations, for as long as it
// lives; made() counts the allocations asked for meanwhile.
class Shortage {
 public:
  explicit Shortage(size_t allowed) { budget = {true, allowed, 0}; }
  Shortage(const Shortage&) = delete;
  Shortage& operator=(const Shortage&) = delete;
  ~Shortage() { budget.counting = false; }
  size_t made() const { return budget.made; }
};
constexpr size_t kPlenty = ~size_t{0};

// A region from the program's heap, as the system would give one: it counts
// as an allocation, and gives null when memory has run out.
uint8_t* heap_region() { return new (std::nothrow) uint8_t[kTableRegionSize](); }
void free_region(uint8_t* region) { delete[] region; }
constexpr RegionMapper kHeapRegions = {heap_region, free_region};

using scratch::TempStream;

struct Outcome {
  int status;
  std::string out;
  std::string err;
  size_t allocations;  // those the run asked for
};

// The run as the tool's entry point makes it, from the reading to the last
// line on standard error, with memory that runs out after `allowed`
// allocations.
Outcome run_short_of_memory(const std::string& bytes, size_t allowed) {
  TempStream stream;
  EXPECT_NE(stream.file(), nullptr);
  StdioOutput out(stream.file());
  StringOutput err;
  MemorySource source(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  RunOutcome outcome;
  size_t allocations;
  {
    Shortage shortage(allowed);
    TableMemory memory(&kHeapRegions);
    outcome = dump_source(source, memory, out);
    allocations = shortage.made();
  }
  const int status = finish_run(outcome, err);
  return {status, stream.contents(), err.text(), allocations};
}

const char kOutOfMemoryLine[] = "zonedump: out of memory\n";

// For each world, the allocations of a whole run in their order, each named
// by the line that the report ends with when memory runs out at it: the
// line before the table that the allocation was for. A small table is a
// heap block; a large one takes the region, and when the region cannot be
// had, the heap block that stands in for it cannot be had either.
TEST(OutOfMemoryTest, ReportEndsBeforeTheTableThatFoundNoRoom) {
  using builder::numbered_world;
  builder::WorldFields no_records = builder::sample_world();
  no_records.objects.clear();
  no_records.entities.clear();
  struct World {
    const char* name;
    builder::WorldFields fields;
    std::vector<const char*> ends_after;
  } worlds[] = {
      {"the sample", builder::sample_world(), {"numobj", "nument"}},
      {"the largest world, both tables in the region", builder::largest_world(), {"numobj"}},
      {"a few objects, entities in the region",
       numbered_world(3, kMaxTableCount),
       {"numobj", "nument"}},
      {"objects in the region, a few entities beside them",
       numbered_world(kMaxTableCount, 3),
       {"numobj"}},
      {"no records, no memory needed", no_records, {}},
  };
  for (const World& w : worlds) {
    const std::string bytes = builder::build_world(w.fields);
    const model::Report want = model::expected_report(bytes, bytes.size());
    const Outcome whole = run_short_of_memory(bytes, kPlenty);
    EXPECT_EQ(whole.status, kExitSuccess) << w.name;
    EXPECT_EQ(model::first_difference(whole.out, want.text), "") << w.name;
    EXPECT_EQ(whole.err, "") << w.name;
    EXPECT_EQ(whole.allocations, w.ends_after.size()) << w.name << ": allocations of a run";
    for (size_t k = 0; k <= w.ends_after.size(); ++k) {
      const std::string what = std::string(w.name) + ", memory gone after " + std::to_string(k);
      const Outcome r = run_short_of_memory(bytes, k);
      if (k == w.ends_after.size()) {
        EXPECT_EQ(r.status, kExitSuccess) << what;
        EXPECT_EQ(r.out.size(), want.text.size()) << what;
        EXPECT_EQ(r.err, "") << what;
        continue;
      }
      EXPECT_EQ(r.status, kExitFailure) << what;
      EXPECT_EQ(r.err, kOutOfMemoryLine) << what;
      ASSERT_FALSE(r.out.empty()) << what;
      EXPECT_EQ(r.out.back(), '\n') << what;
      EXPECT_EQ(want.text.compare(0, r.out.size(), r.out), 0) << what << ": not the report's start";
      EXPECT_EQ(model::first_difference(r.out, model::report_through(want.text, w.ends_after[k])),
                "")
          << what;
    }
  }
}

// An output that takes nothing, as a full disk does.
class RefusingOutput : public Output {
 public:
  RefusingOutput() : Output(kOutputBufferSize) {}
  bool finish() override {
    flush();
    return false;
  }
  int error() const override { return ENOSPC; }

 protected:
  void drain(const char*, size_t) override {}
};

// The tool's new handler, installed, then met by an allocation that cannot
// be had: the report is written out as far as it was formatted, the
// out-of-memory line (and a write error's) follows it, and the process ends
// with status 1. The report goes to standard error too, so that its bytes
// are seen in their order with the messages. (The death test reads back
// what the process wrote as text: CR LF is a line end there.)
TEST(OutOfMemoryDeathTest, HandlerEndsTheRunWithTheFormattedReport) {
  const std::string formatted = "\nnumobj 2\n";
  const std::string write_error = std::string("zonedump: write error: ") + std::strerror(ENOSPC);
  const struct {
    const char* name;
    bool writable;
    std::string err;
  } cases[] = {
      {"the report written out", true, formatted + kOutOfMemoryLine},
      {"the report refused", false, kOutOfMemoryLine + write_error + "\n"},
  };
  for (const auto& c : cases) {
    auto allocate_without_memory = [&] {
      StdioOutput to_stderr(stderr);
      RefusingOutput refusing;
      Output& report = c.writable ? static_cast<Output&>(to_stderr) : refusing;
      StdioOutput messages(stderr);
      report.write(formatted);
      install_out_of_memory_handler(report, messages);
      Shortage shortage(0);
      void* volatile kept = ::operator new(16);
      (void)std::fprintf(stderr, "the allocation returned %p\n", kept);
      std::exit(3);
    };
    EXPECT_EXIT(allocate_without_memory(), ::testing::ExitedWithCode(kExitFailure),
                ::testing::Eq(c.err))
        << c.name;
  }
}

// The whole run from the command line, as the tool makes it: the file opened
// by name, and its tables in the tool's own memory.
TEST(OutOfMemoryTest, RunFromTheCommandLineTellsIt) {
  const std::string bytes = builder::build_world(builder::sample_world());
  const scratch::ScratchDir dir;
  const std::string path = dir.file("sample.wld");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  ASSERT_EQ(std::fclose(file), 0);
  const std::string want = model::expected_report(bytes, bytes.size()).text;
  const char* const argv[] = {"zonedump", path.c_str(), nullptr};
  struct Run {
    int status;
    std::string out, err;
    size_t allocations;
  };
  auto run_with = [&](size_t allowed) {
    TempStream stream;
    EXPECT_NE(stream.file(), nullptr);
    StdioOutput out(stream.file());
    StringOutput err;
    RunOutcome outcome;
    size_t allocations;
    {
      Shortage shortage(allowed);
      outcome = run_command_line(2, argv, out);
      allocations = shortage.made();
    }
    const int status = finish_run(outcome, err);
    return Run{status, stream.contents(), err.text(), allocations};
  };
  // The tables' blocks are the run's last allocations. Those before them,
  // where there are any (the name's conversion to UTF-16, on Windows), go
  // through operator new, which in the tool ends the run by its new handler.
  const char* const ends_after[] = {"numobj", "nument"};
  const size_t before = run_with(kPlenty).allocations - std::size(ends_after);
  for (size_t k = 0; k <= std::size(ends_after); ++k) {
    const Run r = run_with(before + k);
    if (k == std::size(ends_after)) {
      EXPECT_EQ(r.status, kExitSuccess);
      EXPECT_EQ(model::first_difference(r.out, want), "");
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_EQ(r.status, kExitFailure) << k;
      EXPECT_EQ(r.out, model::report_through(want, ends_after[k])) << k;
      EXPECT_EQ(r.err, kOutOfMemoryLine) << k;
    }
  }
}

}  // namespace
}  // namespace zonedump
