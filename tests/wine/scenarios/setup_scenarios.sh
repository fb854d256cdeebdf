#!/usr/bin/env bash
# End-to-end scenarios of Setup.exe under Wine: setup_scenarios.sh NAME runs
# one scenario in a fresh copy of the bench's template prefix, with its own
# Xvfb and wineserver, and drives the real program with uidriver.
#
# The window is captured with its one-pixel border, so a client point (x, y)
# is (x + 1, y + 1) in a capture.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/bench.sh"
require_programs uidriver.exe fake_installer.exe

scenario=${1:?usage: setup_scenarios.sh SCENARIO}
SETUP=$WINE_BUILD/Setup.exe
ART=$WINE_TOP/res/art/out
[[ -f $SETUP ]] || { echo "FATAL: $SETUP not built (scripts/build.sh win64)" >&2; exit 1; }

accent='#00aeef'
grey='#bcbdc0'
update_address='http://windowsupdate.microsoft.com/'

# ---- the bench

# Languages follow the environment of each Wine process: set before anything starts.
case $scenario in
  lang_de) bench_with_disc de-de ;;
  lang_ja) bench_with_disc ja-jp ;;
  lang_fr_ca) bench_with_disc fr-ca ;;
  *) bench_with_disc en-us ;;
esac
log=$disc/installer.log
migwiz=$WINEPREFIX/drive_c/Program\ Files/Windows\ Easy\ Transfer\ 7/migwiz.exe

# place_installer DISC_PATH CFG_LINES...: the stand-in installer at that
# path of the disc, with its orders; it logs to $log.
place_installer() {
  local path=$disc/$1; shift
  mkdir -p "$(dirname "$path")"
  cp "$(wine_stand_in_installer)" "$path"
  { echo "log=$(winepath_of "$log")"; printf '%s\n' "$@"; } >"$(dirname "$path")/fake_installer.cfg"
}
signal_installer() { touch "$disc/go.signal"; }
waiting_installer() { echo "wait_for_file=$(winepath_of "$disc/go.signal")"; echo "timeout_ms=600000"; }

start_setup() {
  (cd "$disc" && exec timeout -k 5 600 "$WINE64" ./Setup.exe) &
  setup_pid=$!
  page "wizard shows its welcome page" 9002.visible=1 9001.visible=1 defid=9002
}


# capture: the window as it is now, into $shot.
shot=$WINEPREFIX/window.bmp
capture() { uidriver capture "$(winepath_of "$shot")" >/dev/null; }
# count_in X1 Y1 X2 Y2 COLOR: pixels of COLOR in a client box of the capture.
count_in() { bmp_facts "$shot" count "$5" $(($1 + 1)) $(($2 + 1)) $(($3 + 1)) $(($4 + 1)); }
# differ_at X Y REF.bmp: pixels of the art that differ at client (X, Y).
differ_at() { bmp_facts "$shot" differ $(($1 + 1)) $(($2 + 1)) "$3"; }
# child_count INDEX COLOR: pixels of COLOR in markup control INDEX (0-2 the step labels, 3 the body).
child_count() {
  local file=$WINEPREFIX/child$1.bmp
  uidriver print-child "$1" "$(winepath_of "$file")" >/dev/null || { echo -1; return; }
  bmp_facts "$file" count "$2"
}
body_text() { uidriver state | value_of child200.3.text; }
# The no-break blank that keeps a product's name whole, as readers get it.
nb=$'\xc2\xa0'
# more_than NAME MIN VALUE
more_than() { if ((${3:-0} > $2)); then pass "$1"; else fail "$1: expected more than $2, got '${3:-}'"; fi; }

ended() {  # ended NAME: the program's window goes
  check "$1" "gone=1" "$(uidriver wait-gone --timeout $EVENT_MS)"
  wait "$setup_pid" 2>/dev/null
}

# ---- scenarios

welcome_to_installing() {
  uidriver click 9002 >/dev/null
  page "installing: both buttons hidden, the wizard minimised" 9001.visible=0 9002.visible=0 iconic=1
}

