#!/usr/bin/env bash
# Counts the instructions that a program executes under qemu's user-mode
# emulator, for a processor this machine does not have: qemu logs each block
# of code it translates, as its own operations, with a mark where each of
# the program's instructions starts (op), and each time a block runs (exec;
# nochain makes every block start through the logged path, where chained
# blocks would jump into one another unseen). The count is the sum over the
# runs of each block's instructions. Prints that count.
#   usage: bench/qemu_instructions.sh QEMU [QEMU_OPTION...] -- PROGRAM [ARG...]
# The program's output goes to /dev/null. A block that stops short (a fault
# midway) would count whole; the tool takes none. The marks count what the
# processor runs; qemu's disassembly (in_asm) does not: its x86 listing
# wraps an instruction's bytes after the eighth onto a line of its own, and
# reads some AVX2 instructions as several bytes of no meaning. On x86-64
# the count comes within 1% of callgrind's on the largest worlds, and the
# difference is the same on every world: callgrind counts 23 to 37 thousand
# more in the start of a run, 12 thousand in loading the library that
# valgrind preloads (qemu, given it with -E LD_PRELOAD=, counts them too),
# 10 to 14 thousand in reading GLIBC_TUNABLES where it masks a path (qemu
# takes the path from its processor model instead), and the rest in the C
# library's start, which reads a processor that differs between the two.
set -euo pipefail
qemu=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  qemu+=("$1")
  shift
done
if [ $# -lt 2 ] || [ ${#qemu[@]} -eq 0 ]; then
  echo "usage: qemu_instructions.sh QEMU [QEMU_OPTION...] -- PROGRAM [ARG...]" >&2
  exit 2
fi
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"${qemu[@]}" -d op,exec,nochain -D "$log" "$@" >/dev/null
# A block is translated just before its first run, so the "Trace" line after
# an "OP:" listing names the host code of that block; the host address keys
# it from then on, as the same guest address may be translated twice. Each
# instruction's operations start with a line " ---- ADDRESS ...".
awk '
  /^OP:/ { listing = 1; pending = 0; next }
  listing && /^ ---- / { pending++; next }
  /^Trace / {
    if (listing) { insns[$3] = pending; listing = 0 }
    if (!($3 in insns)) { print "qemu_instructions: a block ran before its listing" > "/dev/stderr"; exit 1 }
    total += insns[$3]
  }
  END { printf "%d\n", total }
' "$log"
