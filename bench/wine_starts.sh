#!/bin/bash
# Starts a Windows program under wine COUNT times, JOBS at a time, each start
# a process of its own as CTest starts a test, and counts the starts that
# ended with a failing status and no output at all: wine giving up before
# the program ran. For measuring how often wine fails to start, as the
# tests start it (WINE="tools/wine_run.sh PREFIX /usr/bin/wine") or not.
#   bench/wine_starts.sh COUNT JOBS PROGRAM.exe [ARGUMENT...]
# WINE names the command that runs wine (default: wine, in $WINEPREFIX).
# Prints one line of counts; exits 1 when a start failed.
set -u
if [ $# -lt 3 ]; then
  echo "usage: $0 COUNT JOBS PROGRAM.exe [ARGUMENT...]" >&2
  exit 2
fi
count=$1 jobs=$2
shift 2
read -r -a wine <<<"${WINE:-wine}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One worker's share of the starts: a line per start, "silent", "failed"
# (a status but some output) or "ok".
worker() {
  local n=$1 out=$work/out.$2 i status
  shift 2
  for ((i = 0; i < n; i++)); do
    "${wine[@]}" "$@" >"$out" 2>&1
    status=$?
    if [ "$status" -ne 0 ] && [ ! -s "$out" ]; then
      echo silent
    elif [ "$status" -ne 0 ]; then
      echo "failed $status"
    else
      echo ok
    fi
  done
}

for ((j = 0; j < jobs; j++)); do
  share=$((count / jobs + (j < count % jobs ? 1 : 0)))
  worker "$share" "$j" "$@" >"$work/tally.$j" &
done
wait
# shellcheck disable=SC2207
tally=($(cat "$work"/tally.* | awk '{n[$1]++} END {print NR+0, n["ok"]+0, n["silent"]+0, n["failed"]+0}'))
echo "starts ${tally[0]} ok ${tally[1]} silent ${tally[2]} failed ${tally[3]}"
[ "${tally[1]}" -eq "${tally[0]}" ]