run_scenario() {
  case $1 in
  win7_built_in)
    set_version win7
    start_setup
    uidriver click 9002 >/dev/null
    page "Windows 7: a single Finish button" 9001.caption=Finish 9001.visible=1 9002.visible=0
    capture
    check "picture 161 at (40, 61)" 0 "$(differ_at 40 61 "$ART/bitmap161.bmp")"
    check "no heading drawn" 0 "$(count_in 232 60 612 140 "$accent")"
    uidriver click 9001 >/dev/null
    ended "Finish ends the program"
    ;;
  xp64_sp0_update | xp64_sp1_update)
    local sp=${1#xp64_sp}; sp=${sp%%_*}
    set_version winxp64 "$sp"
    start_setup
    uidriver click 9002 >/dev/null
    page "XP x64 SP$sp: update page" 9002.caption=Update 9002.visible=1 9001.caption=Cancel 9001.visible=1
    check "XP update text, as readers get it" 1 "$(body_text | grep -c "to at least Service${nb}Pack${nb}2${nb}(SP2)\\. ")"
    capture
    check "picture 163 at (61, 76)" 0 "$(differ_at 61 76 "$ART/bitmap163.bmp")"
    ;;
  xp64_sp2_install)
    set_version winxp64 2
    place_installer Microsoft/XP/amd64/en-us/wet7xp_x64.exe create_migwiz=1 "$(waiting_installer)"
    start_setup
    welcome_to_installing
    wait_for grep -q '^.* start ' "$log"
    check "the XP x64 English installer was started from the disc" 1 \
      "$(grep -c 'exe=Z:.*\\disc\\Microsoft\\XP\\amd64\\en-us\\wet7xp_x64.exe cwd=Z:.*\\disc ' "$log")"
    # Brought up for a moment to see the page under the installer, which
    # waits for its signal until the page is minimised again.
    uidriver show restore >/dev/null
    page "restored by hand" iconic=0
    settle
    capture
    more_than "heading in the accent colour" 50 "$(count_in 232 60 612 140 "$accent")"
    more_than "status line where the buttons were" 20 "$(count_in 470 448 612 466 "$accent")"
    uidriver show minimize >/dev/null
    page "minimised again" iconic=1
    signal_installer
    page "ready page, Finish the default, the wizard restored" \
      9001.caption=Finish 9001.visible=1 9002.visible=0 defid=9001 iconic=0
    check "migwiz.exe made by the stand-in" 0 "$([[ -f $migwiz ]]; echo $?)"
    more_than "label 2 black" 20 "$(child_count 1 '#000000')"
    check "label 2 has no grey" 0 "$(child_count 1 "$grey")"
    check "label 1 has no black" 0 "$(child_count 0 '#000000')"
    uidriver click 9001 >/dev/null
    ended "Finish ends the program"
    ;;
  xp64_sp2_installer_missing)
    set_version winxp64 2
    start_setup
    # Minimised beforehand: only the wizard's own return after the installer
    # (none here: the launch fails) brings it back.
    uidriver show minimize >/dev/null
    page "minimised before Next" iconic=1
    uidriver click 9002 >/dev/null
    page "no installer: back to welcome, Next the default, restored" \
      iconic=0 9002.caption=Next 9002.visible=1 9001.caption=Cancel 9001.visible=1 defid=9002
    ;;
  xp64_sp2_no_migwiz)
    set_version winxp64 2
    place_installer Microsoft/XP/amd64/en-us/wet7xp_x64.exe create_migwiz=0 "$(waiting_installer)"
    start_setup
    welcome_to_installing
    signal_installer
    page "installer ended without migwiz.exe: back to welcome, Next the default, restored" \
      iconic=0 9002.caption=Next 9002.visible=1 9001.visible=1 defid=9002
    check "the installer ran" 1 "$(grep -c ' exit code=0' "$log")"
    ;;
  vista_sp0_update)
    set_version vista 0
    start_setup
    uidriver click 9002 >/dev/null
    page "Vista SP0: update page" 9002.caption=Update 9001.caption=Cancel
    check "Vista update text, as readers get it" 1 "$(body_text | grep -c "Windows${nb}Vista updated to at least Service${nb}Pack${nb}1${nb}(SP1)\\. ")"
    ;;
  vista_sp1_install)
    set_version vista 1
    place_installer Microsoft/Vista/amd64/Windows6.0-KB928635-x64.msu create_migwiz=1
    start_setup
    uidriver click 9002 >/dev/null
    page "Vista SP1: installed through the .msu, ready page" 9001.caption=Finish defid=9001 iconic=0
    check "the Vista x64 package was opened" 1 "$(grep -c 'exe=Z:.*\\Microsoft\\Vista\\amd64\\Windows6.0-KB928635-x64.msu' "$log")"
    ;;
  win2003_unsupported)
    set_version win2003
    start_setup
    uidriver click 9002 >/dev/null
    page "server system: Sorry page with Close alone" 9001.caption=Close 9002.visible=0 \
      "child200.0.text= " "child200.1.text= " "child200.2.text= "
    capture
    check "no step strip" 0 "$(count_in 13 193 44 382 '!#ffffff')"
    check "picture 162 at (61, 76)" 0 "$(differ_at 61 76 "$ART/bitmap162.bmp")"
    uidriver click 9001 >/dev/null
    ended "Close ends the program"
    ;;
  # Update opens the address and then pumps the wizard's messages for 5 s
  # (50 passes of 100 ms) before the program ends; Cancel is taken out of
  # the queue by that wait and does not end it sooner. Cancel is pressed
  # together with Update, so that the wait's first pass takes it. Neither
  # bound races the clock:
  # - gone no sooner than 5 s after Update was pressed: the wait starts
  #   after the press and sleeps 50 times 100 ms at least, and the window
  #   is seen gone only after it went; a slow machine only makes it later;
  # - gone, from the address's arrival at the browser stand-in (recorded by
  #   the stand-in itself), within twice what a program of this build
  #   takes here, in the same run, to start, sleep 5 s and end: the
  #   program's own wait and end are less than that on any machine, loaded
  #   or not, and a wait that ran on, or never ended, is more.
  update_opens_windows_update)
    set_version winxp64 1
    local yardstick
    yardstick=$(yardstick_wait 5)
    start_setup
    uidriver click 9002 >/dev/null
    page "update page" 9002.caption=Update
    local pressed gone arrived
    pressed=$(now)
    uidriver click 9002 >/dev/null
    uidriver click 9001 >/dev/null
    page "Update hides itself, Cancel stays" 9002.visible=0 9001.visible=1
    wait_for grep -q . "$(wine_url_log)"
    check "the Windows Update address was opened" "$update_address" "$(head -n 1 "$(wine_url_log)")"
    check "the program ended" "gone=1" "$(uidriver wait-gone --timeout $EVENT_MS)"
    gone=$(now)
    arrived=$(head -n 1 "$(wine_url_log).times" | cut -d' ' -f1)
    at_least "Cancel during the wait does not end it sooner: gone no sooner than 5 s after Update" 5 \
      "$(seconds_between "$pressed" "$gone")"
    at_most "the program ends once the wait is over: gone from the address's arrival within twice the $yardstick s a program of ours took here to start, wait 5 s and end" \
      "$(times 2 "$yardstick")" "$(seconds_between "$arrived" "$gone")"
    ;;
  esc_ends)
    start_setup
    uidriver key esc >/dev/null
    ended "Esc ends the program"
    ;;
  enter_while_installing)
    set_version winxp64 2
    place_installer Microsoft/XP/amd64/en-us/wet7xp_x64.exe create_migwiz=1 "$(waiting_installer)"
    start_setup
    welcome_to_installing
    uidriver show restore >/dev/null
    page "restored by hand" iconic=0
    check "Next, hidden, is still the default" "defid=9002" "$(uidriver state | grep '^defid=')"
    uidriver key enter >/dev/null
    settle
    check_lines "Enter changes nothing while installing" "$(uidriver state)" \
      9001.visible=0 9002.visible=0 9001.caption=Cancel defid=9002
    signal_installer
    page "the installer's own advance still reaches Ready" 9001.caption=Finish 9001.visible=1 defid=9001
    ;;
  # On the Sorry and built-in pages Next is hidden but still the default
  # button, and Enter presses it: it leads where the flow says, to the end
  # on the Sorry page and to the same page again on the built-in one.
  enter_on_sorry)
    set_version win2003
    start_setup
    uidriver click 9002 >/dev/null
    page "Sorry page, Next hidden and still the default" 9001.caption=Close 9002.visible=0 defid=9002
    # A key typed before the page is painted is dropped: pressed once it is.
    settle
    uidriver key enter >/dev/null
    ended "Enter on the Sorry page ends the program"
    ;;
  enter_on_built_in)
    set_version win7
    start_setup
    uidriver click 9002 >/dev/null
    page "built-in page, Next hidden and still the default" 9001.caption=Finish 9002.visible=0 defid=9002
    local before
    before=$(body_text)
    settle
    uidriver key enter >/dev/null
    settle
    uidriver key enter >/dev/null
    settle
    check_lines "Enter shows the built-in page again" "$(uidriver state)" \
      9001.caption=Finish 9001.visible=1 9002.visible=0 defid=9002
    check "the same body" "$before" "$(body_text)"
    check "the program still runs" 0 "$(kill -0 "$setup_pid" 2>/dev/null; echo $?)"
    uidriver click 9001 >/dev/null
    ended "Finish ends it"
    ;;
  # Client row 24 is the last of the band that moves the window, row 25
  # the first below it. Two drags, one after the other: from row 25 by
  # (60, 40), then from row 24 of where the window stood by (30, 20). The
  # screen's events come to the window in order, so once the second drag's
  # move is seen the first was handled too, and the place tells what each
  # did: moved by (30, 20) only is right; (60, 40) means the first drag
  # moved it (the second then started outside it); no move, that the second
  # did not.
  drag_moves)
    start_setup
    local rect x1 y1 x2 y2 x y
    rect=$(uidriver state | value_of rect)
    IFS=, read -r x1 y1 x2 y2 <<<"$rect"
    x=$((x1 + 1 + 200)) y=$((y1 + 1 + 25))
    wine_drag $x $y $((x + 60)) $((y + 40))
    y=$((y1 + 1 + 24))
    wine_drag $x $y $((x + 30)) $((y + 20))
    uidriver wait-state "rect=$((x1 + 30)),$((y1 + 20)),$((x2 + 30)),$((y2 + 20))" --timeout $EVENT_MS >/dev/null
    local now
    now=$(uidriver state | value_of rect | cut -d, -f1,2)
    check "a drag at y = 25 does not move the window" 1 "$([[ $now != "$((x1 + 60)),$((y1 + 40))" ]] && echo 1 || echo 0)"
    check "a drag at y = 24 moves it" "$((x1 + 30)),$((y1 + 20))" "$now"
    ;;
  lang_en | lang_de | lang_ja | lang_fr_ca)
    local want
    case $1 in
      lang_en) want="Corrivane Cable software installer" ;;
      lang_de) want="Installationsprogramm für Corrivane Cable" ;;
      lang_ja) want="Corrivane Cable ソフトウェア インストーラー" ;;
      lang_fr_ca) want="Programme d’installation du logiciel Corrivane Cable" ;;
    esac
    start_setup
    check "window title in the chosen language" "$want" "$(uidriver state | value_of title)"
    # The template puts the window at (0, 0): it is centred on the 1024 x 768 screen instead.
    [[ $1 == lang_en ]] && check_lines "window placed" "$(uidriver state)" size=640,480 rect=192,144,832,624
    ;;
  *)
    echo "FATAL: no scenario '$1'" >&2
    exit 1
    ;;
  esac
}

run_scenario "$scenario"
finish
