// The built tool as a user runs it, through a shell: exit status, standard
// output and standard error of a real process, odd files and odd outputs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tools/world_builder.h"

#ifdef _WIN32
#define SKIP_ON_WINDOWS(why) GTEST_SKIP() << why
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#define SKIP_ON_WINDOWS(why)
#endif

// The program that runs the tool on a host that cannot run it by itself
// (qemu for another CPU), or nothing.
#ifndef ZONEDUMP_EMULATOR
#define ZONEDUMP_EMULATOR ""
#endif

namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The report as the host writes it: on Windows every line end is CR LF.
std::string host_lines(const std::string& text) {
#ifdef _WIN32
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
#else
  return text;
#endif
}

// Paths compiled in are the build machine's; under wine its root is drive Z:.
std::string host_path(std::string path) {
#ifdef _WIN32
  if (!path.empty() && path[0] == '/') {
    for (char& c : path) c = c == '/' ? '\\' : c;
    path = "Z:" + path;
  }
#endif
  return path;
}

std::string quote(const std::string& word) {
#ifdef _WIN32
  return "\"" + word + "\"";
#else
  return "'" + word + "'";
#endif
}

struct Process {
  int status;
  std::string out;
  std::string err;
};

int exit_status(int raw) {
#ifdef _WIN32
  return raw;
#else
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return WEXITSTATUS(raw);
#endif
}

// The start of a command line that runs the built tool, to which its
// arguments are added.
std::string tool() {
  std::string emulator = ZONEDUMP_EMULATOR;
  return (emulator.empty() ? "" : emulator + " ") + quote(host_path(ZONEDUMP_BINARY));
}

// A new directory that no other test and no other run of the suite uses
// (CTest runs tests side by side, and two suites may run at once): made
// under a name that is new, as mkdtemp does.
std::string make_scratch_dir(const std::string& test_name) {
  std::random_device entropy;
  for (;;) {
    fs::path dir = ::testing::TempDir() + "zonedump_" + test_name + "_" + std::to_string(entropy());
    if (fs::create_directory(dir)) return dir.string();
  }
}

// A directory of the test's own, which is also the tool's working directory.
class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = host_path(
        make_scratch_dir(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const {
#ifdef _WIN32
    return dir_ + "\\" + name;
#else
    return dir_ + "/" + name;
#endif
  }

  // The command line that runs the tool on args in the test's directory,
  // without its redirections.
  std::string command(const std::vector<std::string>& args) const {
#ifdef _WIN32
    std::string line = "cd /d " + quote(dir_) + " && " + tool();
#else
    std::string line = "cd " + quote(dir_) + " && " + tool();
#endif
    for (const std::string& arg : args) line += " " + quote(arg);
    return line;
  }

  // Runs the tool; stdout_to replaces the redirection of standard output to
  // the file that out is read from.
  Process run(const std::vector<std::string>& args, const std::string& stdout_to = "") const {
    std::string out = path("stdout"), err = path("stderr");
    fs::remove(out);  // a run that writes nothing must not show the last one's output
    std::string line = command(args) + " " + (stdout_to.empty() ? ">" + quote(out) : stdout_to) +
                       " 2>" + quote(err);
    return {exit_status(std::system(line.c_str())), slurp(out), slurp(err)};
  }

  std::string write_world(const std::string& name, const std::string& bytes) const {
    spit(path(name), bytes);
    return path(name);
  }

  std::string dir_;
};

const std::string kSampleFile = host_path(ZONEDUMP_EXAMPLES "sample.wld");
const std::string kSampleReport = slurp(host_path(ZONEDUMP_EXAMPLES "sample.txt"));

TEST_F(ToolTest, SampleReportIsByteExact) {
  ASSERT_FALSE(kSampleReport.empty());
  Process p = run({kSampleFile});
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.err, "");
  EXPECT_EQ(p.out, host_lines(kSampleReport));
}

