#include "driver/finish_run.h"

#include "driver/dump_world.h"
#include "report/messages.h"

namespace zonedump {

int finish_run(int status, int read_error, bool out_of_memory, StdioOutput& out, Output& err) {
  // A report cut short by a failing disk, a want of memory, a full disk or
  // a closed descriptor must not pass for a whole one in a script.
  const bool written = out.finish();
  if (read_error != 0) write_read_error_line(err, read_error);
  if (out_of_memory) write_out_of_memory_line(err);
  if (!written) write_error_line(err, out.error());
  return read_error != 0 || out_of_memory || !written ? kExitFailure : status;
}

}  // namespace zonedump
