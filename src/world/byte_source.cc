/*
 * Hands out a memory buffer piece by piece.
 */
#include "world/byte_source.h"

#include <algorithm>
#include <cstring>

namespace zonedump {

size_t MemorySource::read(uint8_t* dst, size_t n) {
  size_t count = std::min(n, size_ - pos_);
  // memcpy needs valid pointers even for zero bytes.
  if (count > 0) std::memcpy(dst, data_ + pos_, count);
  pos_ += count;
  return count;
}

}  // namespace zonedump
