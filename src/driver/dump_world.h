// One run of the tool on a world file's bytes: the reading with each value's
// report line after its read, and the run's outcome. No file, no command line
// and no call into the OS: a page, a test or the fuzzer that has the bytes
// in hand runs the tool's very sequence through this alone.
#ifndef ZONEDUMP_DRIVER_DUMP_WORLD_H_
#define ZONEDUMP_DRIVER_DUMP_WORLD_H_

#include "report/output.h"
#include "world/byte_source.h"
#include "world/table_memory.h"

namespace zonedump {

struct WorldFile;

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
  // Whether memory could not be had for what the run needed; the report then
  // ends with the last line before the need.
  bool out_of_memory = false;
  // The errno of the first write of the report that failed, once the output
  // was finished; 0 when every byte got through.
  int write_error = 0;
};

// Told of the world once its reading has ended, before the listings are
// written: for what maps the report back to the file's bytes (the page). A
// run without one, the tool's, pays for none.
class WorldObserver {
 public:
  virtual ~WorldObserver() = default;
  // world and its tables are valid during the call alone.
  virtual void world_read(const WorldFile& world) = 0;
};

// Reports the world file that source delivers from its first byte, its
// tables in memory, closes source once the reading ends, and finishes out.
// A failed read ends the reading as the end of the file would: the report is
// that of the bytes read before it. When memory has no room for a table, the
// report ends with the line before it.
RunOutcome dump_world(ByteSource& source, TableMemory& memory, Output& out,
                      WorldObserver* observer = nullptr);

// The same, its tables on the heap: for what has the bytes in hand and no
// say in where the tables go (a page, a test, the fuzzer).
RunOutcome dump_world(ByteSource& source, Output& out, WorldObserver* observer = nullptr);

// The end of every run: writes to err what the report cannot show, the
// read-error line, the out-of-memory line, then the write-error line, each
// where the outcome has one, and returns the exit status: kExitFailure after
// any of them, the outcome's status otherwise.
int finish_run(const RunOutcome& outcome, Output& err);

}  // namespace zonedump

#endif  // ZONEDUMP_DRIVER_DUMP_WORLD_H_
