/*
 * Builds a map from the last report's text back to the file bytes it shows, and hands it to the
 * web page through C functions. zonedump_line_map fetches the last run and, when its call number
 * differs from that of the kept map, has make_map walk the report from top to bottom. MapMaker
 * holds the position in the report, so the add functions must run in the order in which the report
 * prints its lines. The result lives in the one static made, whose vectors are cleared and
 * refilled for a new run, so pointers taken from an earlier map do not outlast it.
 */
#include <string_view>
#include <vector>

#include "rows/row_columns.h"
#include "web/last_run.h"
#include "web/line_map.h"
#include "world/field_spans.h"
#include "world/layout.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define ZONEDUMP_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define ZONEDUMP_EXPORT
#endif

namespace zonedump {

namespace {

static_assert(ZONEDUMP_FIELD_TAMOBJ == kFieldCount,
              "the exported fields are the world's, then tamobj");
// A field put in or taken out before gsnpst on one side alone shifts its number there and stops
// the build.
static_assert(ZONEDUMP_FIELD_GSNPST == static_cast<int>(Field::gsnpst), "the same order");
static_assert(ZONEDUMP_PART_COUNT == kPartCount, "the exported parts are the world's");
// A line is start, end, kind, key, the two words of bytes, reach, first_column and column_count; a
// column is start, end, two words of bytes and reach.
static_assert(sizeof(ZonedumpLine) == 9 * sizeof(uint32_t) &&
                  sizeof(ZonedumpColumn) == 5 * sizeof(uint32_t),
              "the page reads the map's lines and columns as words");
// Holds only where pointers take four bytes, as in 32-bit WebAssembly: two pointers, two counts
// and the four words of the cut. A native 64-bit build skips the check.
static_assert(sizeof(void*) != 4 || sizeof(ZonedumpLineMap) == 8 * sizeof(uint32_t),
              "the page reads the map as eight words");
static_assert(kMaxReadSize <= UINT32_MAX, "a read fits the map's numbers");

uint32_t u32(size_t value) { return static_cast<uint32_t>(value); }

ZonedumpRange range_of(ByteSpan span) { return {u32(span.offset), u32(span.size)}; }

// How much of span a file of file_size bytes holds.
int32_t reach_of(ByteSpan span, size_t file_size) {
  // For the span 29 to 31, a file of 31 bytes gives READ, one of 30 gives CUT and one of 29 gives
  // NONE. An empty span at 0 counts as READ for a file of any size.
  if (span.end() <= file_size) return ZONEDUMP_READ;
  return span.offset < file_size ? ZONEDUMP_CUT : ZONEDUMP_NONE;
}

// The lines of a text field as the report shows it: one, and one more for
// each line end in the text before its first NUL.
template <size_t N>
size_t lines_of(const TextField<N>& text) {
  // "A\nB\nC" takes 3 lines, and "\n" alone takes 2.
  size_t lines = 1;
  for (char c : text) {
    if (c == '\0') break;
    if (c == '\n') ++lines;
  }
  return lines;
}

// The map, made line by line down the report.
class MapMaker {
 public:
  MapMaker(const LastRun& run, std::vector<ZonedumpLine>& lines,
           std::vector<ZonedumpColumn>& columns)
      : run_(run), lines_(lines), columns_(columns) {
    lines_.clear();
    columns_.clear();
  }

  bool more() const { return at_ < run_.report.size(); }

  // A line of kind and key that ends after its count-th line end (or with
  // the report), showing span.
  void add(int32_t kind, int32_t key, ByteSpan span, size_t count = 1) {
    if (!more()) return;
    size_t end = at_;
    for (; count > 0 && end != std::string_view::npos; --count) {
      // Each search starts just past the line end found before, so a text value with line ends
      // inside it stays one entry.
      end = run_.report.find('\n', end);
      if (end != std::string_view::npos) ++end;
    }
    if (end == std::string_view::npos) end = run_.report.size();
    push(kind, key, span, end);
  }

