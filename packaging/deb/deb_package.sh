#!/usr/bin/env bash
# Builds the .deb from a build tree under umask 002 and under umask 022,
# which must give the same bytes, checks what it holds, unpacks it into a
# scratch root and runs the unpacked tool on the sample world. Where lintian
# is installed, it must have nothing to say about the package but that no
# call is fortified.
#   usage: deb_package.sh BUILD_DIR EXAMPLES_DIR linked-in|shared whole|members
# The third word tells how the tool was linked to its C++ runtime; the
# fourth whether the whole package is the same under both masks, or, where
# cpack cannot set the modes of the archive's members (before CMake 3.19),
# each member.
set -euo pipefail
build=$1 examples=$2 runtime=$3 same=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "deb_package: $*" >&2; exit 1; }

# Two packagers, one of whom leaves group write on; the time stamps come
# from SOURCE_DATE_EPOCH.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1766361600}
for mask in 002 022; do
  mkdir "$work/$mask"
  (umask "$mask" && cd "$work/$mask" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
done
deb=$(ls "$work"/002/zonedump_*.deb)
if [ "$same" = whole ]; then
  cmp "$deb" "$work"/022/zonedump_*.deb || fail "the package differs between umask 002 and 022"
else
  for mask in 002 022; do (cd "$work/$mask" && ar x zonedump_*.deb); done
  for member in debian-binary control.tar.gz data.tar.gz; do
    cmp "$work/002/$member" "$work/022/$member" || fail "$member differs between umask 002 and 022"
  done
fi
echo "sha256, umask 002 and 022:"
sha256sum "$deb" "$work"/022/zonedump_*.deb | sed "s|$work/||"

dpkg-deb -x "$deb" "$work/root"
root=$work/root doc=$work/root/usr/share/doc/zonedump

# Every directory 0755, the tool 0755, every other file 0644.
modes=$(dpkg-deb -c "$deb" | awk '{ print $1, $6 }')
want_modes="drwxr-xr-x ./usr/
drwxr-xr-x ./usr/bin/
-rwxr-xr-x ./usr/bin/zonedump
drwxr-xr-x ./usr/share/
drwxr-xr-x ./usr/share/bash-completion/
drwxr-xr-x ./usr/share/bash-completion/completions/
-rw-r--r-- ./usr/share/bash-completion/completions/zonedump
drwxr-xr-x ./usr/share/doc/
drwxr-xr-x ./usr/share/doc/zonedump/
-rw-r--r-- ./usr/share/doc/zonedump/changelog.gz
-rw-r--r-- ./usr/share/doc/zonedump/copyright
-rw-r--r-- ./usr/share/doc/zonedump/world-format.md
drwxr-xr-x ./usr/share/man/
drwxr-xr-x ./usr/share/man/man1/
-rw-r--r-- ./usr/share/man/man1/zonedump.1.gz"
[ "$modes" = "$want_modes" ] || fail "modes and files:"$'\n'"$modes"
members=$(ar tv "$deb" | awk '{ print $1, $NF }')
[ "$same" = members ] || [ "$members" = "rw-r--r-- debian-binary"$'\n'"rw-r--r-- control.tar.gz"$'\n'"rw-r--r-- data.tar.gz" ] ||
  fail "archive members:"$'\n'"$members"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zonedump ] || fail "wrong package name"
[ "$(field Section)" = utils ] || fail "section is not utils"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
version=$(field Version)
[ "$version" = "$(cat "$build/doc/package_version")" ] || fail "version $version is not the build's"
# A development build names the coming version; its changelog begins with
# the newest release.
[[ $version =~ ^([0-9]+\.[0-9]+\.[0-9]+)(~dev)?$ ]] || fail "version $version is not X.Y.Z[~dev]"
dev=${BASH_REMATCH[2]}

[ -x "$root/usr/bin/zonedump" ] || fail "no usr/bin/zonedump"
gzip -t "$root/usr/share/man/man1/zonedump.1.gz" || fail "no gzipped man page"
zcat "$root/usr/share/man/man1/zonedump.1.gz" | grep -q "^\.TH ZONEDUMP 1 .* \"zonedump $version\"" ||
  fail "the man page's footer does not name version $version"
[ -f "$root/usr/share/bash-completion/completions/zonedump" ] || fail "no bash completion"
head -n 1 "$doc/copyright" |
  grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "copyright is not in the machine-readable format"
first_entry=$(zcat "$doc/changelog.gz" | head -n 1)
if [ -z "$dev" ]; then
  [[ $first_entry == "zonedump ($version) unstable; urgency=medium" ]] ||
    fail "changelog.gz does not begin with version $version: $first_entry"
else
  [[ $first_entry =~ ^zonedump\ \(([0-9.]+)\)\  && ${BASH_REMATCH[1]} != "${version%~dev}" ]] ||
    fail "changelog.gz of $version begins: $first_entry"
fi

depends=$(field Depends)
if [ "$runtime" = linked-in ] && [[ $depends == *libstdc++* || $depends == *libgcc* ||
  $depends == *libc++* ]]; then
  fail "depends on a C++ runtime that is linked in: $depends"
fi

"$root/usr/bin/zonedump" "$examples/sample.wld" | cmp - "$examples/sample.txt" ||
  fail "the unpacked tool's report of the sample differs"

if command -v lintian >/dev/null; then
  # Its findings go to standard output; as root, it says so on standard error.
  # The one finding left is informational: no call is fortified, as none of
  # the tool's calls has a size known at compile time.
  status=0
  findings=$(lintian --fail-on error,warning --pedantic -I "$deb" 2>"$work/lintian.err") || status=$?
  others=$(grep -v '^I: zonedump: hardening-no-fortify-functions \[usr/bin/zonedump\]$' <<<"$findings" ||
    true)
  if [ "$status" -ne 0 ] || [ -n "$others" ]; then
    fail "lintian, status $status:"$'\n'"$findings"$'\n'"$(cat "$work/lintian.err")"
  fi
  echo "lintian --pedantic -I:"
  [ -z "$findings" ] || echo "$findings"
fi
