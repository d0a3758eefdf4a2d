#!/usr/bin/env bash
# Measures zonedump side by side with cat and with a plain printf rendering
# of the same report (bench/printf_dump.c), and prints the ratios, each
# beside its target:
#   - the largest world file (32767 objects and entities), and one as large
#     with random values in every field: wall time against cat writing the
#     same report, and against the printf program; instructions per report
#     byte, of the tool as built and of the tool built with
#     ZONEDUMP_PORTABLE=ON;
#   - a 598-byte world file: the cost of one run against the printf program;
#   - peak resident memory, largest file against small file;
#   - the size of the stripped tool.
# Each ratio comes from its own run of just its two commands, in turn
# (bench/alternate.c), all output on /dev/null: a third command in the
# rotation would change what the machine's caches and clock hold between the
# two. A time is the median over the rounds; a ratio the median of the
# per-round ratios. Needs valgrind, GNU time, cc and strip.
# usage: bench/compare.sh
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in valgrind /usr/bin/time cc strip; do
  command -v "$tool" >/dev/null || { echo "compare.sh needs $tool" >&2; exit 1; }
done

cmake --workflow --preset build >/dev/null
cmake --build build/release --target make_world >/dev/null
data=build/compare
mkdir -p "$data"
zonedump=build/release/zonedump
cmake -S . -B "$data/portable" -DCMAKE_BUILD_TYPE=Release -DZONEDUMP_BUILD_TESTS=OFF \
  -DZONEDUMP_PORTABLE=ON >/dev/null
cmake --build "$data/portable" -j4 --target zonedump >/dev/null
portable="$data/portable/zonedump"
cc -O2 -o "$data/printf_dump" bench/printf_dump.c
cc -O2 -o "$data/alternate" bench/alternate.c
for world in largest random_largest small; do
  build/release/make_world "$world" "$data/$world.wld"
  "$zonedump" "$data/$world.wld" >"$data/$world.txt"
  cmp <("$data/printf_dump" "$data/$world.wld") "$data/$world.txt"
  cmp <("$portable" "$data/$world.wld") "$data/$world.txt"
done

# pair ROUNDS COMMAND... -- COMMAND...: "first_seconds second_seconds
# median_ratio", the two commands alternating and nothing else.
pair() {
  local rounds=$1
  shift
  "$data/alternate" "$rounds" "$@" | awk '{ s[NR] = $1; r[NR] = $2 } END { print s[1], s[2], r[1] }'
}
ms() { awk -v a="$1" 'BEGIN { printf "%.2f ms", a * 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    awk '/Collected/ { print $4 }'
}
# Peak resident KiB of a command: the median of 21 runs, as even cat's moves
# by a tenth from run to run here.
peak_kib() {
  local i
  for ((i = 0; i < 21; i++)); do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; done |
    sort -n | sed -n 11p
}

for world in largest random_largest; do
  cat_target=1.2
  [ "$world" = largest ] || cat_target=1.25
  read -r tool_s cat_s cat_ratio < <(pair 150 "$zonedump" "$data/$world.wld" -- \
    cat "$data/$world.txt")
  read -r tool2_s printf_s printf_ratio < <(pair 150 "$zonedump" "$data/$world.wld" -- \
    "$data/printf_dump" "$data/$world.wld")
  report_bytes=$(wc -c <"$data/$world.txt")
  tool_ir=$(instructions "$zonedump" "$data/$world.wld")
  portable_ir=$(instructions "$portable" "$data/$world.wld")
  printf_ir=$(instructions "$data/printf_dump" "$data/$world.wld")
  echo "$world file: $report_bytes report bytes"
  echo "  zonedump $(ms "$tool_s"), cat $(ms "$cat_s") (run with cat)"
  echo "  zonedump $(ms "$tool2_s"), printf $(ms "$printf_s") (run with printf)"
  echo "  zonedump / cat:       $cat_ratio (target: at most $cat_target)"
  echo "  zonedump / printf:    $printf_ratio"
  echo "  instructions a byte:  zonedump $(ratio "$tool_ir" "$report_bytes") (target: at most 2.2 on x86-64)," \
    "portable $(ratio "$portable_ir" "$report_bytes") (target: at most 2.5)," \
    "printf $(ratio "$printf_ir" "$report_bytes")"
done

read -r small_tool small_printf small_ratio < <(pair 500 "$zonedump" "$data/small.wld" -- \
  "$data/printf_dump" "$data/small.wld")
echo "small file (598 bytes):"
echo "  zonedump $(ms "$small_tool"), printf $(ms "$small_printf")"
echo "  zonedump / printf:    $small_ratio (target: at most 1.05)"

big_rss=$(peak_kib "$zonedump" "$data/largest.wld")
small_rss=$(peak_kib "$zonedump" "$data/small.wld")
echo "peak memory: largest $big_rss KiB, small $small_rss KiB, difference $((big_rss - small_rss)) KiB (target: at most 2048 KiB)"
strip -o "$data/zonedump.stripped" "$zonedump"
stripped_bytes=$(wc -c <"$data/zonedump.stripped")
echo "stripped tool: $stripped_bytes bytes, $((stripped_bytes / 1024)) KiB (target: at most 64 KiB)"
