// The output that keeps the report in memory, for the tests and the tools.
// Apart from output.cc so that the tool, which never uses it, links none
// of what std::string needs.
#include <string>

#include "report/output.h"

namespace zonedump {

StringOutput::StringOutput() : Output(kOutputBufferSize) {}

const std::string& StringOutput::text() {
  flush();
  return text_;
}

void StringOutput::drain(const char* data, size_t size) { text_.append(data, size); }

}  // namespace zonedump
