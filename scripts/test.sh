#!/usr/bin/env bash
# Sets up what is missing, builds every tree and runs every test:
#   the house style of every C and C++ source (scripts/check-format.sh);
#   native unit and resource tests and the benchmark smoke run (CTest);
#   the Wine end-to-end suites in lanes: the x86_64 build and the i686 build
#   (the program on the disc) each in a 64-bit prefix, the i686 build on
#   32-bit Windows (a 32-bit prefix), the disc image walked from a read-only
#   CD-ROM drive, and signing; the i686 program and the image built again
#   elsewhere, the same bytes; the unit tests under ASan and UBSan; and a
#   short bounded run of each fuzz target from its committed corpus.
# Each stage says how long it took. Ends with one line "N passed, N failed"
# over all stages.
#
# The stages run side by side where they can, so that the cores never
# wait: a Wine row spends most of its time waiting on other processes (the
# server, the program's start, paints, another program's answer), so while
# the rows run, the native trees are built and tested beside them, at a
# lower priority. The template prefixes are made while the Windows programs
# are built. Every lane's rows share one pool, the longest first.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

fuzz_seconds=${FUZZ_SECONDS:-25}
logs=$top/build/test-stages
passed=0
failed=0

# ---- stages, in the foreground or beside each other

# Each stage's output goes to $logs/SLUG.log, and its result to SLUG.rc and
# SLUG.s (its seconds). Where the Wine rows say that they were run again
# after a death of the emulator (tests/wine/lib/row.sh) and where each run
# of a row spent its time (tests/wine/lib/row_times.py) goes to SLUG.reruns
# and SLUG.times.
slug() { tr -c 'a-zA-Z0-9\n' '-' <<<"$1" | tr -s '-' | sed 's/-$//'; }
run_stage() {  # run_stage NAME COMMAND...: the stage, its output in its log
  local name=$1; shift
  local s start=$SECONDS
  s=$logs/$(slug "$name")
  : >"$s.reruns"
  : >"$s.times"
  WINE_RERUN_LOG=$s.reruns WINE_ROW_TIMES=$s.times "$@" >"$s.log" 2>&1
  echo $? >"$s.rc"
  echo $((SECONDS - start)) >"$s.s"
}
declare -A stage_pid=()
begin_stage() {  # begin_stage NAME COMMAND...: the stage, beside this script
  run_stage "$@" &
  stage_pid[$1]=$!
}
# report NAME [ROWS_LOG_FILTER]: the stage's output, the times of its Wine
# rows, the rows run again, and its result line, counted.
report() {
  local name=$1 s again=""
  s=$logs/$(slug "$name")
  echo "==== $name"
  cat "$s.log"
  python3 tests/wine/lib/row_times.py summary "$s.times" | sed 's/^/==== /'
  if [[ -s $s.reruns ]]; then
    again="; $(wc -l <"$s.reruns") row(s) run again: $(sed 's/^[^:]*: //' "$s.reruns" | sort | uniq -c |
      sed 's/^ *\([0-9]*\) \(.*\)/\2 (\1)/' | paste -sd, | sed 's/,/, /g')"
    sed 's/^/==== run again: /' "$s.reruns"
  fi
  if [[ $(cat "$s.rc" 2>/dev/null) == 0 ]]; then
    passed=$((passed + 1)); echo "==== $name: passed ($(cat "$s.s") s$again)"
  else
    failed=$((failed + 1)); echo "==== $name: FAILED ($(cat "$s.s" 2>/dev/null || echo '?') s$again)"
  fi
}
stage() { run_stage "$@"; report "$1"; }  # stage NAME COMMAND...: in the foreground
end_stage() {                             # end_stage NAME: waits for it, then reports
  wait "${stage_pid[$1]}" 2>/dev/null
  report "$1"
}

# ---- what the stages run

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

# The template prefixes of both kinds, made once before the rows (a minute
# and more where the 32-bit Wine is emulated), so that no row's time limit
# pays for them.
wine_templates() {
  local arch
  for arch in win64 win32; do
    WINE_PREFIX_ARCH=$arch bash -c 'source scripts/wine-env.sh && wine_template_ready' || return
  done
}

# The Wine rows of every lane, the disc's and signing's too, in one pool: a
# row spends most of its time waiting, on the emulator too, so several share
# a core. WINE_JOBS overrides how many run at once.
if [[ -n ${WINE_JOBS:-} ]]; then
  wine_jobs=$WINE_JOBS
else
  wine_jobs=$((4 * $(nproc)))
