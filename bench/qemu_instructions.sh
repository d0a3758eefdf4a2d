#!/usr/bin/env bash
# Counts the instructions that a program executes under qemu's user-mode
# emulator, for a processor this machine does not have: qemu logs each block
# of code it translates with its instructions (in_asm), and each time a block
# runs (exec; nochain makes every block start through the logged path, where
# chained blocks would jump into one another unseen). The count is the sum
# over the runs of each block's instructions. Prints that count.
#   usage: bench/qemu_instructions.sh QEMU [QEMU_OPTION...] -- PROGRAM [ARG...]
# The program's output goes to /dev/null. A block that stops short (a fault
# midway) would count whole; the tool takes none. On x86-64 the count comes
# within 1% of callgrind's on the largest worlds; callgrind counts 20 to 35
# thousand more in the start of a run, about half of them in loading the
# library that valgrind preloads (qemu, given it with -E LD_PRELOAD=, counts
# them too), the rest in the C library's start, which reads an environment
# and a processor that differ between the two.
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
"${qemu[@]}" -d in_asm,exec,nochain -D "$log" "$@" >/dev/null
# A block is translated just before its first run, so the "Trace" line after
# an "IN:" listing names the host code of that block; the host address keys
# it from then on, as the same guest address may be translated twice. A line
# of the listing is "ADDRESS: BYTES MNEMONIC OPERANDS", but the x86 listing
# wraps an instruction's bytes after the eighth onto a line of its own,
# which holds only bytes: counted as instructions, those lines came to a
# tenth more than valgrind counts of the AVX2 path.
awk '
  /^IN:/ { listing = 1; size = 0; next }
  listing && /^0x[0-9a-fA-F]+: / {
    for (i = 2; i <= NF; i++) if ($i !~ /^[0-9a-f][0-9a-f]$/) { size++; next }
    next
  }
  listing && /^$/ { listing = 0; pending = size; next }
  /^Trace / {
    if (pending != "") { insns[$3] = pending; pending = "" }
    if (!($3 in insns)) { print "qemu_instructions: a block ran before its listing" > "/dev/stderr"; exit 1 }
    total += insns[$3]
  }
  END { printf "%d\n", total }
' "$log"
