#!/usr/bin/env bash
# Measures zonedump side by side with cat and with a plain printf rendering
# of the same report (bench/printf_dump.c), and with the tool as it was
# before a change when that is given, and prints the figures, each beside
# its target where it has one:
#   - the largest world file (32767 objects and entities), and one as large
#     with random values in every field, on every path the rows take: AVX2;
#     SSSE3, with AVX2 hidden from glibc's CPU features, which choose the
#     path (GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2); the table rows, with
#     SSSE3 hidden too (-AVX2,-SSSE3); the build with ZONEDUMP_PORTABLE=ON;
#     and NEON, the aarch64 build under qemu-aarch64. For each: instructions
#     per report byte (callgrind; under qemu, bench/qemu_instructions.sh),
#     wall time against cat writing the same report, and head to head with
#     the tool before (on x86-64 only: qemu's time is not the processor's);
#   - qemu's count held against callgrind's, for the x86-64 tool on the
#     largest world on each path, qemu-x86_64 taking the path from a
#     processor model that lacks the rest;
#   - the tool's time against the printf program on both worlds, and the
#     cost of one run on a 598-byte world file;
#   - peak resident memory, largest file against small file;
#   - the size of each stripped tool.
# Each ratio comes from its own run of just its two commands, the order
# turned every round (bench/alternate.c), all output on /dev/null: a third
# command in the rotation would change what the machine's caches and clock
# hold between the two. A time is the median over the rounds; a ratio the
# median of the per-round ratios. The machine's load is printed before and
# after the timing. Needs valgrind, GNU time, cc, strip, and for NEON and
# the count's check g++-aarch64-linux-gnu and qemu-user.
# usage: bench/compare.sh [BEFORE [BEFORE_PORTABLE [BEFORE_AARCH64]]]
#        bench/compare.sh REVISION
# BEFORE, BEFORE_PORTABLE (built with ZONEDUMP_PORTABLE=ON) and
# BEFORE_AARCH64: the tool from before a change, each a build directory or
# the tool itself; or a git revision, whose three are built here the way
# this tree's are. ROUNDS (environment, default 300) sets the rounds of each
# pair on the large worlds; the small world takes 500 at least.
set -euo pipefail
rounds=${ROUNDS:-300}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "compare.sh: ROUNDS must be a count" >&2; exit 2; }
# The tool in a build directory or the tool itself, as an absolute path.
as_tool() {
  [ -z "$1" ] || if [ -d "$1" ]; then realpath -e "$1/zonedump"; else realpath -e "$1"; fi
}
revision=
if [ $# -eq 1 ] && [ ! -e "$1" ]; then
  revision=$(git -C "$(dirname "$0")" rev-parse --verify --quiet "$1^{commit}") ||
    { echo "compare.sh: $1 is no build, tool or revision" >&2; exit 2; }
else
  before=$(as_tool "${1:-}")
  before_portable=$(as_tool "${2:-}")
  before_aarch64=$(as_tool "${3:-}")
fi
cd "$(dirname "$0")/.."
for tool in valgrind /usr/bin/time cc strip; do
  command -v "$tool" >/dev/null || { echo "compare.sh needs $tool" >&2; exit 1; }
done
neon=yes
for tool in aarch64-linux-gnu-g++ qemu-aarch64 qemu-x86_64; do
  command -v "$tool" >/dev/null || { neon=; echo "compare.sh: no $tool, so no NEON figures"; }
done
x86=
case "$(uname -m)" in x86_64) x86=yes ;; esac

data=build/compare
mkdir -p "$data"
# build SOURCE DIR KIND: the tool of SOURCE, built in DIR as KIND: release,
# portable, or aarch64 (the release build, cross-compiled).
build() {
  local options=(-DCMAKE_BUILD_TYPE=Release -DZONEDUMP_BUILD_TESTS=OFF)
  case "$3" in
    portable) options+=(-DZONEDUMP_PORTABLE=ON) ;;
    aarch64) options+=("-DCMAKE_TOOLCHAIN_FILE=$PWD/cmake/aarch64.cmake") ;;
  esac
  cmake -S "$1" -B "$2" "${options[@]}" >/dev/null
  cmake --build "$2" -j4 --target zonedump >/dev/null
}
cmake --workflow --preset build >/dev/null
cmake --build build/release --target make_world >/dev/null
zonedump=build/release/zonedump
build . "$data/portable" portable
portable="$data/portable/zonedump"
aarch64=
if [ -n "$neon" ]; then
  build . "$data/aarch64" aarch64
  aarch64="$data/aarch64/zonedump"
