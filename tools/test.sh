#!/usr/bin/env bash
# The whole test run: installs what a new machine lacks, then builds and runs
# the suite plain, under AddressSanitizer + UndefinedBehaviorSanitizer, the
# thread-sharing tests under ThreadSanitizer, and each fuzz target briefly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/tools/install-deps.sh"

jobs=${VELQORA_JOBS:-$(nproc)}
out=${VELQORA_BUILD_ROOT:-$root/build}
fuzz_seconds=${VELQORA_FUZZ_SECONDS:-20}

step() { printf '\n==== %s\n' "$*"; }

step "plain build"
tools/build.sh "$out/plain"
ctest --test-dir "$out/plain" --output-on-failure -j"$jobs"

step "AddressSanitizer + UndefinedBehaviorSanitizer"
tools/build.sh "$out/asan" -DVQ_SANITIZE=address -DVQ_BENCH=OFF
ctest --test-dir "$out/asan" --output-on-failure -j"$jobs"

step "ThreadSanitizer"
tools/build.sh "$out/tsan" -DVQ_SANITIZE=thread -DVQ_BENCH=OFF -- vq_tsan_tests
ctest --test-dir "$out/tsan" --output-on-failure -j"$jobs" -L tsan

step "fuzz targets (${fuzz_seconds}s each)"
CC=clang CXX=clang++ tools/build.sh "$out/fuzz" -DVQ_SANITIZE=address -DVQ_FUZZ=ON -DVQ_BENCH=OFF -- vq_fuzzers
tools/run-fuzzers.sh "$out/fuzz" "$fuzz_seconds"

step "all passed"
