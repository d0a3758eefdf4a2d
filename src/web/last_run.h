// What the line map needs of the last report call, kept by the call.
#ifndef ZONEDUMP_WEB_LAST_RUN_H_
#define ZONEDUMP_WEB_LAST_RUN_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "world/world_file.h"

namespace zonedump {

struct LastRun {
  uint32_t call = 0;        // counts the calls, so that a map knows its own
  std::string_view report;  // the report's bytes
  bool file_given = false;  // false for the usage text and the open failure
  size_t file_size = 0;     // the bytes the call was given
  bool world_read = false;  // the reading ended: false for the messages
  WorldFile world;          // its tables' bytes are the two below
  std::vector<uint8_t> object_bytes;
  std::vector<uint8_t> entity_bytes;
};

// The last zonedump_report call's, valid until the next.
const LastRun& last_run();

}  // namespace zonedump

#endif  // ZONEDUMP_WEB_LAST_RUN_H_
