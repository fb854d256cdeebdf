#!/usr/bin/env bash
# Sets up what is missing, builds every tree and runs every test:
#   the house style of every C and C++ source (scripts/check-format.sh);
#   native unit and resource tests and the benchmark smoke run (CTest);
#   the Wine end-to-end suites in lanes: the x86_64 build and the i686 build
#   (the program on the disc) each in a 64-bit prefix, the i686 build on
#   32-bit Windows (a 32-bit prefix), the disc image walked from a read-only
#   CD-ROM drive, and signing; the unit tests under ASan and UBSan; and a
#   short bounded run of each fuzz target from its committed corpus.
# Each stage says how long it took. Ends with one line "N passed, N failed"
# over all stages.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

fuzz_seconds=${FUZZ_SECONDS:-25}
passed=0
failed=0
# Where the Wine rows say that they were run again after a death of the
# emulator (tests/wine/lib/row.sh); each stage tells its own.
export WINE_RERUN_LOG=$top/build/wine/reruns.log
# Where each run of a Wine row spent its time (the bench's steps, the
# checks, the end: tests/wine/lib/row_times.py); each stage sums its own.
export WINE_ROW_TIMES=$top/build/wine/row-times.log
stage() {  # stage NAME COMMAND...
  local name=$1; shift
  local start=$SECONDS again=""
  echo "==== $name"
  mkdir -p "$(dirname "$WINE_RERUN_LOG")"
  : >"$WINE_RERUN_LOG"
  : >"$WINE_ROW_TIMES"
  "$@"
  local rc=$?
  python3 tests/wine/lib/row_times.py summary "$WINE_ROW_TIMES" | sed 's/^/==== /'
  if [[ -s $WINE_RERUN_LOG ]]; then
    again="; $(wc -l <"$WINE_RERUN_LOG") row(s) run again: $(sed 's/^[^:]*: //' "$WINE_RERUN_LOG" | sort | uniq -c |
      sed 's/^ *\([0-9]*\) \(.*\)/\2 (\1)/' | paste -sd, | sed 's/,/, /g')"
    sed 's/^/==== run again: /' "$WINE_RERUN_LOG"
  fi
  if ((rc == 0)); then
    passed=$((passed + 1)); echo "==== $name: passed ($((SECONDS - start)) s$again)"
  else
    failed=$((failed + 1)); echo "==== $name: FAILED ($((SECONDS - start)) s$again)"
  fi
}

start=$SECONDS
bash scripts/setup-deps.sh || { echo "setup failed"; echo "0 passed, 1 failed"; exit 1; }
echo "==== setup: done ($((SECONDS - start)) s)"
start=$SECONDS
if ! bash scripts/build.sh native win64 win32 fuzz asan; then
  echo "build failed"; echo "0 passed, 1 failed"; exit 1
fi
echo "==== build: done ($((SECONDS - start)) s)"

# Each fuzz target runs for the same bounded time, side by side.
run_fuzzers() {
  local ok=0 target name work pids=() works=() names=() i
  for target in build/fuzz/tests/fuzz/fuzz_*; do
    [[ -x $target ]] || continue
    name=$(basename "$target"); name=${name#fuzz_}
    work=$(mktemp -d)
    cp -r "tests/fuzz/corpus/$name/." "$work/" 2>/dev/null || true
    echo "fuzz $name: ${fuzz_seconds}s"
    "$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 "$work" 2>"$work.log" &
    pids+=("$!"); works+=("$work"); names+=("$name")
  done
  for i in "${!pids[@]}"; do
    work=${works[$i]}
    if ! wait "${pids[$i]}"; then
      echo "fuzz ${names[$i]} failed:"; tail -40 "$work.log"; ok=1
    else
      echo "fuzz ${names[$i]}: $(grep -E 'stat::number_of_executed_units' "$work.log")"
    fi
    rm -rf "$work" "$work.log"
  done
  return $ok
}

# lane LABEL: the CTest tests of one lane. A Wine row spends most of its
# time waiting on other processes (Xvfb, the server, the program's own start
# and end), so several rows share a core where the 32-bit Wine runs natively;
# where qemu-i386 runs it, the emulator keeps the cores busy, and one row
# more than there are cores is what still gains. WINE_JOBS overrides.
if [[ -n ${WINE_JOBS:-} ]]; then
  wine_jobs=$WINE_JOBS
elif (source scripts/wine-env.sh && wine_i386_emulated); then
  wine_jobs=$(($(nproc) + 1))
else
  wine_jobs=$((4 * $(nproc)))
fi
lane() { ctest --test-dir build/native --output-on-failure -j"$wine_jobs" -L "^$1\$"; }
lanes='^(wine-win64|wine-win32|wine-x86|disc|signing)$'

# The template prefixes of both kinds, made once before the lanes (a minute
# and more where the 32-bit Wine is emulated), so that no row's time limit
# pays for them.
wine_templates() {
  local arch
  for arch in win64 win32; do
    WINE_PREFIX_ARCH=$arch bash -c 'source scripts/wine-env.sh && wine_template_ready' || return
  done
}

stage "format" bash scripts/check-format.sh
stage "native tests" ctest --test-dir build/native --output-on-failure -j2 -LE "$lanes"
stage "Wine: the template prefixes" wine_templates
stage "Wine: x86_64 build, 64-bit Windows" lane wine-win64
stage "Wine: i686 build, 64-bit Windows (WOW64)" lane wine-win32
stage "Wine: i686 build, 32-bit Windows" lane wine-x86
stage "disc: image, walked from a read-only CD-ROM drive" lane disc
stage "signing" lane signing
# The i686 program and the disc image built again in another folder, later:
# byte for byte the same, or the first differing offset.
stage "same bytes: Setup.exe (i686) and the image, built again elsewhere" bash tests/wine/disc/same_bytes.sh
stage "sanitized unit tests" ctest --test-dir build/asan --output-on-failure -LE 'wine|bench|pe|disc' -j2
stage "fuzzing" run_fuzzers

echo "$passed passed, $failed failed"
((failed == 0))
