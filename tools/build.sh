#!/usr/bin/env bash
# tools/build.sh <preset> [cmake options...] [-- targets...]: configures and
# builds one tree of CMakePresets.json (plain, asan, tsan or fuzz) in
# build/<preset>: the preset's targets (all, or the tests and fuzzers its
# kind of run needs), or the targets named.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=$1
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
cd "$root"
cmake --preset "$preset" -Wno-dev "${launcher[@]}" "${options[@]}" >/dev/null
cmake --build --preset "$preset" -j"${VELQORA_JOBS:-$(nproc)}" ${1:+--target "$@"}
