#!/usr/bin/env bash
# Runs the suite's main job (samples/main.scr) in the host of a build, in a
# fresh folder: a copy of samples/plan.dxf, an installation root copied from
# samples/install, and the loader's folder made from samples/enabler.
#   scripts/main_job.sh BUILD_FOLDER WORK_FOLDER [zarnhost options...]
# scripts/demo.sh runs it on build/release into build/demo; the picture check
# of the tests runs it too.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
build=$(cd "$1" && pwd)
work=$2
shift 2
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
cp -r samples/install "$work/install"
cp samples/plan.dxf "$work/"
# The loader's folder: its list and symbol drawings from samples/enabler, the
# listed modules linked from the build's modules folder, which the host
# trusts together with the loader's module folder.
cp -r samples/enabler "$work/enabler"
while read -r line; do
  case "$line" in ''|'#'*) continue ;; esac
  if [ -f "$build/modules/$line" ]; then ln -sf "$build/modules/$line" "$work/enabler/ArxFiles64_22/$line"; fi
done < samples/enabler/ArxFiles64_22/ListABC.ini
export ZARN_Enabler="$work/enabler"
export ZARN_HOST_MODULE_PATH="$build/modules:$work/enabler/ArxFiles64_22"
export ZARN_CAD2000="$work/install"
export ZARN_HOST_REGISTRY="$work/registry.txt"
cd "$work"
exec "$build/bin/zarnhost" --script "$top/samples/main.scr" "$@"