// 1A, CR and LF inside the file are data; only the report's own line ends,
// and LF bytes inside texts, become the host's line end.
TEST_F(ToolTest, ControlBytesAreReadAsData) {
  std::string file = write_world(
      "control.wld", zonedump::builder::build_world(zonedump::builder::control_bytes_world()));
  Process p = run({file});
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.err, "");
  EXPECT_EQ(p.out,
            host_lines("ORB World File Version 0.5\n"
                       "numobj 1\nuseflr 1\nuseclg 1\nnument 1\n"
                       "Playrx 2586\nPlayry 0\ncurlev 0\n"
                       "\x1A\r\n\n"
                       "palpath C:\\\x1A\r\nEND\n"
                       "libpath \ngrdpath \nweppath \ncurpal \ncur_db \n"
                       "memlft 658714\ndntdrb 6666\n"
                       "dntfde 0\ndntdrf 0\ndntbmp 0\nffrill 0\nfrill  0\n"
                       "noradr 0\nosnap  0\ngsnpst 0\n"
                       "tamobj 1\n"
                       "  3338     26  2573  6682 \"       A\x1A\r\nB\" \"      \r\n\"    26\n"
                       "10  13     26   3338      0      0 0A1A  6669     0     0  2570\n"));
}

TEST_F(ToolTest, FailuresGoToStandardOutputWithStatusOne) {
  write_world("empty.wld", "");
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{}, "\n zonedump foo.wld\n"},
      {{"no-such.wld"}, "\n Error, could not open: no-such.wld"},
      {{""}, "\n Error, could not open: "},
      {{"."}, "\n Error, could not open: ."},
      {{"empty.wld"}, "\nInvalid File Format\n"},
  };
  for (const Case& c : cases) {
    Process p = run(c.args);
    std::string name = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(p.status, 1) << name;
    EXPECT_EQ(p.out, host_lines(c.out)) << name;
    EXPECT_EQ(p.err, "") << name;
  }
}

TEST_F(ToolTest, NameWithADashIsAFileName) {
  write_world("-v.wld", slurp(kSampleFile));
  Process p = run({"-v.wld", "further", "arguments"});
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.out, host_lines(kSampleReport));
}

TEST_F(ToolTest, FullOutputIsAWriteError) {
  SKIP_ON_WINDOWS("Windows has no /dev/full");
  for (const std::vector<std::string>& args : {std::vector<std::string>{kSampleFile}, {}}) {
    Process p = run(args, ">/dev/full");
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(p.err, "zonedump: write error: No space left on device\n");
  }
}

TEST_F(ToolTest, ClosedOutputIsAWriteError) {
  SKIP_ON_WINDOWS("cmd.exe cannot start a program with standard output closed");
  Process p = run({kSampleFile}, ">&-");
  EXPECT_EQ(p.status, 1);
  EXPECT_EQ(p.err, "zonedump: write error: Bad file descriptor\n");
}

TEST_F(ToolTest, PipeClosedEarlyEndsQuietly) {
  SKIP_ON_WINDOWS("Windows has no SIGPIPE");
  std::string big = write_world("largest.wld",
                                zonedump::builder::build_world(zonedump::builder::largest_world()));
  std::string line = "(" + command({big}) + " 2>" + quote(path("stderr")) + "; echo $? >" +
                     quote(path("status")) + ") | head -c 100 >/dev/null";
  ASSERT_EQ(std::system(line.c_str()), 0);
  EXPECT_EQ(slurp(path("stderr")), "");
  EXPECT_EQ(slurp(path("status")), "141\n") << "ended by SIGPIPE, as tools in a pipe do";
}

