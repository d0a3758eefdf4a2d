// What every way of writing the listings' rows shares: the columns' widths,
// the longest row, and how rows are handed to the output. The table rows
// (listings.cc) and the vector rows (vector_rows.cc) are both built on it.
#ifndef ZONEDUMP_ROWS_LISTING_ROWS_H_
#define ZONEDUMP_ROWS_LISTING_ROWS_H_

#include <algorithm>
#include <cstddef>

#include "report/format.h"
#include "report/output.h"
#include "rows/columns.h"
#include "world/layout.h"
#include "world/table_memory.h"

namespace zonedump {
namespace listing_rows {

// An object row is "%6d %6d %5u %5u \"%12s\" \"%8s\" %5u" (kind, sval,
// uval1, uval2, the long and the short name, bval); an entity row is
// "%1u %3u %6d %6d %6d %6d %04X %5u %5u %5u %5u" (flag, code, sval1 to
// sval4, bits, uval1 to uval4). Each ends in a line end.
inline constexpr size_t kSignedWidth = 6;
inline constexpr size_t kUnsignedWidth = 5;
inline constexpr size_t kLongNameWidth = 12;
inline constexpr size_t kShortNameWidth = 8;
inline constexpr size_t kFlagWidth = 1;
inline constexpr size_t kCodeWidth = 3;
inline constexpr size_t kHexWidth = 4;

// A 16-bit number has at most five digits; a text column shows at most its
// whole field.
inline constexpr size_t kMaxDigits = 5;
constexpr size_t widest(size_t width, size_t most) { return width > most ? width : most; }

inline constexpr size_t kLongestObjectRow =
    2 * (kSignedWidth + 1) + 2 * (kUnsignedWidth + 1) + 1 + widest(kLongNameWidth, kLongNameSize) +
    3 + widest(kShortNameWidth, kShortNameSize) + 2 + kUnsignedWidth + 1;
inline constexpr size_t kLongestEntityRow =
    widest(kFlagWidth, kMaxDigits) + 1 + widest(kCodeWidth, kMaxDigits) + 4 * (1 + kSignedWidth) +
    1 + kHexWidth + 4 * (1 + kUnsignedWidth) + 1;

// What a reserve holds for each row.
inline constexpr size_t kMaxRowBytes = widest(kLongestObjectRow, kLongestEntityRow);

// Rows are written this many to one reserve, which keeps the buffer's
// bounds check out of each row and still hands the output on in large
// pieces. Each row may store up to kMaxFieldBytes past its end, which the
// next row overwrites and the last has room for.
inline constexpr size_t kRowsPerReserve = 64;
static_assert(kRowsPerReserve * kMaxRowBytes + kMaxFieldBytes <= kOutputBufferSize / 4,
              "one reserve of rows leaves most of the buffer for the next");

// A text column loads kTextLoadBytes from the start of its field; the bytes
// past a table's last record are its slack.
static_assert(kObjectLongNameOffset + kTextLoadBytes <= kObjectRecordSize + kTableSlack,
              "the long name's load stays within the record and the slack");
static_assert(kObjectShortNameOffset + kTextLoadBytes <= kObjectRecordSize + kTableSlack,
              "the short name's load stays within the record and the slack");

// Writes rows rows to out, up to kRowsPerReserve to one reserve:
// put(p, first, count) writes rows first to first + count - 1 at p and
// returns their end.
template <typename PutRows>
void write_in_reserves(Output& out, size_t rows, PutRows put) {
  for (size_t first = 0; first < rows;) {
    size_t count = std::min(rows - first, kRowsPerReserve);
    out.commit(put(out.reserve(count * kMaxRowBytes + kMaxFieldBytes), first, count));
    first += count;
  }
}

}  // namespace listing_rows
}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_LISTING_ROWS_H_
