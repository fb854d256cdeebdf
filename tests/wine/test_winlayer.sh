#!/usr/bin/env bash
# The window layer's self-check: winlayer_check.exe makes a dialog from the
# wizard's own template and checks, from inside its running modal loop,
# message order, binding and subclassing, reflection, the default button,
# the modal loop's ways out, handle ownership, and that a thousand repaints
# leave the number of GDI objects unchanged. Each of its PASS and FAIL lines
# becomes one check here; its INFO lines are shown as they come.
source "$(dirname "$0")/lib/bench.sh"
require_programs winlayer_check.exe
wine_bench_start || { echo "FATAL: the Wine bench did not start" >&2; exit 1; }

out=$(wine_run 600 "$PROGRAMS/winlayer_check.exe" 2>/dev/null)
rc=$?
while IFS= read -r line; do
  line=${line%$'\r'}
  case $line in
    PASS:* | FAIL:*) ;;  # the closing count, checked below
    PASS\ *) pass "${line#PASS }" ;;
    FAIL\ *) fail "${line#FAIL }" ;;
    INFO\ *) echo "# ${line#INFO }" ;;
  esac
done <<<"$out"
check "the check ran to its end with nothing failed" 1 "$(grep -c '^PASS: 0 check(s) failed' <<<"$out")"
check "winlayer_check exit code" 0 "$rc"
finish
