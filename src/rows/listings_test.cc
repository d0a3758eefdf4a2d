/*
 * Holds write_listings to exact text, on whichever path this host chooses. The helpers build
 * records from named fields, place their bytes in table memory, attach them to a world and return
 * all that was written. One test goes through single records field by field; the others check the
 * order of the parts and how the counts limit the rows.
 */
#include "rows/listings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/world_builder.h"
#include "world/table_memory.h"

namespace zonedump {
namespace {

using builder::entity_record;
using builder::EntityFields;
using builder::object_record;
using builder::ObjectFields;

// Puts the records' bytes in a table, as the reading leaves them: in table
// memory, slack behind them.
template <typename Table>
void hold(TableMemory& memory, Table& table, const std::string& bytes) {
  // An empty string is allowed and gives a table of no records, which is how a world gets only one
  // kind of row.
  uint8_t* block = memory.take(bytes.size());
  std::copy(bytes.begin(), bytes.end(), block);
  // The division drops an incomplete record at the end; the callers pass whole ones.
  table.reset(block, bytes.size() / Table::kRecordSize);
}

// The listings of a world with these counts and these records in its tables.
std::string listings(int16_t numobj, const std::vector<ObjectFields>& objects, int16_t nument,
                     const std::vector<EntityFields>& entities) {
  // Declared before the world, so it is destroyed after it and the blocks outlive the tables set
  // on them.
  TableMemory memory;
  WorldFile world;
  // The counts are set apart from the records, so a test can claim more or fewer rows than the
  // tables hold.
  world.numobj = numobj;
  world.nument = nument;
  std::string object_bytes, entity_bytes;
  for (const ObjectFields& o : objects) object_bytes += object_record(o);
  for (const EntityFields& e : entities) entity_bytes += entity_record(e);
  hold(memory, world.objects, object_bytes);
  hold(memory, world.entities, entity_bytes);
  StringOutput out;
  write_listings(out, world);
  return out.text();
}

// The listings of a world whose one record is an object record's bytes or
// an entity record's, by its size.
std::string listing_of(const std::string& record) {
  TableMemory memory;
  WorldFile world;
  // The length alone tells the kind, so a string of any other size would be taken for an entity
  // record.
  bool object = record.size() == kObjectRecordSize;
  world.numobj = object ? 1 : 0;
  world.nument = object ? 0 : 1;
  hold(memory, world.objects, object ? record : "");
  hold(memory, world.entities, object ? "" : record);
  StringOutput out;
  write_listings(out, world);
  return out.text();
}

// The cases cover the usual row, all zeros, the extremes of each number and names that fill or
// overfill their column. A name without a NUL shows its whole field, 13 characters in a column of
// 12, and the next byte, bval, must not leak into the short name.
TEST(ListingsTest, OneRowPerRecord) {
  struct Case {
    const char* name;
    // Names with bytes behind a NUL are given with an explicit length, as a plain literal would
    // end at the NUL and the ignored bytes would never reach the record.
    std::string record;
    // The place cases give each field its own value, and the object's words two different bytes:
    // 0x0102 must read 258, while swapped bytes would read 513.
    std::string row;
  } cases[] = {
      {"object example", object_record({3, -40, 64, 65535, "DOOR.BMP", "door", 200}),
       "     3    -40    64 65535 \"    DOOR.BMP\" \"    door\"   200\n"},
      {"object all zero", object_record({}),
       "     0      0     0     0 \"            \" \"        \"     0\n"},
      {"full names", object_record({-1, -32768, 0, 1, "ABCDEFGHIJKL", "abcdefgh", 255}),
       "    -1 -32768     0     1 \"ABCDEFGHIJKL\" \"abcdefgh\"   255\n"},
      {"text after a NUL",
       object_record({0, 0, 0, 0, std::string("AB\0CD", 5), std::string("x\0yz", 4), 0}),
       "     0      0     0     0 \"          AB\" \"       x\"     0\n"},
      {"no NUL in the field", object_record({0, 0, 0, 0, "ABCDEFGHIJKLM", "abcdefghi", 0}),
       "     0      0     0     0 \"ABCDEFGHIJKLM\" \"abcdefghi\"     0\n"},
      {"no NUL in the short name, bval behind it", object_record({0, 0, 0, 0, "", "abcdefghi", 7}),
       "     0      0     0     0 \"            \" \"abcdefghi\"     7\n"},
      {"line end in a name", object_record({0, 0, 0, 0, "", "a\nb", 0}),
       "     0      0     0     0 \"            \" \"     a\nb\"     0\n"},
      {"each object field at its place",
       object_record({0x0102, 0x0304, 0x0506, 0x0708, "L", "S", 0x09}),
       "   258    772  1286  1800 \"           L\" \"       S\"     9\n"},
      {"entity example", entity_record({1, 12, -5, 100, 0, -32768, 0xA3, 0, 1, 300, 65535}),
       "1  12     -5    100      0 -32768 00A3     0     1   300 65535\n"},
      {"entity all zero", entity_record({}),
       "0   0      0      0      0      0 0000     0     0     0     0\n"},
      {"wide values move the row",
       entity_record({65535, 1000, -1, -1, -1, -1, 0xFFFF, 65535, 65535, 65535, 65535}),
       "65535 1000     -1     -1     -1     -1 FFFF 65535 65535 65535 65535\n"},
      {"each entity word at its place", entity_record({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
       "1   2      3      4      5      6 0007     8     9    10    11\n"},
  };
  for (const Case& c : cases) {
    // An entity case leaves numobj at 0, and the count line is still written before its row.
    std::string count = c.record.size() == kObjectRecordSize ? "tamobj 1\n" : "tamobj 0\n";
    EXPECT_EQ(listing_of(c.record), count + c.row) << c.name;
  }
}

TEST(ListingsTest, CountLineThenOneRowPerRecord) {
  ObjectFields wall;
  // Only the second object differs from zero, so its row has to come second.
  wall.kind = 22;
  EntityFields bits;
  // The bits column is hexadecimal, so this shows as BEEF and not as 48879.
  bits.bits = 0xBEEF;
  EXPECT_EQ(listings(2, {ObjectFields{}, wall}, 1, {bits}),
            "tamobj 2\n"
            "     0      0     0     0 \"            \" \"        \"     0\n"
            "    22      0     0     0 \"            \" \"        \"     0\n"
            "0   0      0      0      0      0 BEEF     0     0     0     0\n");
}

// A count of 0 or less gives no row, and no count lists more records than
// the table holds.
TEST(ListingsTest, RowsForTheCountAsFarAsTheTableHolds) {
  ObjectFields one;
  // A 1 in the object's first column and a 2 in the entity's tell the two rows apart at a glance.
  one.kind = 1;
  EntityFields two;
  two.flag = 2;
  const std::string object_row = "     1      0     0     0 \"            \" \"        \"     0\n";
  const std::string entity_row = "2   0      0      0      0      0 0000     0     0     0     0\n";
  struct Case {
    // Each world holds one record of each kind, so counts of 3 and 32767 are cut to one row, while
    // the tamobj line still says 3. The lowest count, -32768, has no positive counterpart in 16
    // bits and must still give no row.
    int16_t numobj, nument;
    std::string want;
  } cases[] = {
      {0, 0, "tamobj 0\n"},
      {-1, -1, "tamobj -1\n"},
      {-32768, 0, "tamobj -32768\n"},
      {0, -32768, "tamobj 0\n"},
      {1, 1, "tamobj 1\n" + object_row + entity_row},
      {3, 32767, "tamobj 3\n" + object_row + entity_row},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(listings(c.numobj, {one}, c.nument, {two}), c.want) << c.numobj << " " << c.nument;
  }
}

}  // namespace
}  // namespace zonedump
