// The built tool as a user runs it, through a shell: exit status, standard
// output and standard error of a real process, odd files and odd outputs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/report_model.h"
#include "tools/scratch_dir.h"
#include "tools/world_builder.h"

#ifdef _WIN32
#include <windows.h>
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

using zonedump::scratch::slurp;

// Paths and command lines in the tests are UTF-8, as the tool's messages
// are; Windows is given them in UTF-16.
void spit(const std::string& path, const std::string& bytes) {
  std::ofstream(fs::u8path(path), std::ios::binary) << bytes;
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

// Runs a command line through the shell. On Windows the line goes to
// cmd.exe in UTF-16, as a user's does, so that no name in it passes through
// the ANSI code page.
#ifdef _WIN32
std::wstring widen(const std::string& text) {
  int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                 static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  (void)MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                            static_cast<int>(text.size()), wide.data(), size);
  return wide;
}
#endif

int shell(const std::string& line) {
#ifdef _WIN32
  return _wsystem(widen(line).c_str());
#else
  return std::system(line.c_str());
#endif
}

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

// A directory of the test's own, which is also the tool's working directory.
class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = host_path(zonedump::scratch::make_scratch_dir(
        ::testing::UnitTest::GetInstance()->current_test_info()->name()));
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
    return {exit_status(shell(line)), slurp(out), slurp(err)};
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

// A file that ends early is read as far as it goes: the end of the file is
// no read error, whether it comes inside a table, before the settings tail
// or inside it.
TEST_F(ToolTest, ShortFileIsNoFailure) {
  const std::string full = slurp(kSampleFile);
  for (size_t length : {size_t{27}, size_t{40}, size_t{200}, full.size() - 20, full.size() - 1}) {
    std::string file = write_world("short.wld", full.substr(0, length));
    Process p = run({file});
    EXPECT_EQ(p.status, 0) << length;
    EXPECT_EQ(p.out, host_lines(zonedump::model::expected_report(full, length).text)) << length;
    EXPECT_EQ(p.err, "") << length;
  }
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

// Names in UTF-8 with letters of many scripts, which Windows holds in
// UTF-16 and most of which no ANSI code page holds.
const std::string kLatinName = "Ch\xC3\xA2teau.wld";  // "Chateau" with a circumflex on its a
const std::string kCjkName = "\xE5\x9F\x8E.wld";      // the CJK letter for a castle
const std::string kCyrillicName = "\xD0\xBC\xD0\xB8\xD1\x80.wld";  // "mir" in Cyrillic letters
const std::string kEmojiName = "\xF0\x9F\x8C\x8D world.wld";       // a globe emoji, past 16 bits

TEST_F(ToolTest, FailuresGoToStandardOutputWithStatusOne) {
  write_world("empty.wld", "");
  // What a code page's nearest letters would make of the Latin name: it
  // must not be opened in its place.
  write_world("Chateau.wld", slurp(kSampleFile));
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{}, "\n zonedump foo.wld\n"},
      {{"no-such.wld"}, "\n Error, could not open: no-such.wld"},
      {{""}, "\n Error, could not open: "},
      {{"."}, "\n Error, could not open: ."},
      {{"empty.wld"}, "\nInvalid File Format\n"},
      {{kLatinName}, "\n Error, could not open: " + kLatinName},
      {{kCjkName}, "\n Error, could not open: " + kCjkName},
      {{kCyrillicName}, "\n Error, could not open: " + kCyrillicName},
      {{kEmojiName}, "\n Error, could not open: " + kEmojiName},
  };
  for (const Case& c : cases) {
    Process p = run(c.args);
    std::string name = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(p.status, 1) << name;
    EXPECT_EQ(p.out, host_lines(c.out)) << name;
    EXPECT_EQ(p.err, "") << name;
  }
}

