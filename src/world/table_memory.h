// Zeroed memory for the record tables of one run. The run owns it and hands
// it to the reading, which takes one block per table from it. Small tables
// go to the heap; large ones share one region, which the run's mapper gives
// (in one huge page, where the system has them) so that the kernel hands
// the largest world's 1.7 MB over in one fault instead of hundreds.
#ifndef ZONEDUMP_WORLD_TABLE_MEMORY_H_
#define ZONEDUMP_WORLD_TABLE_MEMORY_H_

#include <cstddef>
#include <cstdint>

namespace zonedump {

// Zero bytes that follow every block taken, so that a reader of a table may
// load whole words from its last field.
inline constexpr size_t kTableSlack = 16;

// The size of the region that large tables share: both tables of the
// largest world, slack included, fit in it.
inline constexpr size_t kTableRegionSize = size_t{2} * 1024 * 1024;

// How a region is had: map gives kTableRegionSize zero bytes, or null when
// none can be had; unmap takes back what map gave.
struct RegionMapper {
  uint8_t* (*map)();
  void (*unmap)(uint8_t* region);
};

class TableMemory {
 public:
  // Large blocks from the regions that mapper gives, when it gives one, and
  // the heap for the rest; the heap alone without a mapper.
  explicit TableMemory(const RegionMapper* mapper = nullptr) : mapper_(mapper) {}
  TableMemory(const TableMemory&) = delete;
  TableMemory& operator=(const TableMemory&) = delete;
  ~TableMemory();

  // size zero bytes, then kTableSlack more, valid as long as this memory;
  // null when neither a region nor the heap has room for them.
  uint8_t* take(size_t size);

  // Whether a take so far found no room.
  bool exhausted() const { return exhausted_; }

 private:
  uint8_t* take_from_region(size_t size);

  const RegionMapper* mapper_;
  // The last heap block taken; each begins with a pointer to the one taken
  // before it, so that no container (and none of its exceptions) is needed.
  uint8_t* heap_blocks_ = nullptr;
  uint8_t* region_ = nullptr;
  size_t region_used_ = 0;
  bool exhausted_ = false;
};

}  // namespace zonedump

#endif  // ZONEDUMP_WORLD_TABLE_MEMORY_H_
