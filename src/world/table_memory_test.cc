#include "world/table_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "port/table_region.h"
#include "tools/world_builder.h"
#include "world/byte_source.h"
#include "world/layout.h"
#include "world/reading.h"
#include "world/world_stream.h"

namespace zonedump {
namespace {

// Regions from the heap, so that the region's bookkeeping is tried on every
// host; counts what it gives and takes back.
struct HeapRegions {
  static uint8_t* map() {
    ++maps;
    return new uint8_t[kTableRegionSize]();
  }
  static void unmap(uint8_t* region) {
    ++unmaps;
    delete[] region;
  }
  static int maps, unmaps;
};
int HeapRegions::maps = 0;
int HeapRegions::unmaps = 0;
constexpr RegionMapper kHeapRegions = {HeapRegions::map, HeapRegions::unmap};

// The system's huge page regions, each one given kept, so that a test can
// tell whether a block lies in one.
struct HugePages {
  static uint8_t* map() {
    last = kHugePageMapper.map();
    if (last != nullptr) ++given;
    return last;
  }
  static void unmap(uint8_t* region) { kHugePageMapper.unmap(region); }
  static int given;
  static uint8_t* last;
};
int HugePages::given = 0;
uint8_t* HugePages::last = nullptr;
constexpr RegionMapper kCountedHugePages = {HugePages::map, HugePages::unmap};

// Whether block lies in the region that begins at region.
bool in_region(const uint8_t* block, const uint8_t* region) {
  return region != nullptr && std::less_equal<const uint8_t*>()(region, block) &&
         std::less<const uint8_t*>()(block, region + kTableRegionSize);
}

// A system that gives no region: the tables must go to the heap.
uint8_t* no_region() { return nullptr; }
void unmap_nothing(uint8_t*) { ADD_FAILURE() << "unmapped a region never mapped"; }
constexpr RegionMapper kNoRegion = {no_region, unmap_nothing};

struct Memory {
  const char* name;
  const RegionMapper* mapper;
};
const Memory kMemories[] = {
    {"heap alone", nullptr},           // no mapper
    {"huge pages", &kHugePageMapper},  // the system's region, where it has one
    {"heap region", &kHeapRegions},    // a region on every host
    {"no region to be had", &kNoRegion},
    {"the tool's own", kRunMapper},  // whichever the build's runs use
};

// Blocks of any size are zero, slack included, writable and apart, whatever
// memory they come from.
TEST(TableMemoryTest, BlocksAreZeroWritableAndApart) {
  const size_t largest_tables[] = {kMaxTableCount * kObjectRecordSize,
                                   kMaxTableCount * kEntityRecordSize};
  for (const Memory& m : kMemories) {
    for (const std::vector<size_t>& sizes :
         {std::vector<size_t>{0, 1, 31, 4096},
          std::vector<size_t>(std::begin(largest_tables), std::end(largest_tables)),
          std::vector<size_t>{22, 300000}}) {
      TableMemory memory(m.mapper);
      std::vector<std::pair<uint8_t*, size_t>> blocks;
      for (size_t size : sizes) {
        uint8_t* block = memory.take(size);
        ASSERT_NE(block, nullptr) << m.name;
        size_t whole = size + kTableSlack;
        ASSERT_TRUE(std::all_of(block, block + whole, [](uint8_t b) { return b == 0; })) << m.name;
        std::fill(block, block + whole, uint8_t{0xAB});
        blocks.emplace_back(block, whole);
      }
      std::sort(blocks.begin(), blocks.end());
      for (size_t i = 1; i < blocks.size(); ++i) {
        ASSERT_LE(blocks[i - 1].first + blocks[i - 1].second, blocks[i].first) << m.name;
      }
    }
  }
}

TEST(TableMemoryTest, OnlyLargeTablesGoToTheRegion) {
  TableMemory plain;
  EXPECT_NE(plain.take(kMaxTableCount * kObjectRecordSize), nullptr);

  HeapRegions::maps = HeapRegions::unmaps = 0;
  {
    TableMemory small(&kHeapRegions);
    EXPECT_NE(small.take(4096), nullptr);
    EXPECT_EQ(HeapRegions::maps, 0) << "a small table maps no region";
  }
  EXPECT_EQ(HeapRegions::unmaps, 0);
  {
    TableMemory large(&kHeapRegions);
    uint8_t* objects = large.take(kMaxTableCount * kObjectRecordSize);
    uint8_t* entities = large.take(kMaxTableCount * kEntityRecordSize);
    EXPECT_EQ(HeapRegions::maps, 1);
    EXPECT_EQ(entities, objects + kMaxTableCount * kObjectRecordSize + kTableSlack)
        << "both tables share the one region";
  }
  EXPECT_EQ(HeapRegions::unmaps, 1) << "the region goes with its memory";

  // Where the system gives no region, large tables go to the heap.
  TableMemory none(&kNoRegion);
  EXPECT_NE(none.take(kMaxTableCount * kObjectRecordSize), nullptr);
  EXPECT_NE(none.take(kMaxTableCount * kEntityRecordSize), nullptr);
#if defined(__linux__)
  HugePages::given = 0;
  TableMemory huge(&kCountedHugePages);
  const uint8_t* objects = huge.take(kMaxTableCount * kObjectRecordSize);
  EXPECT_EQ(HugePages::given, 1) << "the system's huge page region";
  EXPECT_TRUE(in_region(objects, HugePages::last)) << "the table lies in that region";
#endif
}

// The tables that the reading leaves hold the same bytes, whichever memory
// they are in: the largest world, and one cut inside its entity table.
TEST(TableMemoryTest, TablesAreTheSameInEveryMemory) {
  const std::string whole = builder::build_world(builder::largest_world());
  const size_t cut = object_table_offset() + kMaxTableCount * kObjectRecordSize + kWordSize + 1000;
  for (const std::string& bytes : {whole, whole.substr(0, cut)}) {
    std::string tables[std::size(kMemories)];
    for (size_t i = 0; i < std::size(kMemories); ++i) {
      MemorySource source(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      WorldStream stream(source);
      TableMemory memory(kMemories[i].mapper);
      WorldFile world;
      read_header(stream);
      read_numobj(stream, world);
      ASSERT_TRUE(read_object_table(stream, memory, world));
      read_nument(stream, world);
      ASSERT_TRUE(read_entity_table(stream, memory, world));
      ASSERT_EQ(world.objects.size(), kMaxTableCount);
      ASSERT_EQ(world.entities.size(), kMaxTableCount);
      tables[i].assign(world.objects.bytes(0), world.objects.bytes(kMaxTableCount));
      tables[i].append(world.entities.bytes(0), world.entities.bytes(kMaxTableCount));
      EXPECT_EQ(tables[i], tables[0]) << kMemories[i].name;
    }
    std::string entities =
        bytes.substr(fixed_block_offset(kMaxTableCount, 0), kMaxTableCount * kEntityRecordSize);
    entities.resize(kMaxTableCount * kEntityRecordSize, '\0');
    EXPECT_EQ(tables[0],
              bytes.substr(object_table_offset(), kMaxTableCount * kObjectRecordSize) + entities)
        << "the file's bytes, then zeros";
  }
}

}  // namespace
}  // namespace zonedump
