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
# ccache, when present, lets several work trees of the project share objects.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
  export CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -G Ninja -Wno-dev "${launcher[@]}" "${options[@]}" >/dev/null
cmake --build "$dir" -j"${VELQORA_JOBS:-$(nproc)}" ${1:+--target "$@"}
