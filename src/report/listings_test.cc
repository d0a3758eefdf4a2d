/*
 * Compares the text of object and entity rows, and of whole listings, with exact strings, so every
 * blank in an expected string counts. The row tests fill one record and print it into a fresh
 * in-memory output. The later tests fill a WorldFile and call write_listings, which runs whichever
 * row writer the build selects, by lanes or by tables.
 */
#include "report/listings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zonedump {
namespace {

// Copies by length, not up to a NUL, so a text can carry bytes past one. The length must not
// exceed N, since memcpy checks nothing.
template <size_t N>
void set_text(TextField<N>& field, const char* text, size_t length) {
  field.fill('\0');
  std::memcpy(field.data(), text, length);
}

std::string object_row(const ObjectRecord& record) {
  // The text belongs to this local output, so it is returned as a copy.
  StringOutput out;
  write_object_row(out, record);
  return out.text();
}

std::string entity_row(const EntityRecord& record) {
  StringOutput out;
  write_entity_row(out, record);
  return out.text();
}

TEST(ListingsTest, ObjectRows) {
  ObjectRecord door{3, -40, 64, 65535, {}, {}, 200};
  set_text(door.long_name, "DOOR.BMP", 8);
  set_text(door.short_name, "door", 4);
  // -32768 takes all six places of its column, and names of 12 and 8 characters leave no padding.
  ObjectRecord exact{-1, -32768, 0, 1, {}, {}, 255};
  set_text(exact.long_name, "ABCDEFGHIJKL", 12);
  set_text(exact.short_name, "abcdefgh", 8);
  ObjectRecord after_nul{};
  set_text(after_nul.long_name, "AB\0CD", 5);
  // One character over each padding width: the widths are minimums, so the row grows by two.
  ObjectRecord no_nul{};
  set_text(no_nul.long_name, "ABCDEFGHIJKLM", 13);
  set_text(no_nul.short_name, "abcdefghi", 9);
  ObjectRecord line_end{};
  set_text(line_end.short_name, "a\nb", 3);
  struct Case {
    const char* name;
    ObjectRecord record;
    std::string want;
  } cases[] = {
      {"example", door, "     3    -40    64 65535 \"    DOOR.BMP\" \"    door\"   200\n"},
      {"all zero", {}, "     0      0     0     0 \"            \" \"        \"     0\n"},
      {"full names", exact, "    -1 -32768     0     1 \"ABCDEFGHIJKL\" \"abcdefgh\"   255\n"},
      {"text after a NUL", after_nul,
       "     0      0     0     0 \"          AB\" \"        \"     0\n"},
      {"no NUL in the field", no_nul,
       "     0      0     0     0 \"ABCDEFGHIJKLM\" \"abcdefghi\"     0\n"},
      {"line end in a name", line_end,
       "     0      0     0     0 \"            \" \"     a\nb\"     0\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(object_row(c.record), c.want) << c.name;
}

// In the wide case 65535 runs four past the flag's one place and 1000 one past the code's three,
// moving the rest right by five.
TEST(ListingsTest, EntityRows) {
  struct Case {
    const char* name;
    EntityRecord record;
    std::string want;
  } cases[] = {
      {"example",
       {1, 12, -5, 100, 0, -32768, 0xA3, 0, 1, 300, 65535},
       "1  12     -5    100      0 -32768 00A3     0     1   300 65535\n"},
      {"all zero", {}, "0   0      0      0      0      0 0000     0     0     0     0\n"},
      {"wide values move the row",
       {65535, 1000, -1, -1, -1, -1, 0xFFFF, 65535, 65535, 65535, 65535},
       "65535 1000     -1     -1     -1     -1 FFFF 65535 65535 65535 65535\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(entity_row(c.record), c.want) << c.name;
}

TEST(ListingsTest, CountLineThenOneRowPerRecord) {
  WorldFile world;
  // Set apart from the table's size; the smaller of the two decides how many rows appear.
  world.numobj = 2;
  ObjectRecord wall{};
  wall.kind = 22;
  world.objects.assign({ObjectRecord{}, wall});
  world.nument = 1;
  EntityRecord bits{};
  bits.bits = 0xBEEF;
  world.entities.assign({bits});
  StringOutput out;
  write_listings(out, world);
  EXPECT_EQ(out.text(),
            "tamobj 2\n"
            "     0      0     0     0 \"            \" \"        \"     0\n"
            "    22      0     0     0 \"            \" \"        \"     0\n"
            "0   0      0      0      0      0 BEEF     0     0     0     0\n");
}

// The count line keeps the sign, while nument has no line of its own.
TEST(ListingsTest, NoRowsForCountsOfZeroOrLess) {
  struct Case {
    int16_t numobj, nument;
    std::string want;
  } cases[] = {
      {0, 0, "tamobj 0\n"},
      {-1, -1, "tamobj -1\n"},
      {-32768, 0, "tamobj -32768\n"},
  };
  for (const Case& c : cases) {
    WorldFile world;
    world.numobj = c.numobj;
    world.nument = c.nument;
    StringOutput out;
    write_listings(out, world);
    EXPECT_EQ(out.text(), c.want);
  }
}

}  // namespace
}  // namespace zonedump
