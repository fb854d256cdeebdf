# shellcheck shell=bash
# Wine bench: one row's bench as a whole: started (display, prefix, server),
# stopped on exit, and what a killed row left behind removed. Sourced by
# scripts/wine-env.sh, with the rest of the bench.

# wine_bench_start [PREFIXDIR]: for one test script: Xvfb, a fresh prefix
# copy (default: a new folder under build/wine/runs), a running wineserver,
# and an EXIT trap that stops them all.
wine_bench_start() {
  if [[ ! -x $WINE ]]; then
    _wine_log "$WINE not found (scripts/setup-deps.sh installs wine64 and the 32-bit wine32)"; return 1
  fi
  local dir=${1:-}
  _wine_reap_stale_runs
  if [[ -z $dir ]]; then
    mkdir -p "$WINE_BENCH_DIR/runs"
    dir=$(mktemp -d "$WINE_BENCH_DIR/runs/run.XXXXXX")
    WINE_BENCH_OWN_PREFIX=$dir
  fi
  trap wine_bench_stop EXIT
  trap 'exit 130' INT TERM
  wine_time_mark bench-start
  wine_serve_prepare uidriver uidriver-window
  wine_xvfb_start || return
  wine_time_mark display-up
  wine_prefix_ready "$dir" || return
  wine_time_mark prefix-ready
  # Who owns this run, so that a later run can clean up after a killed one
  # (beside the prefix: an overlay goes with the namespace of its test).
  printf '%s %s\n' "$$" "${WINE_XVFB_PID:-}" >"$dir.bench-owner"
  wine_server_start
}

# A test killed outright (no EXIT trap) leaves its prefix copy, its Windows
# processes and its Xvfb behind; the next run removes them.
_wine_reap_stale_runs() {
  local owner_file owner xvfb dir
  for owner_file in "$WINE_BENCH_DIR"/runs/*.bench-owner; do
    [[ -f $owner_file ]] || continue
    read -r owner xvfb <"$owner_file" || continue
    kill -0 "$owner" 2>/dev/null && continue
    dir=${owner_file%.bench-owner}
    _wine_log "removing the run left by process $owner: $dir"
    WINEPREFIX=$dir wine_server_stop
    if [[ -n $xvfb ]] && [[ $(cat "/proc/$xvfb/comm" 2>/dev/null) == Xvfb ]]; then
      kill "$xvfb" 2>/dev/null || true
    fi
    _wine_prefix_remove "$dir"
  done
}

# wine_bench_stop: stops the prefix's programs and server and Xvfb; removes
# a prefix copy that wine_bench_start made itself (unless WINE_KEEP=1).
wine_bench_stop() {
  wine_time_mark bench-stop
  wine_server_stop
  wine_serve_forget
  wine_xvfb_stop
  if [[ -n ${WINE_BENCH_OWN_PREFIX:-} && ${WINE_KEEP:-0} != 1 ]]; then
    _wine_prefix_remove "$WINE_BENCH_OWN_PREFIX"
  fi
  WINE_BENCH_OWN_PREFIX=""
  wine_time_mark bench-stopped
}
