/*
 * Checks the line map through the same C calls the page uses: builds a world's bytes, has them
 * reported, and compares the map with offsets worked out here from the format's arithmetic. map_of
 * runs the report and then the map, and copies both into a Mapped, so that a test can hold several
 * results at once. The tests cover the bytes behind value lines, rows and columns, the gapless
 * cover of the report, files cut at chosen lengths, and reports that hold only messages.
 */
#include "web/line_map.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/world_builder.h"
#include "web/report_call.h"

namespace {

using zonedump::builder::build_world;
using zonedump::builder::WorldFields;

// The offsets as docs/world-format.md gives them, for N objects and M
// entities: B = 33 + 31N + 22M, T = B + 461; object record i at 31 + 31i,
// entity record j at 33 + 31N + 22j.
constexpr uint32_t fixed_block(uint32_t n, uint32_t m) { return 33 + 31 * n + 22 * m; }
// For 2 objects and 1 entity the fixed block starts at 33 + 62 + 22 = 117 and the tail at 117 +
// 461 = 578. The tail's 20 bytes then end the file at 598.
constexpr uint32_t tail(uint32_t n, uint32_t m) { return fixed_block(n, m) + 461; }
// The table follows the 29 header bytes and the 2 of numobj, so records 0, 1 and 2 start at 31, 62
// and 93.
constexpr uint32_t object_record(uint32_t i) { return 31 + 31 * i; }
// The 33 is the 31 bytes before the object table plus the 2 of nument, which sits between the two
// tables. With 3 objects, entity 0 starts at 126 and entity 1 at 148.
constexpr uint32_t entity_record(uint32_t n, uint32_t j) { return 33 + 31 * n + 22 * j; }

// The report and the map of bytes, as the page gets them.
struct Mapped {
  // Owned copies, not pointers into the library: the next map is written over the same static
  // storage, and some tests keep one result while asking for another.
  std::string report;
  std::vector<ZonedumpLine> lines;
  std::vector<ZonedumpColumn> columns;
  ZonedumpCut cut;

