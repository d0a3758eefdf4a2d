#!/usr/bin/env bash
# Builds the Windows zip twice, in two build trees made from scratch under
# umask 002 and 022 with the same SOURCE_DATE_EPOCH, which must give the
# same bytes; then checks what the zip holds: the tool, which reports the
# sample as on Windows and carries its resources, and the text files, each
# with CR LF line ends, the licence, the README and the format description
# as in the sources.
#   usage: windows_zip.sh CMAKE SOURCE_DIR TOOLCHAIN_FILE EMULATOR READ_RESOURCES
set -euo pipefail
cmake=$1 source=$2 toolchain=$3 emulator=$4 reader=$5
cpack=$(dirname "$cmake")/cpack
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "windows_zip: $*" >&2; exit 1; }

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1766361600}
for mask in 002 022; do
  (
    umask "$mask"
    build=$work/build-$mask
    "$cmake" -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DZONEDUMP_BUILD_TESTS=OFF >"$work/$mask.log" 2>&1 &&
      "$cmake" --build "$build" -j2 >>"$work/$mask.log" 2>&1 &&
      mkdir "$work/$mask" && cd "$work/$mask" &&
      "$cpack" -G ZIP --config "$build/CPackConfig.cmake" >>"$work/$mask.log" 2>&1
  ) || fail "the build under umask $mask:"$'\n'"$(tail -n 30 "$work/$mask.log")"
done
version=$(cat "$work/build-022/windows/package_version")
name=zonedump-$version-win64
zip=$work/022/$name.zip
[ -f "$zip" ] || fail "no $name.zip: $(ls "$work/022")"
cmp "$zip" "$work/002/$name.zip" || fail "the zips of two builds differ"
echo "sha256 of the two builds' zips:"
sha256sum "$work"/{002,022}/"$name.zip" | sed "s|$work/||"

unzip -l "$zip"
listing=$(unzip -Z1 "$zip" | sort)
want="$name/
$name/LICENSE.txt
$name/README.txt
$name/world-format.txt
$name/zonedump-manual.txt
$name/zonedump.exe"
want_files=$(grep -v '/$' <<<"$want")
[ "$listing" = "$want" ] || [ "$listing" = "$want_files" ] ||
  fail "the zip holds:"$'\n'"$listing"

unzip -q "$zip" -d "$work/unpacked"
dir=$work/unpacked/$name
crlf() { sed 's/$/\r/' "$1"; }
for text in LICENSE.txt README.txt world-format.txt zonedump-manual.txt; do
  [ -s "$dir/$text" ] || fail "$text is empty"
  ! grep -q $'[^\r]$\|^$' "$dir/$text" || fail "$text has a line end without CR"
  [ "$(tail -c 2 "$dir/$text" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$text does not end a line"
done
cmp <(crlf "$source/LICENSE") "$dir/LICENSE.txt" || fail "LICENSE.txt is not LICENSE"
cmp <(crlf "$source/README.md") "$dir/README.txt" || fail "README.txt is not README.md"
cmp <(crlf "$source/docs/world-format.md") "$dir/world-format.txt" ||
  fail "world-format.txt is not docs/world-format.md"
# The manual page as plain text: its title line and version, no
# overstriking and no escape sequences.
head -n 1 "$dir/zonedump-manual.txt" | grep -q '^ZONEDUMP(1) ' || fail "the manual has no title line"
grep -q "zonedump $version" "$dir/zonedump-manual.txt" || fail "the manual does not name $version"
grep -q '^SYNOPSIS'$'\r''$' "$dir/zonedump-manual.txt" || fail "the manual has no SYNOPSIS"
! grep -q $'[\b\x1b]' "$dir/zonedump-manual.txt" || fail "the manual holds control characters"

# The unpacked tool, as a user runs it from the folder.
report=$(cd "$dir" && $emulator zonedump.exe "Z:$source/examples/sample.wld" | od -An -c)
[ "$report" = "$(crlf "$source/examples/sample.txt" | od -An -c)" ] ||
  fail "the unpacked tool's report of the sample differs"
$emulator "$reader" "Z:$dir/zonedump.exe" | grep -qx "FileVersion: $version" ||
  fail "the unpacked tool has no version resource"
