#!/usr/bin/env bash
# tools/build.sh <build dir> [cmake options...] [-- targets...]: configure and
# build one tree (all of it, or just the targets named).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
options=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  options+=("$1")
  shift
done
[ $# -gt 0 ] && shift  # the "--"
cmake -S "$root" -B "$dir" -G Ninja -Wno-dev "${options[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)" ${1:+--target "$@"}
