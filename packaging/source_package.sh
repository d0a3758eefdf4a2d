#!/usr/bin/env bash
# Makes the source package from a build tree only configured, as it needs
# no build, and lists it: it must hold the sources alone, with no build tree
# and no version control, and the RPM recipe (zonedump.spec) with its version and changelog
# filled in, in a top folder named for the version, as `rpmbuild -ta`
# expects. In a git checkout it holds exactly the files that git knows or
# would add, and the recipe.
#   usage: source_package.sh SOURCE_DIR CMAKE CPACK
set -euo pipefail
source=$(realpath "$1") cmake=$2 cpack=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "source_package: $*" >&2; exit 1; }
build=$work/build
"$cmake" -S "$source" -B "$build" -DZONEDUMP_BUILD_TESTS=OFF >"$work/configure.log" 2>&1 ||
  fail "configure: $(cat "$work/configure.log")"

(cd "$work" && "$cpack" --config "$build/CPackSourceConfig.cmake" >cpack.log 2>&1) ||
  fail "cpack: $(cat "$work/cpack.log")"
version=$("$(dirname "$0")/../tools/changelog.py" version "$source/CHANGELOG.md" \
  "$(sed -n 's/^project(zonedump VERSION \([^ ]*\) .*/\1/p' "$source/CMakeLists.txt")" | cut -d' ' -f1)
tarball=$work/zonedump-$version.tar.gz
[ -f "$tarball" ] || fail "no zonedump-$version.tar.gz: $(ls "$work")"
! tar -tzf "$tarball" | grep -v "^zonedump-$version/" || fail "not all in the folder zonedump-$version"
# Each file's path below the package's top directory.
listing=$(tar -tzf "$tarball" | grep -v '/$' | sed 's|^[^/]*/||' | LC_ALL=C sort)
echo "$listing"
recipe=$(tar -xzOf "$tarball" "zonedump-$version/zonedump.spec")
grep -qx "Version: *${version//./\\.}" <<<"$recipe" || fail "the recipe's version is not $version"
# Every @VALUE@ filled in; the addresses in the changelog hold the only @.
if ! grep -q '^%changelog$' <<<"$recipe" || grep -v '<' <<<"$recipe" | grep -q '@'; then
  fail "the recipe is not filled in:"$'\n'"$recipe"
fi

for file in CMakeLists.txt CMakePresets.json LICENSE CHANGELOG.md README.md src/driver/main.cc \
  examples/sample.wld docs/zonedump.1.in; do
  grep -qx -- "$file" <<<"$listing" || fail "no $file"
done
! grep -E '^(build/|\.git$|\.git/)|/CMakeCache\.txt$|\.deb$' <<<"$listing" ||
  fail "a build tree or version control in the package"
if git -C "$source" rev-parse --show-toplevel 2>/dev/null | grep -qx "$source"; then
  want=$( (git -C "$source" ls-files --cached --others --exclude-standard && echo zonedump.spec) |
    LC_ALL=C sort)
  [ "$listing" = "$want" ] ||
    fail "not the files git knows:"$'\n'"$(diff <(echo "$want") <(echo "$listing") || true)"
fi
