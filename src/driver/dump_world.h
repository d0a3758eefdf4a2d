// One run of the tool: the command line, the reading of one world file with
// each value's report line right after its read, and the exit status.
#ifndef ZONEDUMP_DRIVER_DUMP_WORLD_H_
#define ZONEDUMP_DRIVER_DUMP_WORLD_H_

#include "report/output.h"
#include "world/byte_source.h"
#include "world/table_memory.h"

namespace zonedump {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;

// The whole run for argv: the usage text when there is no file name,
// otherwise dump_world of argv[1]. Further arguments are ignored.
int run(int argc, const char* const* argv, Output& out, int* read_error = nullptr,
        bool* out_of_memory = nullptr);

// Opens the file at path and reports it, its tables in the tool's own
// memory; the open-failure message and kExitFailure when it cannot be opened
// or is a directory. When a read of the file failed, *read_error (where
// given) receives its errno; when memory could not be had, *out_of_memory
// (where given) becomes true, the report then going as far as the lines
// before the need. Each is left as it was otherwise.
int dump_world(const char* path, Output& out, int* read_error = nullptr,
               bool* out_of_memory = nullptr);

// Reports the world file that source delivers from its first byte, its
// tables in memory, and closes source once the reading ends. kExitFailure,
// after the invalid-format message, when the header does not match;
// kExitFailure too when a read failed, the report then going as far as the
// bytes that came before it (source.error() says why), or when memory had no
// room for a table, the report then ending with the last line before it
// (memory.exhausted() says so); kExitSuccess otherwise.
int dump_world(ByteSource& source, TableMemory& memory, Output& out);

}  // namespace zonedump

#endif  // ZONEDUMP_DRIVER_DUMP_WORLD_H_
