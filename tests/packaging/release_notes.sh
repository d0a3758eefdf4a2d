#!/usr/bin/env bash
# Makes the package's documents (cmake/make_docs.cmake) from small
# CHANGELOG.md files and checks the version carried, the Debian changelog
# byte for byte, the manual page's title line, and the headings refused.
#   usage: release_notes.sh CMAKE SOURCE_DIR
set -euo pipefail
cmake=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "release_notes: $*" >&2; exit 1; }

# make_docs CHANGELOG_TEXT PROJECT_VERSION: runs the step in a fresh
# directory, $out; its messages in $out.log.
make_docs() {
  out=$work/$((++run))
  mkdir "$out"
  printf '%s' "$1" >"$out/CHANGELOG.md"
  "$cmake" -DNAME=zonedump -DVERSION="$2" "-DMAINTAINER=M <m@example.org>" \
    -DCHANGELOG="$out/CHANGELOG.md" -DLICENSE="$source/LICENSE" \
    -DMAN_PAGE_IN="$source/docs/zonedump.1.in" -DMAN_PAGE="$out/zonedump.1" -DDOC_DIR="$out/doc" \
    -DGZIP=gzip -P "$source/cmake/make_docs.cmake" >"$out.log" 2>&1
}
run=0

older='## 1.1.0 (2026-12-22)

b
- two
  lines

## 1.0.0 (2026-12-22)

- a
'
# The changelog of each below: the undated section left out, and the
# entries of one day a minute apart.
want_changelog='zonedump (1.1.0) unstable; urgency=medium

  b
  * two
    lines

 -- M <m@example.org>  Tue, 22 Dec 2026 00:01:00 +0000

zonedump (1.0.0) unstable; urgency=medium

  * a

 -- M <m@example.org>  Tue, 22 Dec 2026 00:00:00 +0000'
# what stands above the released sections | project version | version
# carried | the manual page's date
released=(
  "# Changes"$'\n\n'"Text before the first section."$'\n\n'"|1.1.0|1.1.0|2026-12-22"
  "## 1.2.0 (unreleased)"$'\n\n'"- coming"$'\n\n'"|1.1.0|1.2.0~dev|2026-12-22"
  "## 1.2.0 (unreleased)"$'\n\n'"- coming"$'\n\n'"|1.2.0|1.2.0~dev|2026-12-22"
)
for entry in "${released[@]}"; do
  IFS='|' read -r above version want_version want_date <<<"${entry//$'\n'/$'\r'}"
  make_docs "${above//$'\r'/$'\n'}$older" "$version" || fail "$version: $(cat "$out.log")"
  [ "$(cat "$out/doc/package_version")" = "$want_version" ] ||
    fail "carries $(cat "$out/doc/package_version"), not $want_version"
  [ "$(cat "$out/doc/changelog")" = "$want_changelog" ] ||
    fail "$want_version: changelog:"$'\n'"$(cat "$out/doc/changelog")"
  [ "$(zcat "$out/doc/changelog.gz")" = "$want_changelog" ] || fail "changelog.gz differs"
  want_title=".TH ZONEDUMP 1 $want_date \"zonedump $want_version\" \"User Commands\""
  [ "$(head -n 1 "$out/zonedump.1")" = "$want_title" ] ||
    fail "title line: $(head -n 1 "$out/zonedump.1")"
done

# Days of the week across a leap day and a new year.
make_docs "## 1.0.1 (2027-03-01)
- x
## 1.0.0 (2024-02-29)
- y
## 0.9.0 (2023-01-01)
- z
" 1.0.1 || fail "$(cat "$out.log")"
days=$(grep '^ -- ' "$out/doc/changelog")
[ "$days" = " -- M <m@example.org>  Mon, 01 Mar 2027 00:00:00 +0000
 -- M <m@example.org>  Thu, 29 Feb 2024 00:00:00 +0000
 -- M <m@example.org>  Sun, 01 Jan 2023 00:00:00 +0000" ] || fail "days: $days"

# CHANGELOG.md | project version | what the error names
refused=(
  $'## 1.1.0 (2026-12-22)\n- b\n## 1.0.0 (soon)\n- a\n|1.1.0|a released section needs "## X.Y.Z (YYYY-MM-DD)": ## 1.0.0 (soon)'
  $'## 1.2.0 (unreleased)\n## 1.1.0 (unreleased)\n- b\n|1.2.0|a released section needs "## X.Y.Z (YYYY-MM-DD)": ## 1.1.0 (unreleased)'
  $'## Unreleased\n- c\n## 1.1.0 (2026-12-22)\n- b\n|1.1.0|a released section needs "## X.Y.Z (YYYY-MM-DD)": ## Unreleased'
  $'## 1.1.0 (2026-12-22)\n- b\n|1.0.0|the newest release is 1.1.0, not 1.0.0'
  $'## 1.2.0 (unreleased)\n- c\n## 1.1.0 (2026-12-22)\n- b\n|1.0.0|the newest release is 1.1.0, not 1.0.0'
  $'## 1.0.0 (unreleased)\n- a\n|1.0.0|has no released section'
  $'## 1.0.0 (2026-13-01)\n- a\n|1.0.0|not a date YYYY-MM-DD: 2026-13-01'
  $'No sections at all.\n|1.0.0|has no section'
)
for entry in "${refused[@]}"; do
  IFS='|' read -r text version want_error <<<"${entry//$'\n'/$'\r'}"
  text=${text//$'\r'/$'\n'}
  ! make_docs "$text" "$version" || fail "not refused: $text"
  log=$(tr -s ' \n' ' ' <"$out.log")
  [[ $log == *"$want_error"* ]] || fail "refused without '$want_error': $log"
done
