// What the tool keeps of one world file for one run.
#ifndef ZONEDUMP_WORLD_WORLD_FILE_H_
#define ZONEDUMP_WORLD_WORLD_FILE_H_

#include <array>
#include <cstdint>
#include <vector>

#include "world/layout.h"

namespace zonedump {

// A text field: a fixed number of bytes holding a NUL-terminated text. A field
// with no NUL holds a text of all its bytes.
template <size_t N>
using TextField = std::array<char, N>;

struct ObjectRecord {
  int16_t kind = 0;
  int16_t sval = 0;
  uint16_t uval1 = 0;
  uint16_t uval2 = 0;
  TextField<kLongNameSize> long_name{};
  TextField<kShortNameSize> short_name{};
  uint8_t bval = 0;
};

struct EntityRecord {
  uint16_t flag = 0;
  uint16_t code = 0;
  int16_t sval1 = 0;
  int16_t sval2 = 0;
  int16_t sval3 = 0;
  int16_t sval4 = 0;
  uint16_t bits = 0;
  uint16_t uval1 = 0;
  uint16_t uval2 = 0;
  uint16_t uval3 = 0;
  uint16_t uval4 = 0;
};

// How far the settings tail was read. Older files end before it.
enum class TailReach {
  ends_at_memlft,  // memlft was not read, or not read whole; nothing after it
  ends_at_dntdrb,  // memlft read whole; the file held no whole dntdrb
  complete,        // every tail word was read (-1 where the file ran out)
};

// Every field starts as the report shows it when the file does not reach it:
// the tables empty, texts empty, the tag blank, memlft 164000.
struct WorldFile {
  WorldFile() { world_tag.fill(kWorldTagStartFill), world_tag.back() = '\0'; }

  int16_t numobj = 0;
  std::vector<ObjectRecord> objects;  // numobj records when numobj > 0
  int16_t useflr = 1;
  int16_t useclg = 1;
  int16_t nument = 0;
  std::vector<EntityRecord> entities;  // nument records when nument > 0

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
