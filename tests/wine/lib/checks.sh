# shellcheck shell=bash
# Checks that say which case failed and what was seen: the lines a row's
# verdict is read from ("ok - NAME", "FAIL - NAME: ..."), and its closing
# count. Sourced by bench.sh and by the tests that need no Wine.

_checks_passed=0
_checks_failed=0

pass() { _checks_passed=$((_checks_passed + 1)); echo "ok - $1"; }
fail() { _checks_failed=$((_checks_failed + 1)); echo "FAIL - $1" >&2; }

# check NAME EXPECTED ACTUAL
check() {
  if [[ $2 == "$3" ]]; then pass "$1"; else fail "$1: expected '$2', got '$3'"; fi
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

# finish: the closing line, and the script's exit code.
finish() {
  echo "$_checks_passed passed, $_checks_failed failed"
  ((_checks_failed == 0 && _checks_passed > 0))
}
