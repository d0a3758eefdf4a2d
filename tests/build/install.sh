#!/usr/bin/env bash
# An install copies the whole of what a build made, or nothing: from a build
# of the tool alone it stops before it copies anything, naming what is not
# built yet; once all is built, it installs every file: the tool's, and the
# packages' documents where packaging is on.
#   usage: install.sh SOURCE_DIR CMAKE ON|OFF "PACKAGE_DOCUMENT..."
set -euo pipefail
source=$1 cmake=$2 packaging=$3
read -ra package_docs <<<"$4"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install: $*" >&2; exit 1; }
build=$work/build prefix=$work/prefix

"$cmake" -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZONEDUMP_BUILD_TESTS=OFF \
  -DZONEDUMP_PACKAGING="$packaging" >"$work/log" 2>&1 || fail "configure: $(cat "$work/log")"
"$cmake" --build "$build" --target zonedump -j4 >"$work/log" 2>&1 || fail "build: $(cat "$work/log")"
status=0
"$cmake" --install "$build" --prefix "$prefix" >"$work/log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "the install of a build of the tool alone succeeded"
[ ! -e "$prefix" ] || fail "the refused install copied:"$'\n'"$(find "$prefix")"
for missing in zonedump.1.gz "${package_docs[@]/#/doc/}"; do
  grep -q "$build/$missing" "$work/log" || fail "the refusal does not name $missing: $(cat "$work/log")"
done

"$cmake" --build "$build" -j4 >"$work/log" 2>&1 || fail "build: $(cat "$work/log")"
"$cmake" --install "$build" --prefix "$prefix" >"$work/log" 2>&1 || fail "install: $(cat "$work/log")"
files=$(cd "$prefix" && find . -type f | LC_ALL=C sort)
want=$(printf '%s\n' ./bin/zonedump ./share/bash-completion/completions/zonedump \
  ./share/doc/zonedump/world-format.md ./share/man/man1/zonedump.1.gz \
  "${package_docs[@]/#/./share/doc/zonedump/}" | LC_ALL=C sort)
[ "$files" = "$want" ] || fail "installed:"$'\n'"$files"