  // Takes an end offset, as the map does, while substr wants a length.
  std::string text(uint32_t start, uint32_t end) const { return report.substr(start, end - start); }
  std::string text(const ZonedumpLine& line) const { return text(line.start, line.end); }
  // The first line of kind with key; fails the test when there is none.
  const ZonedumpLine& line(int32_t kind, int32_t key) const {
    // The reference points into lines, so it is good for as long as this Mapped lives and lines is
    // unchanged. Kind and key are both needed: an object row, an entity row and numobj's line may
    // share a number as key.
    for (const ZonedumpLine& l : lines) {
      if (l.kind == kind && l.key == key) return l;
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so some line must
    // still be returned; this needs lines to hold at least one.
    ADD_FAILURE() << "no line of kind " << kind << " and key " << key;
    return lines.front();
  }
  const ZonedumpColumn& column(const ZonedumpLine& row, uint32_t i) const {
    // Column numbers count from 0 within the row; first_column turns them into a place in the one
    // list shared by all rows.
    EXPECT_LT(i, row.column_count);
    return columns[row.first_column + i];
  }
};

Mapped map_of(const std::string& bytes) {
  // The report has to come first, because zonedump_line_map describes the most recent run and
  // takes no bytes itself.
  const ZonedumpReport* r =
      zonedump_report("w.wld", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  Mapped m;
  // Copied with its size, so a NUL in the report would not end the copy early.
  m.report.assign(r->bytes, r->size);
  const ZonedumpLineMap* map = zonedump_line_map();
  m.lines.assign(map->lines, map->lines + map->line_count);
  m.columns.assign(map->columns, map->columns + map->column_count);
  m.cut = map->cut;
  return m;
}

Mapped map_of(const WorldFields& world) { return map_of(build_world(world)); }

// The name must be one the builder knows, as the result is dereferenced at once.
WorldFields named(const char* name) { return *zonedump::builder::named_world(name); }

TEST(LineMapTest, MaxReadIsTheLargestWorld) {
  // 514 + 31N + 22M bytes, both counts at most 32767.
  EXPECT_EQ(zonedump_max_read(), 514u + 31u * 32767 + 22u * 32767);
  EXPECT_EQ(zonedump_max_read(), 1737165u);

  // Bytes past it never count; the last byte before it does.
  std::string largest = build_world(named("largest"));
  ASSERT_EQ(largest.size(), zonedump_max_read());
  const std::string whole = map_of(largest).report;
  // The surplus is 1000 bytes past the limit, which must leave the report exactly as it was.
  // Dropping one byte of the largest world, in the next check, must change it.
  EXPECT_EQ(map_of(largest + std::string(1000, '\x7F')).report, whole);
  EXPECT_NE(map_of(largest.substr(0, largest.size() - 1)).report, whole);
}

// Each value line's bytes, at the offset and size that the format's
// description gives.
TEST(LineMapTest, ValueLinesShowTheirFieldsBytes) {
  // The worlds in the table differ in their counts, so a wrong record size or a forgotten table
  // shows up as a shifted offset: small has 2 objects, sample has 3 objects and 2 entities.
  const WorldFields small = named("small");
  const WorldFields sample = named("sample");
  const WorldFields control = named("control_bytes");
  WorldFields none = named("sample");
  // The variants with no object and with one object reach the cases where record 0 or record 1 is
  // absent, so that the derived line must point at numobj, at offset 29, instead of at a record.
  none.objects.clear();
  WorldFields one = named("sample");
  one.objects.resize(1);
  WorldFields negative = named("sample");
  negative.objects.clear();
  // The stored count is -5 while no object records are written. nument must then be found at 31,
  // right after numobj, and with one entity kept, Playrx at 33 + 22 = 55.
  negative.numobj = -5;
  negative.entities.resize(1);

  // offset and size are what the map must report for the line with this kind and key; world only
  // labels a failure. Kind matters where two lines show the same bytes, as ffrill (a value) and
  // frill (derived) both do at 578 + 12.
  struct Case {
    const char* world;
    const WorldFields* fields;
    int32_t kind;
    int32_t key;
    uint32_t offset;
    uint32_t size;
  } cases[] = {
      {"small", &small, ZONEDUMP_LINE_MAGIC, ZONEDUMP_FIELD_HEADER, 0, 29},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_NUMOBJ, 29, 2},
      {"small", &small, ZONEDUMP_LINE_DERIVED, ZONEDUMP_FIELD_USEFLR, object_record(0), 2},
      {"small", &small, ZONEDUMP_LINE_DERIVED, ZONEDUMP_FIELD_USECLG, object_record(1), 2},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_NUMENT, 31 + 31 * 2, 2},
      // The description's example: the fixed block at 117, the tail at 578.
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_PLAYRX, 117, 2},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_PLAYRY, 117 + 2, 2},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_CURLEV, 117 + 4, 2},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_WORLD_TAG, 117 + 6, 9},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_PALPATH, 117 + 315, 30},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_LIBPATH, 117 + 345, 30},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_GRDPATH, 117 + 375, 30},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_WEPPATH, 117 + 405, 30},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_CURPAL, 117 + 435, 13},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_CUR_DB, 117 + 448, 13},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_MEMLFT, 578, 4},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_DNTDRB, 578 + 4, 2},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_DNTFDE, 578 + 6, 2},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_DNTDRF, 578 + 8, 2},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_DNTBMP, 578 + 10, 2},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_FFRILL, 578 + 12, 2},
      {"small", &small, ZONEDUMP_LINE_DERIVED, ZONEDUMP_FIELD_FRILL, 578 + 12, 2},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_NORADR, 578 + 14, 2},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_OSNAP, 578 + 16, 2},
      {"small", &small, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_GSNPST, 578 + 18, 2},
      {"small", &small, ZONEDUMP_LINE_DERIVED, ZONEDUMP_FIELD_TAMOBJ, 29, 2},
      {"sample", &sample, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_NUMENT, 31 + 31 * 3, 2},
      {"sample", &sample, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_PLAYRX, fixed_block(3, 2), 2},
      {"sample", &sample, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_CUR_DB, fixed_block(3, 2) + 448, 13},
      {"sample", &sample, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_GSNPST, tail(3, 2) + 18, 2},
      // With no record 0 or 1, useflr and useclg come from the count alone.
      {"no objects", &none, ZONEDUMP_LINE_DERIVED, ZONEDUMP_FIELD_USEFLR, 29, 2},
      {"one object", &one, ZONEDUMP_LINE_DERIVED, ZONEDUMP_FIELD_USEFLR, object_record(0), 2},
      {"one object", &one, ZONEDUMP_LINE_DERIVED, ZONEDUMP_FIELD_USECLG, 29, 2},
      // A negative count reads no records: the next number follows it.
      {"numobj -5", &negative, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_NUMENT, 31, 2},
      {"numobj -5", &negative, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_PLAYRX, fixed_block(0, 1), 2},
      {"control bytes", &control, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_MEMLFT, tail(1, 1), 4},
  };
  for (const Case& c : cases) {
    const Mapped m = map_of(*c.fields);
    // Looked up by kind and key rather than by position, so the table need not follow the report's
    // order. The line refers into m, which therefore has to be a named local.
    const ZonedumpLine& line = m.line(c.kind, c.key);
    EXPECT_EQ(line.bytes.offset, c.offset) << c.world << " " << zonedump_field_name(c.key);
    EXPECT_EQ(line.bytes.size, c.size) << c.world << " " << zonedump_field_name(c.key);
    EXPECT_EQ(line.reach, ZONEDUMP_READ) << c.world << " " << zonedump_field_name(c.key);
  }
}

