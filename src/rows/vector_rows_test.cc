#include "rows/vector_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "report/test_printed.h"
#include "rows/listings.h"
#include "rows/rows_choice.h"
#include "tools/world_builder.h"
#include "world/layout.h"
#include "world/table_memory.h"
#include "world/world_file.h"

namespace zonedump {
namespace {

using builder::entity_record;
using builder::EntityFields;
using builder::object_record;
using builder::ObjectFields;

// Every way of writing the rows that this host can run, each held to the
// table rows.
std::vector<RowsPath> vector_rows_here() {
  RowsPaths here = rows_paths_here();
  return std::vector<RowsPath>(here.path, here.path + here.count);
}

// A host that CI runs on has AVX2 and SSSE3, so that the tests below hold
// both to the table rows there: with ZONEDUMP_REQUIRE_X86_ROWS set, an
// x86-64 build that cannot run either fails rather than leaving it out.
TEST(VectorRowsTest, TheRequiredWaysRunHere) {
  if (std::getenv("ZONEDUMP_REQUIRE_X86_ROWS") == nullptr) {
    GTEST_SKIP() << "ZONEDUMP_REQUIRE_X86_ROWS is not set";
  }
#if ZONEDUMP_LANES_X86
  for (const std::string name : {"AVX2", "SSSE3"}) {
    bool found = false;
    for (const RowsPath& rows : vector_rows_here()) found = found || name == rows.name;
    EXPECT_TRUE(found) << name << " rows cannot run on this host";
  }
#else
  GTEST_SKIP() << "not an x86-64 build with vector rows";
#endif
}

// Records' bytes laid out as the file holds them, with the slack that every
// table has behind its records.
class Tables {
 public:
  Tables(const std::vector<std::string>& objects, const std::vector<std::string>& entities) {
    hold(objects, object_bytes_);
    hold(entities, entity_bytes_);
    world_.objects.reset(object_bytes_.data(), objects.size());
    world_.entities.reset(entity_bytes_.data(), entities.size());
  }

  // The first object_rows and entity_rows rows by the digit tables.
  std::string by_tables(size_t object_rows, size_t entity_rows) {
    world_.numobj = static_cast<int16_t>(object_rows);
    world_.nument = static_cast<int16_t>(entity_rows);
    StringOutput out;
    write_rows_by_tables(out, world_);
    return out.text();
  }

  // The same rows by the vector rows.
  std::string by(const RowsPath& rows, size_t object_rows, size_t entity_rows) const {
    StringOutput out;
    rows.objects(out, world_.objects, object_rows);
    rows.entities(out, world_.entities, entity_rows);
    return out.text();
  }

  size_t objects() const { return world_.objects.size(); }
  size_t entities() const { return world_.entities.size(); }

