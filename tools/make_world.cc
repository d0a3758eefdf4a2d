// Writes the builder's world files:
//   make_world sample FILE          the bundled sample (examples/sample.wld)
//   make_world small FILE           2 objects and 1 entity, 598 bytes
//   make_world control_bytes FILE   records and texts holding 1A, 0D and 0A
//   make_world largest FILE         32767 objects and 32767 entities
//   make_world random_largest FILE  as many, with random values
//   make_world corpus DIR           the fuzzer's seed files, one file each
#include <cstdio>
#include <string>

#include "tools/world_builder.h"

namespace {

bool write_file(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::perror(path.c_str());
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fclose(file) == 0 && ok;
  if (!ok) std::perror(path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zonedump::builder;
  const std::string what = argc == 3 ? argv[1] : "";
  if (auto world = named_world(what)) return write_file(argv[2], build_world(*world)) ? 0 : 1;
  if (what == "corpus") {
    for (const auto& [name, bytes] : seed_corpus()) {
      if (!write_file(std::string(argv[2]) + "/" + name + ".wld", bytes)) return 1;
    }
    return 0;
  }
  (void)std::fputs(
      "usage: make_world sample|small|control_bytes|largest|random_largest FILE | make_world "
      "corpus "
      "DIR\n",
      stderr);
  return 2;
}
