#!/usr/bin/env bash
# The whole test run: installs what a new machine lacks, then builds and runs
# the suite plain, under AddressSanitizer + UndefinedBehaviorSanitizer, the
# thread-sharing tests under ThreadSanitizer, and each fuzz target briefly.
# Each tree is a preset of CMakePresets.json, built in build/<preset>.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/tools/install-deps.sh"

jobs=${VELQORA_JOBS:-$(nproc)}
fuzz_seconds=${VELQORA_FUZZ_SECONDS:-20}

step() { printf '\n==== %s\n' "$*"; }

for preset in plain asan tsan; do
  case $preset in
    plain) step "plain build" ;;
    asan) step "AddressSanitizer + UndefinedBehaviorSanitizer" ;;
    tsan) step "ThreadSanitizer" ;;
  esac
  tools/build.sh "$preset"
  ctest --preset "$preset" -j"$jobs"
done

step "fuzz targets (${fuzz_seconds}s each)"
tools/build.sh fuzz
tools/run-fuzzers.sh "$root/build/fuzz" "$fuzz_seconds"

step "all passed"
