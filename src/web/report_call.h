// The report as a page or a script gets it: one call on a file's bytes,
// exported from the WebAssembly build as zonedump_report.
#ifndef ZONEDUMP_WEB_REPORT_CALL_H_
#define ZONEDUMP_WEB_REPORT_CALL_H_

#include <cstddef>
#include <cstdint>

extern "C" {

// What a call gives back. The bytes are the ones the tool writes to standard
// output for the same file, with LF line ends, and the status is its exit
// status. They stay valid until the next call.
struct ZonedumpReport {
  const char* bytes;
  uint32_t size;
  int32_t status;
};

// The run of the tool on a file named name (a NUL-terminated byte string,
// UTF-8 for a page) whose size bytes are at bytes:
// - name null: the tool given no file name, the usage text;
// - bytes null: a file that could not be read, the open-failure message;
// - otherwise the report of those bytes, the invalid-format message when
//   they are not a world file.
const ZonedumpReport* zonedump_report(const char* name, const uint8_t* bytes, size_t size);
}

#endif  // ZONEDUMP_WEB_REPORT_CALL_H_