fi
lanes=(wine-win64 wine-win32 wine-x86 disc signing)
declare -A lane_name=(
  [wine-win64]="Wine: x86_64 build, 64-bit Windows"
  [wine-win32]="Wine: i686 build, 64-bit Windows (WOW64)"
  [wine-x86]="Wine: i686 build, 32-bit Windows"
  [disc]="disc: image, walked from a read-only CD-ROM drive"
  [signing]="signing"
)
lanes_regex="^($(IFS='|'; echo "${lanes[*]}"))\$"
wine_pool() { ctest --test-dir build/native --output-on-failure -j"$wine_jobs" -L "$lanes_regex"; }
# lane_rows LABEL: the names of the lane's rows, one a line.
lane_rows() { ctest --test-dir build/native -N -L "^$1\$" | sed -n 's/^ *Test *#[0-9]*: //p'; }
# report_lanes: the pool's output, then its rows lane by lane, each lane a
# stage of its own, its rows' times and reruns its own. A lane passes when
# it has rows and none of them failed (and the pool itself ran).
report_lanes() {
  local p lane s rows failed_rows n bad
  p=$logs/$(slug "Wine: every lane")
  echo "==== Wine: every lane, in one pool ($(cat "$p.s") s, $wine_jobs rows at a time)"
  cat "$p.log"
  failed_rows=$(sed -n '/The following tests FAILED:/,$p' "$p.log" | sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p')
  for lane in "${lanes[@]}"; do
    s=$logs/$(slug "${lane_name[$lane]}")
    rows=$(lane_rows "$lane")
    n=$(grep -c . <<<"$rows")
    bad=$(grep -Fx -f <(printf '%s\n' "$rows") <<<"$failed_rows")
    {
      echo "$n row(s), in the pool of every lane"
      [[ -z $bad ]] || sed 's/^/failed: /' <<<"$bad"
    } >"$s.log"
    awk 'NR == FNR { want[$0] = 1; next } ($1 in want)' <(printf '%s\n' "$rows") "$p.times" >"$s.times"
    awk -F': ' 'NR == FNR { want[$0] = 1; next } ($1 in want)' <(printf '%s\n' "$rows") "$p.reruns" >"$s.reruns"
    cp "$p.s" "$s.s"
    if [[ -n $bad ]] || ((n == 0)) || [[ $(cat "$p.rc") != 0 && -z $failed_rows ]]; then
      echo 1
    else
      echo 0
    fi >"$s.rc"
    report "${lane_name[$lane]}"
  done
}

# ---- the run

mkdir -p "$logs"
# Nothing started here outlives the run.
trap 'kill $(jobs -p) 2>/dev/null' EXIT
start=$SECONDS
bash scripts/setup-deps.sh || { echo "setup failed"; echo "0 passed, 1 failed"; exit 1; }
echo "==== setup: done ($((SECONDS - start)) s)"

begin_stage "Wine: the template prefixes" wine_templates
start=$SECONDS
if ! bash scripts/build.sh win64 win32; then
  echo "build failed"; echo "0 passed, 1 failed"; exit 1
fi
echo "==== build: the Windows programs done ($((SECONDS - start)) s)"
# The native tree holds the test list: configured before the rows start.
if ! bash scripts/build.sh --configure-only native; then
  echo "build failed"; echo "0 passed, 1 failed"; exit 1
fi
end_stage "Wine: the template prefixes"

begin_stage "Wine: every lane" wine_pool
# Beside the rows: the native trees built and tested, the same bytes.
native_side() {
  local start=$SECONDS
  if ! nice -n 10 bash scripts/build.sh native fuzz asan >"$logs/build-native.log" 2>&1; then
    echo "build of the native trees failed:"; tail -40 "$logs/build-native.log"
    return 1
  fi
  echo "==== build: the native trees done ($((SECONDS - start)) s, beside the Wine rows)"
  stage "format" nice -n 10 bash scripts/check-format.sh
  stage "native tests" nice -n 10 ctest --test-dir build/native --output-on-failure -j2 -LE "$lanes_regex"
  # The i686 program and the disc image built again in another folder,
  # later: byte for byte the same, or the first differing offset.
  stage "same bytes: Setup.exe (i686) and the image, built again elsewhere" nice -n 10 bash tests/wine/disc/same_bytes.sh
  stage "sanitized unit tests" nice -n 10 ctest --test-dir build/asan --output-on-failure -LE 'wine|bench|pe|disc' -j2
  stage "fuzzing" nice -n 10 bash -c "$(declare -f run_fuzzers); fuzz_seconds=$fuzz_seconds; run_fuzzers"
  echo "$passed $failed" >"$logs/native-side.counts"
}
native_side >"$logs/native-side.out" 2>&1 &
native_pid=$!

wait "${stage_pid[Wine: every lane]}"
native_rc=0
wait "$native_pid" || native_rc=$?
cat "$logs/native-side.out"
if [[ -f $logs/native-side.counts ]]; then
  read -r p f <"$logs/native-side.counts"
  passed=$((passed + p)) failed=$((failed + f))
else
  failed=$((failed + 1))
fi
report_lanes

echo "$passed passed, $failed failed"
((failed == 0))
