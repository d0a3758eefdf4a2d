// Reading and reporting the largest world a file can describe, in memory,
// into a sink that only counts: the tool's own work, without the system's.
#include <benchmark/benchmark.h>

#include <string>

#include "driver/dump_world.h"
#include "report/output.h"
#include "tools/world_builder.h"
#include "world/byte_source.h"

namespace {

void BM_LargestWorld(benchmark::State& state) {
  const std::string bytes = zonedump::builder::build_world(zonedump::builder::largest_world());
  size_t report_bytes = 0;
  for (auto _ : state) {
    zonedump::MemorySource source(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    zonedump::CountingOutput out;
    zonedump::dump_world(source, out);
    out.flush();
    report_bytes = out.bytes();
    benchmark::DoNotOptimize(out.checksum());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * report_bytes));
  state.counters["report_bytes"] = static_cast<double>(report_bytes);
}
BENCHMARK(BM_LargestWorld)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