// Each column of a row: the record's field at the offset the description
// gives, and in the row the text that the row's format gives that field.
TEST(LineMapTest, RowColumnsShowTheirFieldsBytesAndText) {
  const WorldFields world = named("sample");
  const Mapped m = map_of(world);
  // snprintf returns the length without the closing NUL, which is what the string needs. The width
  // is a minimum: "%6ld" turns 42 into four spaces and the two digits, and a longer number is not
  // shortened.
  auto printed = [](const char* format, long value) {
    char buffer[32];
    const int size = std::snprintf(buffer, sizeof buffer, format, value);
    return std::string(buffer, static_cast<size_t>(size));
  };
  // Pads on the left inside the quotes, so a 3-letter name at width 12 gives 9 spaces and the
  // name, 14 characters with both quotes. The quotes belong to the column's text.
  auto quoted = [](int width, const std::string& text) {
    char buffer[32];
    const int size = std::snprintf(buffer, sizeof buffer, "\"%*s\"", width, text.c_str());
    return std::string(buffer, static_cast<size_t>(size));
  };
  for (uint32_t i = 0; i < world.objects.size(); ++i) {
    const auto& o = world.objects[i];
    const ZonedumpLine& row = m.line(ZONEDUMP_LINE_OBJECT_ROW, static_cast<int32_t>(i));
    EXPECT_EQ(row.bytes.offset, object_record(i));
    EXPECT_EQ(row.bytes.size, 31u);
    // An ASSERT and not an EXPECT, because the loop below reads seven columns by index.
    ASSERT_EQ(row.column_count, 7u);
    // Offsets count from the start of the record, and each field begins where the one before it
    // ends: 8 + 13 = 21, 21 + 9 = 30, and the one byte at 30 completes the 31. In object 1, the
    // long name is thus at 62 + 8 = 70.
    struct Column {
      uint32_t offset;
      uint32_t size;
      std::string text;
    } want[] = {
        {0, 2, printed("%6ld", o.kind)},  {2, 2, printed("%6ld", o.sval)},
        {4, 2, printed("%5ld", o.uval1)}, {6, 2, printed("%5ld", o.uval2)},
        {8, 13, quoted(12, o.long_name)}, {21, 9, quoted(8, o.short_name)},
        {30, 1, printed("%5ld", o.bval)},
    };
    for (uint32_t c = 0; c < 7; ++c) {
      const ZonedumpColumn& got = m.column(row, c);
      EXPECT_EQ(got.bytes.offset, object_record(i) + want[c].offset) << "object " << i << " " << c;
      EXPECT_EQ(got.bytes.size, want[c].size) << "object " << i << " column " << c;
      EXPECT_EQ(m.text(got.start, got.end), want[c].text) << "object " << i << " column " << c;
    }
  }
  for (uint32_t j = 0; j < world.entities.size(); ++j) {
    const auto& e = world.entities[j];
    const ZonedumpLine& row = m.line(ZONEDUMP_LINE_ENTITY_ROW, static_cast<int32_t>(j));
    EXPECT_EQ(row.bytes.offset, entity_record(3, j));
    EXPECT_EQ(row.bytes.size, 22u);
    ASSERT_EQ(row.column_count, 11u);
    // Listed in the record's order, since the position in this array also gives the byte offset, 2
    // * c. bits, at index 6, is printed in hexadecimal and lies 12 bytes into the record, at 126 +
    // 12 = 138 for entity 0.
    const std::string want[] = {
        printed("%1ld", e.flag),  printed("%3ld", e.code),  printed("%6ld", e.sval1),
        printed("%6ld", e.sval2), printed("%6ld", e.sval3), printed("%6ld", e.sval4),
        printed("%04lX", e.bits), printed("%5ld", e.uval1), printed("%5ld", e.uval2),
        printed("%5ld", e.uval3), printed("%5ld", e.uval4),
    };
    for (uint32_t c = 0; c < 11; ++c) {
      const ZonedumpColumn& got = m.column(row, c);
      // Eleven words, one column each.
      EXPECT_EQ(got.bytes.offset, entity_record(3, j) + 2 * c) << "entity " << j << " " << c;
      EXPECT_EQ(got.bytes.size, 2u) << "entity " << j << " column " << c;
      EXPECT_EQ(m.text(got.start, got.end), want[c]) << "entity " << j << " column " << c;
    }
  }
}

