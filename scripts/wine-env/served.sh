# shellcheck shell=bash
# Wine bench: test programs kept running, each serving many commands through a
# pair of FIFOs. Sourced by scripts/wine-env.sh, with the rest of the bench.

# Where the 32-bit Wine is emulated a process start costs seconds, so a test
# keeps one process of each of its test programs that serves many commands
# (uidriver.exe and a11y_reader.exe have a "serve" command): wine_served
# hands it each command through a pair of FIFOs and prints its answer as a
# process of its own would, exit code included. Each is started when first
# needed, and again after wine_server_stop has ended it with every other
# process of the prefix. Requests are lines "ID<US>ARG...", answers "ID o
# LINE" (stdout), "ID e LINE" (stderr) and last "ID = EXIT_CODE".

# wine_serve_prepare NAME...: the FIFOs of this shell's kept programs of
# those names, opened here so that every subshell shares them.
# wine_bench_start prepares the UI driver's.
wine_serve_prepare() {
  local name dir fd_in fd_out
  for name in "$@"; do
    dir=${_wine_served_dir[$name]:-}
    [[ -n $dir && -p $dir/in ]] && continue
    dir=$(mktemp -d "${TMPDIR:-/tmp}/wine-served.XXXXXX") || return
    mkfifo "$dir/in" "$dir/out" || return
    # Read and write ends both held here: neither open waits for the
    # program, and its death closes nothing that the next one needs.
    exec {fd_in}<>"$dir/in" {fd_out}<>"$dir/out"
    _wine_served_dir[$name]=$dir _wine_served_in[$name]=$fd_in _wine_served_out[$name]=$fd_out
  done
}
declare -gA _wine_served_dir _wine_served_in _wine_served_out

# wine_serve_forget: ends this shell's kept programs and removes their FIFOs.
wine_serve_forget() {
  local name pid
  for name in "${!_wine_served_dir[@]}"; do
    pid=$(cat "${_wine_served_dir[$name]}/pid" 2>/dev/null) || true
    [[ -z $pid ]] || kill "$pid" 2>/dev/null || true
    exec {_wine_served_in[$name]}>&- {_wine_served_out[$name]}<&-
    rm -rf "${_wine_served_dir[$name]}"
  done
  _wine_served_dir=() _wine_served_in=() _wine_served_out=()
}

# wine_served_pid NAME: the process that serves NAME now (empty if none).
wine_served_pid() { cat "${_wine_served_dir[$1]:-/nonexistent}/pid" 2>/dev/null; }

# _wine_alive PID: the process runs (a zombie does not).
_wine_alive() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat:0:1} != Z ]]
}

# _wine_served_up NAME EXE: NAME's process runs, or is started now (from
# any subshell: what identifies it lives in files).
_wine_served_up() {
  local name=$1 exe=$2
  _wine_served_fresh=0
  wine_serve_prepare "$name" || return
  local dir=${_wine_served_dir[$name]} pid
  pid=$(cat "$dir/pid" 2>/dev/null)
  [[ -n $pid ]] && _wine_alive "$pid" && return 0
  [[ -f $exe ]] || { _wine_log "missing $exe"; return 1; }
  # A request that a process which died never took must not reach the next.
  local stale
  while IFS= read -r -t 0.05 -u "${_wine_served_in[$name]}" stale; do :; done
  wine_time_mark served-start "$name"
  "$WINE" "$exe" serve <"$dir/in" >"$dir/out" 2>&"$WINE_STDERR" &
  echo $! >"$dir/pid"
  _wine_served_fresh=1
  [[ $name == uidriver* ]] && _wine_fault driver && kill -9 $! 2>/dev/null
  return 0
}

# wine_served NAME EXE COMMAND [ARGS...]: "EXE COMMAND ARGS..." answered
# by NAME's kept process. Exit code 124 when it does not answer in time (the
# request's own --timeout, or the driver's default of a minute, and a minute
# more; it is then ended), 1 when it
# died meanwhile ("the UI driver died", "a11y_reader died": a death that
# tests/wine/lib/row.sh knows).
wine_served() {
  local name=$1 exe=$2
  shift 2
  local try rc
  for try in 1 2; do
    _wine_served_up "$name" "$exe" || return 1
    _wine_served_ask "$name" "$@"
    rc=$?
    ((_wine_served_fresh)) && wine_time_mark served-up "$name"
    # A process that dies before its first answer died as it started: the
    # bench starts it once more (under qemu-i386 a start now and then dies).
    ((rc == 125 && try == 1)) || break
    _wine_log "$(_wine_served_what "$name") died as it started; started again"
  done
  if ((rc == 125)); then
    _wine_log "$(_wine_served_what "$name") died while answering '$1'"
    return 1
  fi
  return "$rc"
}
_wine_served_what() { [[ $1 == uidriver* ]] && echo "the UI driver" || echo "$1"; }

# _wine_served_ask NAME COMMAND [ARGS...]: one request to NAME's kept
# process (up, started by _wine_served_up); its answer printed, its exit
# code returned; 125 when the process died unasked, before any answer of
# a process started for this request.
_wine_served_ask() {
  local name=$1 fresh=$_wine_served_fresh
  shift
  local id="$BASHPID.${EPOCHREALTIME/./}" arg limit=120 prev=""
  for arg in "$@"; do
    [[ $prev == --timeout && $arg =~ ^[0-9]+$ ]] && limit=$((60 + arg / 1000))
    prev=$arg
  done
  local request=$id
  for arg in "$@"; do request+=$'\x1f'$arg; done
  printf '%s\n' "$request" >&"${_wine_served_in[$name]}"
  local pid line="" part deadline=$((SECONDS + limit)) what answered=0
  pid=$(wine_served_pid "$name")
  what=$(_wine_served_what "$name")
  while :; do
    if IFS= read -r -t 1 -u "${_wine_served_out[$name]}" part; then
      line+=$part
      answered=1
      case $line in
        "$id o "*) printf '%s\n' "${line#"$id o "}" ;;
        "$id e "*) printf '%s\n' "${line#"$id e "}" >&2 ;;
        "$id = "*) return "${line#"$id = "}" ;;
        # the rest of an answer that an earlier caller gave up on
      esac
      line=""
    else
      line+=$part
      if ! _wine_alive "$pid"; then
        ((fresh && !answered)) && return 125
        _wine_log "$what died while answering '$1'"
        return 1
      fi
      if ((SECONDS >= deadline)); then
        _wine_log "$what did not answer '$1' within $limit s; it is ended"
        kill "$pid" 2>/dev/null
        return 124
      fi
    fi
  done
}
