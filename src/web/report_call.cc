#include "web/report_call.h"

#include <memory>
#include <vector>

#include "driver/dump_world.h"
#include "report/messages.h"
#include "report/output.h"
#include "web/last_run.h"
#include "world/byte_source.h"
#include "world/world_file.h"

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
zonedump::LastRun last;

// Copies the world and its tables' bytes for the line map, which is made
// after the run, when the tables are gone.
class KeepWorld : public zonedump::WorldObserver {
 public:
  void world_read(const zonedump::WorldFile& world) override {
    last.world = world;
    keep(world.objects, last.object_bytes, last.world.objects);
    keep(world.entities, last.entity_bytes, last.world.entities);
    last.world_read = true;
  }

 private:
  template <typename Table>
  static void keep(const Table& table, std::vector<uint8_t>& bytes, Table& kept) {
    const size_t size = table.size() * Table::kRecordSize;
    bytes.assign(table.bytes(0), table.bytes(0) + size);
    kept.reset(bytes.data(), table.size());
  }
};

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
  KeepWorld keep;
  // Bytes in memory can neither fail to be read nor fail to be written.
  return zonedump::dump_world(source, out, &keep).status;
}

}  // namespace

extern "C" ZONEDUMP_EXPORT const ZonedumpReport* zonedump_report(const char* name,
                                                                 const uint8_t* bytes,
                                                                 size_t size) {
  last_output = std::make_unique<zonedump::StringOutput>();
  last.world_read = false;
  const int status = report_into(*last_output, name, bytes, size);
  const std::string& text = last_output->text();
  last_report = {text.data(), static_cast<uint32_t>(text.size()), status};
  ++last.call;
  last.report = text;
  last.file_given = name != nullptr && bytes != nullptr;
  last.file_size = last.file_given ? size : 0;
  return &last_report;
}

const zonedump::LastRun& zonedump::last_run() { return last; }