// Rows are keyed by their record's number, and a row whose name holds a
// line end is still one row.
TEST(LineMapTest, RowsAreKeyedByRecordNumber) {
  // Five objects and four entities, so that the two tables have different lengths and a row keyed
  // by the wrong table's number would be noticed.
  WorldFields world = zonedump::builder::numbered_world(5, 4);
  // A line end in record 1's name would split its row in two if rows were found by searching for
  // line ends. Rows 2 to 4 would then be off by a line.
  world.objects[1].long_name = "TWO\nLINES";
  const Mapped m = map_of(world);
  const std::string report = m.report;
  for (uint32_t i = 0; i < 5; ++i) {
    const ZonedumpLine& row = m.line(ZONEDUMP_LINE_OBJECT_ROW, static_cast<int32_t>(i));
    EXPECT_EQ(row.bytes.offset, object_record(i));
    EXPECT_EQ(m.text(row).back(), '\n');
    // The following line in m.lines, valid because row refers to an element of that vector and is
    // not its last. After object row 4 comes entity row 0, which is why the expected key falls
    // back to 0.
    const ZonedumpLine& next = (&row)[1];
    EXPECT_EQ(next.start, row.end);
    EXPECT_EQ(next.key, i < 4 ? static_cast<int32_t>(i + 1) : 0);
  }
  // The name has 9 characters, the line end included, and is padded to 12. Three spaces thus
  // follow the opening quote, and the name starts 1 + 3 = 4 places after it.
  EXPECT_EQ(m.text(m.line(ZONEDUMP_LINE_OBJECT_ROW, 1)).find("TWO\nLINES\""),
            m.text(m.line(ZONEDUMP_LINE_OBJECT_ROW, 1)).find('"') + 4);
  for (uint32_t j = 0; j < 4; ++j) {
    const ZonedumpLine& row = m.line(ZONEDUMP_LINE_ENTITY_ROW, static_cast<int32_t>(j));
    EXPECT_EQ(row.bytes.offset, entity_record(5, j));
  }
  // Nothing may follow the last entity row: a leftover piece of report would have been mapped as a
  // message line and moved the rows' end away from the report's.
  EXPECT_EQ(m.lines.back().end, report.size());
}

