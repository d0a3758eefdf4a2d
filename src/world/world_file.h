// What the tool keeps of one world file for one run.
#ifndef ZONEDUMP_WORLD_WORLD_FILE_H_
#define ZONEDUMP_WORLD_WORLD_FILE_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "world/layout.h"
#include "world/record_table.h"

namespace zonedump {

// How far the settings tail was read, set once by its reading; the report's
// tail lines go as far, and no further. Older files end before the tail.
enum class TailReach {
  ends_at_memlft,  // memlft was not read, or not read whole; nothing after it
  ends_at_dntdrb,  // memlft read whole; the file held no whole dntdrb
  complete,        // every tail word was read (-1 where the file ran out)
};

// A text field: a fixed number of bytes holding a NUL-terminated text. A field
// with no NUL holds a text of all its bytes.
template <size_t N>
using TextField = std::array<char, N>;

// The texts and memlft start as the report shows them when the file does not
// reach them: texts empty, the tag blank, memlft 164000. The tables start
// empty and the 16-bit numbers at 0, which the report never shows: a number
// is reported only after its read, and a read past the end gives -1.
//
// The tables' bytes are not the world's own: they live in the TableMemory
// that the run handed to the reading, which must outlive the world.
struct WorldFile {
  WorldFile() { world_tag.fill(kWorldTagStartFill), world_tag.back() = '\0'; }

  int16_t numobj = 0;
  ObjectTable objects;  // numobj records when numobj > 0
  int16_t useflr = 1;
  int16_t useclg = 1;
  int16_t nument = 0;
  EntityTable entities;  // nument records when nument > 0

  int16_t Playrx = 0;
  int16_t Playry = 0;
  int16_t curlev = 0;
  TextField<kWorldTagSize> world_tag{};
  std::array<uint8_t, kBlock256Size> block256{};
  std::array<uint8_t, kBlock44Size> block44{};
  TextField<kPathSize> palpath{};
  TextField<kPathSize> libpath{};
  TextField<kPathSize> grdpath{};
  TextField<kPathSize> weppath{};
  TextField<kFileNameSize> curpal{};
  TextField<kFileNameSize> cur_db{};

  uint32_t memlft = kMemlftStart;
  int16_t dntdrb = 0;
  int16_t dntfde = 0;
  int16_t dntdrf = 0;
  int16_t dntbmp = 0;
  int16_t ffrill = 0;
  int16_t frill = 0;
  int16_t noradr = 0;
  int16_t osnap = 0;
  int16_t gsnpst = 0;
  TailReach tail_reach = TailReach::ends_at_memlft;
};

}  // namespace zonedump

#endif  // ZONEDUMP_WORLD_WORLD_FILE_H_
