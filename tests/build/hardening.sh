#!/usr/bin/env bash
# Checks the hardening of the built tool with hardening-check, and from the
# build's compile commands what a look at the binary cannot show.
#   usage: hardening.sh TOOL COMPILE_COMMANDS SOURCE_DIR FORTIFY
# FORTIFY is "ours" when the build adds -D_FORTIFY_SOURCE=2, "theirs" when
# the packager or the compiler already defines it, "none" when the build
# does not optimise.
set -euo pipefail
tool=$1 commands=$2 source=$3 fortify=$4
fail() { echo "hardening: $*" >&2; exit 1; }

report=$(hardening-check "$tool" || true)
echo "$report"
answer() { # answer LABEL: what hardening-check says for it
  sed -n "s/^ $1: //p" <<<"$report"
}
for label in "Position Independent Executable" "Stack protected" "Read-only relocations" \
  "Immediate binding"; do
  [ "$(answer "$label")" = yes ] || fail "$label: $(answer "$label")"
done

# The compile commands of the tool's own sources: src/, less the tests.
tool_commands=$(awk -v src="$source/src/" '
  /"command":/ { command = $0 }
  /"file":/ && index($0, "\"" src) && !/_test\.cc"/ { print command }' "$commands")
[ -n "$tool_commands" ] || fail "no compile command for $source/src in $commands"
each_has() { # each_has FLAG: every one of the tool's compiles has FLAG, once
  # or, where a packager's flags give it too, twice
  local count
  while IFS= read -r command; do
    count=$(grep -o -- " $1\( \|$\)" <<<"$command" | wc -l)
    [ "$count" -ge 1 ] || fail "no '$1' in: $command"
  done <<<"$tool_commands"
}

# Probes are needed only by a frame larger than a page, which the tool may
# not have; then hardening-check cannot tell, and the flag must be seen.
clash=$(answer "Stack clash protection")
if [ "$clash" != yes ]; then
  [ "$clash" = "unknown, no -fstack-clash-protection instructions found" ] ||
    fail "Stack clash protection: $clash"
  each_has -fstack-clash-protection
fi

# On x86 the binary is marked only when every object linked in is, the C
# library's start files included; where those are not, each of the tool's
# own objects must be.
if [[ $(uname -m) =~ ^(x86_64|i[3-6]86)$ ]]; then
  control=$(answer "Control flow integrity")
  if [ "$control" != yes ]; then
    [ "$control" = "no, not found!" ] || fail "Control flow integrity: $control"
    each_has -fcf-protection
    while IFS= read -r command; do
      object=$(sed -n 's/.* -o \([^ ]*\) .*/\1/p' <<<"$command")
      readelf -n "$(dirname "$commands")/$object" | grep -q "x86 feature: IBT, SHSTK" ||
        fail "$object is not marked for IBT and SHSTK"
    done <<<"$tool_commands"
    echo "Control flow: every object of the tool is marked; not marked in the binary:"
    c++ -print-file-name=Scrt1.o | xargs readelf -n | grep -q "x86 feature: IBT" ||
      echo "  the C library's start files"
  fi
fi

# Fortified calls are chosen at compile time, so the flag is what shows.
case $fortify in
  ours) each_has -D_FORTIFY_SOURCE=2 ;;
  theirs)
    while IFS= read -r command; do
      [ "$(grep -o -- " -D_FORTIFY_SOURCE=" <<<"$command" | wc -l)" -le 1 ] ||
        fail "_FORTIFY_SOURCE defined twice in: $command"
    done <<<"$tool_commands"
    ;;
  none) ;;
  *) fail "FORTIFY is ours, theirs or none, not $fortify" ;;
esac
