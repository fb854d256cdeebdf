#!/usr/bin/env bash
# row.sh COMMAND...: runs one Wine row (CTest calls every Wine test through
# it) and tells a failure of the bench from a fault of the program.
#
# Everything a row does before its first check (a line "ok - ..." or
# "FAIL - ...") is the bench: the prefix, its services, the registry
# imports and the version change, Xvfb, the wineserver, the UI driver's
# start. Where the kernel runs no 32-bit code, qemu-i386 runs the 32-bit
# Wine, and its processes die now and then for no fault of ours. There a
# failed run is run again from scratch (a new prefix, a new server, a new
# Xvfb: the row's command starts them all):
#
#   - when the bench failed: the run printed no check at all (it gave up,
#     or its time ran out, before it got to one), or it printed a FATAL
#     line of the bench before any failed check, or its time ran out while
#     the bench was ending the prefix's processes. Up to three runs in all;
#     the third such failure fails the row, naming the bench's last error,
#     so that a broken bench cannot hide behind the reruns;
#   - when something died under the checks: a death sign (qemu's "uncaught
#     target signal", a wineserver that crashed or never answered, the UI
#     driver gone) after the first check and before the first failed one,
#     or before the first check when that check is itself the failed one
#     (the check met the death). Once: a second death fails the row.
#
# A failed check is the row's verdict otherwise, and is never run again:
# one whose run shows no such death, one after a death that the bench
# survived (a check passed in between), and one after a death sign that
# only the prefix's own services gave (a row needs them, and cannot tell
# their death from a fault of the program; a bench that failed after such
# a death is still a bench failure). What processes say while the bench
# itself ends them (between its two lines saying so) is no sign at all.
# Where 32-bit code runs natively nothing is run again.
#
# Each rerun is told in the log and as a line "ROW: REASON" in
# $WINE_RERUN_LOG, for the test command's stage summary. Where each run's
# time went (the bench's steps, the checks, the end) goes to
# $WINE_ROW_TIMES, one line a run (lib/row_times.py).
#
#   WINE_ROW_NAME     the row's name in the log (CTest's test name)
#   WINE_ROW_SECONDS  the time limit of one run of the row (default 150)
#   WINE_RERUN_LOG    where rows run again are told (default build/wine/reruns.log)
#   WINE_ROW_TIMES    where each run's times go (default build/wine/row-times.log)
#   WINE_ROW_EMULATED 1 or 0: whether to take the 32-bit Wine as emulated
#                     (default: as this machine has it; row_test.sh sets it)
#   WINE_ROW_ATTEMPT  set for the row: 1 on its first run, 2 on the next...
#                     (the bench's injected faults, scripts/wine-env/faults.sh, read it)
set -uo pipefail
# The bench marks its own ending of the prefix's processes for this script.
export WINE_ROW=1
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
name=${WINE_ROW_NAME:-$*}
limit=${WINE_ROW_SECONDS:-150}
rerun_log=${WINE_RERUN_LOG:-$top/build/wine/reruns.log}
times_log=${WINE_ROW_TIMES:-$top/build/wine/row-times.log}
max_runs=3

# What a dying emulator or Wine server leaves in a row's output, and what a
# row itself says when the bench that Wine gives it died under it.
death_signs=(
  'qemu: uncaught target signal'
  'wineserver crashed'
  'the wineserver never answered'
  'the UI driver died'
  'a11y_reader died'
)
timed_out="# row: stopped after its limit of"

# WINE_STOPPING, WINE_STOPPED, WINE_SERVICES_SAY and wine_i386_emulated.
source "$top/scripts/wine-env.sh"

# run_once: the row, its output both shown and kept in $log, the moment of
# each check and of the bench's steps in $WINE_ROW_MARKS. Exit code the
# row's.
run_once() {
  : >"$WINE_ROW_MARKS"
  wine_time_mark run-start
  timeout -k 15 "$limit" "$@" 2>&1 | mark_checks | tee "$log"
  local rc=${PIPESTATUS[0]}
  ((rc == 124 || rc == 137)) && echo "$timed_out $limit s" | tee -a "$log"
  wine_time_mark run-end
  mkdir -p "$(dirname "$times_log")"
  python3 "$here/row_times.py" record "$name" "$run" "$rc" <"$WINE_ROW_MARKS" >>"$times_log"
  return "$rc"
}
# mark_checks: the lines as they come, each check's moment marked.
mark_checks() {
  local line
  while IFS= read -r line || [[ -n $line ]]; do
    printf '%s\n' "$line"
    [[ $line == "ok - "* || $line == "FAIL - "* ]] && wine_time_mark check
  done
  return 0
}

