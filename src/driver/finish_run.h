// The end of a run: what the report cannot show is told on standard error.
#ifndef ZONEDUMP_DRIVER_FINISH_RUN_H_
#define ZONEDUMP_DRIVER_FINISH_RUN_H_

#include "report/output.h"

namespace zonedump {

// Ends a run whose report went to out with the given status: flushes out
// first, so that nothing on err comes before the report's last byte, then
// writes to err the read-error line when read_error (an errno) is not 0,
// the out-of-memory line when the run had no memory for what it needed, and
// the write-error line when out could not be written, in that order.
// Returns kExitFailure after any line, status otherwise.
int finish_run(int status, int read_error, bool out_of_memory, StdioOutput& out, Output& err);

}  // namespace zonedump

#endif  // ZONEDUMP_DRIVER_FINISH_RUN_H_
