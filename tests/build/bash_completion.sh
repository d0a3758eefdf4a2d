#!/usr/bin/env bash
# Completes zonedump's arguments in a scratch directory and checks what is
# offered. Where bash-completion is installed, the completion is loaded the
# way bash-completion finds it on demand, from an installed location.
#   usage: bash_completion.sh COMPLETION_FILE
set -eo pipefail
completion=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/data/bash-completion/completions" "$work/files/sub"
cp "$completion" "$work/data/bash-completion/completions/zonedump"
cd "$work/files"
touch a.wld B.WLD c.txt sub/d.wld

fail() { echo "bash_completion: $*" >&2; exit 1; }
loader=/usr/share/bash-completion/bash_completion
if [ -r "$loader" ]; then
  # shellcheck disable=SC1090
  source "$loader"
  XDG_DATA_DIRS=$work/data __load_completion zonedump || fail "bash-completion did not find it"
else
  # shellcheck disable=SC1090
  source "$completion"
fi
[ "$(complete -p zonedump)" = "complete -F _zonedump zonedump" ] ||
  fail "zonedump is completed by: $(complete -p zonedump)"

# word index | the word being completed | what is offered, sorted
cases=(
  "1||B.WLD a.wld sub"
  "1|a|a.wld"
  "1|B|B.WLD"
  "1|s|sub"
  "1|c|"
  "1|sub/|sub/d.wld"
  "1|nothing|"
  "2||"
  "2|a|"
  "3|s|"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r cword cur want <<<"$entry"
  COMP_WORDS=(zonedump)
  for ((i = 1; i < cword; i++)); do COMP_WORDS+=(a.wld); done
  COMP_WORDS+=("$cur")
  COMP_CWORD=$cword
  _zonedump
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' ')
  [ "$got" = "$want" ] || fail "word $cword '$cur': offered '$got', wanted '$want'"
done
