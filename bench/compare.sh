#!/usr/bin/env bash
# Measures zonedump side by side with cat and with a plain printf rendering
# of the same report (bench/printf_dump.c), and with the tool as it was
# before a change when its builds are given, and prints the figures, each
# beside its target where it has one:
#   - the largest world file (32767 objects and entities), and one as large
#     with random values in every field: wall time against cat writing the
#     same report, and instructions per report byte, of the tool on its
#     default path, on x86 on its baseline path too
#     (GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2 hides AVX2 from glibc's CPU
#     features, which choose the path), and of the tool built with
#     ZONEDUMP_PORTABLE=ON; and the tool's time against the printf program;
#   - a 598-byte world file: the cost of one run against the printf program;
#   - peak resident memory, largest file against small file;
#   - the size of the stripped tool, as built and portable.
# Given the tool from before a change (BEFORE, and BEFORE_PORTABLE built
# with ZONEDUMP_PORTABLE=ON; each a build directory or the tool itself),
# each is also run head to head with this tree's build of its kind, on every
# path, and its instructions, memory and size are shown beside.
# Each ratio comes from its own run of just its two commands, the order
# turned every round (bench/alternate.c), all output on /dev/null: a third
# command in the rotation would change what the machine's caches and clock
# hold between the two. A time is the median over the rounds; a ratio the
# median of the per-round ratios. Needs valgrind, GNU time, cc and strip.
# usage: bench/compare.sh [BEFORE [BEFORE_PORTABLE]]
set -euo pipefail
# The tool in a build directory or the tool itself, as an absolute path.
as_tool() {
  [ -z "$1" ] || if [ -d "$1" ]; then realpath -e "$1/zonedump"; else realpath -e "$1"; fi
}
before=$(as_tool "${1:-}")
before_portable=$(as_tool "${2:-}")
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

# on PATH COMMAND...: COMMAND, and every program it starts, on the tool's
# default or baseline path (cat's time does not depend on it).
baseline_tunables=glibc.cpu.hwcaps=-AVX2
on() {
  local path=$1
  shift
  if [ "$path" = baseline ]; then GLIBC_TUNABLES=$baseline_tunables "$@"; else "$@"; fi
}
paths=default
case "$(uname -m)" in x86_64 | i?86) paths="default baseline" ;; esac
tools=("$zonedump" "$portable")
for tool in "$before" "$before_portable"; do [ -z "$tool" ] || tools+=("$tool"); done

for world in largest random_largest small; do
  build/release/make_world "$world" "$data/$world.wld"
  "$zonedump" "$data/$world.wld" >"$data/$world.txt"
  cmp <("$data/printf_dump" "$data/$world.wld") "$data/$world.txt"
  for path in $paths; do
    for tool in "${tools[@]}"; do
      cmp <(on "$path" "$tool" "$data/$world.wld") "$data/$world.txt"
    done
  done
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
# Instructions per report byte of a tool on a path over the current world.
per_byte() { ratio "$(on "$1" instructions "$2" "$data/$world.wld")" "$report_bytes"; }
# Peak resident KiB of a command: the median of 21 runs, as even cat's moves
# by a tenth from run to run here.
peak_kib() {
  local i
  for ((i = 0; i < 21; i++)); do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; done |
    sort -n | sed -n 11p
}
# Bytes and KiB of a tool, stripped.
stripped() {
  strip -o "$data/stripped" "$1"
  local bytes
  bytes=$(wc -c <"$data/stripped")
  echo "$bytes bytes, $((bytes / 1024)) KiB"
}

# figures NAME PATH TOOL BEFORE_TOOL TARGETS: a line of TOOL's figures on
# PATH over the current world, against cat, with TARGETS after them, and, if
# BEFORE_TOOL is not empty, a line of it head to head with TOOL.
figures() {
  local tool_s cat_s cat_ratio before_ratio
  read -r tool_s cat_s cat_ratio < <(on "$2" pair 150 "$3" "$data/$world.wld" -- \
    cat "$data/$world.txt")
  echo "  $1: $(ms "$tool_s"), cat $(ms "$cat_s"); ${cat_ratio}x cat;" \
    "$(per_byte "$2" "$3") instructions a byte${5:+ (targets: $5)}"
  [ -n "$4" ] || return 0
  read -r _ _ before_ratio < <(on "$2" pair 150 "$3" "$data/$world.wld" -- "$4" "$data/$world.wld")
  echo "    before: ${before_ratio}x before, head to head; $(per_byte "$2" "$4") instructions a byte before"
}

for world in largest random_largest; do
  report_bytes=$(wc -c <"$data/$world.txt")
  echo "$world file: $report_bytes report bytes"
  for path in $paths; do
    targets="at most 1.05x cat, 1.2 instructions a byte with AVX2"
    [ "$path" = default ] || targets="at most 1.05x cat, 2.17 instructions a byte"
    figures "zonedump, $path path" "$path" "$zonedump" "$before" "$targets"
  done
  figures "portable build" default "$portable" "$before_portable" "at most 2.5 instructions a byte"
  read -r tool_s printf_s printf_ratio < <(pair 150 "$zonedump" "$data/$world.wld" -- \
    "$data/printf_dump" "$data/$world.wld")
  echo "  zonedump $(ms "$tool_s"), printf $(ms "$printf_s"); ${printf_ratio}x printf;" \
    "printf $(per_byte default "$data/printf_dump") instructions a byte"
done

read -r small_tool small_printf small_ratio < <(pair 500 "$zonedump" "$data/small.wld" -- \
  "$data/printf_dump" "$data/small.wld")
echo "small file (598 bytes):"
echo "  zonedump $(ms "$small_tool"), printf $(ms "$small_printf"); ${small_ratio}x printf" \
  "(target: at most 1.05x)"
if [ -n "$before" ]; then
  read -r _ _ before_ratio < <(pair 500 "$zonedump" "$data/small.wld" -- "$before" "$data/small.wld")
  echo "    before: ${before_ratio}x before, head to head"
fi

# Peak memory of a tool on the largest and the small file, and the difference.
memory() {
  local big small
  big=$(peak_kib "$1" "$data/largest.wld")
  small=$(peak_kib "$1" "$data/small.wld")
  echo "largest $big KiB, small $small KiB, difference $((big - small)) KiB"
}
echo "peak memory: $(memory "$zonedump") (target: difference at most 2304 KiB)"
[ -z "$before" ] || echo "peak memory before: $(memory "$before")"
echo "stripped tool: $(stripped "$zonedump") (target: at most 96 KiB);" \
  "portable $(stripped "$portable")"
[ -z "$before" ] || echo "stripped tool before: $(stripped "$before")"
[ -z "$before_portable" ] || echo "stripped portable tool before: $(stripped "$before_portable")"
