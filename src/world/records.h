// The fields of the two kinds of table record, by name.
#ifndef ZONEDUMP_WORLD_RECORDS_H_
#define ZONEDUMP_WORLD_RECORDS_H_

#include <array>
#include <cstdint>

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

}  // namespace zonedump

#endif  // ZONEDUMP_WORLD_RECORDS_H_
