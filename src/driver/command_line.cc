#include "driver/command_line.h"

#include <cstdlib>
#include <new>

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

// The outputs that the new handler finishes, set when it is installed.
Output* handler_report = nullptr;
Output* handler_messages = nullptr;

// The tool's new handler, for an allocation that cannot be had.
void end_without_memory() {
  RunOutcome outcome;
  outcome.out_of_memory = true;
  if (!handler_report->finish()) outcome.write_error = handler_report->error();
  // Both outputs are finished, and so are their streams: nothing is left for
  // exit to do, and what it would do may allocate, which, with memory still
  // gone, would bring the run here again and tell it twice.
  std::_Exit(end_run(outcome, *handler_messages));
}

}  // namespace

int end_run(const RunOutcome& outcome, Output& messages) {
  const int status = finish_run(outcome, messages);
  // Standard error is the last resort; if it fails too, the status still
  // tells.
  (void)messages.finish();
  return status;
}

void install_out_of_memory_handler(Output& report, Output& messages) {
  handler_report = &report;
  handler_messages = &messages;
  (void)std::set_new_handler(end_without_memory);
}

RunOutcome run_command_line(int argc, const char* const* argv, Output& out) {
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
  return dump_source(file, memory, out);
}

}  // namespace zonedump
