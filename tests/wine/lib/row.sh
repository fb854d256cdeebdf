#!/usr/bin/env bash
# row.sh COMMAND...: runs one Wine row (CTest calls every Wine test through
# it) and tells a death of the emulator from a fault of the program.
#
# Where the kernel runs no 32-bit code, qemu-i386 runs the 32-bit Wine, and
# its processes die now and then for no fault of ours: qemu's "uncaught
# target signal", a wineserver that crashed or never answered, the UI
# driver gone. A row that fails after such a death and before any
# check of the program failed is run once more; the log says so, and the
# line "ROW: REASON" goes to $WINE_RERUN_LOG for the test command's stage
# summary. A second such death fails the row, and so does every failed
# check of the program, which is never run again: a failure whose first
# sign is a "FAIL" line, or that shows no death at all, is the row's
# verdict. Where 32-bit code runs natively nothing is run again.
#
#   WINE_ROW_NAME     the row's name in the log (CTest's test name)
#   WINE_ROW_SECONDS  the time limit of one run of the row (default 150)
#   WINE_RERUN_LOG    where rows run again are told (default build/wine/reruns.log)
#   WINE_ROW_EMULATED 1 or 0: whether to take the 32-bit Wine as emulated
#                     (default: as this machine has it; row_test.sh sets it)
set -uo pipefail
# The bench marks its own ending of the prefix's processes for this script.
export WINE_ROW=1
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
name=${WINE_ROW_NAME:-$*}
limit=${WINE_ROW_SECONDS:-150}
rerun_log=${WINE_RERUN_LOG:-$top/build/wine/reruns.log}

# What a dying emulator or Wine server leaves in a row's output, and what a
# row itself says when the bench that Wine gives it died under it.
death_signs=(
  'qemu: uncaught target signal'
  'wineserver crashed'
  'the wineserver never answered'
  'the UI driver died'
  'a11y_reader died'
)

# WINE_STOPPING, WINE_STOPPED, WINE_SERVICES_SAY and wine_i386_emulated.
source "$top/scripts/wine-env.sh"

# run_once LOG: the row, its output both shown and kept. Exit code the row's.
run_once() {
  timeout -k 15 "$limit" "$@" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  ((rc == 124)) && echo "# row: stopped after its limit of $limit s"
  return "$rc"
}

# death_before_verdict LOG: the death sign that came before any failed check
# (its text, e.g. "wineserver crashed"); nothing when there is none. No
# sign: what processes say while the bench itself ends them (between its
# two lines saying so), and what the prefix's own services say (one that a
# row needs and that died shows as a failure of that row: a row cannot tell
# it from a fault of the program, so it fails).
death_before_verdict() {
  local signs
  signs=$(printf '%s\n' "${death_signs[@]}")
  awk -v signs="$signs" -v stopping="$WINE_STOPPING" -v stopped="$WINE_STOPPED" -v services="$WINE_SERVICES_SAY" '
    BEGIN { n = split(signs, sign, "\n") }
    $0 == stopping { ending = 1; next }
    $0 == stopped { ending = 0; next }
    /^FAIL / { exit }
    ending || index($0, services) == 1 { next }
    { for (i = 1; i <= n; i++) if (index($0, sign[i])) { print sign[i]; exit } }
  ' "$1"
}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
run_once "$@"
rc=$?
((rc == 0)) && exit 0
if [[ -n ${WINE_ROW_EMULATED:-} ]]; then
  ((WINE_ROW_EMULATED)) || exit "$rc"
else
  wine_i386_emulated || exit "$rc"
fi
reason=$(death_before_verdict "$log")
[[ -n $reason ]] || exit "$rc"

echo "# row run again: $reason (before any check of the program failed)"
mkdir -p "$(dirname "$rerun_log")"
echo "$name: $reason" >>"$rerun_log"
run_once "$@"
rc=$?
if ((rc != 0)); then
  again=$(death_before_verdict "$log")
  [[ -n $again ]] && echo "# row failed: died again ($again); a second death fails it"
fi
exit "$rc"
