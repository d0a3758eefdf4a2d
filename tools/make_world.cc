// make_world sample|largest FILE: writes one of the builder's world files.
// examples/sample.wld is remade with "make_world sample examples/sample.wld".
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/world_builder.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "sample") != 0 && std::strcmp(argv[1], "largest") != 0)) {
    std::fputs("usage: make_world sample|largest FILE\n", stderr);
    return 2;
  }
  using namespace zonedump::builder;
  std::string bytes =
      build_world(std::strcmp(argv[1], "sample") == 0 ? sample_world() : largest_world());
  std::FILE* file = std::fopen(argv[2], "wb");
  if (file == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fclose(file) == 0 && ok;
  if (!ok) std::perror(argv[2]);
  return ok ? 0 : 1;
}