// Over every world the fuzzer starts from, whole and cut: the lines cover
// the report end to start, and each value line begins with its field's
// name, whatever line ends its texts hold.
TEST(LineMapTest, LinesCoverTheReportAndStartWithTheirNames) {
  auto worlds = zonedump::builder::seed_corpus();
  WorldFields texts = named("sample");
  // Three lines of text from two line ends. The palpath below is a line end and nothing else, and
  // cur_db ends with one, so their values take two lines each with the last part empty.
  texts.world_tag = "A\nB\nC";
  texts.palpath = "\n";
  texts.cur_db = "X\n";
  // Bytes after a text's NUL are never shown, line ends among them.
  texts.libpath = std::string("P\0\nQ", 4);
  texts.objects[0].short_name = std::string("S\0\n", 3);
  worlds.emplace_back("texts with line ends", build_world(texts));
  worlds.emplace_back("control_bytes", build_world(named("control_bytes")));
  for (const auto& [name, full] : worlds) {
    // Gives about a dozen lengths per world, whatever its size, and is at least 1 so that the loop
    // moves on. The sample's 651 bytes give a step of 60: 651, 591 and so on down to 51, then 0.
    const size_t step = full.size() / 11 + 1;
    // The min stops the unsigned length from wrapping below zero and makes the last step land on
    // 0, so the empty file is tried too. The loop has no condition of its own; the break at length
    // 0 ends it.
    for (size_t length = full.size();; length -= std::min(length, step)) {
      const Mapped m = map_of(full.substr(0, length));
      ASSERT_FALSE(m.lines.empty()) << name;
      uint32_t at = 0;
      for (const ZonedumpLine& line : m.lines) {
        // Each line must begin where the one before it ended, the first at 0. With the check after
        // the loop that the last one ends at the report's size, this rules out gaps and overlaps.
        ASSERT_EQ(line.start, at) << name << " cut at " << length;
        ASSERT_GT(line.end, line.start) << name << " cut at " << length;
        at = line.end;
        if (line.kind == ZONEDUMP_LINE_OBJECT_ROW || line.kind == ZONEDUMP_LINE_ENTITY_ROW) {
          ASSERT_EQ(m.report[line.end - 1], '\n') << name << " cut at " << length;
          uint32_t column_at = line.start;
          // Columns must run from left to right without overlap, and their bytes must stay within
          // the record's span. Text between columns is allowed, hence GE for the start and not EQ.
          for (uint32_t c = 0; c < line.column_count; ++c) {
            const ZonedumpColumn& column = m.column(line, c);
            ASSERT_GE(column.start, column_at) << name << " cut at " << length;
            ASSERT_GT(column.end, column.start) << name << " cut at " << length;
            ASSERT_GE(column.bytes.offset, line.bytes.offset) << name << " cut at " << length;
            ASSERT_LE(column.bytes.offset + column.bytes.size, line.bytes.offset + line.bytes.size);
            column_at = column.end;
          }
          // Strictly less, because the row's own line end comes after the last column and belongs
          // to none.
          ASSERT_LT(column_at, line.end) << name << " cut at " << length;
        }
        if (line.kind != ZONEDUMP_LINE_VALUE && line.kind != ZONEDUMP_LINE_DERIVED) continue;
        // world_tag's line is left out of the name check; its place in the report is still covered
        // by the checks above.
        if (line.key == ZONEDUMP_FIELD_WORLD_TAG) continue;
        const std::string label = zonedump_field_name(line.key);
        ASSERT_EQ(m.text(line).substr(0, label.size()), label) << name << " cut at " << length;
        // The space right after the name makes sure the whole label was matched and not just the
        // beginning of a longer one.
        ASSERT_EQ(m.text(line)[label.size()], ' ') << name << " cut at " << length;
      }
      ASSERT_EQ(at, m.report.size()) << name << " cut at " << length;
      if (length == 0) break;
    }
  }
}

