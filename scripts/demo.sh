#!/usr/bin/env bash
# Sets up, builds and runs the suite's main job in the host on the sample
# script, with a fresh installation root copied from samples/install.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh >/dev/null
top=$PWD
rm -rf build/demo
mkdir -p build/demo
cp -r samples/install build/demo/install
cp samples/plan.dxf build/demo/
export ZARN_CAD2000="$top/build/demo/install"
export ZARN_HOST_REGISTRY="$top/build/demo/registry.txt"
cd build/demo
"$top/build/release/bin/zarnhost" --script "$top/samples/main.scr" "$@"
echo
echo "Saved drawing: build/demo/plan-filled.dxf"
