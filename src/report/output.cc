#include "report/output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "port/write_error.h"

namespace zonedump {

namespace {
// The reason of a write that has just failed; a C library that sets no
// errno still gets the failure told.
int write_failure(int error) {
  error = stream_write_error(error);
  return error != 0 ? error : EIO;
}
}  // namespace

Output::Output(size_t capacity)
    : buffer_(new char[capacity]), data_(buffer_.get()), capacity_(capacity) {}

void Output::write(std::string_view text) {
  while (!text.empty()) {
    if (used_ == capacity_) flush();
    size_t count = std::min(text.size(), capacity_ - used_);
    std::memcpy(data_ + used_, text.data(), count);
    used_ += count;
    text.remove_prefix(count);
  }
}

void Output::flush() {
  if (used_ > 0) drain(data_, used_);
  used_ = 0;
}

StdioOutput::StdioOutput(std::FILE* stream) : Output(kOutputBufferSize), stream_(stream) {
  // This buffer is the only one the report needs; a second would copy every
  // byte again and split each write in two.
  (void)std::setvbuf(stream_, nullptr, _IONBF, 0);
}

StdioOutput::StdioOutput(std::FILE* stream, char* buffer, size_t capacity)
    : Output(buffer, capacity), stream_(stream) {
  (void)std::setvbuf(stream_, nullptr, _IONBF, 0);
}

void StdioOutput::drain(const char* data, size_t size) {
  if (error_ != 0) return;
  errno = 0;
  if (std::fwrite(data, 1, size, stream_) != size) error_ = write_failure(errno);
}

bool StdioOutput::finish() {
  flush();
  if (error_ == 0) {
    errno = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) error_ = write_failure(errno);
  }
  return error_ == 0;
}

}  // namespace zonedump
