// zonedump FILE: writes a plain-text report of one world file to standard
// output. Status 0 after a whole report; 1 for a missing name, a file that
// cannot be opened, a file that is not a world file, a failed read or a
// failed write.
#include <cstdio>

#include "driver/dump_world.h"
#include "driver/finish_run.h"
#include "report/output.h"

int main(int argc, char** argv) {
  zonedump::StdioOutput out(stdout);
  int read_error = 0;
  int status = zonedump::run(argc, argv, out, &read_error);
  // Standard error is the last resort; if it fails too, the status still tells.
  zonedump::StdioOutput err(stderr);
  status = zonedump::finish_run(status, read_error, out, err);
  (void)err.finish();
  return status;
}
