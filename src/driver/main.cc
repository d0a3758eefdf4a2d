// zonedump FILE: writes a plain-text report of one world file to standard
// output. Status 0 after a whole report; 1 for a missing name, a file that
// cannot be opened, a file that is not a world file, or a failed write.
#include <cstdio>

#include "driver/dump_world.h"
#include "report/messages.h"
#include "report/output.h"

int main(int argc, char** argv) {
  zonedump::StdioOutput out(stdout);
  int status = zonedump::run(argc, argv, out);
  // A report cut short by a full disk or a closed descriptor must not pass
  // for a whole one in a script.
  if (!out.finish()) {
    // Standard error is the last resort; if it fails too, the status still tells.
    zonedump::StdioOutput err(stderr);
    zonedump::write_error_line(err, out.error());
    (void)err.finish();
    return zonedump::kExitFailure;
  }
  return status;
}