// A name that begins with a dash is a file name, and a name in any script
// opens the file of that very name.
TEST_F(ToolTest, AnyNameIsAFileName) {
  for (const std::string& name :
       {std::string("-v.wld"), kLatinName, kCjkName, kCyrillicName, kEmojiName}) {
    write_world(name, slurp(kSampleFile));
    Process p = run({name, "further", "arguments"});
    EXPECT_EQ(p.status, 0) << name;
    EXPECT_EQ(p.out, host_lines(kSampleReport)) << name;
    EXPECT_EQ(p.err, "") << name;
    fs::remove(fs::u8path(path(name)));
  }
}

// A path of 300 characters, past the 260 that Windows opens for a program
// that does not declare itself long-path aware, opens given relative to the
// working directory and given whole.
TEST_F(ToolTest, LongPathOpens) {
  const size_t kLength = 300;
  const std::string absolute_prefix = path("");
  const char separator = absolute_prefix.back();
  ASSERT_LT(absolute_prefix.size() + 8, kLength) << "the scratch directory's path is too long";
  for (size_t prefix : {size_t{0}, absolute_prefix.size()}) {
    // Directories of 99 characters, then a file that makes up the length.
    std::string relative;
    while (kLength - prefix - relative.size() > 104) relative += std::string(99, 'd') + separator;
    fs::create_directories(fs::u8path(path(relative)));
    relative += std::string(kLength - prefix - relative.size() - 4, 'w') + ".wld";
    const std::string name = prefix == 0 ? relative : path(relative);
    ASSERT_EQ(name.size(), kLength);
    write_world(relative, slurp(kSampleFile));
    Process p = run({name});
    EXPECT_EQ(p.status, 0) << name;
    EXPECT_EQ(p.out, host_lines(kSampleReport)) << name;
    EXPECT_EQ(p.err, "") << name;
  }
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

// A closed pipe (`| head`) and a file-size limit (`ulimit -f`) end the tool
// by their signal with no message, as they end cat; where the signal is
// ignored, the failed write is a write error.
TEST_F(ToolTest, ClosedPipeAndSizeLimitEndByTheirSignal) {
  SKIP_ON_WINDOWS("Windows has no SIGPIPE nor SIGXFSZ");
  std::string big = write_world("largest.wld",
                                zonedump::builder::build_world(zonedump::builder::largest_world()));
  // The tool as a process of its own, so that what a shell says of a
  // signalled child goes to the shell's own standard error, not the tool's.
  const std::string tool_line = "(cd " + quote(dir_) + " && exec " + tool() + " " + quote(big) +
                                ") 2>" + quote(path("stderr"));
  const std::string status = "; echo $? >" + quote(path("status"));
  struct Case {
    const char* name;
    std::string line;
    std::string status, err;
  } cases[] = {
      {"closed pipe", "(" + tool_line + status + ") | head -c 100 >/dev/null", "141\n", ""},
      {"closed pipe, SIGPIPE ignored",
       "(trap '' PIPE; " + tool_line + status + ") | head -c 100 >/dev/null", "1\n",
       "zonedump: write error: Broken pipe\n"},
      {"file-size limit", "(ulimit -f 8; " + tool_line + " >" + quote(path("out")) + status + ")",
       "153\n", ""},
      {"file-size limit, SIGXFSZ ignored",
       "(ulimit -f 8; trap '' XFSZ; " + tool_line + " >" + quote(path("out")) + status + ")", "1\n",
       "zonedump: write error: File too large\n"},
  };
  for (const Case& c : cases) {
    fs::remove(path("stderr"));
    fs::remove(path("status"));
    ASSERT_EQ(std::system(("{ " + c.line + "; } 2>/dev/null").c_str()), 0) << c.name;
    EXPECT_EQ(slurp(path("status")), c.status) << c.name;
    EXPECT_EQ(slurp(path("stderr")), c.err) << c.name;
  }
}

// On Windows, a pipe whose reader has gone: the tool started with its
// standard output on a pipe whose read end is closed already, which its
// first write meets. The line names a broken pipe, as on other hosts; cmd.exe
// under wine cannot make such a pipe, for it joins its commands by files.
TEST_F(ToolTest, ClosedPipeOnWindowsIsABrokenPipe) {
#ifndef _WIN32
  GTEST_SKIP() << "a Windows pipe; other hosts' closed pipes are tested by their signal";
#else
  write_world("largest.wld", zonedump::builder::build_world(zonedump::builder::largest_world()));
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  ASSERT_TRUE(CreatePipe(&read_end, &write_end, &inherited, 0));
  ASSERT_TRUE(CloseHandle(read_end));
  HANDLE err = CreateFileW(widen(path("stderr")).c_str(), GENERIC_WRITE, 0, &inherited,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(err, INVALID_HANDLE_VALUE);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = write_end;
  startup.hStdError = err;
  std::wstring line = widen(quote(host_path(ZONEDUMP_BINARY)) + " largest.wld");
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      widen(dir_).c_str(), &startup, &process);
  (void)CloseHandle(write_end);
  (void)CloseHandle(err);
  ASSERT_TRUE(started) << GetLastError();
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
  DWORD status = 0;
  ASSERT_TRUE(GetExitCodeProcess(process.hProcess, &status));
  (void)CloseHandle(process.hThread);
  (void)CloseHandle(process.hProcess);
  EXPECT_EQ(status, 1u);
  EXPECT_EQ(slurp(path("stderr")), host_lines("zonedump: write error: Broken pipe\n"));
#endif
}

// The reads of a traced run that read the world file `name`: for each, its
// place among all the process's reads (from 1, as strace counts them) and
// the bytes it returned.
struct TracedRead {
  int index;
  long result;
};
std::vector<TracedRead> world_file_reads(const std::string& trace, const std::string& name) {
  std::vector<TracedRead> reads;
  std::istringstream lines(trace);
  std::string fd;  // the world file's, once opened
  int index = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("openat(", 0) == 0 && line.find("\"" + name + "\"") != std::string::npos) {
      fd = line.substr(line.rfind("= ") + 2);
    } else if (line.rfind("read(", 0) == 0) {
      ++index;
      if (!fd.empty() && line.rfind("read(" + fd + ",", 0) == 0) {
        reads.push_back({index, std::stol(line.substr(line.rfind("= ") + 2))});
      }
    }
  }
  return reads;
}

