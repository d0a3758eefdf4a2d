#!/usr/bin/env bash
# The plain route (configure, build and test without presets) with CMake
# 3.18.4, the oldest that the project takes: Debian 11's cmake, cmake-data
# and libjsoncpp24 (which Debian 12 lacks), fetched with apt-get download
# through a private apt configuration whose sources are this machine's
# Debian sources with Debian 11's suite names, and unpacked with dpkg-deb
# into a private directory. The machine's own apt sources, lists and
# packages stay as they are. Where CMake 3.18 cannot be had, it says so and
# fails: the step is never skipped.
#   usage: .ci/cmake_3_18.sh [WORK_DIR]   (default build/cmake-3.18)
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(realpath -m "${1:-build/cmake-3.18}")
want_version="cmake version 3.18.4"
cannot() {
  echo "!!! $*" >&2
  echo "!!! CMake 3.18 could not be had: the CMake 3.18 step FAILS (it is not skipped)" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/apt/sources.list.d" "$work/apt/preferences.d" "$work/apt/lists/partial" \
  "$work/apt/cache/archives/partial" "$work/debs" "$work/root"
: >"$work/apt/status"
sources=/etc/apt/sources.list.d/debian.sources
[ -r "$sources" ] || cannot "no $sources to take the machine's Debian sources from"
sed -E '/^Suites:/s/bookworm/bullseye/g' "$sources" >"$work/apt/sources.list.d/debian.sources"
grep -q '^Suites:.*bullseye' "$work/apt/sources.list.d/debian.sources" ||
  cannot "$sources names no bookworm suite to turn into bullseye"
apt_private=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/apt/sources.list.d"
  -o Dir::Etc::Preferences=/dev/null -o Dir::Etc::PreferencesParts="$work/apt/preferences.d"
  -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache"
  -o Dir::State::status="$work/apt/status")
apt-get "${apt_private[@]}" update >"$work/apt/update.log" 2>&1 ||
  cannot "apt-get update of Debian 11's lists failed: $(tail -n 5 "$work/apt/update.log")"
(cd "$work/debs" && apt-get "${apt_private[@]}" download cmake cmake-data libjsoncpp24) \
  >"$work/apt/download.log" 2>&1 ||
  cannot "apt-get download failed: $(tail -n 5 "$work/apt/download.log")"
for deb in "$work"/debs/*.deb; do dpkg-deb -x "$deb" "$work/root"; done

# Its cmake, ctest and cpack first on the PATH, for the tests that run them.
export PATH=$work/root/usr/bin:$PATH
export LD_LIBRARY_PATH=$work/root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
version=$(cmake --version | head -n 1) || cannot "the unpacked cmake does not run"
[ "$version" = "$want_version" ] || cannot "the unpacked cmake is $version"
echo "$version"

build=$work/plain
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j4
(cd "$build" && ctest -j4 --output-on-failure)
