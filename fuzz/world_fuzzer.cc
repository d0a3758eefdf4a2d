// Runs the whole reading and report over any bytes at all: no input may
// crash, read out of bounds or hang the tool.
#include <cstddef>
#include <cstdint>

#include "driver/dump_world.h"
#include "report/output.h"
#include "world/byte_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zonedump::MemorySource source(data, size);
  zonedump::CountingOutput out;
  zonedump::dump_world(source, out);
  out.flush();
  static volatile uint32_t sink;
  sink = out.checksum();
  return 0;
}
