#include "port/table_region.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__linux__) && defined(MADV_HUGEPAGE)
#define ZONEDUMP_HUGE_PAGES 1
#else
#define ZONEDUMP_HUGE_PAGES 0
#endif

#if defined(__SANITIZE_ADDRESS__)
#define ZONEDUMP_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZONEDUMP_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ZONEDUMP_ADDRESS_SANITIZER
#define ZONEDUMP_ADDRESS_SANITIZER 0
#endif

namespace zonedump {

namespace {

#if ZONEDUMP_HUGE_PAGES
// A region aligned to its size, so that one huge page backs all of it; its
// pages are zero until written. Null when the system gives none.
uint8_t* map_region() {
  void* mapped = mmap(nullptr, 2 * kTableRegionSize, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  auto* start = static_cast<uint8_t*>(mapped);
  auto address = reinterpret_cast<uintptr_t>(start);
  size_t lead = (kTableRegionSize - address % kTableRegionSize) % kTableRegionSize;
  if (lead > 0) (void)munmap(start, lead);
  (void)munmap(start + lead + kTableRegionSize, kTableRegionSize - lead);
  // Without the advice the region works the same, in small pages.
  (void)madvise(start + lead, kTableRegionSize, MADV_HUGEPAGE);
  return start + lead;
}

void unmap_region(uint8_t* region) { (void)munmap(region, kTableRegionSize); }
#else
uint8_t* map_region() { return nullptr; }
void unmap_region(uint8_t*) {}
#endif

}  // namespace

const RegionMapper kHugePageMapper = {map_region, unmap_region};

const RegionMapper* const kRunMapper =
    ZONEDUMP_HUGE_PAGES && !ZONEDUMP_ADDRESS_SANITIZER ? &kHugePageMapper : nullptr;

}  // namespace zonedump
