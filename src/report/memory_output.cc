// The outputs that keep the report in memory, for the tests and the tools.
// Apart from output.cc so that the tool, which never uses them, links none
// of what std::string needs.
#include <cstdint>
#include <string>

#include "report/output.h"

namespace zonedump {

StringOutput::StringOutput() : Output(kOutputBufferSize) {}

const std::string& StringOutput::text() {
  flush();
  return text_;
}

void StringOutput::drain(const char* data, size_t size) { text_.append(data, size); }

CountingOutput::CountingOutput() : Output(kOutputBufferSize) {}

void CountingOutput::drain(const char* data, size_t size) {
  bytes_ += size;
  for (size_t i = 0; i < size; i += 64) checksum_ = checksum_ * 31u + static_cast<uint8_t>(data[i]);
}

}  // namespace zonedump
