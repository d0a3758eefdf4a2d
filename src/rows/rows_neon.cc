// The listings' vector rows on NEON: shuffle_rows.h on lanes_neon.h.
#include "rows/vector_rows.h"

#if ZONEDUMP_LANES_NEON

#include "rows/lanes_neon.h"
#include "rows/shuffle_rows.h"

namespace zonedump {

using Rows = shuffle_rows::ShuffleRows<lanes::Neon>;

void write_object_rows_by_neon(Output& out, const ObjectTable& table, size_t rows) {
  shuffle_rows::write_blocks<ObjectTable, Rows::object_block>(out, table, rows);
}

void write_entity_rows_by_neon(Output& out, const EntityTable& table, size_t rows) {
  shuffle_rows::write_blocks<EntityTable, Rows::entity_block>(out, table, rows);
}

}  // namespace zonedump

#endif  // ZONEDUMP_LANES_NEON
