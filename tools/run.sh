#!/usr/bin/env bash
# Runs the game on the host: installs what a new machine lacks, builds, and
# starts the host runner with the given options.
#   tools/run.sh [options]        the runner's options (tools/run.sh -h lists them)
#   tools/run.sh demo [options]   the demonstration session on a new player,
#                                 its pictures written to $VELQORA_DEMO_DIR
#                                 (default ~/.local/share/velqora/demo)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh" plain
runner=$root/build/plain/bin/velqora
if [ "${1-}" != demo ]; then
    exec "$runner" "$@"
fi
shift
demo=${VELQORA_DEMO_DIR:-$HOME/.local/share/velqora/demo}
mkdir -p "$demo"
# A new player each time, so the menu asks its first-time question.
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
cd "$demo"
VELQORA_SERVER_DATA_FOLDER=$fresh/server "$runner" --frames 1800 --documents "$fresh/documents" \
    --script "$root/host/runner/demo-session.txt" "$@"
echo "velqora: the demonstration's pictures are in $demo"
