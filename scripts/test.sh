#!/usr/bin/env bash
# Sets up what is missing, builds every tree and runs every test:
#   native unit and resource tests, the benchmark smoke run and the Wine
#   end-to-end tests (CTest), the same unit tests under ASan and UBSan, and a
#   short bounded run of each fuzz target from its committed corpus.
# Ends with one line "N passed, N failed" over all stages.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

fuzz_seconds=${FUZZ_SECONDS:-25}
passed=0
failed=0
stage() {  # stage NAME COMMAND...
  local name=$1; shift
  echo "==== $name"
  if "$@"; then
    passed=$((passed + 1)); echo "==== $name: passed"
  else
    failed=$((failed + 1)); echo "==== $name: FAILED"
  fi
}

bash scripts/setup-deps.sh || { echo "setup failed"; echo "0 passed, 1 failed"; exit 1; }
if ! bash scripts/build.sh native win64 win32 fuzz asan; then
  echo "build failed"; echo "0 passed, 1 failed"; exit 1
fi

run_fuzzers() {
  local ok=0 target name work
  for target in build/fuzz/tests/fuzz/fuzz_*; do
    [[ -x $target ]] || continue
    name=$(basename "$target"); name=${name#fuzz_}
    work=$(mktemp -d)
    cp -r "tests/fuzz/corpus/$name/." "$work/" 2>/dev/null || true
    echo "fuzz $name: ${fuzz_seconds}s"
    if ! "$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 "$work" 2>"$work.log"; then
      tail -40 "$work.log"; ok=1
    else
      grep -E 'stat::number_of_executed_units' "$work.log" || true
    fi
    rm -rf "$work" "$work.log"
  done
  return $ok
}

stage "native tests" ctest --test-dir build/native --output-on-failure -j2
stage "sanitized unit tests" ctest --test-dir build/asan --output-on-failure -LE 'wine|bench|pe' -j2
stage "fuzzing" run_fuzzers

echo "$passed passed, $failed failed"
((failed == 0))
