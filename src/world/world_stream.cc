/*
 * Hands out words and blocks from a source; a short read raises the flag, which keeps later reads
 * from the source.
 */
#include "world/world_stream.h"

#include "world/coding.h"
#include "world/layout.h"

namespace zonedump {

int16_t WorldStream::read_word() {
  uint8_t bytes[kWordSize];
  if (read_block(bytes, kWordSize) < kWordSize) return -1;
  return decode_i16(bytes);
}

size_t WorldStream::read_block(uint8_t* dst, size_t n) {
  size_t count = eof_ ? 0 : source_.read(dst, n);
  if (count < n) eof_ = true;
  return count;
}

}  // namespace zonedump
