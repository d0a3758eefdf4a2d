#include "world/table_memory.h"

#include <cstring>
#include <new>

#include "world/layout.h"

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
constexpr size_t kRegionThreshold = size_t{256} * 1024;

}  // namespace

TableMemory::~TableMemory() {
  if (region_ != nullptr) mapper_->unmap(region_);
  while (heap_blocks_ != nullptr) {
    uint8_t* previous;
    std::memcpy(&previous, heap_blocks_, sizeof previous);
    delete[] heap_blocks_;
    heap_blocks_ = previous;
  }
}

uint8_t* TableMemory::take(size_t size) {
  if (uint8_t* block = take_from_region(size)) return block;
  auto* block = new (std::nothrow) uint8_t[kLinkSize + size + kTableSlack]();
  if (block == nullptr) {
    exhausted_ = true;
    return nullptr;
  }
  std::memcpy(block, &heap_blocks_, sizeof heap_blocks_);
  heap_blocks_ = block;
  return block + kLinkSize;
}

uint8_t* TableMemory::take_from_region(size_t size) {
  if (region_ == nullptr) {
    if (mapper_ == nullptr || size < kRegionThreshold) return nullptr;
    region_ = mapper_->map();
    if (region_ == nullptr) return nullptr;
  }
  if (kTableRegionSize - region_used_ < size + kTableSlack) return nullptr;
  uint8_t* block = region_ + region_used_;
  region_used_ += size + kTableSlack;
  return block;
}

}  // namespace zonedump
