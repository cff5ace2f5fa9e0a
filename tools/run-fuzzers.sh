#!/usr/bin/env bash
# tools/run-fuzzers.sh <fuzz build dir> <seconds>: runs every fuzz target of the
# build for the given time, all at once, each from its seed corpus in
# tests/fuzz/corpus; then reports each in turn.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
seconds=$2
shopt -s nullglob
names=()
pids=()
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for fuzzer in "$dir"/bin/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus="$work/$name"
  mkdir "$corpus"
  seeds="$root/tests/fuzz/corpus/${name#fuzz_}"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  ASAN_OPTIONS=detect_leaks=1 "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" >"$corpus.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done
if [ ${#names[@]} -eq 0 ]; then
  echo "(no fuzz targets yet)"
  exit 0
fi
failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  log="$work/$name.log"
  echo "-- $name"
  if wait "${pids[$i]}"; then
    grep -E '^(stat::number_of_executed_units|Done)' "$log" || true
  else
    tail -n 60 "$log"
    echo "$name failed"
    failed=1
  fi
done
exit "$failed"