// Where a cut file ended, one cut in each part of the sample (3 objects,
// 2 entities): the part, and the first line that shows the tool's value.
TEST(LineMapTest, CutPointInEachPart) {
  const std::string sample = build_world(named("sample"));
  // For the sample, b is 33 + 93 + 44 = 170 and t is 170 + 461 = 631.
  const uint32_t b = fixed_block(3, 2);
  const uint32_t t = tail(3, 2);
  // length is the number of bytes kept, so it is also the offset of the first one missing, and
  // part is the part that offset falls in. The first_ fields describe the earliest line in the
  // report, not in the file, that was not fully read. At object_record(2) + 5 = 98, for instance,
  // record 2 is cut, yet nument's line is first because the value lines come before the rows. At b
  // + 100 the cut lies after world_tag's bytes, and palpath at b + 315 is the next to be missed.
  struct Case {
    uint32_t length;
    int32_t part;
    int32_t first_kind;
    int32_t first_key;
    int32_t first_reach;
  } cases[] = {
      {28, ZONEDUMP_PART_HEADER, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_NUMOBJ, ZONEDUMP_NONE},
      {29, ZONEDUMP_PART_NUMOBJ, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_NUMOBJ, ZONEDUMP_NONE},
      {30, ZONEDUMP_PART_NUMOBJ, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_NUMOBJ, ZONEDUMP_CUT},
      {31, ZONEDUMP_PART_OBJECT_TABLE, ZONEDUMP_LINE_DERIVED, ZONEDUMP_FIELD_USEFLR, ZONEDUMP_NONE},
      // Inside record 1's kind: useflr was read, useclg was not.
      {object_record(1) + 1, ZONEDUMP_PART_OBJECT_TABLE, ZONEDUMP_LINE_DERIVED,
       ZONEDUMP_FIELD_USECLG, ZONEDUMP_CUT},
      {object_record(2) + 5, ZONEDUMP_PART_OBJECT_TABLE, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_NUMENT,
       ZONEDUMP_NONE},
      {31 + 31 * 3, ZONEDUMP_PART_NUMENT, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_NUMENT,
       ZONEDUMP_NONE},
      {31 + 31 * 3 + 1, ZONEDUMP_PART_NUMENT, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_NUMENT,
       ZONEDUMP_CUT},
      {entity_record(3, 0), ZONEDUMP_PART_ENTITY_TABLE, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_PLAYRX,
       ZONEDUMP_NONE},
      {entity_record(3, 1) + 3, ZONEDUMP_PART_ENTITY_TABLE, ZONEDUMP_LINE_VALUE,
       ZONEDUMP_FIELD_PLAYRX, ZONEDUMP_NONE},
      {b, ZONEDUMP_PART_FIXED_BLOCK, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_PLAYRX, ZONEDUMP_NONE},
      {b + 1, ZONEDUMP_PART_FIXED_BLOCK, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_PLAYRX, ZONEDUMP_CUT},
      {b + 100, ZONEDUMP_PART_FIXED_BLOCK, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_PALPATH,
       ZONEDUMP_NONE},
      {b + 315 + 3, ZONEDUMP_PART_FIXED_BLOCK, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_PALPATH,
       ZONEDUMP_CUT},
      // An older file, without the tail: memlft is the tool's 164000.
      {t, ZONEDUMP_PART_SETTINGS_TAIL, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_MEMLFT, ZONEDUMP_NONE},
      {t + 2, ZONEDUMP_PART_SETTINGS_TAIL, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_MEMLFT,
       ZONEDUMP_CUT},
      {t + 5, ZONEDUMP_PART_SETTINGS_TAIL, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_DNTDRB,
       ZONEDUMP_CUT},
      {t + 13, ZONEDUMP_PART_SETTINGS_TAIL, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_FFRILL,
       ZONEDUMP_CUT},
      {t + 19, ZONEDUMP_PART_SETTINGS_TAIL, ZONEDUMP_LINE_VALUE, ZONEDUMP_FIELD_GSNPST,
       ZONEDUMP_CUT},
  };
  for (const Case& c : cases) {
    const Mapped m = map_of(sample.substr(0, c.length));
    ASSERT_EQ(m.cut.cut, 1) << "cut at " << c.length;
    EXPECT_EQ(m.cut.offset, c.length);
    EXPECT_EQ(m.cut.part, c.part) << "cut at " << c.length;
    EXPECT_STREQ(zonedump_part_name(m.cut.part), zonedump_part_name(c.part));
    // first_line is used as an index next, and -1, which means no such line, must not get that
    // far.
    ASSERT_GE(m.cut.first_line, 0) << "cut at " << c.length;
    const ZonedumpLine& first = m.lines[static_cast<size_t>(m.cut.first_line)];
    EXPECT_EQ(first.kind, c.first_kind) << "cut at " << c.length;
    EXPECT_EQ(first.key, c.first_key) << "cut at " << c.length;
    EXPECT_EQ(first.reach, c.first_reach) << "cut at " << c.length;
    for (int32_t i = 0; i < m.cut.first_line; ++i) {
      // At 28 bytes the 29-byte header is itself cut, but the magic line is passed over when
      // first_line is chosen, so it may come earlier without being fully read.
      if (m.lines[static_cast<size_t>(i)].kind == ZONEDUMP_LINE_MAGIC) continue;
      EXPECT_EQ(m.lines[static_cast<size_t>(i)].reach, ZONEDUMP_READ) << "cut at " << c.length;
    }
  }
  // A whole file, and one with bytes after it, are not cut: every line and
  // column was read, the last ending at the file's end.
  const Mapped whole = map_of(sample);
  EXPECT_EQ(whole.cut.cut, 0);
  for (const ZonedumpLine& line : whole.lines) EXPECT_EQ(line.reach, ZONEDUMP_READ) << line.key;
  for (const ZonedumpColumn& column : whole.columns) EXPECT_EQ(column.reach, ZONEDUMP_READ);
  // Bytes after a complete world do not make it a cut one: the size only has to reach what the
  // counts call for.
  EXPECT_EQ(map_of(sample + "more").cut.cut, 0);
  EXPECT_EQ(map_of(sample).cut.first_line, -1);
}

