#!/usr/bin/env bash
# Builds the .deb from a build tree, checks what it holds, unpacks it into a
# scratch root and runs the unpacked tool on the sample world. Where lintian
# is installed, it must have nothing to say about the package.
#   usage: test_deb_package.sh BUILD_DIR EXAMPLES_DIR linked-in|shared
# The last word tells how the tool was linked to its C++ runtime.
set -euo pipefail
build=$1 examples=$2 runtime=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$work"/zonedump_*.deb)
dpkg-deb -x "$deb" "$work/root"
root=$work/root doc=$work/root/usr/share/doc/zonedump

fail() { echo "deb_package: $*" >&2; exit 1; }
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zonedump ] || fail "wrong package name"
[ "$(field Section)" = utils ] || fail "section is not utils"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
version=$(field Version)
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "version $version is not X.Y.Z"

[ -x "$root/usr/bin/zonedump" ] || fail "no usr/bin/zonedump"
gzip -t "$root/usr/share/man/man1/zonedump.1.gz" || fail "no gzipped man page"
zcat "$root/usr/share/man/man1/zonedump.1.gz" | grep -q "^\.TH ZONEDUMP 1 .* \"zonedump $version\"" ||
  fail "the man page's footer does not name version $version"
[ -f "$root/usr/share/bash-completion/completions/zonedump" ] || fail "no bash completion"
head -n 1 "$doc/copyright" |
  grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "copyright is not in the machine-readable format"
zcat "$doc/changelog.gz" | head -n 1 | grep -q "^zonedump ($version) " ||
  fail "changelog.gz does not begin with version $version"

depends=$(field Depends)
if [ "$runtime" = linked-in ] && [[ $depends == *libstdc++* || $depends == *libgcc* ||
  $depends == *libc++* ]]; then
  fail "depends on a C++ runtime that is linked in: $depends"
fi

"$root/usr/bin/zonedump" "$examples/sample.wld" | cmp - "$examples/sample.txt" ||
  fail "the unpacked tool's report of the sample differs"

if command -v lintian >/dev/null; then
  # Its findings go to standard output; as root, it says so on standard error.
  status=0
  findings=$(lintian --fail-on error,warning "$deb" 2>"$work/lintian.err") || status=$?
  if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
    fail "lintian, status $status:"$'\n'"$findings"$'\n'"$(cat "$work/lintian.err")"
  fi
fi
