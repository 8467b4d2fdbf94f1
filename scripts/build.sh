#!/usr/bin/env bash
# Configures and builds into build/<name> (default "release"); with --sanitize
# the build carries AddressSanitizer and UndefinedBehaviorSanitizer.
# ZARN_WERROR=ON (what scripts/test.sh sets) turns warnings into errors in
# that build folder, ZARN_WERROR=OFF back; unset, the folder keeps its setting.
set -euo pipefail
cd "$(dirname "$0")/.."
name=release
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  name=sanitize
  flags=(-DZARN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ -n "${ZARN_WERROR:-}" ]; then
  flags+=(-DZARN_WERROR="$ZARN_WERROR")
fi
if [ ! -f "build/$name/CMakeCache.txt" ]; then
  cmake -S . -B "build/$name" "${generator[@]}" "${flags[@]}" >/dev/null
elif [ -n "${ZARN_WERROR:-}" ]; then
  cmake -S . -B "build/$name" -DZARN_WERROR="$ZARN_WERROR" >/dev/null
fi
cmake --build "build/$name" -j "${ZARN_JOBS:-$(nproc)}"
