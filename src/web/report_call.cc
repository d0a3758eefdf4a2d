#include "web/report_call.h"

#include <memory>

#include "driver/dump_world.h"
#include "report/messages.h"
#include "report/output.h"
#include "world/byte_source.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define ZONEDUMP_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define ZONEDUMP_EXPORT
#endif

namespace {

// The last call's report, kept for its caller to copy out.
std::unique_ptr<zonedump::StringOutput> last_output;
ZonedumpReport last_report;

int report_into(zonedump::Output& out, const char* name, const uint8_t* bytes, size_t size) {
  if (name == nullptr) {
    zonedump::write_usage(out);
    return zonedump::kExitFailure;
  }
  if (bytes == nullptr) {
    zonedump::write_open_failure(out, name);
    return zonedump::kExitFailure;
  }
  zonedump::MemorySource source(bytes, size);
  // Bytes in memory can neither fail to be read nor fail to be written.
  return zonedump::dump_source_on_heap(source, out).status;
}

}  // namespace

extern "C" ZONEDUMP_EXPORT const ZonedumpReport* zonedump_report(const char* name,
                                                                 const uint8_t* bytes,
                                                                 size_t size) {
  last_output = std::make_unique<zonedump::StringOutput>();
  const int status = report_into(*last_output, name, bytes, size);
  const std::string& text = last_output->text();
  last_report = {text.data(), static_cast<uint32_t>(text.size()), status};
  return &last_report;
}