fi
if [ -n "$revision" ]; then
  rm -rf "$data/before-source" && mkdir -p "$data/before-source"
  git -C "$(git rev-parse --show-toplevel)" archive "$revision" | tar -x -C "$data/before-source"
  build "$data/before-source" "$data/before-release" release
  build "$data/before-source" "$data/before-portable" portable
  before=$(realpath "$data/before-release/zonedump")
  before_portable=$(realpath "$data/before-portable/zonedump")
  before_aarch64=
  if [ -n "$neon" ]; then
    build "$data/before-source" "$data/before-aarch64" aarch64
    before_aarch64=$(realpath "$data/before-aarch64/zonedump")
  fi
fi
cc -O2 -o "$data/printf_dump" bench/printf_dump.c
cc -O2 -o "$data/alternate" bench/alternate.c

# The paths: NAME|KIND|TUNABLES|TOOL|BEFORE|TARGETS. KIND is x86 (the
# release tool, its path chosen by the tunables), native, or qemu.
paths=()
if [ -n "$x86" ]; then
  paths+=("AVX2|x86||$zonedump|$before|at most 1.08 a byte, 1.02x before"
    "SSSE3|x86|glibc.cpu.hwcaps=-AVX2|$zonedump|$before|at most 2.0 a byte, 1.15x cat"
    "table rows|x86|glibc.cpu.hwcaps=-AVX2,-SSSE3|$zonedump|$before|")
else
  paths+=("default|native||$zonedump|$before|")
fi
paths+=("portable|native||$portable|$before_portable|at most 2.5 a byte")
[ -z "$aarch64" ] || paths+=("NEON|qemu||$aarch64|$before_aarch64|at most 2.0 a byte (1.6)")

# on KIND TUNABLES COMMAND...: COMMAND, and every program it starts, with
# GLIBC_TUNABLES set to TUNABLES if that is not empty; under qemu-aarch64
# for KIND qemu.
on() {
  local kind=$1 tunables=$2
  shift 2
  [ "$kind" != qemu ] || set -- qemu-aarch64 -L /usr/aarch64-linux-gnu "$@"
  if [ -n "$tunables" ]; then GLIBC_TUNABLES=$tunables "$@"; else "$@"; fi
}

for world in largest random_largest small; do
  build/release/make_world "$world" "$data/$world.wld"
  "$zonedump" "$data/$world.wld" >"$data/$world.txt"
  cmp <("$data/printf_dump" "$data/$world.wld") "$data/$world.txt"
  for entry in "${paths[@]}"; do
    IFS='|' read -r name kind tunables tool before_tool _ <<<"$entry"
    for each in "$tool" "$before_tool"; do
      [ -z "$each" ] || cmp <(on "$kind" "$tunables" "$each" "$data/$world.wld") "$data/$world.txt"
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
# ratio A B [DECIMALS]: A / B, to two decimals or DECIMALS.
ratio() { awk -v a="$1" -v b="$2" -v d="${3:-2}" 'BEGIN { printf "%.*f", d, a / b }'; }
callgrind() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    awk '/Collected/ { print $4 }'
}
# instructions KIND TUNABLES TOOL WORLD: what TOOL runs over WORLD.
instructions() {
  if [ "$1" = qemu ]; then
    bench/qemu_instructions.sh qemu-aarch64 -L /usr/aarch64-linux-gnu -- "$3" "$4"
  else
    on "$1" "$2" callgrind "$3" "$4"
  fi
}
# Instructions per report byte of a tool over the current world.
per_byte() { ratio "$(instructions "$1" "$2" "$3" "$data/$world.wld")" "$report_bytes"; }
load() { echo "load $(cut -d ' ' -f 1-3 /proc/loadavg) (1, 5, 15 minutes) on $(nproc) processors"; }
# Peak resident KiB of a command: the median of 21 runs, as even cat's moves
# by a tenth from run to run here.
peak_kib() {
  local i
  for ((i = 0; i < 21; i++)); do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; done |
    sort -n | sed -n 11p
}
# Bytes and KiB of a tool, stripped (by the binutils of its processor).
stripped() {
  local bytes strip="strip"
  [ "${2:-}" != qemu ] || strip="aarch64-linux-gnu-strip"
  "$strip" -o "$data/stripped" "$1"
  bytes=$(wc -c <"$data/stripped")
  echo "$bytes bytes, $((bytes / 1024)) KiB"
}

