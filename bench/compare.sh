#!/usr/bin/env bash
# Measures zonedump side by side with cat and with a plain printf rendering
# of the same report (bench/printf_dump.c), and prints the ratios:
#   - the largest world file (32767 objects and entities): wall time against
#     cat writing the same report, instructions per report byte;
#   - a 598-byte world file: the cost of one run against the printf program,
#     the median of many rounds that alternate the two;
#   - peak resident memory, largest file against small file;
#   - the size of the stripped tool.
# Needs hyperfine, valgrind, GNU time, cc and strip. usage: bench/compare.sh
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in hyperfine valgrind /usr/bin/time cc strip; do
  command -v "$tool" >/dev/null || { echo "compare.sh needs $tool" >&2; exit 1; }
done

cmake --workflow --preset build >/dev/null
cmake --build build/release --target make_world >/dev/null
data=build/compare
mkdir -p "$data"
zonedump=build/release/zonedump
build/release/make_world largest "$data/largest.wld"
build/release/make_world small "$data/small.wld"
"$zonedump" "$data/largest.wld" >"$data/largest.txt"
cc -O2 -o "$data/printf_dump" bench/printf_dump.c
cmp <("$data/printf_dump" "$data/largest.wld") "$data/largest.txt"
cmp <("$data/printf_dump" "$data/small.wld") <("$zonedump" "$data/small.wld")

# Least seconds of each command over its runs, in the order given: the run
# least disturbed by whatever else the machine is doing.
fastest() {
  hyperfine -N --style none --warmup 20 --runs "$1" --output=null --export-csv "$data/times.csv" 2>/dev/null \
    "${@:2}" >/dev/null
  awk -F, 'NR > 1 { print $7 }' "$data/times.csv"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v a="$1" 'BEGIN { printf "%.2f ms", a * 1000 }'; }

read -r -d '' big_tool big_cat big_printf < <(fastest 200 "$zonedump $data/largest.wld" \
  "cat $data/largest.txt" "$data/printf_dump $data/largest.wld"; printf '\0') || true
# A run on a small file is mostly process start, which the machine's other
# work disturbs in bursts: the two commands take turns, ROUNDS rounds of a
# few runs each, and the medians are taken of each round's median times and
# of their ratio. Prints: ratio, first command's seconds, second's seconds.
alternating() {
  local rounds=$1 args=() i
  for ((i = 0; i < rounds; i++)); do args+=("$2" "$3"); done
  hyperfine -N --style none --warmup 5 --runs 10 --output=null --export-csv "$data/rounds.csv" \
    "${args[@]}" >/dev/null 2>&1
  awk -F, 'NR > 1 { if (NR % 2 == 0) first = $4; else print first / $4, first, $4 }' \
    "$data/rounds.csv" >"$data/rounds.txt"
  local column
  for column in 1 2 3; do
    cut -d' ' -f"$column" "$data/rounds.txt" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
  done
}
rounds=100
read -r -d '' small_ratio small_tool small_printf < <(alternating "$rounds" \
  "$zonedump $data/small.wld" "$data/printf_dump $data/small.wld"; printf '\0') || true

instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    awk '/Collected/ { print $4 }'
}
report_bytes=$(wc -c <"$data/largest.txt")
tool_ir=$(instructions "$zonedump" "$data/largest.wld")
printf_ir=$(instructions "$data/printf_dump" "$data/largest.wld")

peak_kib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
big_rss=$(peak_kib "$zonedump" "$data/largest.wld")
small_rss=$(peak_kib "$zonedump" "$data/small.wld")

strip -o "$data/zonedump.stripped" "$zonedump"
stripped_bytes=$(wc -c <"$data/zonedump.stripped")

echo "largest file: $report_bytes report bytes"
echo "  zonedump $(ms "$big_tool"), cat $(ms "$big_cat"), printf $(ms "$big_printf")"
echo "  zonedump / cat:       $(ratio "$big_tool" "$big_cat")"
echo "  printf / cat:         $(ratio "$big_printf" "$big_cat")"
echo "  instructions a byte:  zonedump $(ratio "$tool_ir" "$report_bytes"), printf $(ratio "$printf_ir" "$report_bytes")"
echo "small file (598 bytes), medians of $rounds alternating rounds:"
echo "  zonedump $(ms "$small_tool"), printf $(ms "$small_printf")"
echo "  zonedump / printf:    $(awk -v r="$small_ratio" 'BEGIN { printf "%.2f", r }') (target: at most 1.05)"
echo "peak memory: largest $big_rss KiB, small $small_rss KiB, difference $((big_rss - small_rss)) KiB"
echo "stripped tool: $stripped_bytes bytes, $((stripped_bytes / 1024)) KiB (target: at most 256 KiB)"
