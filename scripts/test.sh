#!/usr/bin/env bash
# Sets up, builds and runs every test: once in the release build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzzer for a few
# seconds. Every build treats compiler warnings as errors (ZARN_WERROR=ON).
# Ends with the count of what passed and failed, and one line that says what
# passed or what failed.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh || exit 1
jobs=${ZARN_JOBS:-$(nproc)}
export ZARN_WERROR=ON
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
passed=() failed=() notes=()
npassed=0 nfailed=0 nskipped=0

# ctest_step NAME FOLDER: the tests of a build, counted from ctest's report.
ctest_step() {
  local name=$1 dir=$2 log="$logs/$1.log" rc total fails skipped names
  (cd "$dir" && ctest -j "$jobs" --output-on-failure) 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  total=$(grep -oE 'tests failed out of [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+$')
  fails=$(grep -oE '[0-9]+ tests failed out of' "$log" | tail -1 | grep -oE '^[0-9]+')
  skipped=$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log")
  total=${total:-0} fails=${fails:-0}
  nskipped=$((nskipped + skipped))
  npassed=$((npassed + total - fails - skipped))
  nfailed=$((nfailed + fails))
  [ "$skipped" -gt 0 ] && notes+=("$name: $skipped skipped")
  if [ "$rc" -eq 0 ]; then
    passed+=("$name $((total - skipped)) tests")
  else
    nfailed=$((nfailed + (fails == 0)))
    # The first failed tests by name; ctest's list above has them all.
    names=$(sed -n '/The following tests FAILED:/,$p' "$log" | grep -oE '^[[:space:]]+[0-9]+ - [^ ]+' |
            sed -E 's/^[[:space:]]+[0-9]+ - //' | head -3 | sed -e ':a' -e 'N' -e '$!ba' -e 's/\n/, /g')
    [ "$fails" -gt 3 ] && names+=", ..."
    failed+=("$name $fails of $total tests${names:+: $names}")
  fi
}

# build_step NAME COMMAND...: a build; false when it failed.
build_step() {
  local name=$1
  shift
  if "$@"; then return 0; fi
  failed+=("$name build")
  nfailed=$((nfailed + 1))
  return 1
}

build_step release scripts/build.sh && ctest_step release build/release
if [ "${ZARN_SKIP_SANITIZE:-0}" != 1 ]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
  export UBSAN_OPTIONS=print_stacktrace=1
  build_step sanitizers scripts/build.sh --sanitize && ctest_step sanitizers build/sanitize
  # Every fuzzer of fuzz/ for a few seconds from its seeds alone, with a
  # fixed seed, so a run here finds what the tree's inputs lead to.
  if [ "${ZARN_SKIP_FUZZ:-0}" = 1 ]; then
    notes+=("fuzzers left out (ZARN_SKIP_FUZZ=1)")
  elif ! command -v clang++ >/dev/null; then
    notes+=("fuzzers left out (no clang++)")
  else
    ZARN_FUZZ_CI=1 scripts/fuzz.sh "${ZARN_FUZZ_SECONDS:-8}" 2>&1 | tee "$logs/fuzz.log"
    rc=${PIPESTATUS[0]}
    good=$(grep -cE '^fuzz: [^ ]+: #[0-9]+ inputs' "$logs/fuzz.log")
    bad=$(grep -cE '^fuzz: [^ ]+ found a fault' "$logs/fuzz.log")
    inputs=0
    for n in $(grep -oE '^fuzz: [^ ]+: #[0-9]+' "$logs/fuzz.log" | grep -oE '[0-9]+$'); do inputs=$((inputs + n)); done
    npassed=$((npassed + good))
    nfailed=$((nfailed + bad))
    if [ "$rc" -eq 0 ]; then
      passed+=("fuzzers $good harnesses ($inputs inputs)")
    elif [ "$bad" -gt 0 ]; then
      failed+=("fuzzers $bad of $((good + bad)) harnesses")
    else
      failed+=("fuzz build")
      nfailed=$((nfailed + 1))
    fi
  fi
else
  notes+=("sanitizers and fuzzers left out (ZARN_SKIP_SANITIZE=1)")
fi

join() { local out="" item; for item in "$@"; do out+="${out:+, }$item"; done; echo "$out"; }
echo
counts="tests: $npassed passed, $nfailed failed"
[ "$nskipped" -gt 0 ] && counts+=", $nskipped skipped"
echo "$counts"
extra=""
[ ${#notes[@]} -gt 0 ] && extra=" ($(join "${notes[@]}"))"
if [ ${#failed[@]} -eq 0 ]; then
  echo "test.sh: all passed: $(join "${passed[@]}")$extra"
  exit 0
fi
echo "test.sh: FAILED: $(join "${failed[@]}"); passed: $(join "${passed[@]:-nothing}")$extra"
exit 1
