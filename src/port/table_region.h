// The region that the record tables of a large world share, as the system
// gives it.
#ifndef ZONEDUMP_PORT_TABLE_REGION_H_
#define ZONEDUMP_PORT_TABLE_REGION_H_

#include "world/table_memory.h"

namespace zonedump {

// A region in one huge page where the system has them; map gives null
// elsewhere, and when the system has no memory left for it.
extern const RegionMapper kHugePageMapper;

// The mapper of the tool's own runs: kHugePageMapper, except in sanitizer
// builds, where it is null so that every table is a heap block, at whose
// edges AddressSanitizer catches a read past the table's slack.
extern const RegionMapper* const kRunMapper;

}  // namespace zonedump

#endif  // ZONEDUMP_PORT_TABLE_REGION_H_
