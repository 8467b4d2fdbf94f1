#!/usr/bin/env bash
# Sets up, builds and runs the suite's main job in the host on the sample script.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh >/dev/null
exec build/release/bin/zarnhost --script samples/main.scr "$@"
