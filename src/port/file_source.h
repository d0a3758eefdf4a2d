// A world file on disk (or a FIFO, or a device), read in binary mode.
#ifndef ZONEDUMP_PORT_FILE_SOURCE_H_
#define ZONEDUMP_PORT_FILE_SOURCE_H_

#include <cstdio>
#include <memory>

#include "world/byte_source.h"

namespace zonedump {

class FileSource : public ByteSource {
 public:
  FileSource() = default;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  ~FileSource() override { close(); }

  // Opens path for reading, bytes unchanged. False when it cannot be opened
  // or names a directory; then nothing is open. On Windows path is UTF-8,
  // and opens the file of that UTF-16 name.
  bool open(const char* path);

  size_t read(uint8_t* dst, size_t n) override;
  int error() const override { return error_; }
  void close() override;

 private:
  std::FILE* file_ = nullptr;
  int error_ = 0;
  std::unique_ptr<char[]> buffer_;
};

}  // namespace zonedump

#endif  // ZONEDUMP_PORT_FILE_SOURCE_H_
