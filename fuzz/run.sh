#!/usr/bin/env bash
# Fuzzes the reading and the report for SECONDS (default 60), starting from
# the builder's seed files, and holds every report against the report model.
# Fails on any crash, leak, sanitizer report, timeout, excess memory or
# report that differs from the model's; the failing input is left in
# build/fuzz/. Inputs may be large enough for both tables to hold a few
# hundred records, as the seeds' do.
#   usage: fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build/fuzz

cmake --workflow --preset fuzz >/dev/null
rm -rf "$build/seeds" && mkdir -p "$build/seeds" "$build/corpus"
"$build/make_world" corpus "$build/seeds"

"$build/world_fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -max_len=16384 \
  -print_final_stats=1 -artifact_prefix="$build/" "$build/corpus" "$build/seeds"
