// For the report's tests: printf's own text, which every conversion of the
// report is held against.
#ifndef ZONEDUMP_REPORT_TEST_PRINTED_H_
#define ZONEDUMP_REPORT_TEST_PRINTED_H_

#include <cstddef>
#include <cstdio>
#include <string>

namespace zonedump {

// What snprintf writes for format and args (up to 63 bytes of it).
template <typename... Args>
std::string printed(const char* format, Args... args) {
  char text[64];
  int length = std::snprintf(text, sizeof text, format, args...);
  return length < 0 ? std::string("(snprintf failed)")
                    : std::string(text, static_cast<size_t>(length));
}

}  // namespace zonedump

#endif  // ZONEDUMP_REPORT_TEST_PRINTED_H_
