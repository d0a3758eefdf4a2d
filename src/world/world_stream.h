// The forward-only binary stream that a world file is read through.
#ifndef ZONEDUMP_WORLD_WORLD_STREAM_H_
#define ZONEDUMP_WORLD_WORLD_STREAM_H_

#include <cstddef>
#include <cstdint>

#include "world/byte_source.h"

namespace zonedump {

// The end-of-file flag rises only when a read asks for a byte that the source
// does not have; a read that takes exactly the last byte leaves it down. Once
// up it stays up, and every later read gets no byte, whatever the source
// would still give.
class WorldStream {
 public:
  explicit WorldStream(ByteSource& source) : source_(source) {}

  // The next two bytes as an int16, low-order byte first; -1 when the source
  // holds fewer than two (a lone last byte is used up).
  int16_t read_word();

  // Copies up to n next bytes to dst; the rest of dst keeps what it held.
  // Returns how many bytes were copied.
  size_t read_block(uint8_t* dst, size_t n);

  bool eof_flag() const { return eof_; }

  // Releases the source. Nothing reads from the stream afterwards.
  void close() { source_.close(); }

 private:
  ByteSource& source_;
  bool eof_ = false;
};

}  // namespace zonedump

#endif  // ZONEDUMP_WORLD_WORLD_STREAM_H_
