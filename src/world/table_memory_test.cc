#include "world/table_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/listings.h"
#include "report/output.h"
#include "tools/world_builder.h"
#include "world/byte_source.h"
#include "world/reading.h"
#include "world/world_stream.h"

namespace zonedump {
namespace {

constexpr TableMemory::Pages kBothPages[] = {TableMemory::Pages::plain, TableMemory::Pages::huge};

// Blocks of any size are zero, slack included, writable and apart, whatever
// memory they come from.
TEST(TableMemoryTest, BlocksAreZeroWritableAndApart) {
  const size_t largest_tables[] = {kMaxTableCount * kObjectRecordSize,
                                   kMaxTableCount * kEntityRecordSize};
  for (TableMemory::Pages pages : kBothPages) {
    for (const std::vector<size_t>& sizes :
         {std::vector<size_t>{0, 1, 31, 4096},
          std::vector<size_t>(std::begin(largest_tables), std::end(largest_tables)),
          std::vector<size_t>{22, 300000}}) {
      TableMemory memory(pages);
      std::vector<std::pair<uint8_t*, size_t>> blocks;
      for (size_t size : sizes) {
        uint8_t* block = memory.take(size);
        ASSERT_NE(block, nullptr);
        size_t whole = size + kTableSlack;
        ASSERT_TRUE(std::all_of(block, block + whole, [](uint8_t b) { return b == 0; }));
        std::fill(block, block + whole, uint8_t{0xAB});
        blocks.emplace_back(block, whole);
      }
      std::sort(blocks.begin(), blocks.end());
      for (size_t i = 1; i < blocks.size(); ++i) {
        ASSERT_LE(blocks[i - 1].first + blocks[i - 1].second, blocks[i].first);
      }
    }
  }
}

TEST(TableMemoryTest, OnlyLargeTablesGoToTheHugePageRegion) {
  TableMemory plain(TableMemory::Pages::plain);
  plain.take(kMaxTableCount * kObjectRecordSize);
  EXPECT_FALSE(plain.uses_huge_region());
  TableMemory small(TableMemory::Pages::huge);
  small.take(4096);
  EXPECT_FALSE(small.uses_huge_region());
#if defined(__linux__)
  TableMemory large(TableMemory::Pages::huge);
  uint8_t* objects = large.take(kMaxTableCount * kObjectRecordSize);
  uint8_t* entities = large.take(kMaxTableCount * kEntityRecordSize);
  EXPECT_TRUE(large.uses_huge_region());
  EXPECT_EQ(entities, objects + kMaxTableCount * kObjectRecordSize + kTableSlack)
      << "both tables share the one region";
#endif
}

// The largest world's listings, and one cut inside its entity table, are the
// same from either memory.
TEST(TableMemoryTest, ListingsAreTheSameFromEitherMemory) {
  const std::string whole = builder::build_world(builder::largest_world());
  const size_t cut = object_table_offset() + kMaxTableCount * kObjectRecordSize + kWordSize + 1000;
  for (const std::string& bytes : {whole, whole.substr(0, cut)}) {
    std::string listings[2];
    for (size_t i = 0; i < 2; ++i) {
      MemorySource source(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      WorldStream stream(source);
      WorldFile world(kBothPages[i]);
      read_header(stream);
      read_numobj(stream, world);
      read_object_table(stream, world);
      read_nument(stream, world);
      read_entity_table(stream, world);
      StringOutput out;
      write_listings(out, world);
      listings[i] = out.text();
    }
    EXPECT_EQ(listings[0], listings[1]);
    EXPECT_GT(listings[0].size(), size_t{32767} * 58);
  }
}

}  // namespace
}  // namespace zonedump
