// Little-endian decoding of the world file's numbers, and the encoding that
// memlft's reading needs.
#ifndef ZONEDUMP_WORLD_CODING_H_
#define ZONEDUMP_WORLD_CODING_H_

#include <cstdint>

namespace zonedump {

// Reads the uint16 whose low-order byte is p[0].
inline uint16_t decode_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Reads the int16 (two's complement) whose low-order byte is p[0].
inline int16_t decode_i16(const uint8_t* p) { return static_cast<int16_t>(decode_u16(p)); }

// Reads the uint32 whose low-order byte is p[0].
inline uint32_t decode_u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Writes value at p[0..3], low-order byte first.
inline void encode_u32(uint8_t* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace zonedump

#endif  // ZONEDUMP_WORLD_CODING_H_
