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
# The loader's folder: its list and symbol drawings from samples/enabler, the
# listed modules linked from the build's modules folder, which the host
# trusts together with the loader's module folder.
cp -r samples/enabler build/demo/enabler
while read -r line; do
  case "$line" in ''|'#'*) continue ;; esac
  if [ -f "build/release/modules/$line" ]; then ln -sf "$top/build/release/modules/$line" "build/demo/enabler/ArxFiles64_22/$line"; fi
done < samples/enabler/ArxFiles64_22/ListABC.ini
export ZARN_Enabler="$top/build/demo/enabler"
export ZARN_HOST_MODULE_PATH="$top/build/release/modules:$top/build/demo/enabler/ArxFiles64_22"
export ZARN_CAD2000="$top/build/demo/install"
export ZARN_HOST_REGISTRY="$top/build/demo/registry.txt"
cd build/demo
"$top/build/release/bin/zarnhost" --script "$top/samples/main.scr" "$@"
echo
echo "Saved drawing: build/demo/plan-filled.dxf"
echo "Sprinkler grid and pipe cut: build/demo/plan-sprinkler.dxf, its view build/demo/plan-sprinkler.svg"
