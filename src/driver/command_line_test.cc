// The command line and the opening of the named file, in the process: what
// the run comes to for each way a name can lead.
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/report_model.h"
#include "tools/scratch_dir.h"
#include "tools/world_builder.h"

namespace zonedump {
namespace {

struct Result {
  RunOutcome outcome;
  std::string text;
};

Result run_args(std::vector<const char*> args) {
  StringOutput out;
  RunOutcome outcome = run_command_line(static_cast<int>(args.size()), args.data(), out);
  return {outcome, out.text()};
}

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
    EXPECT_EQ(r.outcome.status, kExitFailure) << c.name;
    EXPECT_EQ(r.outcome.read_error, 0) << c.name;
    EXPECT_EQ(r.outcome.write_error, 0) << c.name;
    EXPECT_EQ(r.text, c.want) << c.name;
  }
}

// The first argument names the file; the run is that of its bytes.
TEST(RunTest, NamedFileIsReportedWhole) {
  const scratch::ScratchDir dir;
  const std::string name = dir.file("sample.wld");
  const std::string bytes = builder::build_world(builder::sample_world());
  std::ofstream(name, std::ios::binary) << bytes;
  Result r = run_args({"zonedump", name.c_str(), "further", "arguments"});
  EXPECT_EQ(r.outcome.status, kExitSuccess);
  EXPECT_EQ(r.outcome.read_error, 0);
  EXPECT_EQ(r.outcome.write_error, 0);
  EXPECT_EQ(r.text, model::expected_report(bytes, bytes.size()).text);
}

// Every way of a run finishes its output: a message, as a report, that
// cannot be written is a write error. A stream opened for reading refuses
// every write.
TEST(RunTest, OutputThatRefusesWritesIsAWriteErrorOnEveryPath) {
  const scratch::ScratchDir dir;
  const std::string name = dir.file("sample.wld");
  std::ofstream(name, std::ios::binary) << builder::build_world(builder::sample_world());
  const std::string no_world = dir.file("empty.wld");
  std::ofstream(no_world, std::ios::binary) << "";
  struct Case {
    const char* name;
    std::vector<const char*> args;
    int status;
  } cases[] = {
      {"usage", {"zonedump"}, kExitFailure},
      {"open failure", {"zonedump", "no/such/file.wld"}, kExitFailure},
      {"invalid format", {"zonedump", no_world.c_str()}, kExitFailure},
      {"report", {"zonedump", name.c_str()}, kExitSuccess},
  };
  for (const Case& c : cases) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    StdioOutput out(file);
    RunOutcome outcome = run_command_line(static_cast<int>(c.args.size()), c.args.data(), out);
    EXPECT_EQ(outcome.status, c.status) << c.name;
    EXPECT_EQ(outcome.read_error, 0) << c.name;
    EXPECT_EQ(outcome.write_error, EBADF) << c.name;
    (void)std::fclose(file);
  }
}

// A file whose reads fail from its first byte, without a tracer to make
// them fail: Linux's view of the process's own memory, which has nothing
// at address 0. Opened, its header cannot be read: the invalid-format
// message, and the read's errno in the outcome.
TEST(RunTest, FileWhoseReadsFailIsAReadError) {
#ifndef __linux__
  GTEST_SKIP() << "needs Linux's /proc/self/mem";
#else
  Result r = run_args({"zonedump", "/proc/self/mem"});
  if (r.text == "\n Error, could not open: /proc/self/mem") {
    GTEST_SKIP() << "/proc/self/mem cannot be opened here";
  }
  EXPECT_EQ(r.outcome.status, kExitFailure);
  EXPECT_EQ(r.outcome.read_error, EIO);
  EXPECT_EQ(r.outcome.write_error, 0);
  EXPECT_EQ(r.text, "\nInvalid File Format\n");
#endif
}

}  // namespace
}  // namespace zonedump
