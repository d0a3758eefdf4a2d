// The built tool as a user runs it: exit status, standard output and
// standard error of a real process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Process {
  int status;
  std::string out;
  std::string err;
};

// Runs the tool with a shell argument string; stdout_to redirects standard
// output elsewhere than a file the test reads.
Process run_tool(const std::string& args, const std::string& stdout_to = "") {
  // Each test has files of its own: CTest runs tests side by side.
  std::string base = ::testing::TempDir() + "zonedump_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::string out = base + ".out", err = base + ".err";
  std::string command = std::string("'") + ZONEDUMP_BINARY + "' " + args + " " +
                        (stdout_to.empty() ? ">'" + out + "'" : stdout_to) + " 2>'" + err + "'";
  std::remove(out.c_str());
  int raw = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(raw)) << command;
  return {WEXITSTATUS(raw), slurp(out), slurp(err)};
}

const std::string kSample = std::string("'") + ZONEDUMP_SAMPLE + "'";

TEST(MainTest, SampleGivesAWholeReportAndStatusZero) {
  Process p = run_tool(kSample);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.err, "");
  EXPECT_EQ(p.out.rfind("ORB World File Version 0.5\nnumobj 3\n", 0), 0u);
  const std::string last = "0   7    640   1280     90     -1 BEEF     2     4     8    16\n";
  ASSERT_GE(p.out.size(), last.size());
  EXPECT_EQ(p.out.substr(p.out.size() - last.size()), last);
}

TEST(MainTest, FailuresGoToStandardOutputWithStatusOne) {
  struct Case {
    std::string args, out;
  } cases[] = {
      {"", "\n zonedump foo.wld\n"},
      {"/no/such.wld", "\n Error, could not open: /no/such.wld"},
      {"/", "\n Error, could not open: /"},
      {"/dev/null", "\nInvalid File Format\n"},
  };
  for (const Case& c : cases) {
    Process p = run_tool(c.args);
    EXPECT_EQ(p.status, 1) << c.args;
    EXPECT_EQ(p.out, c.out) << c.args;
    EXPECT_EQ(p.err, "") << c.args;
  }
}

TEST(MainTest, FailedWriteIsReportedOnStandardErrorWithStatusOne) {
  for (const std::string& args : {kSample, std::string("")}) {
    Process p = run_tool(args, ">/dev/full");
    EXPECT_EQ(p.status, 1) << args;
    EXPECT_EQ(p.err, "zonedump: write error: No space left on device\n") << args;
  }
}

}  // namespace
