#!/usr/bin/env bash
# Sets up, builds and runs every test: once in the release build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${ZARN_JOBS:-$(nproc)}
scripts/build.sh
(cd build/release && ctest -j "$jobs" --output-on-failure)
if [ "${ZARN_SKIP_SANITIZE:-0}" != 1 ]; then
  scripts/build.sh --sanitize
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
  export UBSAN_OPTIONS=print_stacktrace=1
  (cd build/sanitize && ctest -j "$jobs" --output-on-failure)
  # Every fuzzer of fuzz/ for a few seconds from its seeds alone, with a
  # fixed seed, so a run here finds what the tree's inputs lead to.
  if [ "${ZARN_SKIP_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null; then
    ZARN_FUZZ_CI=1 scripts/fuzz.sh "${ZARN_FUZZ_SECONDS:-8}"
  fi
fi
