#include "world/file_source.h"

#include <filesystem>
#include <system_error>

namespace zonedump {

namespace {
// One page: the C library reads a table's bytes straight into the table, so
// the buffer serves only the small fields, and a larger one would only cost
// fresh pages to fault in.
constexpr size_t kReadBufferSize = size_t{4} * 1024;
}  // namespace

bool FileSource::open(const char* path) {
  close();
  file_ = std::fopen(path, "rb");
  if (file_ == nullptr) return false;
  // Linux opens a directory for reading without complaint; its reads fail.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    close();
    return false;
  }
  // Without the larger buffer the reading is slower, never different.
  if (!buffer_) buffer_ = std::make_unique<char[]>(kReadBufferSize);
  (void)std::setvbuf(file_, buffer_.get(), _IOFBF, kReadBufferSize);
  return true;
}

size_t FileSource::read(uint8_t* dst, size_t n) {
  if (file_ == nullptr) return 0;
  // fread gives fewer bytes only at the end or on an error; both end the data.
  return std::fread(dst, 1, n, file_);
}

void FileSource::close() {
  // Everything wanted was read already; a failing close changes nothing.
  if (file_ != nullptr) (void)std::fclose(file_);
  file_ = nullptr;
}

}  // namespace zonedump
