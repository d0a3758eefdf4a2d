#include "world/table_memory.h"

#include <cstring>

#include "world/layout.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__linux__) && defined(MADV_HUGEPAGE)
#define ZONEDUMP_HUGE_PAGES 1
#else
#define ZONEDUMP_HUGE_PAGES 0
#endif

// AddressSanitizer sees no read past a table's slack inside a mapped region,
// only past a heap block.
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

static_assert(kMaxTableCount * (kObjectRecordSize + kEntityRecordSize) + 2 * kTableSlack <=
                  kTableRegionSize,
              "both largest tables fit one region");

// Room for a heap block's link ahead of its bytes, which stay as aligned as
// the allocation itself.
constexpr size_t kLinkSize = alignof(std::max_align_t);
static_assert(kLinkSize >= sizeof(uint8_t*), "a link fits ahead of the bytes");

// Below this a table costs fewer small-page faults than zeroing a huge page.
constexpr size_t kHugeRegionThreshold = size_t{256} * 1024;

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

const TableMemory::Pages TableMemory::kDefaultPages =
    ZONEDUMP_HUGE_PAGES && !ZONEDUMP_ADDRESS_SANITIZER ? TableMemory::Pages::huge
                                                       : TableMemory::Pages::plain;

TableMemory::~TableMemory() {
  if (region_ != nullptr) mapper_.unmap(region_);
  while (heap_blocks_ != nullptr) {
    uint8_t* previous;
    std::memcpy(&previous, heap_blocks_, sizeof previous);
    delete[] heap_blocks_;
    heap_blocks_ = previous;
  }
}

uint8_t* TableMemory::take(size_t size) {
  if (pages_ == Pages::huge) {
    if (uint8_t* block = take_from_region(size)) return block;
  }
  auto* block = new uint8_t[kLinkSize + size + kTableSlack]();
  std::memcpy(block, &heap_blocks_, sizeof heap_blocks_);
  heap_blocks_ = block;
  return block + kLinkSize;
}

uint8_t* TableMemory::take_from_region(size_t size) {
  if (region_ == nullptr) {
    if (size < kHugeRegionThreshold) return nullptr;
    region_ = mapper_.map();
    if (region_ == nullptr) return nullptr;
  }
  if (kTableRegionSize - region_used_ < size + kTableSlack) return nullptr;
  uint8_t* block = region_ + region_used_;
  region_used_ += size + kTableSlack;
  return block;
}

}  // namespace zonedump
