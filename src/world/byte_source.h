// Where a world stream's bytes come from: an open file or a buffer in memory.
#ifndef ZONEDUMP_WORLD_BYTE_SOURCE_H_
#define ZONEDUMP_WORLD_BYTE_SOURCE_H_

#include <cstddef>
#include <cstdint>

namespace zonedump {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Copies up to n next bytes into dst and returns how many. Returns fewer
  // than n at the end of the data, or when reading failed: then error()
  // says why. Either way the data ends there for the caller.
  virtual size_t read(uint8_t* dst, size_t n) = 0;

  // The errno of the first read that failed, remembered until the source is
  // destroyed; 0 while every read has succeeded. A source that cannot fail
  // keeps 0.
  virtual int error() const { return 0; }

  // Releases what the source holds; nothing is read afterwards.
  virtual void close() {}
};

// Bytes in memory, which must outlive the source.
class MemorySource : public ByteSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t read(uint8_t* dst, size_t n) override;

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace zonedump

#endif  // ZONEDUMP_WORLD_BYTE_SOURCE_H_
