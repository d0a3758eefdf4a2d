// A C stream in a file of the running test's own scratch directory, read
// back whole: a report's way out for the tests that need a real stream, and
// one that allocates nothing while a run writes to it. Not std::tmpfile(),
// which puts the file where the C library likes: on Windows the root of the
// current drive, which a user may not write to, and under wine a folder
// that a prefix still being made may not name yet.
#ifndef ZONEDUMP_TOOLS_TEMP_STREAM_H_
#define ZONEDUMP_TOOLS_TEMP_STREAM_H_

#include <cstdio>
#include <string>

#include "tools/scratch_dir.h"

namespace zonedump::scratch {

class TempStream {
 public:
  // Only inside a test, which names the scratch directory.
  TempStream() : file_(std::fopen(dir_.file("stream").c_str(), "w+b")) {}
  TempStream(const TempStream&) = delete;
  TempStream& operator=(const TempStream&) = delete;
  ~TempStream() {
    if (file_ != nullptr) (void)std::fclose(file_);
  }
  // Null when the file could not be made.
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
  ScratchDir dir_;  // made before the file, removed after it is closed
  std::FILE* file_;
};

}  // namespace zonedump::scratch

#endif  // ZONEDUMP_TOOLS_TEMP_STREAM_H_
