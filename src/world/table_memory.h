// Zeroed memory for the record tables of one run. The largest world's tables
// take 1.7 MB, every byte of it first touched by the reading; where the
// system has transparent huge pages, large tables share one 2 MiB page, which
// the kernel hands over in one fault instead of hundreds.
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

// How the region is had: map gives kTableRegionSize zero bytes, or null when
// the system gives none; unmap takes back what map gave.
struct RegionMapper {
  uint8_t* (*map)();
  void (*unmap)(uint8_t* region);
};

// A region in one huge page where the system has them; null elsewhere.
extern const RegionMapper kHugePageMapper;

class TableMemory {
 public:
  enum class Pages {
    plain,  // ordinary heap blocks, on every system
    huge,   // large blocks in a region that mapper gives, when it gives one
  };
  // huge where the build can ask for huge pages, plain elsewhere, and plain
  // in sanitizer builds, so that a read past a table's slack is caught.
  static const Pages kDefaultPages;

  explicit TableMemory(Pages pages = kDefaultPages, RegionMapper mapper = kHugePageMapper)
      : pages_(pages), mapper_(mapper) {}
  TableMemory(const TableMemory&) = delete;
  TableMemory& operator=(const TableMemory&) = delete;
  ~TableMemory();

  // size zero bytes, then kTableSlack more, valid as long as this memory.
  uint8_t* take(size_t size);

  // Whether any block so far went into the region.
  bool uses_huge_region() const { return region_ != nullptr; }

 private:
  uint8_t* take_from_region(size_t size);

  Pages pages_;
  RegionMapper mapper_;
  // The last heap block taken; each begins with a pointer to the one taken
  // before it, so that no container (and none of its exceptions) is needed.
  uint8_t* heap_blocks_ = nullptr;
  uint8_t* region_ = nullptr;
  size_t region_used_ = 0;
};

}  // namespace zonedump

#endif  // ZONEDUMP_WORLD_TABLE_MEMORY_H_
