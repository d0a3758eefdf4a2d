// Where the report goes: a buffer that is handed on in large pieces to
// standard output, a string, or anything else a subclass drains it to.
#ifndef ZONEDUMP_REPORT_OUTPUT_H_
#define ZONEDUMP_REPORT_OUTPUT_H_

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace zonedump {

// The buffer of each output: the largest world file makes about 4 MB of
// report, which this writes in a few dozen pieces.
inline constexpr size_t kOutputBufferSize = size_t{64} * 1024;
// Enough for the tool's messages on standard error, which write() hands on in
// pieces when they are longer.
inline constexpr size_t kMessageBufferSize = 256;

class Output {
 public:
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  virtual ~Output() = default;

  // Room for n more bytes (n at most the capacity): write them from the
  // returned pointer on, then commit the end of what was written, which lies
  // within the n bytes.
  char* reserve(size_t n) {
    assert(n <= capacity_);
    if (capacity_ - used_ < n) flush();
    reserved_ = used_ + n;
    return data_ + used_;
  }
  void commit(char* end) {
    assert(end >= data_ + used_ && end <= data_ + reserved_);
    used_ = static_cast<size_t>(end - data_);
  }

  void write(std::string_view text);

  // Hands everything buffered to the destination.
  void flush();

  // Flushes, and has the destination hand on whatever it holds in turn;
  // true when every write so far got through, else error() says why.
  virtual bool finish() {
    flush();
    return true;
  }
  // The errno of the first write that failed; 0 while none has.
  virtual int error() const { return 0; }

 protected:
  explicit Output(size_t capacity);
  // Over a buffer of the caller's, which must outlive the output.
  Output(char* buffer, size_t capacity) : data_(buffer), capacity_(capacity) {}
  virtual void drain(const char* data, size_t size) = 0;

 private:
  std::unique_ptr<char[]> buffer_;
  char* data_;  // buffer_'s bytes
  size_t capacity_;
  size_t used_ = 0;
  size_t reserved_ = 0;  // the end of the room the last reserve gave
};

// Collects the report in memory.
class StringOutput : public Output {
 public:
  StringOutput();
  // Everything written so far.
  const std::string& text();

 protected:
  void drain(const char* data, size_t size) override;

 private:
  std::string text_;
};

// Writes to a C stream, standard output in the tool. After the first failed
// write it writes nothing more and keeps that failure's errno.
class StdioOutput : public Output {
 public:
  explicit StdioOutput(std::FILE* stream);
  // Over a buffer of the caller's, such as one that the tool has from its
  // start, which must outlive the output.
  StdioOutput(std::FILE* stream, char* buffer, size_t capacity);

  // Flushes this buffer and the stream's own; true when every write so far
  // reached the stream's file.
  bool finish() override;
  int error() const override { return error_; }

 protected:
  void drain(const char* data, size_t size) override;

 private:
  std::FILE* stream_;
  int error_ = 0;
};

}  // namespace zonedump

#endif  // ZONEDUMP_REPORT_OUTPUT_H_