// A file whose every read fails, with no tracer needed: Linux's view of the
// process's own memory, which has nothing at address 0. The header cannot
// be read: the invalid-format message, then the read-error line, status 1.
TEST_F(ToolTest, FileWhoseReadsFailIsAFailure) {
#ifndef __linux__
  GTEST_SKIP() << "needs Linux's /proc/self/mem";
#else
  Process p = run({"/proc/self/mem"});
  EXPECT_EQ(p.status, 1);
  EXPECT_EQ(p.out, "\nInvalid File Format\n");
  EXPECT_EQ(p.err, "zonedump: read error: Input/output error\n");
#endif
}

// A disk that fails part-way, made by strace failing one of the tool's
// reads with EIO: the report is that of the file cut where the failed read
// began, then one line on standard error, and status 1.
TEST_F(ToolTest, FailedReadIsAFailure) {
  SKIP_ON_WINDOWS("Windows has no strace");
  if (!std::string(ZONEDUMP_EMULATOR).empty()) GTEST_SKIP() << "strace would trace the emulator";
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  const std::string full = zonedump::builder::build_world(zonedump::builder::largest_world());
  write_world("largest.wld", full);
  auto traced = [&](const std::string& inject, const std::string& err_to = "stderr") {
    fs::remove(path("stdout"));
    // LeakSanitizer, in a sanitizer build, cannot work under a tracer. Only
    // the calls on the world file are traced and counted, so that a read's
    // number does not move with the reads that the process makes at its
    // start (a sanitizer's of /proc/self/maps, whose length varies).
    std::string line = "cd " + quote(dir_) +
                       " && ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" strace -o trace "
                       "-P largest.wld -e quiet=all -e trace=openat,read " +
                       inject + " " + tool() + " largest.wld >stdout 2>" + err_to;
    return Process{exit_status(std::system(line.c_str())), slurp(path("stdout")),
                   slurp(path("stderr"))};
  };
  Process plain = traced("");
  if (plain.status != 0) GTEST_SKIP() << "strace cannot trace here: status " << plain.status;
  ASSERT_EQ(plain.out, zonedump::model::expected_report(full, full.size()).text);
  const std::vector<TracedRead> reads = world_file_reads(slurp(path("trace")), "largest.wld");
  ASSERT_GE(reads.size(), 3U) << "the tables are read apart from the small fields";
  long total = 0;
  for (const TracedRead& r : reads) total += r.result;
  ASSERT_EQ(total, static_cast<long>(full.size())) << "the reads of a whole report";

  const std::pair<const char*, size_t> cases[] = {
      {"first read", 0}, {"a middle read", reads.size() / 2}, {"last read", reads.size() - 1}};
  for (const auto& [which, n] : cases) {
    size_t before = 0;
    for (size_t i = 0; i < n; ++i) before += static_cast<size_t>(reads[i].result);
    Process p =
        traced("-e inject=read:error=EIO:when=" + std::to_string(reads[n].index) + " -e quiet=all");
    EXPECT_EQ(p.status, 1) << which;
    const std::string want = zonedump::model::expected_report(full, before).text;
    EXPECT_EQ(zonedump::model::first_difference(p.out, want), "") << which;
    EXPECT_EQ(p.out.size(), want.size()) << which;
    EXPECT_EQ(p.err, "zonedump: read error: Input/output error\n") << which;
    // With both streams in one file, the line comes after the report's last
    // byte.
    Process both = traced(
        "-e inject=read:error=EIO:when=" + std::to_string(reads[n].index) + " -e quiet=all", "&1");
    EXPECT_EQ(both.status, 1) << which;
    EXPECT_EQ(both.out, want + "zonedump: read error: Input/output error\n") << which;
  }
}

