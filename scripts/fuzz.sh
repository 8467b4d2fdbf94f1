#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang into build/fuzz and runs
# each for the given number of seconds (default 60):
#   scripts/fuzz.sh [SECONDS] [HARNESS...]     e.g. scripts/fuzz.sh 600 dxf
# Inputs that grow coverage collect in build/fuzz/corpus/<name> (the seeds in
# fuzz/corpus/<name> stay as they are); a crash or a failed property leaves
# its input in build/fuzz/crashes/ and ends the script with status 1. Add
# such an input to the normal test suite before fixing the fault.
# ZARN_FUZZ_CI=1 (what scripts/test.sh sets) starts from the seeds alone, in
# a fresh folder, with a fixed random seed and a fixed number of inputs
# (1000 a second asked for, at most twice the time), so a run on one tree
# finds the same as the next run on it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
jobs=${ZARN_JOBS:-$(nproc)}
if [ ! -f build/fuzz/CMakeCache.txt ]; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  CC=clang CXX=clang++ cmake -S . -B build/fuzz "${generator[@]}" -DZARN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# ZARN_WERROR as for scripts/build.sh.
if [ -n "${ZARN_WERROR:-}" ]; then cmake -S . -B build/fuzz -DZARN_WERROR="$ZARN_WERROR" >/dev/null; fi
if ! cmake --build build/fuzz --target zarn_fuzzers -j "$jobs" >build/fuzz/build.log 2>&1; then
  cat build/fuzz/build.log
  exit 1
fi
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do n=${f##*/fuzz_}; names+=("${n%.cpp}"); done
fi
mkdir -p build/fuzz/crashes
status=0
ci=()
limit=$seconds
if [ "${ZARN_FUZZ_CI:-0}" = 1 ]; then
  ci=(-seed=1 -runs=$((seconds * 1000)))
  limit=$((seconds * 2))
fi
for n in "${names[@]}"; do
  corpus="build/fuzz/corpus/$n"
  if [ "${ZARN_FUZZ_CI:-0}" = 1 ]; then
    corpus="build/fuzz/ci-corpus/$n"
    rm -rf "$corpus"
  fi
  mkdir -p "$corpus"
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
     "build/fuzz/bin/fuzz_$n" "${ci[@]}" -max_total_time="$limit" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -artifact_prefix="build/fuzz/crashes/$n-" "$corpus" "fuzz/corpus/$n" >"build/fuzz/$n.log" 2>&1; then
    echo "fuzz: $n: $(grep -oE '^#[0-9]+' "build/fuzz/$n.log" | tail -1) inputs, $(grep -o 'cov: [0-9]*' "build/fuzz/$n.log" | tail -1)"
  else
    status=1
    echo "fuzz: $n found a fault (input in build/fuzz/crashes/, log in build/fuzz/$n.log):"
    grep -E "ERROR|runtime error|fuzz property|SUMMARY" "build/fuzz/$n.log" | head -10
  fi
done
exit $status
