// A world file on disk (or a FIFO, or a device), read in binary mode.
#ifndef ZONEDUMP_PORT_FILE_SOURCE_H_
#define ZONEDUMP_PORT_FILE_SOURCE_H_

#include <cstdio>

#include "world/byte_source.h"

namespace zonedump {

// One page: the C library reads a table's bytes straight into the table, so
// the buffer serves only the small fields, and a larger one would only cost
// fresh pages to fault in.
inline constexpr size_t kReadBufferSize = size_t{4} * 1024;

class FileSource : public ByteSource {
 public:
  FileSource() = default;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  ~FileSource() override { close(); }

  enum class Opened {
    yes,
    no,             // missing, unreadable, a directory: the name's fault
    out_of_memory,  // the C library had no memory for the stream
  };
  // Opens path for reading, bytes unchanged; unless yes, nothing is open. On
  // Windows path is WTF-8, and opens the file of that UTF-16 name.
  Opened open(const char* path);

  size_t read(uint8_t* dst, size_t n) override;
  int error() const override { return error_; }
  void close() override;

 private:
  std::FILE* file_ = nullptr;
  int error_ = 0;
  // The stream's buffer, a part of the source so that it is had with it.
  char buffer_[kReadBufferSize];
};

}  // namespace zonedump

#endif  // ZONEDUMP_PORT_FILE_SOURCE_H_
