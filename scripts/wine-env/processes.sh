# shellcheck shell=bash
# Wine bench: Windows programs, the wineserver and the prefix's processes:
# starting them, keeping a server up, ending them all. Sourced by
# scripts/wine-env.sh, with the rest of the bench.

# wine_run SECONDS PROGRAM [ARGS...]: runs one Windows program, killed after
# SECONDS. Returns the program's exit code (124 on timeout).
wine_run() {
  local secs=$1; shift
  timeout -k 5 "$secs" "$WINE" "$@"
}

# wine_i386_emulated: true where the kernel runs no 32-bit programs and
# qemu-i386 runs them instead (setup-deps.sh registers it only then): the
# 32-bit Wine, and with it the i686 build, runs emulated.
wine_i386_emulated() {
  [[ -r /proc/sys/fs/binfmt_misc/qemu-i386 ]] && grep -qx enabled /proc/sys/fs/binfmt_misc/qemu-i386
}

# wine_server_start: keeps a wineserver up for $WINEPREFIX, so that each
# program starts in about 0.1 s instead of 1.2 s.
wine_server_start() {
  wine_time_mark server-start
  _wine_server_start
  local rc=$?
  wine_time_mark server-end
  return "$rc"
}
_wine_server_start() {
  local try
  for try in 1 2; do
    # It outlives idle gaps in a test, but not by long a test that was killed.
    "$WINESERVER" -p30 || return
    # The server comes up asynchronously; a no-op program proves it answers.
    # The prefix's services start with it and keep its stderr: what they
    # say comes marked as theirs (tests/wine/lib/row.sh takes no death of
    # one for a death under the program).
    if timeout -k 5 60 "$WINE" cmd /c exit 0 >/dev/null 2> >(sed -u "s/^/$WINE_SERVICES_SAY/" >&"$WINE_STDERR"); then
      # A fault made on purpose: the server is gone as soon as it answered.
      _wine_fault wineserver || return 0
      "$WINESERVER" -k >/dev/null 2>&1
    fi
    # Under qemu-i386 the first 32-bit program has now and then found no
    # server ("wineserver crashed") while one was starting; the next start
    # went well.
    _wine_log "wineserver for $WINEPREFIX did not answer (start $try of 2)"
    wine_server_stop
  done
  _wine_log "the wineserver never answered"
  return 1
}

# wine_server_stop: kills every Windows process of $WINEPREFIX and the
# server itself, then waits (bounded) until the server has written the
# registry and gone.
#
# What the processes say as they are ended (under qemu-i386: "wineserver
# crashed", "uncaught target signal") comes between the two lines this
# prints in a test row, which tests/wine/lib/row.sh reads as no death of the
# emulator.
wine_server_stop() {
  [[ -d $WINEPREFIX ]] || return 0
  [[ -z ${WINE_ROW:-} ]] || echo "$WINE_STOPPING" >&"$WINE_STDERR"
  "$WINESERVER" -k >/dev/null 2>&1 || true
  timeout 30 "$WINESERVER" -w >/dev/null 2>&1 || true
  # Under qemu-i386 a 32-bit process caught in a loop of faults does not
  # always die with its server (and spins on a core); it is killed here.
  local left i
  left=$(_wine_prefix_leftovers)
  if [[ -n $left ]]; then
    # shellcheck disable=SC2086
    kill -9 $left 2>/dev/null || true
    for ((i = 0; i < 50; i++)); do
      [[ -z $(_wine_prefix_leftovers) ]] && break
      sleep 0.1
    done
  fi
  [[ -z ${WINE_ROW:-} ]] || echo "$WINE_STOPPED" >&"$WINE_STDERR"
}
WINE_SERVICES_SAY="wine services: "
WINE_STOPPING="# wine-env: the prefix's processes are being ended"
WINE_STOPPED="# wine-env: the prefix's processes are ended"

# _wine_prefix_leftovers: the Windows processes of $WINEPREFIX still alive:
# Wine loaders (or qemu-i386 running one) started for this prefix.
_wine_prefix_leftovers() {
  local file pid exe
  for file in $(grep -lzxF "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/} pid=${pid%/environ}
    exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
    [[ $exe == /usr/lib/wine/* || $exe == */qemu-i386* ]] && echo "$pid"
  done
  return 0
}