  // A listing row of the record at record, span in the file.
  void add_row(int32_t kind, size_t index, const RowLayout& row, ByteSpan span) {
    if (!more()) return;
    // Taken before push, which moves at_ to the row's end; the columns' places are relative to the
    // row's start. The end comes from the layout's size and not from a search, because a name may
    // hold a line end.
    const size_t start = at_;
    push(kind, static_cast<int32_t>(index), span, start + row.size);
    ZonedumpLine& line = lines_.back();
    line.first_column = u32(columns_.size());
    line.column_count = u32(row.column_count);
    for (size_t i = 0; i < row.column_count; ++i) {
      const RowColumn& c = row.columns[i];
      const ByteSpan field{span.offset + c.field_offset, c.field_size};
      columns_.push_back({u32(start + c.start), u32(start + c.end), range_of(field),
                          reach_of(field, run_.file_size)});
    }
  }

 private:
  void push(int32_t kind, int32_t key, ByteSpan span, size_t end) {
    lines_.push_back(
        {u32(at_), u32(end), kind, key, range_of(span), reach_of(span, run_.file_size), 0, 0});
    at_ = end;
  }

  const LastRun& run_;
  std::vector<ZonedumpLine>& lines_;
  std::vector<ZonedumpColumn>& columns_;
  size_t at_ = 0;
};

int32_t key_of(Field field) { return static_cast<int32_t>(field); }

void add_value(MapMaker& map, Field field, TableSizes tables, size_t count = 1) {
  map.add(ZONEDUMP_LINE_VALUE, key_of(field), field_span(field, tables), count);
}

void add_derived(MapMaker& map, Field field, TableSizes tables) {
  map.add(ZONEDUMP_LINE_DERIVED, key_of(field), field_span(field, tables));
}

// The value lines, as far as the settings tail's reading reached.
void add_value_lines(MapMaker& map, const WorldFile& world, TableSizes tables) {
  // These calls repeat the report's own order. One left out or moved would pair the lines after it
  // with the wrong fields, since add takes whatever text comes next.
  map.add(ZONEDUMP_LINE_MAGIC, key_of(Field::header), field_span(Field::header, tables));
  add_value(map, Field::numobj, tables);
  add_derived(map, Field::useflr, tables);
  add_derived(map, Field::useclg, tables);
  for (Field field : {Field::nument, Field::Playrx, Field::Playry, Field::curlev}) {
    add_value(map, field, tables);
  }
  add_value(map, Field::world_tag, tables, lines_of(world.world_tag));
  add_value(map, Field::palpath, tables, lines_of(world.palpath));
  add_value(map, Field::libpath, tables, lines_of(world.libpath));
  add_value(map, Field::grdpath, tables, lines_of(world.grdpath));
  add_value(map, Field::weppath, tables, lines_of(world.weppath));
  add_value(map, Field::curpal, tables, lines_of(world.curpal));
  add_value(map, Field::cur_db, tables, lines_of(world.cur_db));
  add_value(map, Field::memlft, tables);
  if (world.tail_reach == TailReach::ends_at_memlft) return;
  add_value(map, Field::dntdrb, tables);
  if (world.tail_reach == TailReach::ends_at_dntdrb) return;
  for (Field field : {Field::dntfde, Field::dntdrf, Field::dntbmp, Field::ffrill}) {
    add_value(map, field, tables);
  }
  add_derived(map, Field::frill, tables);
  for (Field field : {Field::noradr, Field::osnap, Field::gsnpst}) add_value(map, field, tables);
}

void add_listings(MapMaker& map, const WorldFile& world, TableSizes tables) {
  // tamobj has no bytes of its own, so its line points at numobj's.
  map.add(ZONEDUMP_LINE_DERIVED, ZONEDUMP_FIELD_TAMOBJ, field_span(Field::numobj, tables));
  for (size_t i = 0; i < world.objects.size(); ++i) {
    map.add_row(ZONEDUMP_LINE_OBJECT_ROW, i, object_row_layout(world.objects.bytes(i)),
                object_record_span(i));
  }
  for (size_t i = 0; i < world.entities.size(); ++i) {
    map.add_row(ZONEDUMP_LINE_ENTITY_ROW, i, entity_row_layout(world.entities.bytes(i)),
                entity_record_span(i, tables));
  }
}

// The usage text, the open failure, the invalid-format message: a line each.
// Only the last shows bytes of the file, its header.
void add_messages(MapMaker& map, const LastRun& run) {
  const ByteSpan bytes = run.file_given ? field_span(Field::header, {}) : ByteSpan{};
  while (map.more()) map.add(ZONEDUMP_LINE_MESSAGE, 0, bytes);
}

// Where the file ended, when the reading wanted more of it.
ZonedumpCut cut_of(const LastRun& run, const std::vector<ZonedumpLine>& lines) {
  const ZonedumpCut whole{0, 0, 0, -1};
  if (!run.file_given) return whole;
  const TableSizes tables = run.world_read ? table_sizes(run.world) : TableSizes{};
  // A world needs room for the tables its own counts announce; without a world, the bytes compared
  // in the header are enough to call the file whole.
  const size_t wanted =
      run.world_read ? complete_file_size(tables.objects, tables.entities) : kHeaderComparedSize;
  if (run.file_size >= wanted) return whole;
  ZonedumpCut cut{1, u32(run.file_size), static_cast<int32_t>(part_at(run.file_size, tables)), -1};
  // The magic line shows the tool's own text once the compared bytes match,
  // whatever became of the rest of the header.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].reach != ZONEDUMP_READ && lines[i].kind != ZONEDUMP_LINE_MAGIC) {
      cut.first_line = static_cast<int32_t>(i);
      break;
    }
  }
  return cut;
}

