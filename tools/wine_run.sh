#!/bin/sh
# Runs a Windows program under wine in a prefix of the build tree's own, as
# the tests and their discovery do (CMake's cross-compiling emulator):
#   tools/wine_run.sh PREFIX WINE PROGRAM [ARGUMENT...]
#   tools/wine_run.sh PREFIX WINE --ready
# A prefix that is not yet there is made first, once, by whichever run comes
# first, and wine's server is waited for until it has written the prefix out
# (wineserver -w): until then a program may find it half made (no TMP, say).
# --ready does only that, and returns when the prefix is ready.
set -eu
prefix=$1 wine=$2
shift 2
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"

# Without address-space randomisation, where the kernel lets us: wine64's
# loader sits at 0x7d000000 and the kernel puts its heap anywhere in the
# 1 GB above it, now and then over 0x7ffe0000, which wine must map for
# itself; wine then exits with status 1 before the program runs (about one
# start in 4,000). Children inherit it: the tool that a test starts, too.
if setarch -R true 2>/dev/null; then
  norandom="setarch -R"
else
  norandom=
  [ "${1-}" != --ready ] || echo "wine_run.sh: cannot turn off address-space randomisation;" \
    "now and then wine may exit before the program runs" >&2
fi

ready=$prefix/.zonedump_ready
if [ ! -e "$ready" ]; then
  mkdir -p "$prefix"
  (
    flock 9
    if [ ! -e "$ready" ]; then
      $norandom "$wine" wineboot --init >&2
      case $wine in
        */*) "${wine%/*}/wineserver" -w ;;
        *) wineserver -w ;;
      esac
      : >"$ready"
    fi
  ) 9>"$prefix/.zonedump_lock"
fi
[ "${1-}" != --ready ] || exit 0
exec $norandom "$wine" "$@"
