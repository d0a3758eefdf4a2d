// One run of the tool: the command line, the reading of one world file with
// each value's report line right after its read, and the exit status.
#ifndef ZONEDUMP_DRIVER_DUMP_WORLD_H_
#define ZONEDUMP_DRIVER_DUMP_WORLD_H_

#include "report/output.h"
#include "world/byte_source.h"

namespace zonedump {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;

// The whole run for argv: the usage text when there is no file name,
// otherwise dump_world of argv[1]. Further arguments are ignored.
int run(int argc, const char* const* argv, Output& out, int* read_error = nullptr);

// Opens the file at path and reports it; the open-failure message and
// kExitFailure when it cannot be opened or is a directory. When a read of
// the file failed, *read_error (where given) receives its errno; it is left
// as it was otherwise.
int dump_world(const char* path, Output& out, int* read_error = nullptr);

// Reports the world file that source delivers from its first byte, and
// closes source once the reading ends. kExitFailure, after the invalid-format
// message, when the header does not match; kExitFailure too when a read
// failed, the report then going as far as the bytes that came before it
// (source.error() says why); kExitSuccess otherwise.
int dump_world(ByteSource& source, Output& out);

}  // namespace zonedump

#endif  // ZONEDUMP_DRIVER_DUMP_WORLD_H_
