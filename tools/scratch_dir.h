// A directory of a test's own, for the tests that need files: no other test
// and no other run of the suite uses it, for CTest runs tests side by side
// and two suites may run at once on one machine.
#ifndef ZONEDUMP_TOOLS_SCRATCH_DIR_H_
#define ZONEDUMP_TOOLS_SCRATCH_DIR_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace zonedump::scratch {

// Makes the directory under a name that is new, as mkdtemp does, in the
// temporary directory, and returns its path.
inline std::string make_scratch_dir(const std::string& test_name) {
  std::random_device entropy;
  for (;;) {
    std::filesystem::path dir =
        ::testing::TempDir() + "zonedump_" + test_name + "_" + std::to_string(entropy());
    if (std::filesystem::create_directory(dir)) return dir.string();
  }
}

// Every byte of the file at path, which is UTF-8 on every host; empty when
// it cannot be read.
inline std::string slurp(const std::string& path) {
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A scratch directory named for the running test, removed with what it
// holds when this goes.
class ScratchDir {
 public:
  ScratchDir()
      : path_(make_scratch_dir(::testing::UnitTest::GetInstance()->current_test_info()->name())) {}
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  // The path of name inside the directory.
  std::string file(const std::string& name) const {
    return (std::filesystem::path(path_) / name).string();
  }

 private:
  std::string path_;
};

}  // namespace zonedump::scratch

#endif  // ZONEDUMP_TOOLS_SCRATCH_DIR_H_
