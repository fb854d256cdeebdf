# shellcheck shell=bash
# Common ground of the Wine end-to-end tests: the bench, the programs, and
# checks that say which case failed and what was seen.
set -uo pipefail

WINE_TOP=${WINE_TOP:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)}
# shellcheck source=../../../scripts/wine-env.sh
source "$WINE_TOP/scripts/wine-env.sh"
PROGRAMS=$WINE_BUILD/tests/wine/programs
BENCH_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

_checks_passed=0
_checks_failed=0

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

uidriver() { wine_run 60 "$PROGRAMS/uidriver.exe" "$@"; }

# set_version NAME [SP]: as wine_set_version, tried twice (winecfg fails now
# and then on a loaded machine); a test never runs on the wrong system.
set_version() {
  wine_set_version "$@" || wine_set_version "$@" || { echo "FATAL: cannot set Windows version $*" >&2; exit 1; }
}

pass() { _checks_passed=$((_checks_passed + 1)); echo "ok - $1"; }
fail() { _checks_failed=$((_checks_failed + 1)); echo "FAIL - $1" >&2; }

# check NAME EXPECTED ACTUAL
check() {
  if [[ $2 == "$3" ]]; then pass "$1"; else fail "$1: expected '$2', got '$3'"; fi
}

# page NAME KEY=VALUE...: waits (bounded) until the window reads so, and
# shows what it read instead when it never does.
page() {
  local name=$1; shift
  local out rc
  out=$(uidriver wait-state "$@" --timeout 15000 2>&1)
  rc=$?
  # The driver says why whenever it fails. Once in a long loaded run the
  # i686 driver under WOW64 has ended with 1 and said nothing at all, the
  # wizard unharmed: that is no answer about the window, so it is asked again.
  if ((rc != 0 && rc != 2)) && [[ -z $out ]]; then
    echo "# uidriver ended with $rc and no word; asking again" >&2
    out=$(uidriver wait-state "$@" --timeout 15000 2>&1)
    rc=$?
  fi
  check "$name" 0 "$rc"
  ((rc == 0)) || echo "$out" | sed 's/^/    /' >&2
}

# check_rc NAME EXPECTED_RC COMMAND...
check_rc() {
  local name=$1 want=$2; shift 2
  "$@"
  local rc=$?
  check "$name (exit code)" "$want" "$rc"
}

# value_of KEY < key=value lines
value_of() { sed -n "s/^$1=//p" | head -n 1; }

# check_lines NAME TEXT KEY=VALUE...: every KEY=VALUE is one of TEXT's lines.
check_lines() {
  local name=$1 text=$2; shift 2
  local want key
  for want in "$@"; do
    key=${want%%=*}
    check "$name: $key" "${want#*=}" "$(value_of "$key" <<<"$text")"
  done
}

# bmp_pixel FILE X Y: "#rrggbb alpha WIDTHxHEIGHT" of a 32-bit BMP file.
bmp_pixel() { python3 "$BENCH_LIB/bmp_pixel.py" "$@"; }
# bmp_facts FILE FACT ARGS...: counts, boxes and comparisons of a 32-bit BMP
# file's pixels (lib/bmp_facts.py says which).
bmp_facts() { /usr/bin/python3 "$BENCH_LIB/bmp_facts.py" "$@"; }

# wait_for COMMAND... : retries for up to 10 s.
wait_for() {
  local i
  for ((i = 0; i < 100; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# finish: the closing line, and the script's exit code.
finish() {
  echo "$_checks_passed passed, $_checks_failed failed"
  ((_checks_failed == 0 && _checks_passed > 0))
}
