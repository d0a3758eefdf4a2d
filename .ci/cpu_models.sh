#!/usr/bin/env bash
# CI: the x86-64 tool on processors that really lack each vector feature,
# where GLIBC_TUNABLES only masks what the C library says. Runs the release
# tool over the test worlds (make_world's corpus, and its sample, small,
# control_bytes, largest and random_largest) under qemu-x86_64 with each
# processor model below, and fails where a run dies of SIGILL (status 132)
# or where its output, messages or status differ from the native run's.
# Each model is first checked to lack what it stands for, as glibc's
# CPU_FEATURE_ACTIVE and the compiler's __builtin_cpu_supports see it
# (bench/cpu_features.c).
#   usage: .ci/cpu_models.sh [TOOL]   (default: the release build's, built here)
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
  echo "!!! $*" >&2
  exit 1
}
[ "$(uname -m)" = x86_64 ] || fail "the processor models are x86-64's; this is $(uname -m)"
command -v qemu-x86_64 >/dev/null || fail "needs qemu-x86_64 (Debian's qemu-user)"

# MODEL|FEATURES: a model and what the detections must see on it.
models=(
  "Nehalem|glibc SSSE3=1 AVX2=0 builtin SSSE3=1 AVX2=0"    # SSSE3, no AVX2
  "Opteron_G2|glibc SSSE3=0 AVX2=0 builtin SSSE3=0 AVX2=0" # SSE2 alone
)

work=build/cpu_models
rm -rf "$work"
mkdir -p "$work/worlds" "$work/native"
cmake --workflow --preset build >/dev/null
cmake --build build/release -j4 --target make_world >/dev/null
tool=$(realpath -e "${1:-build/release/zonedump}")
build/release/make_world corpus "$work/worlds"
for world in sample small control_bytes largest random_largest; do
  build/release/make_world "$world" "$work/worlds/$world.wld"
done
cc -O2 -o "$work/cpu_features" bench/cpu_features.c

# run DIR [QEMU_OPTION...]: the tool over every world, natively or under
# qemu-x86_64 with the options, into DIR/WORLD.out, .err and .status.
run() {
  local dir=$1 world name status
  shift
  mkdir -p "$dir"
  for world in "$work/worlds"/*.wld; do
    name=$(basename "$world" .wld)
    status=0
    ${1:+qemu-x86_64 "$@"} "$tool" "$world" >"$dir/$name.out" 2>"$dir/$name.err" || status=$?
    echo "$status" >"$dir/$name.status"
  done
}

run "$work/native"
worlds=$(find "$work/worlds" -name '*.wld' | wc -l)
for entry in "${models[@]}"; do
  IFS='|' read -r model features <<<"$entry"
  seen=$(qemu-x86_64 -cpu "$model" "$work/cpu_features")
  [ "$seen" = "$features" ] || fail "$model: the detections see '$seen', not '$features'"
  run "$work/$model" -cpu "$model"
  if grep -lx 132 "$work/$model"/*.status >/dev/null; then
    fail "$model: SIGILL on $(grep -lx 132 "$work/$model"/*.status | wc -l) worlds"
  fi
  diff -r "$work/native" "$work/$model" >/dev/null || {
    diff -rq "$work/native" "$work/$model" | head -n 20 >&2
    fail "$model: not what the native run gives"
  }
  echo "$model ($features): $worlds worlds, the native run's bytes, messages and status"
done
