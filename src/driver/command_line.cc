#include "driver/command_line.h"

#include "port/file_source.h"
#include "port/table_region.h"
#include "report/messages.h"

namespace zonedump {

namespace {

// A run that ended before any file was read: at a message of its own, or
// for want of memory to open the file.
RunOutcome failed_before_reading(Output& out, bool out_of_memory = false) {
  RunOutcome outcome;
  outcome.status = kExitFailure;
  outcome.out_of_memory = out_of_memory;
  if (!out.finish()) outcome.write_error = out.error();
  return outcome;
}

}  // namespace

RunOutcome run(int argc, const char* const* argv, Output& out) {
  if (argc < 2) {
    write_usage(out);
    return failed_before_reading(out);
  }
  return dump_world(argv[1], out);
}

RunOutcome dump_world(const char* path, Output& out) {
  FileSource file;
  switch (file.open(path)) {
    case FileSource::Opened::yes:
      break;
    case FileSource::Opened::no:
      write_open_failure(out, path);
      return failed_before_reading(out);
    case FileSource::Opened::out_of_memory:
      return failed_before_reading(out, true);
  }
  // The one decision of where the tables go, for every run of the tool.
  TableMemory memory(kRunMapper);
  return dump_world(file, memory, out);
}

}  // namespace zonedump
