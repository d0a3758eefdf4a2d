// Runs the whole reading and report over any bytes at all and holds the
// result against the report model: no input may crash, read out of bounds or
// hang the tool, and every report and exit status must be the model's, byte
// for byte. A difference aborts, so that libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "driver/dump_world.h"
#include "report/output.h"
#include "tools/report_model.h"
#include "world/byte_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zonedump::MemorySource source(data, size);
  zonedump::StringOutput out;
  int status = zonedump::dump_world(source, out);
  const std::string& got = out.text();

  std::string_view input(reinterpret_cast<const char*>(data), size);
  zonedump::model::Report want = zonedump::model::expected_report(input, size);
  if (status == want.status && got == want.text) return 0;

  (void)std::fprintf(stderr, "zonedump differs from the report model on this %zu-byte input\n",
                     size);
  (void)std::fprintf(stderr, "  exit status %d, model %d\n", status, want.status);
  (void)std::fputs(zonedump::model::first_difference(got, want.text).c_str(), stderr);
  std::abort();
}
