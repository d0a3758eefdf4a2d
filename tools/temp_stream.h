// A C stream in a temporary file, read back whole: a report's way out for
// the tests that need a real stream, and one that allocates nothing while a
// run writes to it.
#ifndef ZONEDUMP_TOOLS_TEMP_STREAM_H_
#define ZONEDUMP_TOOLS_TEMP_STREAM_H_

#include <cstdio>
#include <string>

namespace zonedump::scratch {

class TempStream {
 public:
  TempStream() : file_(std::tmpfile()) {}
  TempStream(const TempStream&) = delete;
  TempStream& operator=(const TempStream&) = delete;
  ~TempStream() {
    if (file_ != nullptr) (void)std::fclose(file_);
  }
  // Null when no temporary file could be made.
  std::FILE* file() const { return file_; }
  // Every byte written so far.
  std::string contents() const {
    std::string text;
    (void)std::fflush(file_);
    std::rewind(file_);
    char piece[4096];
    for (size_t n; (n = std::fread(piece, 1, sizeof piece, file_)) > 0;) text.append(piece, n);
    return text;
  }

 private:
  std::FILE* file_;
};

}  // namespace zonedump::scratch

#endif  // ZONEDUMP_TOOLS_TEMP_STREAM_H_
