#!/usr/bin/env bash
# Runs the game on the host: installs what a new machine lacks, builds, and
# starts the host runner with the given options.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh" plain
exec "$root/build/plain/bin/velqora" "$@"
