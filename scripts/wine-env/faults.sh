# shellcheck shell=bash
# Wine bench: the faults the bench makes on purpose, so that a bench that
# failed is seen to be set up again (tests/wine/lib/row.sh) and never taken
# for a verdict. Sourced by scripts/wine-env.sh, with the rest of the bench.

# A row's bench (everything before its first check) must never decide its
# verdict: tests/wine/lib/row.sh runs a row again when its bench failed.
# To prove that without waiting for the emulator to kill something, the
# bench can make its own steps fail, for real, on a row's first run
# (WINE_ROW_ATTEMPT=1, which row.sh sets) and only before the row's first
# check. WINE_BENCH_FAULTS is a list of:
#   service     the version change kills the prefix's services.exe, and its
#               registry import then fails (as seen on an emulating machine)
#   regedit     the version change's registry import fails
#   wineserver  the server is killed once it answered, and no server can
#               start again in this run (its program is taken away)
#   driver      a kept UI driver dies as soon as it started
#   random      one of the four above, picked at random on one row in
#               WINE_BENCH_FAULT_ODDS (default 4); or none
# each of them for the whole first run, or with ":once" only the first time
# its step comes (the bench's own retries then get past it), or with
# ":always" on every run of the row. Nothing is made by default.
WINE_BENCH_FAULT_KINDS="service regedit wineserver driver"

# wine_bench_checked: true once the row made a check (lib/bench.sh counts them).
wine_bench_checked() { ((${_checks_passed:-0} + ${_checks_failed:-0} > 0)); }

# _wine_fault KIND: true when the bench is to fail its step KIND now; then
# the log says so. The faults fired are kept beside the prefix.
_wine_fault() {
  local kind=$1 word name when fired=$WINEPREFIX.faults
  [[ -n ${WINE_BENCH_FAULTS:-} ]] || return 1
  wine_bench_checked && return 1
  for word in ${WINE_BENCH_FAULTS//,/ }; do
    name=${word%%:*} when=${word#"$name"}
    if [[ $name == random ]]; then
      name=$(_wine_fault_random) || continue
    fi
    [[ $name == "$kind" ]] || continue
    case $when in
      :always) ;;
      :once) [[ ${WINE_ROW_ATTEMPT:-1} == 1 ]] && ! grep -qx "$kind" "$fired" 2>/dev/null || continue ;;
      *) [[ ${WINE_ROW_ATTEMPT:-1} == 1 ]] || continue ;;
    esac
    echo "$kind" >>"$fired"
    _wine_log "a fault made on purpose: $kind (WINE_BENCH_FAULTS=$WINE_BENCH_FAULTS)"
    return 0
  done
  return 1
}

# _wine_fault_random: the kind that "random" picked for this run of the row,
# picked once and kept beside the prefix; fails when it picked none.
_wine_fault_random() {
  local file=$WINEPREFIX.fault-pick pick kinds
  if [[ ! -f $file ]]; then
    read -ra kinds <<<"$WINE_BENCH_FAULT_KINDS"
    pick=none
    ((RANDOM % ${WINE_BENCH_FAULT_ODDS:-4} == 0)) && pick=${kinds[RANDOM % ${#kinds[@]}]}
    echo "$pick" >"$file"
  fi
  pick=$(cat "$file")
  [[ $pick != none ]] && echo "$pick"
}
