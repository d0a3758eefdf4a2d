// The built tool under a limit on its address space, as a batch job, a
// container or a CI runner may set one: with too little memory it writes
// out the report as far as it was formatted, says so on standard error and
// ends with status 1; with enough it writes the whole report.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tools/report_model.h"
#include "tools/scratch_dir.h"
#include "tools/world_builder.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#ifndef ZONEDUMP_EMULATOR
#define ZONEDUMP_EMULATOR ""
#endif

namespace {

#ifndef _WIN32
using zonedump::model::report_through;
using zonedump::scratch::slurp;

struct Limited {
  int status;  // the exit status, or 128 + the signal that ended it
  std::string out, err;
  int exec_error;  // errno of an exec that failed, or 0
};

// Runs the tool with args, its address space limited to limit bytes: set in
// the child before it starts the tool, so that the limit holds from the
// tool's first mapping on.
Limited run_limited(const std::string& dir, const std::vector<std::string>& args, rlim_t limit) {
  const std::string out_path = dir + "/stdout", err_path = dir + "/stderr";
  std::vector<const char*> argv = {ZONEDUMP_BINARY};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  int report[2];  // the child's word on a failed exec
  if (pipe(report) != 0 || fcntl(report[1], F_SETFD, FD_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return {-1, "", "", 0};
  }
  pid_t child = fork();
  if (child == 0) {
    // Only calls that are safe between fork and exec.
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    struct rlimit space = {limit, limit};
    if (setrlimit(RLIMIT_AS, &space) != 0) _exit(126);
    execv(argv[0], const_cast<char* const*>(argv.data()));
    int error = errno;
    (void)!write(report[1], &error, sizeof error);
    _exit(127);
  }
  (void)close(report[1]);
  int exec_error = 0;
  if (read(report[0], &exec_error, sizeof exec_error) <= 0) exec_error = 0;
  (void)close(report[0]);
  int raw = 0;
  if (child < 0 || waitpid(child, &raw, 0) != child) {
    ADD_FAILURE() << "fork or wait: " << std::strerror(errno);
    return {-1, "", "", 0};
  }
  return {WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : WEXITSTATUS(raw), slurp(out_path),
          slurp(err_path), exec_error};
}

// Empty when the tool can start under limit; otherwise why not. The usage
// run allocates nothing of the tool's own, so when it fails, what failed is
// the loading: the kernel's, the dynamic loader's or the C library's own
// start, none of which the tool can answer for.
std::string why_the_tool_cannot_start(const std::string& dir, rlim_t limit) {
  const Limited usage = run_limited(dir, {}, limit);
  if (usage.status == 1 && usage.out == "\n zonedump foo.wld\n" && usage.err.empty()) return "";
  if (usage.exec_error != 0) {
    return std::string("the kernel could not load the tool: ") + std::strerror(usage.exec_error);
  }
  if (usage.err.find("error while loading shared libraries") != std::string::npos) {
    return "the dynamic loader could not map the tool's libraries";
  }
  return "the tool ended before its first line, status " + std::to_string(usage.status) +
         ", even without a file";
}
#endif

// Limits from below what the loader needs to far above what the largest
// world needs, for the sample and the largest world. Under each, the tool
// either has enough memory and writes the whole report, or it writes what
// it had formatted when memory ran out, the out-of-memory line, and ends
// with status 1. What it had formatted is nothing when the file could not
// be opened for want of memory, and otherwise the report up to the count
// line of the table that found no room.
TEST(MemoryLimitTest, TooLittleMemoryIsAFailureAndEnoughGivesTheReport) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no limit on a process's address space";
#else
  if (!std::string(ZONEDUMP_EMULATOR).empty()) {
    GTEST_SKIP() << "the limit would hold the emulator, which needs far more than the tool";
  }
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit in any of the limits";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit in any of the limits";
#endif
#endif
  // A directory of this run's own, so that two suites at once keep apart.
  const std::string pattern = ::testing::TempDir() + "zonedump_memory_limit_XXXXXX";
  std::vector<char> dir_name(pattern.begin(), pattern.end());
  dir_name.push_back('\0');
  ASSERT_NE(mkdtemp(dir_name.data()), nullptr) << std::strerror(errno);
  const std::string dir = dir_name.data();

  struct World {
    const char* name;
    std::string path;
    std::string bytes;
  } worlds[] = {
      {"sample", ZONEDUMP_EXAMPLES "sample.wld", slurp(ZONEDUMP_EXAMPLES "sample.wld")},
      {"largest", dir + "/largest.wld",
       zonedump::builder::build_world(zonedump::builder::largest_world())},
  };
  { std::ofstream(worlds[1].path, std::ios::binary) << worlds[1].bytes; }
  constexpr rlim_t kKiB = 1024;
  const rlim_t limits[] = {1024 * kKiB,  1536 * kKiB,  2048 * kKiB, 2560 * kKiB, 3072 * kKiB,
                           3584 * kKiB,  4096 * kKiB,  5120 * kKiB, 6144 * kKiB, 8192 * kKiB,
                           12288 * kKiB, 16384 * kKiB, 65536 * kKiB};
  const rlim_t plenty = limits[std::size(limits) - 1];
  const std::string memory_line = "zonedump: out of memory\n";
  std::printf("%10s  %-8s %6s  %-26s %s\n", "limit KiB", "world", "status", "stderr",
              "stdout bytes");
  for (const World& w : worlds) {
    ASSERT_FALSE(w.bytes.empty()) << w.name;
    const std::string want = zonedump::model::expected_report(w.bytes, w.bytes.size()).text;
    const std::string formatted[] = {"", report_through(want, "numobj"),
                                     report_through(want, "nument")};
    bool short_of_memory_with_a_report = false;
    for (rlim_t limit : limits) {
      const std::string what =
          std::string(w.name) + " under " + std::to_string(limit / kKiB) + " KiB";
      const std::string why_not = why_the_tool_cannot_start(dir, limit);
      if (!why_not.empty()) {
        std::printf("%10lu  %-8s %6s  %s\n", static_cast<unsigned long>(limit / kKiB), w.name, "-",
                    ("skipped: " + why_not).c_str());
        ASSERT_NE(limit, plenty) << what << ": " << why_not;
        continue;
      }
      const Limited r = run_limited(dir, {w.path}, limit);
      std::string err_shown = r.err.empty() ? "(none)" : r.err.substr(0, r.err.size() - 1);
      std::printf("%10lu  %-8s %6d  %-26s %zu\n", static_cast<unsigned long>(limit / kKiB), w.name,
                  r.status, err_shown.c_str(), r.out.size());
      if (r.status == 0 || limit == plenty) {
        EXPECT_EQ(r.status, 0) << what;
        EXPECT_EQ(r.err, "") << what;
        EXPECT_EQ(zonedump::model::first_difference(r.out, want), "") << what;
        continue;
      }
      EXPECT_EQ(r.status, 1) << what;
      EXPECT_EQ(r.err, memory_line) << what;
      EXPECT_EQ(want.compare(0, r.out.size(), r.out), 0) << what << ": not the report's start";
      EXPECT_TRUE(r.out.empty() || r.out.back() == '\n') << what << ": ends inside a line";
      EXPECT_TRUE(r.out == formatted[0] || r.out == formatted[1] || r.out == formatted[2])
          << what << ": not what was formatted when memory ran out: " << r.out.size() << " bytes";
      if (!r.out.empty()) short_of_memory_with_a_report = true;
    }
    if (w.name == std::string("largest")) {
      EXPECT_TRUE(short_of_memory_with_a_report)
          << "no limit left the largest world's tables short of memory once it was open";
    }
  }
  (void)std::remove(worlds[1].path.c_str());
  (void)std::remove((dir + "/stdout").c_str());
  (void)std::remove((dir + "/stderr").c_str());
  (void)rmdir(dir.c_str());
#endif
}

}  // namespace
