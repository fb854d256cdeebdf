#!/usr/bin/env bash
# row.sh tells a death of the emulator from a fault of the program: each
# case runs it on a stand-in row that prints what a real one would, and
# checks how often the row ran, the exit code, and what the rerun log got.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/wine-env.sh" 2>/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/checks.sh"

# A stand-in row: on its Nth run it prints the lines of $work/runN (or of
# $work/run1 when there is none; a line "SLEEP N" sleeps instead), and
# fails when one of them says FAIL, FATAL, a death, or that the bench
# failed.
cat >"$work/row" <<'ROW'
#!/usr/bin/env bash
n=$(($(cat "$WORK/count" 2>/dev/null || echo 0) + 1))
echo "$n" >"$WORK/count"
echo "attempt=$WINE_ROW_ATTEMPT" >>"$WORK/attempts"
script=$WORK/run$n
[[ -f $script ]] || script=$WORK/run1
while IFS= read -r line; do
  if [[ $line == "SLEEP "* ]]; then sleep "${line#SLEEP }"; else echo "$line"; fi
done <"$script"
! grep -qE '^FAIL|^FATAL|qemu:|crashed|never|died|failed|did not' "$script"
ROW
chmod +x "$work/row"

# case NAME EMULATED RUNS EXIT RERUN_LOG_LINE, with $work/run1.. written before.
case_() {
  local name=$1 emulated=$2 want_runs=$3 want_rc=$4 want_log=$5
  rm -f "$work/count" "$work/reruns.log" "$work/attempts"
  WORK=$work WINE_ROW_NAME=row.$name WINE_ROW_EMULATED=$emulated WINE_RERUN_LOG=$work/reruns.log WINE_ROW_TIMES=$work/row-times.log \
    WINE_ROW_SECONDS=${limit:-30} bash "$here/row.sh" "$work/row" >"$work/out" 2>&1
  local rc=$?
  check "$name: runs" "$want_runs" "$(cat "$work/count")"
  check "$name: exit code is a failure" "$want_rc" "$((rc != 0))"
  check "$name: rerun log" "$want_log" "$(cat "$work/reruns.log" 2>/dev/null)"
  check "$name: each run told its attempt" "$(seq -f 'attempt=%g' "$want_runs")" "$(cat "$work/attempts")"
  rm -f "$work"/run*
}
run() { local file=$1; shift; printf '%s\n' "$@" >"$work/$file"; }

run run1 "ok - welcome page" "ok - ready page"
case_ passes 1 1 0 ""

run run1 "ok - welcome page" "qemu: uncaught target signal 11 (Segmentation fault) - core dumped" "FAIL - ready page"
run run2 "ok - welcome page" "ok - ready page"
case_ death_then_pass 1 2 0 "row.death_then_pass: qemu: uncaught target signal"

run run1 "ok - welcome page" "wine client error:64" "wineserver crashed, please enable coredumps" "FAIL - ready page"
case_ died_twice 1 2 1 "row.died_twice: wineserver crashed"

run run1 "FAIL - welcome page: expected 0, got 2" "qemu: uncaught target signal 11 (Segmentation fault) - core dumped"
case_ failed_check_first_is_never_run_again 1 1 1 ""

run run1 "FAIL - ready page"
case_ no_death_no_rerun 1 1 1 ""

run run1 "$WINE_STOPPING" "qemu: uncaught target signal 4 (Illegal instruction)" "$WINE_STOPPED" "FAIL - ready page"
case_ what_dies_while_the_bench_ends_the_prefix_is_no_death 1 1 1 ""

run run1 "${WINE_SERVICES_SAY}qemu: uncaught target signal 11 (Segmentation fault)" "FAIL - ready page"
case_ a_service_dying_is_no_death_of_the_program 1 1 1 ""

run run1 "wine-env: the UI driver died while answering 'state'" "FAIL - ready page"
run run2 "ok - ready page"
case_ the_driver_dying 1 2 0 "row.the_driver_dying: the UI driver died"

run run1 "qemu: uncaught target signal 11 (Segmentation fault) - core dumped" "FAIL - ready page"
case_ not_emulated_nothing_is_run_again 0 1 1 ""

