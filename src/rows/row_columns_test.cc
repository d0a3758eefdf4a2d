/*
 * Checks the layouts by their own arithmetic, on 200 object and 200 entity records of a generated
 * world: each column must start one byte after the last one's end, and the row must end one byte
 * after its final column. No row text is compared.
 */
#include "rows/row_columns.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/world_builder.h"
#include "world/layout.h"

namespace {

using zonedump::builder::entity_record;
using zonedump::builder::object_record;

// The row's length and columns put together give the listing's own row:
// its columns, in order, with one blank (and the quotes) between them.
TEST(RowColumnsTest, ColumnsTileTheListingsRow) {
  const zonedump::builder::WorldFields world = zonedump::builder::random_largest_world();
  for (size_t i = 0; i < 200; ++i) {
    const std::string record = object_record(world.objects[i]);
    const auto* bytes = reinterpret_cast<const uint8_t*>(record.data());
    const zonedump::RowLayout row = zonedump::object_row_layout(bytes);
    ASSERT_EQ(row.column_count, zonedump::kObjectColumnCount);
    EXPECT_EQ(row.columns[0].start, 0u);
    for (size_t c = 1; c < row.column_count; ++c) {
      // The one byte between is the blank. Bounds are compared with their neighbour and not with
      // fixed places, as wide values move the columns.
      EXPECT_EQ(row.columns[c].start, row.columns[c - 1].end + 1) << i << " " << c;
    }
    EXPECT_EQ(row.size, row.columns[6].end + 1);
  }
  for (size_t i = 0; i < 200; ++i) {
    const std::string record = entity_record(world.entities[i]);
    const auto* bytes = reinterpret_cast<const uint8_t*>(record.data());
    const zonedump::RowLayout row = zonedump::entity_row_layout(bytes);
    ASSERT_EQ(row.column_count, zonedump::kEntityColumnCount);
    for (size_t c = 1; c < row.column_count; ++c) {
      EXPECT_EQ(row.columns[c].start, row.columns[c - 1].end + 1) << i << " " << c;
      // An entity record is eleven 2-byte words shown in record order, so column 6, the bits, must
      // name offset 12.
      EXPECT_EQ(row.columns[c].field_offset, 2 * c);
    }
    EXPECT_EQ(row.size, row.columns[10].end + 1);
  }
}

}  // namespace