struct Map {
  uint32_t call = 0;
  std::vector<ZonedumpLine> lines;
  std::vector<ZonedumpColumn> columns;
  ZonedumpLineMap exported{};
};
Map made;

void make_map(const LastRun& run) {
  MapMaker map(run, made.lines, made.columns);
  if (run.world_read) {
    const TableSizes tables = table_sizes(run.world);
    add_value_lines(map, run.world, tables);
    add_listings(map, run.world, tables);
  }
  add_messages(map, run);
  // Set after the last push, since a growing vector moves its elements and would leave these
  // pointers stale.
  made.exported = {made.lines.data(), u32(made.lines.size()), made.columns.data(),
                   u32(made.columns.size()), cut_of(run, made.lines)};
  made.call = run.call;
}

}  // namespace

}  // namespace zonedump

extern "C" ZONEDUMP_EXPORT uint32_t zonedump_max_read(void) {
  return static_cast<uint32_t>(zonedump::kMaxReadSize);
}

extern "C" ZONEDUMP_EXPORT const ZonedumpLineMap* zonedump_line_map(void) {
  const zonedump::LastRun& run = zonedump::last_run();
  if (zonedump::made.call != run.call || run.call == 0) zonedump::make_map(run);
  return &zonedump::made.exported;
}

extern "C" ZONEDUMP_EXPORT const char* zonedump_field_name(int32_t field) {
  // Comes before the range check, which would turn it away: its number equals kFieldCount.
  if (field == ZONEDUMP_FIELD_TAMOBJ) return "tamobj";
  if (field < 0 || field >= zonedump::kFieldCount) return "";
  return zonedump::field_name(static_cast<zonedump::Field>(field));
}

extern "C" ZONEDUMP_EXPORT const char* zonedump_part_name(int32_t part) {
  if (part < 0 || part >= zonedump::kPartCount) return "";
  return zonedump::part_name(static_cast<zonedump::Part>(part));
}
