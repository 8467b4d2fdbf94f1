#!/usr/bin/env bash
# Sets up, builds and runs the suite's main job in the host on the sample
# script, with a fresh installation root copied from samples/install.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh >/dev/null
rm -rf build/demo
mkdir -p build/demo
cp -r samples/install build/demo/install
export ZARN_CAD2000="$PWD/build/demo/install"
export ZARN_HOST_REGISTRY="$PWD/build/demo/registry.txt"
build/release/bin/zarnhost --script samples/main.scr "$@"
echo
echo "Saved drawing: build/demo/plan-filled.dxf"
