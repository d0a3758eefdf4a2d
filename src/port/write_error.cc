#include "port/write_error.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zonedump {

int stream_write_error(int error) {
#ifdef _WIN32
  // Only where the C runtime's errno can stand for a closed pipe: a write
  // that failed before it reached the system leaves an older record behind.
  if (error == EINVAL || error == EPIPE) {
    const DWORD system_error = GetLastError();
    // ERROR_PIPE_NOT_CONNECTED too: wine's name for it when the pipe is
    // the host's.
    if (system_error == ERROR_NO_DATA || system_error == ERROR_BROKEN_PIPE ||
        system_error == ERROR_PIPE_NOT_CONNECTED) {
      return EPIPE;
    }
  }
#endif
  return error;
}

}  // namespace zonedump
