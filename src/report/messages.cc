/*
 * Writes short fixed texts, some with a path or an errno's description put in, to the Output the
 * caller passes; none of these functions flushes it at the end, which is left to the caller.
 */
#include "report/messages.h"

#include <cstring>

#include "world/layout.h"

namespace zonedump {

void write_usage(Output& out) { out.write("\n zonedump foo.wld\n"); }

void write_open_failure(Output& out, const char* path) {
  out.write("\n Error, could not open: ");
  // The path is read up to its NUL, so it must not be null.
  out.write(path);
}

void write_invalid_format(Output& out) { out.write("\nInvalid File Format\n"); }

void write_magic_line(Output& out) {
  out.write(world_magic);  // up to its NUL
  out.write("\n");
}

void write_error_line(Output& out, int error) {
  out.write("zonedump: write error: ");
  out.write(std::strerror(error));
  out.write("\n");
}

void write_read_error_line(Output& out, int error) {
  out.write("zonedump: read error: ");
  out.write(std::strerror(error));
  out.write("\n");
}

void write_out_of_memory_line(Output& out) { out.write("zonedump: out of memory\n"); }

}  // namespace zonedump
