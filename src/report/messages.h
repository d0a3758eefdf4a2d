// The tool's messages, and the magic line that opens every report.
#ifndef ZONEDUMP_REPORT_MESSAGES_H_
#define ZONEDUMP_REPORT_MESSAGES_H_

#include "report/output.h"

namespace zonedump {

// For a command line without a file name.
void write_usage(Output& out);
// For a file that cannot be opened; no line end follows the name.
void write_open_failure(Output& out, const char* path);
// For a file that does not begin with the magic text.
void write_invalid_format(Output& out);
// The first line of a report: the magic text.
void write_magic_line(Output& out);

// The one line that goes to standard error, when writing the report failed
// with the given errno.
void write_error_line(Output& out, int error);
// The one line that goes to standard error after the report, when reading
// the world file failed with the given errno.
void write_read_error_line(Output& out, int error);
// The one line that goes to standard error after the report, when memory
// that the run needed could not be had.
void write_out_of_memory_line(Output& out);

}  // namespace zonedump

#endif  // ZONEDUMP_REPORT_MESSAGES_H_
