#!/usr/bin/env bash
# Builds the .deb from a build tree, unpacks it into a scratch root and runs
# the unpacked tool on the sample world.
#   usage: test_deb_package.sh BUILD_DIR EXAMPLES_DIR
set -euo pipefail
build=$1 examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$work"/zonedump_*.deb)
dpkg-deb -x "$deb" "$work/root"

fail() { echo "deb_package: $*" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Package)" = zonedump ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "section is not utils"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"
[ -x "$work/root/usr/bin/zonedump" ] || fail "no usr/bin/zonedump"
gzip -t "$work/root/usr/share/man/man1/zonedump.1.gz" || fail "no gzipped man page"
"$work/root/usr/bin/zonedump" "$examples/sample.wld" | cmp - "$examples/sample.txt" ||
  fail "the unpacked tool's report of the sample differs"
