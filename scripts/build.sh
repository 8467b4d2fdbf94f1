#!/usr/bin/env bash
# Configures and builds into build/<name> (default "release"); with --sanitize
# the build carries AddressSanitizer and UndefinedBehaviorSanitizer.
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
if [ ! -f "build/$name/CMakeCache.txt" ]; then
  cmake -S . -B "build/$name" "${generator[@]}" "${flags[@]}" >/dev/null
fi
cmake --build "build/$name" -j "${ZARN_JOBS:-$(nproc)}"
