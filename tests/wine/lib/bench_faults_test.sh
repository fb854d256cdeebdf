#!/usr/bin/env bash
# A bench that fails is set up again, and never decides the verdict: the
# row runner (row.sh) on a small real row (fault_row.sh), whose bench is
# made to fail on purpose, step by step, as the emulator makes it fail
# (WINE_BENCH_FAULTS, scripts/wine-env/faults.sh). row.sh is told that the 32-bit
# Wine is emulated, where it runs rows again; the prefix is a 64-bit one
# with the x86_64 programs, so that no emulator adds deaths of its own.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/checks.sh"

# NAME|FAULTS|THE ROW'S LAST CHECK FAILS|RUNS|EXIT (0 or 1)|WHY IT RAN AGAIN (each run again)
rows=(
  "a service killed in the version change|service|0|2|0|the bench failed: FATAL: cannot set Windows version winxp 3"
  "regedit failing|regedit|0|2|0|the bench failed: FATAL: cannot set Windows version winxp 3"
  "the wineserver gone before the first check|wineserver|0|2|0|the bench failed: FATAL: the Wine bench did not start"
  "the UI driver gone before the first check|driver|0|2|0|the UI driver died"
  "a killed service, then a failed check|service:once|1|1|1|"
  "a failing regedit, then a failed check|regedit:once|1|1|1|"
  "a wineserver gone, then a failed check|wineserver:once|1|1|1|"
  "a UI driver gone, then a failed check|driver:once|1|1|1|"
  "a bench that fails every time|regedit:always|0|3|1|the bench failed: FATAL: cannot set Windows version winxp 3;the bench failed: FATAL: cannot set Windows version winxp 3"
)
for row in "${rows[@]}"; do
  IFS='|' read -r name faults fails want_runs want_rc want_why <<<"$row"
  : >"$work/reruns.log"
  failed_before=$_checks_failed
  WINE_ROW_NAME=row WINE_ROW_EMULATED=1 WINE_ROW_SECONDS=120 \
    WINE_RERUN_LOG=$work/reruns.log WINE_ROW_TIMES=$work/row-times.log WINE_BENCH_FAULTS=$faults FAULT_ROW_FAILS=$fails \
    bash "$here/row.sh" bash "$here/fault_row.sh" >"$work/out" 2>&1
  rc=$?
  check "$name: runs" "$want_runs" "$(grep -c '^# row run again' "$work/out" | awk '{print $1 + 1}')"
  check "$name: exit code is a failure" "$want_rc" "$((rc != 0))"
  check "$name: why it ran again" "$want_why" "$(sed 's/^row: //' "$work/reruns.log" | paste -sd';')"
  check "$name: the fault was made" 1 "$(grep -c "a fault made on purpose: ${faults%%:*} " "$work/out" | awk '{print ($1 > 0)}')"
  if ((want_rc)); then
    last=$([[ -n $want_why ]] && echo "# row failed: its bench failed 3 times; the last error: FATAL: cannot set Windows version winxp 3" ||
      echo "FAIL - a check of the program that fails: expected 'Next', got 'Cancel'")
    check "$name: the row says why it failed" 1 "$(grep -cxF "$last" "$work/out")"
  fi
  # What the row said, where the case failed.
  ((_checks_failed == failed_before)) || sed 's/^/    /' "$work/out" >&2
done
finish
