#!/usr/bin/env bash
# Builds the .deb twice as a Debian packager does, with dpkg-buildflags' flags
# (hardening=+all), from two copies of the sources under different names and
# in build directories of different names, one inside its sources and one
# beside them: the two packages must be the same, byte for byte.
#   usage: deb_reproducible.sh SOURCE_DIR CMAKE CPACK CXX_COMPILER
set -euo pipefail
source=$(realpath "$1") cmake=$2 cpack=$3 cxx=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb_reproducible: $*" >&2; exit 1; }

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1766361600} DEB_BUILD_MAINT_OPTIONS=hardening=+all
# sources | build directory
builds=("$work/zonedump|$work/zonedump/build/deb" "$work/other-sources|$work/other-build")
n=0
for entry in "${builds[@]}"; do
  IFS='|' read -r copy build <<<"$entry"
  n=$((n + 1))
  mkdir -p "$copy"
  tar -C "$source" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
  mkdir -p "$build"
  # dpkg-buildflags maps the directory that it runs in, as a packager's
  # build runs it from the top of the sources.
  (cd "$copy" &&
    CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)" CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS)" \
      LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
      "$cmake" -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZONEDUMP_BUILD_TESTS=OFF \
      -DCMAKE_CXX_COMPILER="$cxx" &&
    "$cmake" --build "$build" -j4 &&
    cd "$build" && "$cpack" -G DEB) >"$work/$n.log" 2>&1 || fail "build $n: $(cat "$work/$n.log")"
done
grep -q -- " -g " "$work/zonedump/build/deb/compile_commands.json" || fail "the packager's flags have no -g"
one=$(ls "$work"/zonedump/build/deb/zonedump_*.deb) other=$(ls "$work"/other-build/zonedump_*.deb)
echo "sha256:"
sha256sum "$one" "$other" | sed "s|$work/||"
cmp "$one" "$other" || fail "the packages differ"
