#!/usr/bin/env bash
# Sets up, builds and runs the suite's main job in the host on the sample
# script (scripts/main_job.sh), in build/demo, and lists what it made.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
mkdir -p build
log=build/demo-build.log
echo "demo: building the host and the modules into build/release (the first build takes a few minutes; its log: $log)"
# One line of progress at a terminal; the build's own output when it fails.
status=0
scripts/build.sh 2>&1 | tee "$log" | while IFS= read -r line; do
  if [ -t 1 ] && [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
    printf '\r  build: %s of %s steps' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
  fi
done || status=$?
[ -t 1 ] && printf '\r\033[K'
if [ "$status" -ne 0 ]; then
  cat "$log"
  echo "demo: the build failed (see above)."
  exit "$status"
fi
echo "demo: built; running samples/main.scr in build/demo"
scripts/main_job.sh build/release build/demo "$@"
cat <<'SUMMARY'

demo: what the main job made, in build/demo:
  plan-filled.dxf     the sample plan with the suite's drawing parameters (ZRN_DICT) and the symbol blocks
  plan-sprinkler.dxf  the same plan with the sprinkler grid (10 x 6 m) and pipe cut marker 17
  plan-sprinkler.svg  the sprinkler plan seen from above
  parts.dxf           one part of each of the eleven types, in a drawing of their own
  parts-top.svg       the parts seen from above: their plan symbols
  parts-front.svg     the parts seen from the front (from -Y)
  parts-side.svg      the parts seen from the side (from +X)
  parts-oblique.svg   the parts seen obliquely (from 1, -1, 1)
SUMMARY
