#!/usr/bin/env bash
# tools/run-fuzzers.sh <fuzz build dir> <seconds>: runs every fuzz target of the
# build for the given time, starting from its seed corpus in tests/fuzz/corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
seconds=$2
shopt -s nullglob
found=0
for fuzzer in "$dir"/bin/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  found=1
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  seeds="$root/tests/fuzz/corpus/${name#fuzz_}"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  echo "-- $name"
  log="$work.log"
  if ! ASAN_OPTIONS=detect_leaks=1 "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "$work" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$name failed"
    exit 1
  fi
  grep -E '^(stat::number_of_executed_units|Done)' "$log" || true
  rm -rf "$work" "$log"
done
[ "$found" -eq 1 ] || echo "(no fuzz targets yet)"
