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
RunOutcome run(int argc, const char* const* argv, Output& out);

// Opens the file at path and reports it, its tables in the tool's own
// memory; the open-failure message and kExitFailure when it cannot be opened
// or is a directory, and out_of_memory with no message when the C library
// had no memory to open it.
RunOutcome dump_world(const char* path, Output& out);

}  // namespace zonedump

#endif  // ZONEDUMP_DRIVER_COMMAND_LINE_H_
