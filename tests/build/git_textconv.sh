#!/usr/bin/env bash
# Follows the README's recipe for comparing world files in git, its lines
# taken from the README as they stand, in a scratch repository whose history
# holds a world file, the same file changed, a .wld file that is not a world
# file and an empty one; `git log -p` must get through all of it and show
# the changed value as a -/+ pair. Where the tool cannot run, or fails
# otherwise than a file that is no world does, git must fail and say so.
#   usage: git_textconv.sh README TOOL MAKE_WORLD
set -euo pipefail
readme=$(realpath "$1") tool=$(realpath "$2") make_world=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "git_textconv: $*" >&2; exit 1; }

# The recipe: the README's indented lines that set up the diff driver.
recipe=$(grep -E '^    (.*diff=wld.*|git config diff\.wld\.textconv .*)$' "$readme" | sed 's/^    //')
[ "$(wc -l <<<"$recipe")" -eq 2 ] || fail "the README's recipe is not two lines: $recipe"

# git alone, as a user has it, with the tool on the PATH.
system_path=$PATH
export HOME=$work GIT_CONFIG_NOSYSTEM=1 PATH="$(dirname "$tool"):$PATH"
export GIT_AUTHOR_NAME=a GIT_AUTHOR_EMAIL=a@example.org GIT_COMMITTER_NAME=a
export GIT_COMMITTER_EMAIL=a@example.org
cd "$work" && git init -q repo && cd repo
bash -euc "$recipe"
git add .gitattributes && git commit -qm attributes
commit() { git add -A && git commit -qm "$1"; }
"$make_world" sample world.wld && commit "a world"
"$make_world" small world.wld && commit "fewer records"
printf 'not a world\n' >'not a world.wld' && commit "not a world file, its name with blanks"
: >empty.wld && commit "an empty file"
"$make_world" sample world.wld && commit "the records back"

status=0
log=$(git log -p 2>"$work/err") || status=$?
[ "$status" -eq 0 ] || fail "git log -p: status $status: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "git log -p wrote: $(cat "$work/err")"
echo "$log"

# The changes, as lines of the diffs, newest commit first.
want_pairs=(
  $'-numobj 2\n+numobj 3'
  $'-nument 1\n+nument 2'
  $'-numobj 3\n+numobj 2'
  $'-nument 2\n+nument 1'
)
for pair in "${want_pairs[@]}"; do
  [[ $log == *$'\n'"$pair"$'\n'* ]] || fail "no lines: $pair"
done
# Each file that is not a world file shows the tool's message, as added
# lines; the blanks in a name reach the tool whole.
[ "$(grep -cx '+Invalid File Format' <<<"$log")" -eq 2 ] ||
  fail "not two '+Invalid File Format' lines"
# The change from 3 objects and 2 entities to 2 and 1, with git's three
# lines of context.
hunk='+++ b/world.wld
@@ -1,8 +1,8 @@
 ORB World File Version 0.5
-numobj 3
+numobj 2
 useflr 0
 useclg 1
-nument 2
+nument 1
 Playrx 320
 Playry -48
 curlev 2
'
[[ $log == *"$hunk"* ]] || fail "no hunk: $hunk"

# Where the tool cannot be run or fails otherwise: git stops, with a
# status and a message, rather than show no change. A stand-in tool gives
# each status; where no other zonedump is on the PATH, the missing tool too.
mkdir "$work/stand-in"
cat >"$work/stand-in/zonedump" <<'STAND_IN'
#!/bin/sh
exit "$STAND_IN_STATUS"
STAND_IN
chmod +x "$work/stand-in/zonedump"
failing=(2 126 127 139)
tool_missing=no
if ! PATH=$system_path command -v zonedump >/dev/null; then tool_missing=yes; fi
for way in "${failing[@]}" missing; do
  if [ "$way" = missing ]; then
    [ "$tool_missing" = yes ] || { echo "(a zonedump on the PATH: the missing tool not tried)"; continue; }
    run_path=$system_path
  else
    run_path=$work/stand-in:$system_path
  fi
  status=0
  STAND_IN_STATUS=$way PATH=$run_path git show HEAD >/dev/null 2>"$work/err" || status=$?
  [ "$status" -ne 0 ] || fail "$way: git show succeeded"
  grep -q "unable to read files to diff" "$work/err" || fail "$way: git show said: $(cat "$work/err")"
done
# A stand-in that exits 1, as for a file that is no world, and 0: git goes on.
for way in 0 1; do
  STAND_IN_STATUS=$way PATH=$work/stand-in:$system_path git show HEAD >/dev/null ||
    fail "status $way stopped git show"
done
