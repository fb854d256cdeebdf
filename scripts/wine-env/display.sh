# shellcheck shell=bash
# Wine bench: the Xvfb display, and the bench's native tools on it (xdotool,
# the screen shot), each bounded as a tool of the bench. Sourced by
# scripts/wine-env.sh, with the rest of the bench.

# wine_xvfb_start: starts one Xvfb for this shell and exports DISPLAY.
wine_xvfb_start() {
  [[ -n ${WINE_XVFB_PID:-} ]] && kill -0 "$WINE_XVFB_PID" 2>/dev/null && return 0
  local fifo dir
  dir=$(mktemp -d)
  fifo=$dir/display
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  WINE_XVFB_PID=$!
  local num=""
  read -r -t 20 num <"$fifo" || true
  rm -rf "$dir"
  if [[ -z $num ]]; then
    _wine_log "Xvfb did not start"
    kill "$WINE_XVFB_PID" 2>/dev/null; WINE_XVFB_PID=""
    return 1
  fi
  export DISPLAY=:$num
}

wine_xvfb_stop() {
  if [[ -n ${WINE_XVFB_PID:-} ]]; then
    kill "$WINE_XVFB_PID" 2>/dev/null || true
    local i
    for ((i = 0; i < 50; i++)); do
      kill -0 "$WINE_XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$WINE_XVFB_PID" 2>/dev/null || true
    wait "$WINE_XVFB_PID" 2>/dev/null || true
    WINE_XVFB_PID=""
  fi
}

# _wine_bench_tool WHAT COMMAND...: a native tool of the bench on its Xvfb
# (xdotool, ImageMagick's import: nothing of the wizard runs in them). The
# bound only ends a stuck tool, so it is minutes, and reaching it is a FATAL
# of the bench: the row is set up again (tests/wine/lib/row.sh), never
# judged by it. The command's exit code.
_wine_bench_tool() {
  local what=$1
  shift
  timeout -k 5 120 "$@"
  local rc=$?
  ((rc == 124 || rc == 137)) && echo "FATAL: $what did not end in two minutes" >&2
  return "$rc"
}

# wine_xdo ARGS...: xdotool on the bench's Xvfb (_wine_bench_tool). What it
# says of windows that went away meanwhile is left out.
wine_xdo() { _wine_bench_tool "xdotool $1" sh -c 'exec xdotool "$@" 2>/dev/null' xdotool "$@"; }

# wine_drag X1 Y1 X2 Y2: a left-button drag on the Xvfb screen, from press
# to release, with pauses that let Wine see each step.
wine_drag() {
  wine_xdo mousemove "$1" "$2" sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 )) sleep 0.2 mousemove "$3" "$4" sleep 0.2 mouseup 1 sleep 0.2
}

# wine_screenshot OUT.png: the whole Xvfb screen (_wine_bench_tool).
wine_screenshot() { _wine_bench_tool "the screenshot" /usr/bin/import -window root "$1"; }

# wine_window_shot OUT.png RECT: the part of the screen that RECT (a
# window's "left,top,right,bottom", as uidriver state gives it) covers.
wine_window_shot() {
  local x1 y1 x2 y2 screen
  IFS=, read -r x1 y1 x2 y2 <<<"$2"
  [[ -n $y2 ]] || { _wine_log "no window rectangle to photograph"; return 1; }
  screen=$(mktemp --suffix=.png) || return
  wine_screenshot "$screen" &&
    /usr/bin/convert "$screen" -crop "$((x2 - x1))x$((y2 - y1))+$x1+$y1" +repage "$1"
  local rc=$?
  rm -f "$screen"
  return "$rc"
}
