#!/usr/bin/env bash
# Configures scratch builds as packagers do, with CPPFLAGS, CXXFLAGS and
# LDFLAGS in the environment, and checks the compile and link commands of
# the tool: the packager's flags come through as given, their -O wins over
# the build type's, and the hardening adds what they did not set.
#   usage: packager_flags.sh SOURCE_DIR CMAKE CXX_COMPILER ON|OFF (packaging)
set -euo pipefail
source=$1 cmake=$2 cxx=$3 packaging=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "packager_flags: $*" >&2; exit 1; }

# build type | CPPFLAGS | CXXFLAGS | LDFLAGS | more cache settings |
#   in the compile of main.cc | not in it | in the link of the tool
# Words are blank-separated; each is looked for as a whole word, with
# @SOURCE@ and @BUILD@ standing for the source and build directories.
cases=(
  "Release|-DPACKAGER_MARK -Wdate-time|-O2 -g|-Wl,--as-needed||-DPACKAGER_MARK -Wdate-time -O2 -g -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fPIE|-O3|-Wl,--as-needed -pie -Wl,-z,relro,-z,now"
  "Release|-D_FORTIFY_SOURCE=3|-O2|||-D_FORTIFY_SOURCE=3 -O2|-D_FORTIFY_SOURCE=2 -O3|-pie"
  "Release|||||-O3 -D_FORTIFY_SOURCE=2 -fstack-protector-strong -ffile-prefix-map=@SOURCE@=. -ffile-prefix-map=@BUILD@=.|-O2|-pie -Wl,-z,relro,-z,now"
  "Debug|||||-g -fstack-protector-strong|-D_FORTIFY_SOURCE=2 -O3|-pie"
  "Release||-O0|||-O0 -fstack-protector-strong|-D_FORTIFY_SOURCE=2 -O3|"
  "Release||||-DZONEDUMP_HARDEN=OFF|-O3|-D_FORTIFY_SOURCE=2 -fstack-protector-strong -fPIE|"
)
# Each distribution's flags come through, and the hardening adds what they
# leave out.
if [ "$(uname -m)" = x86_64 ] && "$cxx" --version | grep -q "Free Software Foundation"; then
  # shellcheck source=distribution_flags.sh
  . "$(dirname "$0")/distribution_flags.sh"
  for entry in "${distribution_flags[@]}"; do
    IFS='|' read -r _ cppflags cxxflags ldflags <<<"$entry"
    unwanted=-O3
    [[ " $cppflags $cxxflags " == *" -D_FORTIFY_SOURCE=2 "* ]] || unwanted+=" -D_FORTIFY_SOURCE=2"
    cases+=("Release|$cppflags|$cxxflags|$ldflags||$cppflags $cxxflags -fstack-protector-strong -fstack-clash-protection -fcf-protection -fPIE -ffile-prefix-map=@SOURCE@=. -ffile-prefix-map=@BUILD@=.|$unwanted|$ldflags -pie -Wl,-z,relro,-z,now")
  done
fi
has_word() { [[ " $1 " == *" $2 "* ]]; }
n=0
for entry in "${cases[@]}"; do
  IFS='|' read -r type cppflags cxxflags ldflags settings want unwanted want_link <<<"$entry"
  n=$((n + 1))
  build=$work/$n
  want=${want//@SOURCE@/$source} want=${want//@BUILD@/$build}
  # shellcheck disable=SC2086
  env -u CPPFLAGS -u CXXFLAGS -u LDFLAGS ${cppflags:+CPPFLAGS="$cppflags"} \
    ${cxxflags:+CXXFLAGS="$cxxflags"} ${ldflags:+LDFLAGS="$ldflags"} \
    "$cmake" -S "$source" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE="$type" -DCMAKE_CXX_COMPILER="$cxx" \
    -DZONEDUMP_BUILD_TESTS=OFF -DZONEDUMP_PACKAGING="$packaging" $settings >"$build.log" 2>&1 || fail "case $n: configure failed: $(cat "$build.log")"
  compile=$(grep -F -B1 "\"file\": \"$source/src/driver/main.cc\"" "$build/compile_commands.json" | head -n 1)
  link=$(cat "$build/CMakeFiles/zonedump.dir/link.txt")
  for word in $want; do has_word "$compile" "$word" || fail "case $n: no $word in: $compile"; done
  for word in $unwanted; do ! has_word "$compile" "$word" || fail "case $n: $word in: $compile"; done
  for word in $want_link; do has_word "$link" "$word" || fail "case $n: no $word in: $link"; done
done
