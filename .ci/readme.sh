#!/usr/bin/env bash
# Runs the README's recipes as a user pastes them, in a fresh clone of this
# repository: every indented block that follows a line "<!-- runs in CI ...
# -->", in the README's order, each in a shell of its own from the top of
# the clone, stopping at its first failing command. A marker that says
# "scratch DESTDIR" runs its block with DESTDIR set to a scratch root, so
# that an install stays there; "apt" runs it with apt's install of a .deb
# file standing in as an unpacking into a scratch root. CI runs as root:
# sudo stands in as running the command itself, in the same environment.
# The tool that each leaves there must then report on the sample as the
# sample's report says, and remaking the sample must leave it as it is.
#   usage: .ci/readme.sh [WORK_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d)}
mkdir -p "$work"
work=$(realpath "$work")
clone=$work/clone root=$work/root
rm -rf "$clone" "$root"
git clone -q "$top" "$clone"
mkdir -p "$root"

# marker and block, one after the other, the blocks' indents taken off
blocks=$(awk '
  /^<!-- runs in CI.* -->$/ { marker = $0; inside = 0; next }
  marker != "" && /^    / { if (!inside) print "@@ " marker; inside = 1; print substr($0, 5); next }
  marker != "" && inside { marker = ""; inside = 0 }' "$clone/README.md")
[ -n "$blocks" ] || { echo "readme: no block of the README is marked to run" >&2; exit 1; }

run_block() { # run_block MARKER BLOCK
  local marker=$1 block=$2 destdir="" start=$SECONDS
  [[ $marker != *"scratch DESTDIR"* ]] || destdir=$root
  echo "### $block" | sed '2,$s/^/    /'
  (
    cd "$clone"
    # shellcheck disable=SC2016
    stand_in='sudo() { "$@"; }
    apt() { # apt install ./PACKAGE.deb, unpacked into the scratch root
      [ "$1" = install ] && [ $# -eq 2 ] && [[ $2 == ./*.deb ]] || { echo "apt $*: no stand-in" >&2; return 1; }
      dpkg-deb -x "$2" "$ZONEDUMP_SCRATCH_ROOT"
    }'
    env ZONEDUMP_SCRATCH_ROOT="$root" ${destdir:+DESTDIR="$destdir"} \
      bash -e -o pipefail -c "$stand_in"$'\n'"$block"
  ) || { echo "readme: the block failed:"$'\n'"$block" >&2; exit 1; }
  echo "   passed ($((SECONDS - start)) s)"
}
marker="" block=""
while IFS= read -r line; do
  if [[ $line == "@@ "* ]]; then
    [ -z "$marker" ] || run_block "$marker" "$block"
    marker=${line#@@ } block=""
  else
    block+=${block:+$'\n'}$line
  fi
done <<<"$blocks"
run_block "$marker" "$block"

# What the install and the package left, and the sample as remade.
for tool in "$root/usr/local/bin/zonedump" "$root/usr/bin/zonedump"; do
  "$tool" "$clone/examples/sample.wld" | cmp - "$clone/examples/sample.txt" ||
    { echo "readme: $tool does not give the sample's report" >&2; exit 1; }
done
[ -z "$(git -C "$clone" status --porcelain -- examples)" ] ||
  { echo "readme: remaking the sample changed it" >&2; exit 1; }
echo "every recipe ran"