 private:
  static void hold(const std::vector<std::string>& records, std::vector<uint8_t>& bytes) {
    for (const std::string& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
    bytes.resize(bytes.size() + kTableSlack);
  }

  std::vector<uint8_t> object_bytes_;
  std::vector<uint8_t> entity_bytes_;
  WorldFile world_;
};

// Every way of this host against the table rows, for these row counts.
void expect_table_rows(Tables& tables, std::initializer_list<size_t> counts) {
  for (const RowsPath& rows : vector_rows_here()) {
    for (size_t count : counts) {
      size_t objects = std::min(count, tables.objects());
      size_t entities = std::min(count, tables.entities());
      ASSERT_EQ(tables.by(rows, objects, entities), tables.by_tables(objects, entities))
          << rows.name << ", " << count << " rows";
    }
  }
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
// Texts that end inside their field, fill it, or run past it.
const char* const kTexts[] = {"", "A", "DOOR.BMP", "ABCDEFGHIJKL", "ABCDEFGHIJKLM", "a\nb", "AB"};
constexpr size_t kTextCount = sizeof kTexts / sizeof kTexts[0];

uint16_t edge(size_t i) { return kEdgeWords[i % kEdgeCount]; }
int16_t signed_edge(size_t i) { return static_cast<int16_t>(edge(i)); }

// Record i takes the edge values in turn, each field at another pace.
std::vector<std::string> edge_objects(size_t count) {
  std::vector<std::string> records;
  for (size_t i = 0; i < count; ++i) {
    records.push_back(object_record(
        {signed_edge(i), signed_edge(i + 5), edge(i * 7 + 3), edge(i * 11 + 1),
         kTexts[i % kTextCount], kTexts[(i + 3) % kTextCount], kEdgeBytes[i % sizeof kEdgeBytes]}));
  }
  return records;
}
std::vector<std::string> edge_entities(size_t count) {
  std::vector<std::string> records;
  for (size_t i = 0; i < count; ++i) {
    records.push_back(
        entity_record({edge(i), edge(2 * i + 5), signed_edge(3 * i + 10), signed_edge(4 * i + 15),
                       signed_edge(5 * i + 20), signed_edge(6 * i + 25), edge(7 * i + 30),
                       edge(8 * i + 35), edge(9 * i + 40), edge(10 * i + 45), edge(11 * i + 50)}));
  }
  return records;
}

// Every row count from none to past two blocks of each kind, so that each
// row is written at every place in a block and every block length ends a
// table.
TEST(VectorRowsTest, EdgeValuesGiveTheTableRowsRowForRow) {
  Tables tables(edge_objects(3 * kEdgeCount), edge_entities(3 * kEdgeCount));
  for (size_t rows = 0; rows <= 2 * kEdgeCount; ++rows) expect_table_rows(tables, {rows});
  expect_table_rows(tables, {3 * kEdgeCount});
}

// Every 16-bit value in every column, each column a step apart from the
// others, in whole blocks and in a last block cut short: three tables of
// as many rows as a count can ask for.
TEST(VectorRowsTest, EveryValueInEveryColumnGivesTheTableRows) {
  constexpr size_t kRows = 32767;
  for (size_t first = 0; first < 65536; first += kRows) {
    std::vector<std::string> objects, entities;
    for (size_t v = first; v < first + kRows; ++v) {
      auto word = [v](size_t step) { return static_cast<uint16_t>(v + step * 8191); };
      auto signed_word = [&word](size_t step) { return static_cast<int16_t>(word(step)); };
      objects.push_back(object_record(
          {signed_word(0), signed_word(1), word(2), word(3), "", "", static_cast<uint8_t>(v)}));
      entities.push_back(
          entity_record({word(0), word(1), signed_word(2), signed_word(3), signed_word(4),
                         signed_word(5), word(6), word(7), word(8), word(9), word(10)}));
    }
    Tables tables(objects, entities);
    expect_table_rows(tables, {kRows});
  }
}

// A bval's units are worked out for three places only: every byte value,
// in whole blocks and in a last block cut short.
TEST(VectorRowsTest, EveryBvalGivesTheTableRow) {
  constexpr size_t kRows = 256 + 7;
  std::vector<std::string> objects;
  for (size_t i = 0; i < kRows; ++i) {
    ObjectFields object;
    object.bval = static_cast<uint8_t>(i);
    objects.push_back(object_record(object));
  }
  Tables tables(objects, {});
  expect_table_rows(tables, {kRows});
}

TEST(VectorRowsTest, RandomRecordsGiveTheTableRows) {
  std::mt19937 random(20261222);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same records each run
  auto random_record = [&random](size_t size) {
    std::string r(size, '\0');
    for (char& byte : r) byte = static_cast<char>(random());
    return r;
  };
  std::vector<std::string> objects, entities;
  for (size_t i = 0; i < 1000; ++i) {
    std::string r = random_record(kObjectRecordSize);
    // Texts mostly end inside their fields, at any place.
    r[kObjectLongNameOffset + random() % (kLongNameSize + 1)] = '\0';
    r[kObjectShortNameOffset + random() % kShortNameSize] = '\0';
    objects.push_back(r);
    entities.push_back(random_record(kEntityRecordSize));
  }
  Tables tables(objects, entities);
  expect_table_rows(tables, {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 999, 1000});
}

// Rows written from the format: the listing's own examples and the widest
// values.
TEST(VectorRowsTest, RowsAsTheFormatWritesThem) {
  Tables tables({object_record({3, -40, 64, 65535, "DOOR.BMP", "door", 200}),
                 object_record({-32768, 32767, 10000, 9999, "ABCDEFGHIJKLM", "a\nb", 255}),
                 object_record({})},
                {entity_record({1, 12, -5, 100, 0, -32768, 0xA3, 0, 1, 300, 65535}),
                 entity_record({65535, 1000, -1, 10, 9, 32767, 0xFFFF, 10000, 99, 100, 9}),
                 entity_record({})});
  for (const RowsPath& rows : vector_rows_here()) {
    EXPECT_EQ(tables.by(rows, 3, 3),
              "     3    -40    64 65535 \"    DOOR.BMP\" \"    door\"   200\n"
              "-32768  32767 10000  9999 \"ABCDEFGHIJKLM\" \"     a\nb\"   255\n"
              "     0      0     0     0 \"            \" \"        \"     0\n"
              "1  12     -5    100      0 -32768 00A3     0     1   300 65535\n"
              "65535 1000     -1     10      9  32767 FFFF 10000    99   100     9\n"
              "0   0      0      0      0      0 0000     0     0     0     0\n")
        << rows.name;
  }
}

}  // namespace
}  // namespace zonedump
