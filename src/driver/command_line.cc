#include "driver/command_line.h"

#include "report/messages.h"
#include "world/file_source.h"

namespace zonedump {

namespace {

// A run that ended at a message of its own, before any file was read.
RunOutcome failed_before_reading(Output& out) {
  RunOutcome outcome;
  outcome.status = kExitFailure;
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
  if (!file.open(path)) {
    write_open_failure(out, path);
    return failed_before_reading(out);
  }
  return dump_world(file, out);
}

}  // namespace zonedump
