// One run of the tool on a world file's bytes: the reading with each value's
// report line after its read, and the run's outcome. No file, no command line
// and no call into the OS: a page, a test or the fuzzer that has the bytes
// in hand runs the tool's very sequence through this alone.
#ifndef ZONEDUMP_DRIVER_DUMP_WORLD_H_
#define ZONEDUMP_DRIVER_DUMP_WORLD_H_

#include "report/output.h"
#include "world/byte_source.h"

namespace zonedump {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;

// What one run came to, before anything is told on standard error.
struct RunOutcome {
  // kExitFailure after the usage text, the open-failure message or the
  // invalid-format message; kExitSuccess once the report went to its end,
  // which it does after a failed read too.
  int status = kExitSuccess;
  // The errno of the first read of the world file that failed; 0 when none
  // did.
  int read_error = 0;
  // The errno of the first write of the report that failed, once the output
  // was finished; 0 when every byte got through.
  int write_error = 0;
};

// Reports the world file that source delivers from its first byte, closes
// source once the reading ends, and finishes out. A failed read ends the
// reading as the end of the file would: the report is that of the bytes read
// before it.
RunOutcome dump_world(ByteSource& source, Output& out);

// The end of every run: writes to err what the report cannot show, the
// read-error line, then the write-error line, each where the outcome has
// one, and returns the exit status: kExitFailure after either line, the
// outcome's status otherwise.
int finish_run(const RunOutcome& outcome, Output& err);

}  // namespace zonedump

#endif  // ZONEDUMP_DRIVER_DUMP_WORLD_H_