# judge LOG: what a failed run was, as one line "KIND REASON":
#   bench REASON    the bench failed (REASON: its last error)
#   death REASON    something died under the checks (REASON: the sign)
#   verdict         a check of the program failed; it stands
judge() {
  local signs
  signs=$(printf '%s\n' "${death_signs[@]}")
  awk -v signs="$signs" -v stopping="$WINE_STOPPING" -v stopped="$WINE_STOPPED" \
    -v services="$WINE_SERVICES_SAY" -v timed_out="$timed_out" '
    BEGIN { n = split(signs, sign, "\n") }
    # awk runs END after an exit too: "decided" keeps it quiet then.
    function say(what) { print what; decided = 1; exit }
    function sign_in(line,   i) {
      for (i = 1; i <= n; i++) if (index(line, sign[i])) return sign[i]
      return ""
    }
    $0 == stopping { ending = 1; next }
    $0 == stopped { ending = 0; next }
    # Out of time while the bench ended the prefix'"'"'s processes: the bench'"'"'s.
    ending && index($0, timed_out) == 1 { say("bench the bench ran out of time ending the prefix") }
    ending { next }
    /^FAIL / {
      # The first failed check: excused by a death under the checks, or by
      # one in the bench when this is the first check, or by one that the
      # check itself tells of (the check met it).
      if (sign_in($0) != "") say("death " sign_in($0))
      if (under_checks != "") say("death " under_checks)
      if (in_bench != "" && !checked) say("death " in_bench)
      say("verdict")
    }
    /^ok / { checked = 1; next }
    /^FATAL/ { say("bench " $0) }
    index($0, timed_out) == 1 && !checked { say("bench " $0) }
    # What the prefix'"'"'s services say tells of no death under the program;
    # it is still the bench'"'"'s last word when the bench fails after it.
    index($0, services) == 1 { if (!checked && sign_in($0) != "") last = $0; next }
    {
      s = sign_in($0)
      if (s != "" && checked) under_checks = s
      else if (s != "") { in_bench = s; last = $0 }
      else if (!checked && /wine-env:|FATAL|[Ee]rror|failed/) last = $0
    }
    END {
      if (decided) exit
      if (!checked) print "bench " (last != "" ? last : "no check was made")
      else if (under_checks != "") print "death " under_checks
    }
  ' "$1"
}

log=$(mktemp)
WINE_ROW_MARKS=$(mktemp)
export WINE_ROW_MARKS
trap 'rm -f "$log" "$WINE_ROW_MARKS"' EXIT
emulated=0
if [[ -n ${WINE_ROW_EMULATED:-} ]]; then
  ((WINE_ROW_EMULATED)) && emulated=1
elif wine_i386_emulated; then
  emulated=1
fi

deaths=0
for ((run = 1; ; run++)); do
  export WINE_ROW_ATTEMPT=$run
  run_once "$@"
  rc=$?
  ((rc == 0)) && exit 0
  ((emulated)) || exit "$rc"
  read -r kind reason <<<"$(judge "$log")"
  case $kind in
    bench)
      if ((run >= max_runs)); then
        echo "# row failed: its bench failed $run times; the last error: $reason"
        exit "$rc"
      fi
      why="the bench failed: $reason"
      ;;
    death)
      if ((deaths >= 1 || run >= max_runs)); then
        echo "# row failed: died again ($reason); a second death fails it"
        exit "$rc"
      fi
      deaths=$((deaths + 1))
      why=$reason
      ;;
    *) exit "$rc" ;;
  esac
  echo "# row run again: $why (before any check of the program failed)"
  mkdir -p "$(dirname "$rerun_log")"
  echo "$name: $why" >>"$rerun_log"
done
