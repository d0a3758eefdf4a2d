// Where each column of a listing row lies in the row, and which field of its
// record it shows: for what shows a row's columns beside the record's bytes.
// Apart from the listings, which write rows and keep no such account.
#ifndef ZONEDUMP_ROWS_ROW_COLUMNS_H_
#define ZONEDUMP_ROWS_ROW_COLUMNS_H_

#include <cstddef>
#include <cstdint>

namespace zonedump {

inline constexpr size_t kObjectColumnCount = 7;
inline constexpr size_t kEntityColumnCount = 11;

// A column: its bytes [start, end) in the row, the quotes of a text
// included, the separators not; and its field's place in the record.
struct RowColumn {
  size_t start = 0;
  size_t end = 0;
  size_t field_offset = 0;
  size_t field_size = 0;
};

// A row as the listings write it for one record: its length, line end
// included, and its columns in order.
struct RowLayout {
  size_t size = 0;
  size_t column_count = 0;
  RowColumn columns[kEntityColumnCount];
};

// The row of the object record at record (kObjectRecordSize bytes).
RowLayout object_row_layout(const uint8_t* record);
// The row of the entity record at record (kEntityRecordSize bytes).
RowLayout entity_row_layout(const uint8_t* record);

}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_ROW_COLUMNS_H_
