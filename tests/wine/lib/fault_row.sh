#!/usr/bin/env bash
# A small row on the real bench, for bench_faults_test.sh: the bench (a
# prefix, its server, Xvfb, the version change) and then checks through the
# kept UI driver and a program of its own. WINE_BENCH_FAULTS makes the
# bench fail where it is told to (scripts/wine-env/faults.sh); FAULT_ROW_FAILS=1
# makes its last check fail, as a fault of the program would.
source "$(dirname "$0")/bench.sh"
require_programs uidriver.exe basedialog.exe
wine_bench_start || { echo "FATAL: the Wine bench did not start" >&2; exit 1; }
set_version winxp 3

"$WINE" "$PROGRAMS/basedialog.exe" &
page "the bench's dialog shows" --title "Bench Dialog" visible=1
check "Windows XP SP3, as programs are told" "version=5.1.2600 sp=3.0" \
  "$(uidriver sysinfo | grep -E '^(version|sp)=' | tr -d '\r' | paste -sd' ')"
if [[ ${FAULT_ROW_FAILS:-0} == 1 ]]; then
  check "a check of the program that fails" "Next" "$(uidriver state --title "Bench Dialog" | value_of 9001.caption)"
fi
finish