# ---- the bench: everything before the first check
version_died=(
  "${WINE_SERVICES_SAY}wine: Unhandled illegal instruction at address 00000001 (thread 006c), starting debugger..."
  "${WINE_SERVICES_SAY}qemu: uncaught target signal 11 (Segmentation fault) - core dumped"
  'wine-env: regedit failed on: ... "CSDVersion"="Service Pack 3" ...'
  "FATAL: cannot set Windows version winxp 3"
)
run run1 "${version_died[@]}"
run run2 "ok - welcome page" "ok - ready page"
case_ a_service_dying_in_the_version_change 1 2 0 \
  "row.a_service_dying_in_the_version_change: the bench failed: FATAL: cannot set Windows version winxp 3"

run run1 "wine-env: Xvfb did not start"
run run2 "ok - welcome page"
case_ a_bench_that_gave_up_without_a_fatal 1 2 0 \
  "row.a_bench_that_gave_up_without_a_fatal: the bench failed: wine-env: Xvfb did not start"

limit=2
run run1 "SLEEP 5"
run run2 "ok - welcome page"
case_ out_of_time_before_the_first_check 1 2 0 \
  "row.out_of_time_before_the_first_check: the bench failed: # row: stopped after its limit of 2 s"
run run1 "ok - welcome page" "SLEEP 5"
case_ out_of_time_after_a_check_is_a_verdict 1 1 1 ""
run run1 "ok - welcome page" "1 passed, 0 failed" "$WINE_STOPPING" "SLEEP 5"
run run2 "ok - welcome page"
case_ out_of_time_while_the_bench_ends_the_prefix 1 2 0 \
  "row.out_of_time_while_the_bench_ends_the_prefix: the bench failed: the bench ran out of time ending the prefix"
limit=

run run1 "FATAL: cannot set Windows version winxp 3"
case_ a_bench_that_fails_every_time_fails 1 3 1 "$(printf '%s\n' \
  "row.a_bench_that_fails_every_time_fails: the bench failed: FATAL: cannot set Windows version winxp 3" \
  "row.a_bench_that_fails_every_time_fails: the bench failed: FATAL: cannot set Windows version winxp 3")"
check "a bench that fails every time: named" 1 \
  "$(grep -c '^# row failed: its bench failed 3 times; the last error: FATAL: cannot set Windows version winxp 3$' "$work/out")"

run run1 "ok - welcome page" "FATAL: cannot set Windows version vista 1"
run run2 "ok - welcome page"
case_ a_fatal_of_the_bench_after_checks_passed 1 2 0 \
  "row.a_fatal_of_the_bench_after_checks_passed: the bench failed: FATAL: cannot set Windows version vista 1"

run run1 "FAIL - welcome page" "FATAL: cannot set Windows version vista 1"
case_ a_fatal_after_a_failed_check_is_a_verdict 1 1 1 ""

run run1 "${version_died[@]:0:2}" "ok - welcome page" "FAIL - ready page"
case_ a_service_death_the_bench_survived_then_a_failed_check 1 1 1 ""

run run1 "wine-env: the UI driver died as it started; started again" "ok - welcome page" "FAIL - ready page"
case_ a_death_the_bench_survived_then_a_failed_check 1 1 1 ""

run run1 "ok - welcome page" "the wineserver never answered" "FAIL - ready page"
run run2 "FATAL: the Wine bench did not start"
run run3 "ok - welcome page" "ok - ready page"
case_ a_death_then_a_bench_failure_then_a_pass 1 3 0 "$(printf '%s\n' \
  "row.a_death_then_a_bench_failure_then_a_pass: the wineserver never answered" \
  "row.a_death_then_a_bench_failure_then_a_pass: the bench failed: FATAL: the Wine bench did not start")"

run run1 "FATAL: the Wine bench did not start"
case_ not_emulated_a_bench_failure_is_not_run_again 0 1 1 ""

run run1 "ok - welcome page" "FAIL - the window's thread settles: uidriver settle ended with 1: wine-env: the UI driver died while answering 'settle'"
run run2 "ok - welcome page"
case_ a_check_that_tells_of_a_death 1 2 0 "row.a_check_that_tells_of_a_death: the UI driver died"

finish
