#!/usr/bin/env bash
# row.sh tells a death of the emulator from a fault of the program: each
# case runs it on a stand-in row that prints what a real one would, and
# checks how often the row ran, the exit code, and what the rerun log got.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/wine-env.sh" 2>/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
check() {
  if [[ $2 == "$3" ]]; then passed=$((passed + 1)); echo "ok - $1"
  else failed=$((failed + 1)); echo "FAIL - $1: expected '$2', got '$3'" >&2; fi
}

# A stand-in row: on its Nth run it prints the lines of $work/runN (or of
# $work/run1 when there is none), and fails when one of them says FAIL or
# a death.
cat >"$work/row" <<'ROW'
#!/usr/bin/env bash
n=$(($(cat "$WORK/count" 2>/dev/null || echo 0) + 1))
echo "$n" >"$WORK/count"
script=$WORK/run$n
[[ -f $script ]] || script=$WORK/run1
cat "$script"
! grep -qE '^FAIL|qemu:|crashed|never|died' "$script"
ROW
chmod +x "$work/row"

# case NAME EMULATED RUNS EXIT RERUN_LOG_LINE, with $work/run1.. written before.
case_() {
  local name=$1 emulated=$2 want_runs=$3 want_rc=$4 want_log=$5
  rm -f "$work/count" "$work/reruns.log"
  WORK=$work WINE_ROW_NAME=row.$name WINE_ROW_EMULATED=$emulated WINE_RERUN_LOG=$work/reruns.log \
    bash "$here/row.sh" "$work/row" >"$work/out" 2>&1
  local rc=$?
  check "$name: runs" "$want_runs" "$(cat "$work/count")"
  check "$name: exit code is a failure" "$want_rc" "$((rc != 0))"
  check "$name: rerun log" "$want_log" "$(cat "$work/reruns.log" 2>/dev/null)"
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

echo "$passed passed, $failed failed"
((failed == 0 && passed > 0))
