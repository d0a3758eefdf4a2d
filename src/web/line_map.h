// Version 2 (since 1: cut.first_line is -1 for a file that is not cut). The
// line map of the last report: for each line of the report, where it starts,
// what it shows, and the file's bytes it came from; and where a cut file
// ended. Exported from the WebAssembly build beside zonedump_report.
//
// In the WebAssembly module every member below is 4 bytes, the pointers too,
// in the order given: a ZonedumpLine is 9 words, a ZonedumpColumn 5 and a
// ZonedumpLineMap 8 (its cut the last 4). The signed members are int32, the
// rest uint32.
#ifndef ZONEDUMP_WEB_LINE_MAP_H_
#define ZONEDUMP_WEB_LINE_MAP_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// What a map line is.
enum ZonedumpLineKind {
  ZONEDUMP_LINE_MESSAGE = 0,     // the usage text, the open failure, "Invalid File Format"
  ZONEDUMP_LINE_MAGIC = 1,       // the magic line, from the header
  ZONEDUMP_LINE_VALUE = 2,       // a value line: a field as read (numobj, Playrx, the tag, ...)
  ZONEDUMP_LINE_DERIVED = 3,     // a value not stored: useflr, useclg, frill, tamobj
  ZONEDUMP_LINE_OBJECT_ROW = 4,  // a listing row of the object table
  ZONEDUMP_LINE_ENTITY_ROW = 5,  // a listing row of the entity table
};

// The fields a value line may show, in file order; a line's key for kinds
// MAGIC, VALUE and DERIVED. zonedump_field_name names each.
enum ZonedumpField {
  ZONEDUMP_FIELD_HEADER = 0,
  ZONEDUMP_FIELD_NUMOBJ,
  ZONEDUMP_FIELD_USEFLR,
  ZONEDUMP_FIELD_USECLG,
  ZONEDUMP_FIELD_NUMENT,
  ZONEDUMP_FIELD_PLAYRX,
  ZONEDUMP_FIELD_PLAYRY,
  ZONEDUMP_FIELD_CURLEV,
  ZONEDUMP_FIELD_WORLD_TAG,
  ZONEDUMP_FIELD_PALPATH,
  ZONEDUMP_FIELD_LIBPATH,
  ZONEDUMP_FIELD_GRDPATH,
  ZONEDUMP_FIELD_WEPPATH,
  ZONEDUMP_FIELD_CURPAL,
  ZONEDUMP_FIELD_CUR_DB,
  ZONEDUMP_FIELD_MEMLFT,
  ZONEDUMP_FIELD_DNTDRB,
  ZONEDUMP_FIELD_DNTFDE,
  ZONEDUMP_FIELD_DNTDRF,
  ZONEDUMP_FIELD_DNTBMP,
  ZONEDUMP_FIELD_FFRILL,
  ZONEDUMP_FIELD_FRILL,
  ZONEDUMP_FIELD_NORADR,
  ZONEDUMP_FIELD_OSNAP,
  ZONEDUMP_FIELD_GSNPST,
  ZONEDUMP_FIELD_TAMOBJ,
  ZONEDUMP_FIELD_COUNT
};

// How much of what a line shows the file held.
enum ZonedumpReach {
  ZONEDUMP_READ = 0,  // every byte it came from was in the file
  ZONEDUMP_CUT = 1,   // the file ended inside them: a word shows -1, a text or record
                      // its bytes up to the end, memlft its low-order bytes
  ZONEDUMP_NONE = 2,  // the file ended before them: the tool's starting value
};

// The parts of a world file, in file order; zonedump_part_name names each
// ("header", "numobj", "object table", "nument", "entity table",
// "fixed block", "settings tail").
enum ZonedumpPart {
  ZONEDUMP_PART_HEADER = 0,
  ZONEDUMP_PART_NUMOBJ,
  ZONEDUMP_PART_OBJECT_TABLE,
  ZONEDUMP_PART_NUMENT,
  ZONEDUMP_PART_ENTITY_TABLE,
  ZONEDUMP_PART_FIXED_BLOCK,
  ZONEDUMP_PART_SETTINGS_TAIL,
  ZONEDUMP_PART_COUNT
};

// Bytes of the file: size bytes from offset. Where the layout puts them, so
// part of them, or all, may lie at or past the end of a cut file.
struct ZonedumpRange {
  uint32_t offset;
  uint32_t size;
};

// One line of the report. A text holding 0x0A makes it span more than one
// line end: the next line starts at the next map line's start, not after the
// first line end.
struct ZonedumpLine {
  uint32_t start;  // its first byte in the report's bytes
  uint32_t end;    // one past its last byte, its final line end included
  int32_t kind;    // a ZonedumpLineKind
  int32_t key;     // MAGIC, VALUE, DERIVED: a ZonedumpField; rows: the record number (0 first)
  struct ZonedumpRange bytes;  // the bytes it shows; for DERIVED, those it is derived from
                               // (useflr: kind of record 0, or numobj when there is no such
                               // record; frill: ffrill; tamobj: numobj); MESSAGE: the header
                               // for "Invalid File Format", else none (size 0)
  int32_t reach;               // a ZonedumpReach: how much of bytes the file held
  uint32_t first_column;       // rows: the index of its first column in the map's columns; else 0
  uint32_t column_count;       // rows: 7 for an object row, 11 for an entity row; else 0
};

// One column of a listing row, in the row's order.
struct ZonedumpColumn {
  uint32_t start;              // its first byte in the report (a text's opening quote)
  uint32_t end;                // one past its last byte (a text's closing quote); no separator
  struct ZonedumpRange bytes;  // the field of the record it shows
  int32_t reach;               // a ZonedumpReach for those bytes
};

// Where a cut file ended: the reading wanted bytes the file no longer had.
struct ZonedumpCut {
  int32_t cut;         // 1 when the file ended before the reading did (an older file
                       // ending at the settings tail too); 0 otherwise, offset and part
                       // then 0 and first_line -1
  uint32_t offset;     // the file's size: the first byte the reading did not get
  int32_t part;        // a ZonedumpPart: the part holding that byte
  int32_t first_line;  // the first line, in report order, whose reach is not READ, the
                       // magic line aside (its text is the tool's once bytes 0 to 26
                       // match); -1 when none. Later lines may be READ again: the
                       // listings follow the value lines but come from earlier bytes.
};

// The map of the last zonedump_report call. lines cover the report's bytes
// in order, each ending where the next starts; a report cut short by a want
// of memory has MESSAGE lines, one for each line end, for what it holds.
struct ZonedumpLineMap {
  const struct ZonedumpLine* lines;
  uint32_t line_count;
  const struct ZonedumpColumn* columns;
  uint32_t column_count;
  struct ZonedumpCut cut;
};

// The most bytes the reading ever takes from a file: a file longer than this
// reports as its first zonedump_max_read() bytes do.
uint32_t zonedump_max_read(void);

// The line map of the last zonedump_report call, made on the first ask after
// it; valid until the next zonedump_report call.
const struct ZonedumpLineMap* zonedump_line_map(void);

// The name of a ZonedumpField as the report and docs/world-format.md write it
// ("numobj", "world_tag", ...), or of a ZonedumpPart; "" for any other number.
const char* zonedump_field_name(int32_t field);
const char* zonedump_part_name(int32_t part);

#ifdef __cplusplus
}
#endif

#endif  // ZONEDUMP_WEB_LINE_MAP_H_
