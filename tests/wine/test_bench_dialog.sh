#!/usr/bin/env bash
# The bench proves itself on the baseline dialog: the driver finds it, reads
# its state, presses its button and keys, captures and prints its pixels,
# and sees it minimised and gone.
source "$(dirname "$0")/lib/bench.sh"
require_programs uidriver.exe uihook.dll basedialog.exe
wine_bench_start || { echo "FATAL: the Wine bench did not start" >&2; exit 1; }

work=$(mktemp -d)
trap 'wine_bench_stop; rm -rf "$work"' EXIT
sel=(--title "Bench Dialog")
blue='#2060a0' white='#ffffff' yellow='#ffdd00'

# --- start-up: window and first complete paint, timed by the driver
timing=$(uidriver start-timed "${sel[@]}" --pixel 5 5 "$blue" --pixel 300 300 "$white" --pixel 60 210 "$yellow" \
  --timeout $EVENT_MS -- "$PROGRAMS/basedialog.exe")
check "first paint seen" 0 $?
echo "# basedialog start-up: $(echo "$timing" | grep _ms | tr '\n' ' ')"

# --- state as the dialog manager and the window manager see it
state=$(uidriver state "${sel[@]}")
check_lines "initial state" "$state" \
  title="Bench Dialog" class="#32770" size=640,480 client=638,478 visible=1 iconic=0 \
  defid=9002 \
  9001.caption=Cancel 9001.visible=1 9001.enabled=1 9001.rect=508,440,608,470 \
  9002.caption=Next 9002.visible=1 9002.enabled=1 9002.rect=390,440,490,470 \
  child200.count=2 \
  child200.0.text="Welcome to the bench" child200.0.rect=232,248,625,417 \
  child200.1.text="Step 1" child200.1.rect=47,200,195,250

# --- a click and Enter both reach the Next handler (Enter through the default id)
uidriver click 9002 >/dev/null
uidriver wait-state "${sel[@]}" "child200.0.text=Next pressed 1" --timeout $EVENT_MS >/dev/null
check "click on 9002 handled" 0 $?
# A settle returns once the dialog has handled what was posted before it:
# the key's effect is there to be read at once. One kept driver process
# answers the window commands of the run, one the commands of the hook.
uidriver key enter "${sel[@]}" >/dev/null
settle "${sel[@]}"
check "Enter goes to the default button, seen right after a settle" "Next pressed 2" \
  "$(uidriver state "${sel[@]}" | value_of child200.0.text)"
drivers="$(wine_served_pid uidriver-window) $(wine_served_pid uidriver)"
for driver in $drivers; do
  check "a kept driver is one process, still running" "uidriver.exe" \
    "$(tr '\0' ' ' <"/proc/$driver/cmdline" | grep -o 'uidriver\.exe')"
done

# --- pixels: live (window coordinates: the label's client x 232 is window x 233),
# in a capture file (orientation and alpha), and printed children
while read -r x y want; do
  check "pixel ($x,$y)" "color=$want" "$(uidriver pixel "$x" "$y" "${sel[@]}")"
done <<EOF_PIXELS
5 5 $blue
300 300 $white
60 210 $yellow
232 300 $blue
233 300 $white
EOF_PIXELS
uidriver capture "$work/window.bmp" "${sel[@]}" >/dev/null
check "capture written" 0 $?
while read -r x y want; do
  check "capture pixel ($x,$y)" "$want ff 640x480" "$(bmp_pixel "$work/window.bmp" "$x" "$y")"
done <<EOF_PIXELS
5 5 $blue
60 210 $yellow
300 460 $blue
300 300 $white
EOF_PIXELS
uidriver print-child 1 "$work/child1.bmp" "${sel[@]}" >/dev/null
check "print-child 1 written" 0 $?
check "print-child 1 is the yellow label" "$yellow ff 148x50" "$(bmp_pixel "$work/child1.bmp" 2 2)"
uidriver print-child 0 "$work/child0.bmp" "${sel[@]}" >/dev/null
check "print-child 0 is the white label" "$white ff 393x169" "$(bmp_pixel "$work/child0.bmp" 392 168)"
uidriver print-child 2 "$work/none.bmp" "${sel[@]}" 2>/dev/null
check "print-child past the last child fails" 1 $?

# --- minimised and restored
uidriver show minimize "${sel[@]}" >/dev/null
uidriver wait-state "${sel[@]}" iconic=1 --timeout $EVENT_MS >/dev/null
check "minimised window reads iconic=1" 0 $?
uidriver capture "$work/iconic.bmp" "${sel[@]}" 2>/dev/null
check "capture of a minimised window fails" 1 $?
uidriver show restore "${sel[@]}" >/dev/null
uidriver wait-state "${sel[@]}" iconic=0 visible=1 --timeout $EVENT_MS >/dev/null
check "restored window reads iconic=0" 0 $?

# --- a drag in the top band moves the window (client y 24 is in it, 25 is
# not). From y 25 by (60, 40), then from y 24 of where the window stood by
# (40, 30): the screen's events come in order, so once the second move is
# seen the first drag was handled too, and the place says what each did.
rect=$(uidriver state "${sel[@]}" | value_of rect)
IFS=, read -r left top right bottom <<<"$rect"
x=$((left + 300))
wine_drag "$x" $((top + 1 + 25)) $((x + 60)) $((top + 1 + 25 + 40))
wine_drag "$x" $((top + 1 + 24)) $((x + 40)) $((top + 1 + 24 + 30))
want="$((left + 40)),$((top + 30)),$((right + 40)),$((bottom + 30))"
uidriver wait-state "${sel[@]}" "rect=$want" --timeout $EVENT_MS >/dev/null
now=$(uidriver state "${sel[@]}" | value_of rect)
check "drag from client y=25 does not move it" 1 \
  "$([[ $now != "$((left + 60)),$((top + 40)),$((right + 60)),$((bottom + 40))" ]] && echo 1 || echo 0)"
check "drag from client y=24 moves it" "$want" "$now"

check "and the same ones answered everything since" "$drivers" \
  "$(wine_served_pid uidriver-window) $(wine_served_pid uidriver)"

# --- Cancel ends it; waits on an absent window time out with exit code 2
uidriver click 9001 "${sel[@]}" >/dev/null
check "gone after Cancel" "gone=1" "$(uidriver wait-gone "${sel[@]}" --timeout $EVENT_MS)"
uidriver wait-window "${sel[@]}" --timeout 300 2>/dev/null
check "wait-window times out on an absent window" 2 $?
uidriver state "${sel[@]}" 2>/dev/null
check "state of an absent window fails" 1 $?

# --- Esc ends the dialog through IDCANCEL (its exit code is the dialog's result)
wine_run 600 "$PROGRAMS/basedialog.exe" &
dialog=$!
uidriver wait-window "${sel[@]}" --timeout $EVENT_MS >/dev/null
check "second run shown" 0 $?
uidriver key esc "${sel[@]}" >/dev/null
check "gone after Esc" "gone=1" "$(uidriver wait-gone "${sel[@]}" --timeout $EVENT_MS)"
wait "$dialog"
check "Esc ended the dialog with IDCANCEL" 2 $?

finish