// Rows of a table cut part-way: whole, cut inside, and missing.
TEST(LineMapTest, RowsOfACutTable) {
  const std::string sample = build_world(named("sample"));
  // Keeps 62 + 10 = 72 bytes. Record 0 ends at 62 and is whole, record 1 runs from 62 to 93 and is
  // cut, and record 2 starts at 93, past the end.
  const Mapped m = map_of(sample.substr(0, object_record(1) + 10));
  EXPECT_EQ(m.line(ZONEDUMP_LINE_OBJECT_ROW, 0).reach, ZONEDUMP_READ);
  const ZonedumpLine& cut = m.line(ZONEDUMP_LINE_OBJECT_ROW, 1);
  EXPECT_EQ(cut.reach, ZONEDUMP_CUT);
  // kind, sval, uval1, uval2 read; the long name cut; the rest missing.
  const int32_t want[] = {ZONEDUMP_READ, ZONEDUMP_READ, ZONEDUMP_READ, ZONEDUMP_READ,
                          ZONEDUMP_CUT,  ZONEDUMP_NONE, ZONEDUMP_NONE};
  for (uint32_t c = 0; c < 7; ++c) EXPECT_EQ(m.column(cut, c).reach, want[c]) << c;
  EXPECT_EQ(m.line(ZONEDUMP_LINE_OBJECT_ROW, 2).reach, ZONEDUMP_NONE);
}

TEST(LineMapTest, Messages) {
  // given decides whether a data pointer is passed at all, and cut is the expected flag.
  // bytes_size is the size of the span behind each message: the 29 header bytes when a file was
  // given, 0 when not.
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;
    bool given;
    uint32_t bytes_size;
    int32_t cut;
  } cases[] = {
      {"no file", nullptr, "", false, 0, 0},
      {"unreadable", "gone.wld", "", false, 0, 0},
      {"not a world", "x.zip", std::string(40, 'P'), true, 29, 0},
      {"too short a header", "h.wld", "ORB World", true, 29, 1},
  };
  for (const Case& c : cases) {
    const ZonedumpReport* r = zonedump_report(
        c.name, c.given ? reinterpret_cast<const uint8_t*>(c.bytes.data()) : nullptr,
        c.bytes.size());
    const ZonedumpLineMap* map = zonedump_line_map();
    ASSERT_GT(map->line_count, 0u) << c.what;
    EXPECT_EQ(map->lines[map->line_count - 1].end, r->size) << c.what;
    for (uint32_t i = 0; i < map->line_count; ++i) {
      EXPECT_EQ(map->lines[i].kind, ZONEDUMP_LINE_MESSAGE) << c.what;
      EXPECT_EQ(map->lines[i].bytes.size, c.bytes_size) << c.what;
    }
    EXPECT_EQ(map->cut.cut, c.cut) << c.what;
    if (c.cut) {
      EXPECT_EQ(map->cut.part, ZONEDUMP_PART_HEADER) << c.what;
      // A message line counts as the first line not fully read, since the passing over applies to
      // the magic line alone.
      EXPECT_EQ(map->cut.first_line, 0) << c.what;
    }
  }
}

TEST(LineMapTest, Names) {
  EXPECT_STREQ(zonedump_field_name(ZONEDUMP_FIELD_PLAYRX), "Playrx");
  EXPECT_STREQ(zonedump_field_name(ZONEDUMP_FIELD_WORLD_TAG), "world_tag");
  // tamobj comes after the world's own fields and is answered by a branch of its own. The count
  // just past it and -1 stand for the numbers on either side of the range, which give an empty
  // string and not a null pointer.
  EXPECT_STREQ(zonedump_field_name(ZONEDUMP_FIELD_TAMOBJ), "tamobj");
  EXPECT_STREQ(zonedump_field_name(ZONEDUMP_FIELD_COUNT), "");
  EXPECT_STREQ(zonedump_field_name(-1), "");
  EXPECT_STREQ(zonedump_part_name(ZONEDUMP_PART_ENTITY_TABLE), "entity table");
  EXPECT_STREQ(zonedump_part_name(ZONEDUMP_PART_SETTINGS_TAIL), "settings tail");
  EXPECT_STREQ(zonedump_part_name(ZONEDUMP_PART_COUNT), "");
}

}  // namespace