// The worlds that the tool must read whole through a FIFO, a pipe or a
// device as from a file: the sample, and the largest worlds, whose tables
// are far larger than a pipe holds at once (64 KiB), so that a reading that
// takes one short read for the end of the file shows.
struct StreamedWorld {
  const char* name;
  std::string bytes;
};
std::vector<StreamedWorld> streamed_worlds() {
  using zonedump::builder::build_world;
  return {
      {"the sample", slurp(kSampleFile)},
      {"the largest world", build_world(zonedump::builder::largest_world())},
      {"the largest world, random values", build_world(zonedump::builder::random_largest_world())}};
}

// Either side of a FIFO waits in its open until the other comes; both give
// up after a while, so that a tool that cannot start, or never opens the
// FIFO, fails the test rather than leaving it waiting. The pipe is the
// tool's standard input, named as its file.
TEST_F(ToolTest, FifoAndPipeReadLikeTheFile) {
  SKIP_ON_WINDOWS("Windows has no FIFOs, nor /dev/stdin");
#ifndef _WIN32
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  const std::string give_up = "timeout 30 ";
  const std::string ways[] = {
      // writer into the FIFO beside the tool, which reads it by name
      "{ " + give_up + tool() + " fifo >stdout 2>stderr & " + give_up +
          "sh -c 'cat <\"$0\" >fifo' world.wld; wait $!; }",
      give_up + "cat world.wld | " + give_up + tool() + " /dev/stdin >stdout 2>stderr",
  };
  for (const StreamedWorld& w : streamed_worlds()) {
    write_world("world.wld", w.bytes);
    const std::string want = zonedump::model::expected_report(w.bytes, w.bytes.size()).text;
    for (const std::string& way : ways) {
      fs::remove(path("stdout"));
      std::string line = "cd " + quote(dir_) + " && " + way;
      EXPECT_EQ(exit_status(std::system(line.c_str())), 0) << w.name << ": " << way;
      std::string got = slurp(path("stdout"));
      EXPECT_EQ(zonedump::model::first_difference(got, want), "") << w.name << ": " << way;
      EXPECT_EQ(got.size(), want.size()) << w.name << ": " << way;
      EXPECT_EQ(slurp(path("stderr")), "") << w.name << ": " << way;
    }
  }
#endif
}

