// Reading and reporting the largest world a file can describe, and one as
// large with random values, in memory, into a sink that only counts: the
// tool's own work, without the system's.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/counting_output.h"
#include "driver/dump_world.h"
#include "port/table_region.h"
#include "report/output.h"
#include "tools/world_builder.h"
#include "world/byte_source.h"

namespace {

void BM_World(benchmark::State& state, zonedump::builder::WorldFields (*world)()) {
  const std::string bytes = zonedump::builder::build_world(world());
  size_t report_bytes = 0;
  for (auto _ : state) {
    zonedump::MemorySource source(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    zonedump::TableMemory memory(zonedump::kRunMapper);
    zonedump::bench::CountingOutput out;
    zonedump::dump_source(source, memory, out);
    report_bytes = out.bytes();
    benchmark::DoNotOptimize(out.checksum());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * report_bytes));
  state.counters["report_bytes"] = static_cast<double>(report_bytes);
}
BENCHMARK_CAPTURE(BM_World, largest, zonedump::builder::largest_world)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_World, random_largest, zonedump::builder::random_largest_world)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
