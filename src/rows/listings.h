// The end of the report: the tamobj count line, one row per object record
// and one row per entity record, in table order.
#ifndef ZONEDUMP_ROWS_LISTINGS_H_
#define ZONEDUMP_ROWS_LISTINGS_H_

#include <cstddef>

#include "report/output.h"
#include "world/record_table.h"
#include "world/world_file.h"

namespace zonedump {

// Writes "tamobj" with numobj, then numobj object rows and nument entity
// rows; a count of 0 or less gives no row.
void write_listings(Output& out, const WorldFile& world);

// The object and entity rows by the digit tables, whichever way this host's
// write_listings takes: what every other way of writing them is held to.
void write_rows_by_tables(Output& out, const WorldFile& world);

// The first rows records of the table (rows at most its size) as rows by
// the digit tables, in table order: the table rows, which every host runs.
void write_object_rows_by_tables(Output& out, const ObjectTable& table, size_t rows);
void write_entity_rows_by_tables(Output& out, const EntityTable& table, size_t rows);

}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_LISTINGS_H_