echo "$rounds rounds a pair; machine $(load)"
row_format="  %-11s %14s %8s %9s %9s  %s\n"
for world in largest random_largest; do
  report_bytes=$(wc -c <"$data/$world.txt")
  echo "$world file: $report_bytes report bytes"
  # shellcheck disable=SC2059 # the format is the table's, one for every row
  printf "$row_format" path "instr. a byte" before "over cat" "vs before" targets
  for entry in "${paths[@]}"; do
    IFS='|' read -r name kind tunables tool before_tool targets <<<"$entry"
    now=$(per_byte "$kind" "$tunables" "$tool")
    earlier=-
    [ -z "$before_tool" ] || earlier=$(per_byte "$kind" "$tunables" "$before_tool")
    over_cat=- head_to_head=-
    if [ "$kind" != qemu ]; then
      read -r _ _ over_cat < <(on "$kind" "$tunables" pair "$rounds" "$tool" "$data/$world.wld" \
        -- cat "$data/$world.txt")
      over_cat=${over_cat}x
      if [ -n "$before_tool" ]; then
        read -r _ _ head_to_head < <(on "$kind" "$tunables" pair "$rounds" \
          "$tool" "$data/$world.wld" -- "$before_tool" "$data/$world.wld")
        head_to_head=${head_to_head}x
      fi
    fi
    # shellcheck disable=SC2059
    printf "$row_format" "$name" "$now" "$earlier" "$over_cat" "$head_to_head" "$targets"
  done
  read -r tool_s printf_s printf_ratio < <(pair "$rounds" "$zonedump" "$data/$world.wld" -- \
    "$data/printf_dump" "$data/$world.wld")
  echo "  zonedump $(ms "$tool_s"), printf $(ms "$printf_s"); ${printf_ratio}x printf;" \
    "printf $(per_byte native "" "$data/printf_dump") instructions a byte"
done

small_rounds=$((rounds > 500 ? rounds : 500))
read -r small_tool small_printf small_ratio < <(pair "$small_rounds" "$zonedump" \
  "$data/small.wld" -- "$data/printf_dump" "$data/small.wld")
echo "small file (598 bytes):"
echo "  zonedump $(ms "$small_tool"), printf $(ms "$small_printf"); ${small_ratio}x printf" \
  "(target: at most 1.05x)"
if [ -n "$before" ]; then
  read -r _ _ before_ratio < <(pair "$small_rounds" "$zonedump" "$data/small.wld" -- \
    "$before" "$data/small.wld")
  echo "    before: ${before_ratio}x before, head to head"
fi
echo "machine after the timing: $(load)"

# qemu's count of the x86-64 tool against callgrind's, on each path: qemu
# takes the path from a processor model without the features above it,
# callgrind from the tunables, on this processor.
if [ -n "$x86" ] && [ -n "$neon" ]; then
  echo "qemu's count against callgrind's, the x86-64 tool on the largest world:"
  for model in "AVX2|max|" "SSSE3|Nehalem|glibc.cpu.hwcaps=-AVX2" \
    "table rows|Opteron_G2|glibc.cpu.hwcaps=-AVX2,-SSSE3"; do
    IFS='|' read -r name cpu tunables <<<"$model"
    by_qemu=$(bench/qemu_instructions.sh qemu-x86_64 -cpu "$cpu" -- "$zonedump" \
      "$data/largest.wld")
    by_callgrind=$(on x86 "$tunables" callgrind "$zonedump" "$data/largest.wld")
    echo "  $name: qemu-x86_64 -cpu $cpu $by_qemu, callgrind $by_callgrind;" \
      "$(ratio "$by_qemu" "$by_callgrind" 3)x (target: within 15%)"
  done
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
echo "stripped tool: $(stripped "$zonedump") (target: at most 96 KiB)"
[ -z "$before" ] || echo "  before: $(stripped "$before")"
echo "stripped portable tool: $(stripped "$portable")"
[ -z "$before_portable" ] || echo "  before: $(stripped "$before_portable")"
if [ -n "$aarch64" ]; then
  echo "stripped aarch64 tool: $(stripped "$aarch64" qemu)"
  [ -z "$before_aarch64" ] || echo "  before: $(stripped "$before_aarch64" qemu)"
fi
