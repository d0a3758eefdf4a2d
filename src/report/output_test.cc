#include "report/output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "report/format.h"
#include "report/messages.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zonedump {
namespace {

TEST(OutputTest, LongTextsCrossTheBufferWhole) {
  StringOutput out;
  std::string text(200000, 'x');
  text.back() = 'y';
  out.write(text);
  write_number_line(out, "n ", 1);
  EXPECT_EQ(out.text(), text + "n 1\n");
}

// A reserve that the buffer's rest cannot give hands the buffer on first;
// what was written before it and what is committed after it stay whole.
TEST(OutputTest, ReservesAtEveryPlaceNearTheBufferEnd) {
  for (size_t before = kOutputBufferSize - 40; before <= kOutputBufferSize; ++before) {
    StringOutput out;
    const std::string head(before, 'h');
    out.write(head);
    out.commit(put_literal(out.reserve(kMaxLineBytes), "line\n"));
    out.write("tail");
    ASSERT_EQ(out.text(), head + "line\ntail") << before;
  }
}

// A pipe whose reader has gone, as after `| head`, with SIGPIPE ignored where
// there is one: the write fails as a broken pipe on every host, Windows
// included, whose C runtime calls it an invalid argument.
TEST(StdioOutputTest, PipeWithoutItsReaderIsABrokenPipe) {
  int ends[2];
#ifdef _WIN32
  ASSERT_EQ(_pipe(ends, 4096, _O_BINARY), 0);
  ASSERT_EQ(_close(ends[0]), 0);
  std::FILE* pipe = _fdopen(ends[1], "wb");
#else
  void (*old_action)(int) = std::signal(SIGPIPE, SIG_IGN);
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(close(ends[0]), 0);
  std::FILE* pipe = fdopen(ends[1], "wb");
#endif
  ASSERT_NE(pipe, nullptr);
  {
    StdioOutput out(pipe);
    out.write(std::string(kOutputBufferSize + 1, 'r'));
    EXPECT_FALSE(out.finish());
    EXPECT_EQ(out.error(), EPIPE) << std::strerror(out.error());
    StringOutput line;
    write_error_line(line, out.error());
    EXPECT_EQ(line.text(), std::string("zonedump: write error: ") + std::strerror(EPIPE) + "\n");
  }
  (void)std::fclose(pipe);
#ifndef _WIN32
  (void)std::signal(SIGPIPE, old_action);
#endif
}

}  // namespace
}  // namespace zonedump
