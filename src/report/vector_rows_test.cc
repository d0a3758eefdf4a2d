#include "report/vector_rows.h"

#if ZONEDUMP_VECTOR_ROWS

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "report/listings.h"
#include "world/layout.h"
#include "world/table_memory.h"
#include "world/world_file.h"

namespace zonedump {
namespace {

using lanes::kLaneCount;
using vector_rows_internal::kUnitSize;
using vector_rows_internal::make_units;
using vector_rows_internal::Units;

std::string printed(const char* format, long value) {
  char buffer[32];
  int length = std::snprintf(buffer, sizeof buffer, format, value);
  return std::string(buffer, static_cast<size_t>(length));
}

// Every 16-bit value, sixteen to a call, read signed in some lanes and
// unsigned in the others: each unit is "%6d" or " %5u", then two blanks,
// and the digit count is that of the number as read, its sign left out.
TEST(VectorRowsTest, UnitsMatchPrintfForEveryValue) {
  constexpr size_t kUnits = vector_rows_internal::kUnitCount;
  // Which lanes are read signed, lane by lane over the two registers.
  const uint16_t kPatterns[][kUnits] = {
      {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
       0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
      {},
      {0xFFFF, 0, 0xFFFF, 0, 0, 0xFFFF, 0, 0xFFFF, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
  };
  for (const auto& pattern : kPatterns) {
    lanes::Lanes read_signed[2] = {lanes::lanes_of(pattern), lanes::lanes_of(pattern + kLaneCount)};
    for (uint32_t first = 0; first < 65536; first += kUnits) {
      uint16_t values[kUnits];
      // Neighbouring lanes hold far-apart values, so that no lane can lean
      // on its neighbour.
      for (size_t i = 0; i < kUnits; ++i) values[i] = static_cast<uint16_t>(first + i * 40503u);
      Units units;
      lanes::Bytes digit_bytes;
      make_units({lanes::lanes_of(values), lanes::lanes_of(values + kLaneCount)}, read_signed,
                 units, digit_bytes);
      uint8_t digits[kUnits];
      lanes::store_bytes(digit_bytes, digits);
      for (size_t i = 0; i < kUnits; ++i) {
        long as_signed = static_cast<int16_t>(values[i]);
        std::string want = pattern[i] != 0 ? printed("%6ld", as_signed) + "  "
                                           : " " + printed("%5ld", long{values[i]}) + "  ";
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(units + i * kUnitSize), kUnitSize),
                  want)
            << values[i] << " in lane " << i;
        long magnitude = pattern[i] != 0 ? std::labs(as_signed) : long{values[i]};
        ASSERT_EQ(digits[i], printed("%ld", magnitude).size()) << values[i];
      }
    }
  }
}

// A table of records laid out as the file holds them, with the slack that
// every table has behind its records.
struct Table {
  std::vector<uint8_t> bytes;
  size_t count = 0;
};

template <size_t RecordSize>
Table table_of(const std::vector<std::vector<uint8_t>>& records) {
  Table table;
  table.bytes.assign(records.size() * RecordSize + kTableSlack, 0);
  for (size_t i = 0; i < records.size(); ++i) {
    std::memcpy(table.bytes.data() + i * RecordSize, records[i].data(), RecordSize);
  }
  table.count = records.size();
  return table;
}

// The report's rows for the first rows records of each table, by the
// digit tables and by the lanes.
struct Rows {
  std::string by_tables;
  std::string by_lanes;
};
Rows rows_both_ways(Table& objects, Table& entities, size_t object_rows, size_t entity_rows) {
  WorldFile world;
  world.numobj = static_cast<int16_t>(object_rows);
  world.nument = static_cast<int16_t>(entity_rows);
  world.objects.reset(objects.bytes.data(), objects.count);
  world.entities.reset(entities.bytes.data(), entities.count);
  Rows rows;
  StringOutput tables;
  write_rows_by_tables(tables, world);
  rows.by_tables = tables.text();
  StringOutput lanes;
  write_object_rows_by_lanes(lanes, world.objects, object_rows);
  write_entity_rows_by_lanes(lanes, world.entities, entity_rows);
  rows.by_lanes = lanes.text();
  return rows;
}

// Values at every edge a column has: each digit count, both signs, the
// largest and smallest of both readings.
constexpr uint16_t kEdgeWords[] = {
    0,     1,     9,     10,    99,    100,   999,   1000,  9999,  10000, 12345, 32767,
    32768, 32769, 65535, 65534, 65527, 65526, 65437, 65436, 64537, 64536, 55537, 55536,
    53191, 40000, 20000, 5,     50,    500,   5000,  50000, 65000, 7,     77,    777,
};
constexpr size_t kEdgeCount = sizeof kEdgeWords / sizeof kEdgeWords[0];
constexpr uint8_t kEdgeBytes[] = {0, 1, 9, 10, 99, 100, 200, 255};

// A word as the file holds it: low byte first.
void put_word(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value & 0xFFu);
  at[1] = static_cast<uint8_t>(value >> 8);
}

const char* const kTexts[] = {"", "A", "DOOR.BMP", "ABCDEFGHIJKL", "ABCDEFGHIJKLM", "a\nb", "AB"};

void put_text(uint8_t* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  std::copy_n(text, std::min(size, std::strlen(text)), field);
}

std::vector<std::vector<uint8_t>> edge_objects(size_t count) {
  std::vector<std::vector<uint8_t>> records;
  for (size_t i = 0; i < count; ++i) {
    std::vector<uint8_t> r(kObjectRecordSize);
    put_word(&r[kObjectKindOffset], kEdgeWords[i % kEdgeCount]);
    put_word(&r[kObjectSvalOffset], kEdgeWords[(i + 5) % kEdgeCount]);
    put_word(&r[kObjectUval1Offset], kEdgeWords[(i * 7 + 3) % kEdgeCount]);
    put_word(&r[kObjectUval2Offset], kEdgeWords[(i * 11 + 1) % kEdgeCount]);
    put_text(&r[kObjectLongNameOffset], kLongNameSize, kTexts[i % 7]);
    put_text(&r[kObjectShortNameOffset], kShortNameSize, kTexts[(i + 3) % 7]);
    r[kObjectBvalOffset] = kEdgeBytes[i % sizeof kEdgeBytes];
    records.push_back(r);
  }
  return records;
}

std::vector<std::vector<uint8_t>> edge_entities(size_t count) {
  std::vector<std::vector<uint8_t>> records;
  for (size_t i = 0; i < count; ++i) {
    std::vector<uint8_t> r(kEntityRecordSize);
    for (size_t w = 0; w < kEntityWordCount; ++w) {
      put_word(&r[w * kWordSize], kEdgeWords[(i * (w + 1) + w * 5) % kEdgeCount]);
    }
    records.push_back(r);
  }
  return records;
}

// Every row count from none to past two blocks of each kind, so that each
// row is written at every place in a block and every block length ends a
// table.
TEST(VectorRowsTest, EdgeValuesGiveTheTableRowsRowForRow) {
  Table objects = table_of<kObjectRecordSize>(edge_objects(3 * kEdgeCount));
  Table entities = table_of<kEntityRecordSize>(edge_entities(3 * kEdgeCount));
  for (size_t rows = 0; rows <= 2 * kEdgeCount; ++rows) {
    Rows got = rows_both_ways(objects, entities, rows, rows);
    ASSERT_EQ(got.by_lanes, got.by_tables) << rows << " rows";
  }
  Rows all = rows_both_ways(objects, entities, objects.count, entities.count);
  EXPECT_EQ(all.by_lanes, all.by_tables);
}

// A bval's units are worked out for three places only: every byte value,
// in whole blocks and in a last block cut short.
TEST(VectorRowsTest, EveryBvalGivesTheTableRow) {
  constexpr size_t kRows = 256 + 7;
  std::vector<std::vector<uint8_t>> objects(kRows, std::vector<uint8_t>(kObjectRecordSize));
  for (size_t i = 0; i < kRows; ++i) objects[i][kObjectBvalOffset] = static_cast<uint8_t>(i);
  Table object_table = table_of<kObjectRecordSize>(objects);
  Table no_entities = table_of<kEntityRecordSize>({});
  Rows got = rows_both_ways(object_table, no_entities, kRows, 0);
  EXPECT_EQ(got.by_lanes, got.by_tables);
}

TEST(VectorRowsTest, RandomRecordsGiveTheTableRows) {
  std::mt19937 random(20261222);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same records each run
  std::vector<std::vector<uint8_t>> objects(1000, std::vector<uint8_t>(kObjectRecordSize));
  std::vector<std::vector<uint8_t>> entities(1000, std::vector<uint8_t>(kEntityRecordSize));
  for (auto& r : objects) {
    for (auto& byte : r) byte = static_cast<uint8_t>(random());
    // Texts mostly end inside their fields, at any place.
    r[kObjectLongNameOffset + random() % (kLongNameSize + 1)] = 0;
    r[kObjectShortNameOffset + random() % kShortNameSize] = 0;
  }
  for (auto& r : entities) {
    for (auto& byte : r) byte = static_cast<uint8_t>(random());
  }
  Table object_table = table_of<kObjectRecordSize>(objects);
  Table entity_table = table_of<kEntityRecordSize>(entities);
  for (size_t rows : {size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{63}, size_t{64},
                      size_t{65}, size_t{999}, size_t{1000}}) {
    Rows got = rows_both_ways(object_table, entity_table, rows, rows);
    ASSERT_EQ(got.by_lanes, got.by_tables) << rows << " rows";
  }
}

// Rows written from the format: the listing's own examples and the widest
// values.
TEST(VectorRowsTest, RowsAsTheFormatWritesThem) {
  std::vector<uint8_t> door(kObjectRecordSize);
  put_word(&door[kObjectKindOffset], 3);
  put_word(&door[kObjectSvalOffset], static_cast<uint16_t>(-40));
  put_word(&door[kObjectUval1Offset], 64);
  put_word(&door[kObjectUval2Offset], 65535);
  put_text(&door[kObjectLongNameOffset], kLongNameSize, "DOOR.BMP");
  put_text(&door[kObjectShortNameOffset], kShortNameSize, "door");
  door[kObjectBvalOffset] = 200;
  std::vector<uint8_t> widest(kObjectRecordSize);
  put_word(&widest[kObjectKindOffset], 0x8000);
  put_word(&widest[kObjectSvalOffset], 0x7FFF);
  put_word(&widest[kObjectUval1Offset], 10000);
  put_word(&widest[kObjectUval2Offset], 9999);
  put_text(&widest[kObjectLongNameOffset], kLongNameSize, "ABCDEFGHIJKLM");
  put_text(&widest[kObjectShortNameOffset], kShortNameSize, "a\nb");
  widest[kObjectBvalOffset] = 255;
  std::vector<uint8_t> example(kEntityRecordSize);
  const uint16_t kExample[] = {1,   12,   static_cast<uint16_t>(-5), 100, 0, 0x8000, 0xA3, 0, 1,
                               300, 65535};
  for (size_t w = 0; w < kEntityWordCount; ++w) put_word(&example[w * kWordSize], kExample[w]);
  std::vector<uint8_t> wide(kEntityRecordSize);
  const uint16_t kWide[] = {65535, 1000, 0xFFFF, 10, 9, 32767, 0xFFFF, 10000, 99, 100, 9};
  for (size_t w = 0; w < kEntityWordCount; ++w) put_word(&wide[w * kWordSize], kWide[w]);

  Table objects =
      table_of<kObjectRecordSize>({door, widest, std::vector<uint8_t>(kObjectRecordSize)});
  Table entities =
      table_of<kEntityRecordSize>({example, wide, std::vector<uint8_t>(kEntityRecordSize)});
  WorldFile world;
  world.objects.reset(objects.bytes.data(), 3);
  world.entities.reset(entities.bytes.data(), 3);
  StringOutput out;
  write_object_rows_by_lanes(out, world.objects, 3);
  write_entity_rows_by_lanes(out, world.entities, 3);
  EXPECT_EQ(out.text(),
            "     3    -40    64 65535 \"    DOOR.BMP\" \"    door\"   200\n"
            "-32768  32767 10000  9999 \"ABCDEFGHIJKLM\" \"     a\nb\"   255\n"
            "     0      0     0     0 \"            \" \"        \"     0\n"
            "1  12     -5    100      0 -32768 00A3     0     1   300 65535\n"
            "65535 1000     -1     10      9  32767 FFFF 10000    99   100     9\n"
            "0   0      0      0      0      0 0000     0     0     0     0\n");
}

}  // namespace
}  // namespace zonedump

#endif  // ZONEDUMP_VECTOR_ROWS
