# shellcheck shell=bash
# Common ground of the Wine end-to-end tests: the bench, the programs, and
# checks that say which case failed and what was seen.
set -uo pipefail

WINE_TOP=${WINE_TOP:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)}
# shellcheck source=../../../scripts/wine-env.sh
source "$WINE_TOP/scripts/wine-env.sh"
# The test goes on in a mount namespace of its own, where its prefix is an
# overlay of the template (scripts/wine-env.sh): it starts again there.
[[ -f $0 && $0 == *.sh ]] && wine_mount_namespace "$0" "$@"
PROGRAMS=$WINE_BUILD/tests/wine/programs
BENCH_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$BENCH_LIB/checks.sh"


# require_programs NAME...: the tests stand on the Windows programs; without
# them they fail loudly rather than skip.
require_programs() {
  local missing=()
  local p
  for p in "$@"; do [[ -f $PROGRAMS/$p ]] || missing+=("$PROGRAMS/$p"); done
  if ((${#missing[@]})); then
    echo "FATAL: missing Windows test programs: ${missing[*]}" >&2
    echo "FATAL: build them with: scripts/build.sh $(basename "$WINE_BUILD") (or cmake --build $WINE_BUILD --target wine_bench_programs)" >&2
    exit 1
  fi
}

# bench_with_disc LOCALE: the bench started in that language (the system's
# and the user's), and $disc, a folder of the prefix that holds the build's
# Setup.exe ($SETUP), as a disc would. A bench that does not start is the
# row's FATAL.
bench_with_disc() {
  eval "$(wine_locale_env "$1")" 2>/dev/null
  wine_bench_start || { echo "FATAL: the Wine bench did not start" >&2; exit 1; }
  disc=$WINEPREFIX/disc
  mkdir -p "$disc" && cp "$SETUP" "$disc/Setup.exe"
}

# The driver of scripts/wine-env.sh: one process for the window commands.
uidriver() { wine_uidriver "$@"; }

# set_version NAME [SP]: the system of the row, or a FATAL of the bench.
set_version() { wine_version_or_exit "$@"; }

# bench_import TEXT WHAT: a .reg TEXT into the prefix before the program
# starts, as a step of the bench (wine_step_or_exit): or a FATAL naming WHAT.
bench_import() { wine_step_or_exit "import $2" wine_reg_import "$1"; }


# Every wait for an event ends when the event comes. Its bound only says
# when to give up on one that never comes: two minutes, more than anything
# takes on a machine that emulates the 32-bit Wine with every core busy
# (a program's start there, traced, took over a minute once).
EVENT_MS=120000

# The wizard's own frame, as its dialog template makes it and the system
# then has it: 640 x 480 with a one-pixel border round a 638 x 478 client
# area; WS_POPUP, WS_VISIBLE, WS_BORDER, DS_SETFONT and DS_FIXEDSYS
# (0x90800048), to which the system adds WS_CLIPSIBLINGS and DS_3DLOOK;
# WS_EX_APPWINDOW, to which it adds WS_EX_CONTROLPARENT. Minimised, the
# window has WS_MINIMIZE besides, and an icon's rectangles.
WIZARD_FRAME=(size=640,480 client=638,478 style=0x9480004c exstyle=0x00050000)
WIZARD_FRAME_MINIMISED=(style=0xb480004c exstyle=0x00050000)

# page NAME KEY=VALUE... [--title T | --class C]: waits until the window
# reads so and shows what it read instead when it never does. The wizard
# (no window named) must have its own frame too, in the same reading. A
# page that is not there ends the row: every wait after it would only run
# to its bound. A row may define page_missing to say what it knows then
# (whether the program still runs, say); it speaks before the verdict, so
# that a death it tells of comes before the failed check (lib/row.sh).
page() {
  local name=$1; shift
  local -a want=("$@")
  local out rc arg wizard=1
  for arg in "$@"; do [[ $arg == --title || $arg == --class ]] && wizard=0; done
  if ((wizard)); then
    if [[ " $* " == *" iconic=1 "* ]]; then want+=("${WIZARD_FRAME_MINIMISED[@]}"); else want+=("${WIZARD_FRAME[@]}"); fi
  fi
  out=$(uidriver wait-state "${want[@]}" --timeout $EVENT_MS 2>&1)
  rc=$?
  # What the bench said on the way (a driver that died, say) comes first,
  # whatever came of the wait: the verdict follows what it was given.
  grep '^wine-env: ' <<<"$out" >&2
  if ((rc != 0)); then
    grep -v '^wine-env: ' <<<"$out" | sed 's/^/    /' >&2
    # Which of the lines waited for the last reading lacked, if there was one.
    if grep -q '^hwnd=' <<<"$out"; then
      for arg in "${want[@]}"; do
        [[ $arg == *=* ]] || continue
        grep -qxF -- "$arg" <<<"$out" || echo "#   wanted $arg, last read ${arg%%=*}=$(value_of "${arg%%=*}" <<<"$out")" >&2
      done
    fi
    declare -F page_missing >/dev/null && page_missing
  fi
  check "$name" 0 "$rc"
  ((rc == 0)) || end_row "the page \"$name\" is not there"
}

# end_row WHY: the row's verdict now, without waiting out the bounds of
# what was to follow.
end_row() {
  echo "# the row ends here: $1" >&2
  finish
  exit
}

# settle [SEL]: returns once the wizard's thread has handled everything
# posted to it before (a click, a key, a restore) and made the paints it
# owed; what is read next is what that left. Fails the test if it cannot.
settle() {
  local out rc
  out=$(uidriver settle "$@" --timeout $EVENT_MS 2>&1)
  rc=$?
  ((rc == 0)) || fail "the window's thread settles: uidriver settle ended with $rc: $out"
  return "$rc"
}

# ---- durations
#
# No check races the clock. Where a row must compare a duration, it
# compares it with a yardstick measured in the same run on the same
# machine, loaded as it is then; a bound that only says "no hang" is far
# beyond any honest time (minutes) and says so.

# now: the time, in seconds with a fraction.
now() { date +%s.%N; }
# seconds_between T1 T2: T2 - T1, one decimal.
seconds_between() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", b - a}'; }
# at_least / at_most NAME LIMIT SECONDS: a duration against its bound.
at_least() { check "$1 (took $3 s)" 1 "$(awk -v s="$3" -v l="$2" 'BEGIN {print (s >= l)}')"; }
at_most() { check "$1 (took $3 s)" 1 "$(awk -v s="$3" -v l="$2" 'BEGIN {print (s <= l)}')"; }
# times FACTOR SECONDS [PLUS]: FACTOR x SECONDS + PLUS, one decimal.
times() { awk -v f="$1" -v s="$2" -v p="${3:-0}" 'BEGIN {printf "%.1f", f * s + p}'; }

# yardstick_wait SECONDS: how long a program of this build takes here and
# now to start, sleep SECONDS and end, started from this shell (the
# stand-in installer told to do just that): the yardstick for a program's
# own waits.
yardstick_wait() {
  local dir=$WINEPREFIX/yardstick t0
  mkdir -p "$dir" && cp "$PROGRAMS/fake_installer.exe" "$dir/" &&
    printf 'sleep_ms=%d\nlog=yardstick.log\n' "$(($1 * 1000))" >"$dir/fake_installer.cfg" || return
  t0=$(now)
  (cd "$dir" && wine_run 120 ./fake_installer.exe >/dev/null 2>&1)
  seconds_between "$t0" "$(now)"
}

# check_rc NAME EXPECTED_RC COMMAND...
check_rc() {
  local name=$1 want=$2; shift 2
  "$@"
  local rc=$?
  check "$name (exit code)" "$want" "$rc"
}

# check_same_bytes NAME EXPECTED_FILE ACTUAL_FILE: the two files byte for
# byte; else where they first differ (an offset from 0), how many bytes
# differ, and both sizes.
check_same_bytes() {
  local name=$1 a=$2 b=$3 out first
  if out=$(cmp -- "$a" "$b" 2>&1); then pass "$name"; return; fi
  first=$(sed -n 's/.* differ: byte \([0-9]*\),.*/\1/p' <<<"$out")
  if [[ -n $first ]]; then
    fail "$name: they differ first at offset $((first - 1)) ($(printf '0x%x' $((first - 1)))); \
$(cmp -l -- "$a" "$b" 2>/dev/null | wc -l) byte(s) differ; sizes $(stat -c %s "$a") and $(stat -c %s "$b")"
  elif [[ $out =~ EOF\ on\ (.*)\ after\ byte\ ([0-9]+) ]]; then
    fail "$name: they differ first at offset ${BASH_REMATCH[2]}, where ${BASH_REMATCH[1]} ends; \
sizes $(stat -c %s "$a") and $(stat -c %s "$b")"
  else
    fail "$name: $out"
  fi
}



# bmp_pixel FILE X Y: "#rrggbb alpha WIDTHxHEIGHT" of a 32-bit BMP file.
bmp_pixel() { python3 "$BENCH_LIB/bmp_pixel.py" "$@"; }
# bmp_facts FILE FACT ARGS...: counts, boxes and comparisons of a 32-bit BMP
# file's pixels (lib/bmp_facts.py says which).
bmp_facts() { /usr/bin/python3 "$BENCH_LIB/bmp_facts.py" "$@"; }

# wait_for COMMAND... : retries until COMMAND succeeds (at most EVENT_MS).
wait_for() {
  local i
  for ((i = 0; i < EVENT_MS / 100; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

