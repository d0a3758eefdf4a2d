#!/usr/bin/env bash
# Makes the manual page (cmake/man_page.cmake) from small CHANGELOG.md files
# and checks the version carried and the page's title line, which names it
# and the newest release's day; and that a malformed CHANGELOG.md stops the
# step with tools/changelog.py's message. The changelogs themselves are
# checked by tools/changelog_test.py.
#   usage: release_notes.sh CMAKE PYTHON3 SOURCE_DIR
set -euo pipefail
cmake=$1 python3=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "release_notes: $*" >&2; exit 1; }

# man_page CHANGELOG_TEXT PROJECT_VERSION: runs the step in a fresh
# directory, $out; its messages in $out.log.
man_page() {
  out=$work/$((++run))
  mkdir "$out"
  printf '%s' "$1" >"$out/CHANGELOG.md"
  "$cmake" -DPYTHON3="$python3" -DSCRIPT="$source/tools/changelog.py" -DVERSION="$2" \
    -DCHANGELOG="$out/CHANGELOG.md" -DMAN_PAGE_IN="$source/docs/zonedump.1.in" \
    -DMAN_PAGE="$out/zonedump.1" -DVERSION_FILE="$out/doc/package_version" -DGZIP=gzip \
    -P "$source/cmake/man_page.cmake" >"$out.log" 2>&1
}
run=0

older='## 1.1.0 (2026-12-22)

- b

## 1.0.0 (2026-12-20)

- a
'
# what stands above the released sections | project version | version
# carried | the manual page's date
released=(
  "# Changes"$'\n\n'"Text before the first section."$'\n\n'"|1.1.0|1.1.0|2026-12-22"
  "## 1.2.0 (unreleased)"$'\n\n'"- coming"$'\n\n'"|1.1.0|1.2.0~dev|2026-12-22"
  "## 1.2.0 (unreleased)"$'\n\n'"- coming"$'\n\n'"|1.2.0|1.2.0~dev|2026-12-22"
)
for entry in "${released[@]}"; do
  IFS='|' read -r above version want_version want_date <<<"${entry//$'\n'/$'\r'}"
  man_page "${above//$'\r'/$'\n'}$older" "$version" || fail "$version: $(cat "$out.log")"
  [ "$(cat "$out/doc/package_version")" = "$want_version" ] ||
    fail "carries $(cat "$out/doc/package_version"), not $want_version"
  want_title=".TH ZONEDUMP 1 $want_date \"zonedump $want_version\" \"User Commands\""
  [ "$(head -n 1 "$out/zonedump.1")" = "$want_title" ] ||
    fail "title line: $(head -n 1 "$out/zonedump.1")"
  cmp "$out/zonedump.1" <(zcat "$out/zonedump.1.gz") || fail "zonedump.1.gz differs"
done

! man_page $'## 1.1.0 (2026-12-22)\n- b\n## 1.0.0 (soon)\n- a\n' 1.1.0 || fail "not refused"
log=$(tr -s ' \n' ' ' <"$out.log")
want_error='CHANGELOG.md:3: a released section needs "## X.Y.Z (YYYY-MM-DD)": ## 1.0.0 (soon)'
[[ $log == *"$want_error"* ]] || fail "refused without '$want_error': $log"
[ ! -e "$out/zonedump.1" ] || fail "a manual page made from a malformed CHANGELOG.md"
