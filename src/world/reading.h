// The reading of a world file, one function per section in file order. None
// of them fails: where the file has ended, a word reads as -1, a block keeps
// what its destination held, and a table record stays all zero.
#ifndef ZONEDUMP_WORLD_READING_H_
#define ZONEDUMP_WORLD_READING_H_

#include "world/table_memory.h"
#include "world/world_file.h"
#include "world/world_stream.h"

namespace zonedump {

// Reads the header; true when it begins with the magic text and its NUL.
bool read_header(WorldStream& stream);

void read_numobj(WorldStream& stream, WorldFile& world);
// Reads numobj records (none for a count of 0 or less) into a block of
// memory, then derives useflr and useclg from records 0 and 1, a missing
// record counting as all zero. False, with nothing read, when memory has no
// room for the table.
[[nodiscard]] bool read_object_table(WorldStream& stream, TableMemory& memory, WorldFile& world);
void read_nument(WorldStream& stream, WorldFile& world);
// Reads nument records (none for a count of 0 or less) into a block of
// memory. False, with nothing read, when memory has no room for the table.
[[nodiscard]] bool read_entity_table(WorldStream& stream, TableMemory& memory, WorldFile& world);
// Playrx, Playry and curlev.
void read_position(WorldStream& stream, WorldFile& world);
void read_world_tag(WorldStream& stream, WorldFile& world);
// block256 and block44, which the report never shows.
void read_blocks(WorldStream& stream, WorldFile& world);
// palpath, libpath, grdpath, weppath, curpal and cur_db.
void read_names(WorldStream& stream, WorldFile& world);

// The settings tail, as far as the file holds it: memlft, read only while
// the file has not ended; dntdrb, once memlft was read whole; dntfde to
// gsnpst, with no further end-of-file test, once the file held a whole
// dntdrb. Derives frill when ffrill was read, and sets tail_reach to where
// the reading ended, which is where the tail's report ends too.
void read_settings_tail(WorldStream& stream, WorldFile& world);

}  // namespace zonedump

#endif  // ZONEDUMP_WORLD_READING_H_
