#include "port/write_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zonedump {
namespace {

#ifdef _WIN32
// Each system error that a failed write may leave, with each errno that
// the C runtime may give for it: a pipe whose reader has gone is EPIPE
// whichever of its names the system uses; anything else keeps the C
// runtime's own errno.
TEST(WriteErrorTest, ClosedPipeIsEpipeAndTheRestKeepTheirErrno) {
  const struct {
    const char* name;
    DWORD system_error;
    int error;
    int want;
  } cases[] = {
      {"no data", ERROR_NO_DATA, EINVAL, EPIPE},
      {"broken pipe", ERROR_BROKEN_PIPE, EINVAL, EPIPE},
      {"pipe not connected", ERROR_PIPE_NOT_CONNECTED, EINVAL, EPIPE},
      {"no data, EPIPE", ERROR_NO_DATA, EPIPE, EPIPE},
      {"broken pipe, EPIPE", ERROR_BROKEN_PIPE, EPIPE, EPIPE},
      {"pipe not connected, EPIPE", ERROR_PIPE_NOT_CONNECTED, EPIPE, EPIPE},
      // A write that failed before it reached the system: the record is an
      // older one's.
      {"broken pipe, disk full", ERROR_BROKEN_PIPE, ENOSPC, ENOSPC},
      {"broken pipe, bad file", ERROR_BROKEN_PIPE, EBADF, EBADF},
      {"disk full", ERROR_DISK_FULL, ENOSPC, ENOSPC},
      {"access denied", ERROR_ACCESS_DENIED, EINVAL, EINVAL},
      {"invalid handle", ERROR_INVALID_HANDLE, EBADF, EBADF},
      {"no system error", ERROR_SUCCESS, EINVAL, EINVAL},
      {"no system error, EPIPE", ERROR_SUCCESS, EPIPE, EPIPE},
  };
  for (const auto& c : cases) {
    SetLastError(c.system_error);
    EXPECT_EQ(stream_write_error(c.error), c.want) << c.name;
  }
}
#else
// Other hosts name a closed pipe EPIPE themselves: every errno is its own.
TEST(WriteErrorTest, EveryErrnoIsItsOwn) {
  for (int error : {EPIPE, EINVAL, ENOSPC, EBADF, EIO, EFBIG}) {
    EXPECT_EQ(stream_write_error(error), error) << error;
  }
}
#endif

}  // namespace
}  // namespace zonedump