#ifndef _WIN32
// A read-only loop device over a file, detached when it goes.
class LoopDevice {
 public:
  explicit LoopDevice(const std::string& file) {
    std::string line = "losetup --find --show --read-only " + quote(file) + " 2>/dev/null";
    if (std::FILE* pipe = popen(line.c_str(), "r")) {
      char name[256] = {};
      if (std::fgets(name, sizeof name, pipe) != nullptr) name_ = name;
      if (pclose(pipe) != 0) name_.clear();
      if (!name_.empty() && name_.back() == '\n') name_.pop_back();
    }
  }
  LoopDevice(const LoopDevice&) = delete;
  LoopDevice& operator=(const LoopDevice&) = delete;
  ~LoopDevice() {
    // A device left behind is the machine's to clear; the test has its answer.
    if (!name_.empty()) {
      [[maybe_unused]] const int status = std::system(("losetup -d " + quote(name_)).c_str());
    }
  }
  // Empty when no device could be had.
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};
#endif

// A world file on a block device (a disk image, a raw partition) reads as
// the file does: a device is no directory, though its mode shares a bit
// with a directory's. The device holds whole sectors: the file is padded
// with bytes that a complete world's reading never reaches.
TEST_F(ToolTest, BlockDeviceReadsLikeTheFile) {
  SKIP_ON_WINDOWS("Windows has no loop devices");
#ifndef _WIN32
  if (geteuid() != 0) GTEST_SKIP() << "only root can set up a loop device";
  constexpr size_t kSector = 512;
  for (const StreamedWorld& w : streamed_worlds()) {
    std::string image = w.bytes;
    image.resize((image.size() + kSector - 1) / kSector * kSector, '\xA5');
    LoopDevice device(write_world("world.img", image));
    if (device.name().empty()) GTEST_SKIP() << "no loop device can be had here";
    struct stat status;
    ASSERT_EQ(stat(device.name().c_str(), &status), 0) << device.name();
    ASSERT_TRUE(S_ISBLK(status.st_mode)) << device.name();
    Process p = run({device.name()});
    EXPECT_EQ(p.status, 0) << w.name;
    const std::string want = zonedump::model::expected_report(w.bytes, w.bytes.size()).text;
    EXPECT_EQ(zonedump::model::first_difference(p.out, want), "") << w.name;
    EXPECT_EQ(p.out.size(), want.size()) << w.name;
    EXPECT_EQ(p.err, "") << w.name;
  }
#endif
}

TEST_F(ToolTest, UnreadableFileCannotBeOpened) {
  SKIP_ON_WINDOWS("wine does not enforce POSIX permissions");
#ifndef _WIN32
  std::string file = write_world("secret.wld", slurp(kSampleFile));
  ASSERT_EQ(chmod(file.c_str(), 0), 0);
  std::string as_user;
  if (geteuid() == 0) {
    // Root reads every file: run the tool as nobody instead, where nobody
    // can reach it. An emulator that cannot open the tool exits 1 too, so
    // the tool must have written its usage.
    as_user = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    const std::string probe = as_user + tool() + " >" + quote(path("usage")) + " 2>/dev/null";
    if (std::system(probe.c_str()) != 256 || slurp(path("usage")) != "\n zonedump foo.wld\n") {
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
