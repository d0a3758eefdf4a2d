// A second account of the report, for the tests and the fuzzer to hold the
// tool against. It is written from the world file's documented layout and the
// report's printf formats alone: it reads each field from its fixed offset in
// the file's bytes and prints it with snprintf, and shares no code, table or
// constant with the tool's reading and report.
#ifndef ZONEDUMP_TOOLS_REPORT_MODEL_H_
#define ZONEDUMP_TOOLS_REPORT_MODEL_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace zonedump::model {

struct Report {
  int status;  // 0 for a report, 1 for a file that is not a world file
  std::string text;
};

// The report of a file that holds the first `length` bytes of `full` (and
// no more); length must not exceed full.size().
Report expected_report(std::string_view full, size_t length);

// The report up to the end of its line that begins with label and a space,
// where the report is cut when memory runs out before the next table;
// empty when no line after the first begins so.
std::string report_through(std::string_view report, std::string_view label);

// Empty when got and want are the same; otherwise where they first differ:
// the byte offset and line number, and that line of each, escaped.
std::string first_difference(std::string_view got, std::string_view want);

}  // namespace zonedump::model

#endif  // ZONEDUMP_TOOLS_REPORT_MODEL_H_
