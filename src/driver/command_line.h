// The tool's command line: the usage text, and the world file opened by its
// name. Apart from the run itself, which knows only bytes.
#ifndef ZONEDUMP_DRIVER_COMMAND_LINE_H_
#define ZONEDUMP_DRIVER_COMMAND_LINE_H_

#include "driver/dump_world.h"
#include "report/output.h"

namespace zonedump {

// The whole run for argv: the usage text when there is no file name,
// otherwise dump_world of argv[1]. Further arguments are ignored. out is
// finished on every path.
RunOutcome run_command_line(int argc, const char* const* argv, Output& out);

// Opens the file at path and reports it, its tables in the tool's own
// memory; the open-failure message and kExitFailure when it cannot be opened
// or is a directory, and out_of_memory with no message when the C library
// had no memory to open it.
RunOutcome dump_world(const char* path, Output& out);

// Ends a run of the tool: the lines of finish_run on messages, which is then
// finished, and the exit status.
int end_run(const RunOutcome& outcome, Output& messages);

// From now on, an allocation that finds no memory and has no way back ends
// the process there, as a run ends whose tables found no room: report
// finished as far as it was formatted, then end_run with out_of_memory (and
// the report's write error, if any), and exit with its status. Both outputs
// must live until the process ends.
void install_out_of_memory_handler(Output& report, Output& messages);

}  // namespace zonedump

#endif  // ZONEDUMP_DRIVER_COMMAND_LINE_H_