// Either side of a FIFO waits in its open until the other comes; both give
// up after a while, so that a tool that cannot start, or never opens the
// FIFO, fails the test rather than leaving it waiting.
TEST_F(ToolTest, FifoReadsLikeTheFile) {
  SKIP_ON_WINDOWS("Windows has no FIFOs");
#ifndef _WIN32
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  const std::string give_up = "timeout 30 ";
  std::string line = "cd " + quote(dir_) + " && { " + give_up + tool() +
                     " fifo >stdout 2>stderr & " + give_up + "sh -c 'cat <\"$0\" >fifo' " +
                     quote(kSampleFile) + "; wait $!; }";
  EXPECT_EQ(exit_status(std::system(line.c_str())), 0);
  EXPECT_EQ(slurp(path("stdout")), kSampleReport);
  EXPECT_EQ(slurp(path("stderr")), "");
#endif
}

TEST_F(ToolTest, UnreadableFileCannotBeOpened) {
  SKIP_ON_WINDOWS("wine does not enforce POSIX permissions");
#ifndef _WIN32
  std::string file = write_world("secret.wld", slurp(kSampleFile));
  ASSERT_EQ(chmod(file.c_str(), 0), 0);
  std::string as_user;
  if (geteuid() == 0) {
    // Root reads every file: run the tool as nobody instead.
    as_user = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    if (std::system((as_user + tool() + " >/dev/null 2>&1").c_str()) != 256) {
      GTEST_SKIP() << "running as root, and cannot run the tool as an unprivileged user";
    }
  }
  std::string line = "cd " + quote(dir_) + " && " + as_user + tool() + " secret.wld >" +
                     quote(path("stdout")) + " 2>" + quote(path("stderr"));
  EXPECT_EQ(exit_status(std::system(line.c_str())), 1);
  EXPECT_EQ(slurp(path("stdout")), "\n Error, could not open: secret.wld");
  EXPECT_EQ(slurp(path("stderr")), "");
#endif
}

// A complete world at the front of a 4 GiB sparse file: the tool reads the
// world's bytes and, past them, no more than one buffered read takes in, as
// strace counts what the system hands it from the file.
TEST_F(ToolTest, HugeFileIsReadOnlyAsFarAsNeeded) {
  SKIP_ON_WINDOWS("sparse files are not portable to wine's file systems");
#ifndef _WIN32
  if (!std::string(ZONEDUMP_EMULATOR).empty()) GTEST_SKIP() << "strace would count the emulator";
  if (std::system("strace -o /dev/null true >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs strace";
  const std::string world = slurp(kSampleFile);
  std::string huge = write_world("huge.wld", world);
  // Past every 32-bit size and offset, signed or not.
  ASSERT_EQ(truncate(huge.c_str(), off_t{1} << 32), 0);
  // LeakSanitizer cannot run under a tracer; the other process tests keep it.
  std::string line = "cd " + quote(dir_) +
                     " && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
                     " strace -o trace -e trace=%file,read " +
                     tool() + " huge.wld >stdout 2>stderr";
  ASSERT_EQ(exit_status(std::system(line.c_str())), 0);
  EXPECT_EQ(slurp(path("stdout")), kSampleReport);
  // Lines such as: openat(AT_FDCWD, "huge.wld", O_RDONLY) = 3
  //                read(3, "ORB World File"..., 4096) = 4096
  std::istringstream trace(slurp(path("trace")));
  std::string fd;
  size_t bytes_read = 0;
  for (std::string call; std::getline(trace, call);) {
    size_t equals = call.rfind(" = ");
    if (equals == std::string::npos) continue;
    std::string result = call.substr(equals + 3);
    if (call.find("\"huge.wld\"") != std::string::npos) fd = result;
    if (!fd.empty() && call.rfind("read(" + fd + ",", 0) == 0) bytes_read += std::stoul(result);
  }
  ASSERT_FALSE(fd.empty()) << "the trace shows the file opened";
  EXPECT_GE(bytes_read, world.size());
  EXPECT_LE(bytes_read, world.size() + size_t{64} * 1024);
#endif
}

}  // namespace
