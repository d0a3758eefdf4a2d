#!/usr/bin/env bash
# Fails, naming the places, when a C or C++ file of the project is not laid
# out as .clang-format says. usage: tools/check_format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
find src tools fuzz bench \( -name '*.c' -o -name '*.cc' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run -Werror
