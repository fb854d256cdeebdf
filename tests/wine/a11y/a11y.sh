#!/usr/bin/env bash
# The wizard as screen readers get it, under Wine: a11y.sh ROW runs one row in
# a fresh copy of the bench's template prefix, with its own Xvfb and
# wineserver. a11y_reader.exe reads the pages through Active Accessibility
# from a process of its own, as a reader does.
#
#   pages_en, pages_de, pages_ja  every page of the wizard in that language:
#       the dialog's name, then each child in reading order, with its name
#       (the text as drawn, no markup), whether it is hidden, unavailable,
#       focused, or the default button; what lib/page_facts.py works out:
#       title, captions, headings and status line as the reviewed list has
#       them, step labels and bodies as the language's table ships them. The
#       transcript of each page goes to the log. On every page, the
#       rectangles of the texts and of the buttons it shows.
#   announcements   a listener catches the name changes out of context while
#       the pages change, are repainted, minimised and restored: each page
#       change is told exactly once, heading, status line and body in that
#       order, with the new texts (headings and status line as reviewed).
#   page_changes    setup_page_probe.exe: a thousand page changes, each told
#       and read; nothing the process holds grows.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/bench.sh"
require_programs uidriver.exe fake_installer.exe a11y_reader.exe setup_page_probe.exe

row=${1:?usage: a11y.sh ROW}
SETUP=$WINE_BUILD/Setup.exe
[[ -f $SETUP ]] || { echo "FATAL: $SETUP not built (scripts/build.sh win64 win32)" >&2; exit 1; }

case $row in
  pages_de) tag=de-de rc=de ;;
  pages_ja) tag=ja-jp rc=ja ;;
  *) tag=en-us rc=en ;;
esac
bench_with_disc "$tag"
setup_pid=""

# reader page: a kept reader reads the page (a process start costs seconds
# where the 32-bit Wine is emulated).
wine_serve_prepare a11y_reader
reader() { wine_served a11y_reader "$PROGRAMS/a11y_reader.exe" "$@"; }
waiting_installer() { echo "wait_for_file=$(winepath_of "$disc/go.signal")"; echo "timeout_ms=600000"; }

launch_setup() {
  (cd "$disc" && exec timeout -k 5 600 "$WINE64" ./Setup.exe) &
  setup_pid=$!
}

# start_setup: the wizard on its welcome page. Once in a long loaded run the
# program has ended before it showed any window, with nothing on the screen
# to read: that says nothing about what a reader is given, so the program is
# started again, and the log says so with its exit code. A program that is
# still running without its window is a hang, and fails here.
start_setup() {
  rm -f "$disc/go.signal"
  launch_setup
  local out
  if ! out=$(uidriver wait-state 9002.visible=1 --timeout $EVENT_MS 2>&1) && ! kill -0 "$setup_pid" 2>/dev/null; then
    wait "$setup_pid"
    echo "# Setup.exe ended with $? before it showed a window ($out); starting it again" >&2
    launch_setup
  fi
  page "welcome page" 9002.visible=1 9001.visible=1 defid=9002 focus=9002
  in_place "welcome page" next cancel
}

# in_place PAGE BUTTON...: the three step labels, the body and each button
# the page shows (next, cancel) where the wizard puts them, in client
# coordinates: checked on the wizard itself, page by page, not only on the
# bench's dialog.
in_place() {
  local name=$1 button
  local -a want=(child200.0.rect=47,200,195,250 child200.1.rect=52,270,195,320 child200.2.rect=57,343,195,393
    child200.3.rect=232,248,625,417)
  for button in "${@:2}"; do
    case $button in
      next) want+=(9002.rect=390,440,490,470) ;;
      cancel) want+=(9001.rect=508,440,608,470) ;;
    esac
  done
  check_lines "$name in place" "$(uidriver state)" "${want[@]}"
}

finish_setup() {  # finish_setup NAME: the page's 9001 ends the program
  uidriver click 9001 >/dev/null
  check "$1" "gone=1" "$(uidriver wait-gone --timeout $EVENT_MS)"
  wait "$setup_pid" 2>/dev/null
}

# read_page PAGE: reads the page and checks it against what page_facts.py
# expects of it.
read_page() {
  local out
  out=$(reader page 2>&1)
  local -a want
  mapfile -t want < <(python3 "$here/../lib/page_facts.py" "$rc" "$1")
  echo "# $rc $1, as a reader goes through it:"
  sed -n 's/^say\.[0-9]*=/#   /p' <<<"$out"
  check_lines "$rc $1" "$out" "${want[@]}"
}

# ---- rows

# Every page, in five runs: Windows 7, XP x64 without SP2, Vista without
# SP1, XP x64 SP2 with an installer, Windows Server 2003.
pages() {
  set_version win7
  start_setup
  read_page welcome
  uidriver click 9002 >/dev/null
  page "built-in page" 9002.visible=0 9001.visible=1 focus=9001
  in_place "built-in page" cancel
  read_page built_in
  finish_setup "built-in page ends"

  set_version winxp64 1
  start_setup
  uidriver click 9002 >/dev/null
  page "XP update page" "child200.3.text=$(text_of 205)"
  in_place "XP update page" next cancel
  read_page update_xp
  finish_setup "XP update page ends"

  set_version vista 0
  start_setup
  uidriver click 9002 >/dev/null
  page "Vista update page" "child200.3.text=$(text_of 210)"
  in_place "Vista update page" next cancel
  read_page update_vista
  finish_setup "Vista update page ends"

  set_version winxp64 2
  wine_place_installer "$disc" "Microsoft/XP/amd64/$tag/wet7xp_x64.exe" create_migwiz=1 "$(waiting_installer)"
  start_setup
  uidriver click 9002 >/dev/null
  page "installing: the wizard minimised" 9001.visible=0 9002.visible=0 iconic=1
  uidriver show restore >/dev/null
  page "installing, restored by hand" iconic=0 focus=210
  read_page installing
  uidriver show minimize >/dev/null
  page "minimised again" iconic=1
  touch "$disc/go.signal"
  page "ready page" 9001.visible=1 iconic=0 defid=9001 focus=9001
  in_place "ready page" cancel
  read_page ready
  finish_setup "ready page ends"

  set_version win2003
  start_setup
  uidriver click 9002 >/dev/null
  page "Sorry page" 9002.visible=0 9001.visible=1 focus=9001
  in_place "Sorry page" cancel
  read_page sorry
  finish_setup "Sorry page ends"
}

# The events a listener caught, in the order they came.
events=$WINEPREFIX/events.txt
stop=$WINEPREFIX/listen.stop
listen_start() {
  rm -f "$events" "$stop"
  wine_run 300 "$PROGRAMS/a11y_reader.exe" listen "$(winepath_of "$events")" "$(winepath_of "$stop")" &
  listener=$!
  wait_for grep -q '^listening' "$events"
}
# listen_stop: once the wizard's thread has settled, its settle event comes
# after every event that thread sent before; then the listener stops.
listen_stop() {
  local mark
  mark=$(uidriver settle --timeout $EVENT_MS | value_of mark)
  wait_for grep -qx "mark=$mark" "$events"
  check "the listener got everything the wizard told before its settle ($mark)" 0 $?
  touch "$stop"
  wait "$listener" 2>/dev/null
}
# name_events: the name changes, in order, as "ID[/INDEX] NAME" lines.
name_events() {
  grep ' event=name ' "$events" | sort -t= -k2 -n |
    sed -E 's/^.* id=([0-9]+)( child200=([0-9]+))? class=[^ ]* name=(.*)$/\1\/\3 \4/'
}

# text_of ID: text ID as a reader gets it, escaped as the programs print it
# (a short text as reviewed, a markup text as it ships).
text_of() {
  python3 "$here/../lib/page_facts.py" "$rc" text "$1"
}

# expect_events NAME WANT...: the name changes caught are exactly WANT, in
# order; each WANT is "heading ID", "status ID" or "body ID" of the catalogue.
expect_events() {
  local name=$1; shift
  local -a want=()
  local item sid
  for item in "$@"; do
    sid=${item#* }
    case ${item%% *} in
      heading) want+=("210/ $(text_of "$sid")") ;;
      status) want+=("211/ $(text_of "$sid")") ;;
      body) want+=("200/3 $(text_of "$sid")") ;;
    esac
  done
  check "$name: $# name changes, in order" "$(printf '%s\n' "${want[@]}")" "$(name_events)"
}

announcements() {
  # Windows 7: welcome, the built-in page, Enter shows it once more;
  # repaints, a minimise and a restore tell nothing.
  set_version win7
  listen_start
  start_setup
  uidriver click 9002 >/dev/null
  page "built-in page" 9002.visible=0 9001.visible=1
  # Pressed once the page is painted: a key typed before is dropped.
  settle
  uidriver key enter >/dev/null
  settle
  uidriver show minimize >/dev/null
  page "minimised" iconic=1
  uidriver show restore >/dev/null
  page "restored" iconic=0
  uidriver show hide >/dev/null
  uidriver show normal >/dev/null
  page "shown again" visible=1
  listen_stop
  sed 's/^/#   /' "$events"
  expect_events "Windows 7" "heading 214" "body 160" "body 204" "body 204"
  finish_setup "built-in page ends"

  # XP x64 SP2: the installing page is told when it is first painted,
  # minimised or not, and the ready page when it comes.
  set_version winxp64 2
  wine_place_installer "$disc" "Microsoft/XP/amd64/$tag/wet7xp_x64.exe" create_migwiz=1 "$(waiting_installer)"
  listen_start
  start_setup
  uidriver click 9002 >/dev/null
  page "installing: the wizard minimised" 9001.visible=0 9002.visible=0 iconic=1
  uidriver show restore >/dev/null
  page "restored by hand" iconic=0
  settle
  uidriver show minimize >/dev/null
  page "minimised again" iconic=1
  touch "$disc/go.signal"
  page "ready page" 9001.visible=1 iconic=0 defid=9001
  listen_stop
  sed 's/^/#   /' "$events"
  expect_events "XP x64 SP2" "heading 214" "body 160" "heading 215" "status 219" "body 206" "heading 218" "body 141"
  finish_setup "ready page ends"
}

page_changes() {
  set_version win7
  cp "$PROGRAMS/setup_page_probe.exe" "$disc/"
  local out=$WINEPREFIX/drive_c/pages.txt
  (cd "$disc" && timeout -k 5 600 "$WINE64" ./setup_page_probe.exe 'C:\pages.txt')
  sed 's/^/    /' "$out" | tr -d '\r'
  local facts
  facts=$(tr -d '\r' <"$out")
  check_lines "probe" "$facts" hook=1 settled_on_welcome=1 built_in_page=1 gettext_bounds_ok=1 focus_on_text=200 \
    focus_after_page_change=9001 page_changes=1000 page_changes_told=1000 settled=1 \
    body_announcements=1000 other_announcements=0 body_names_read=1000 last_body_name_has_markup=0
  local key
  for key in $(sed -n 's/^before\.\([^=]*\)=.*/\1/p' <<<"$facts"); do
    check "$key unchanged" "$(value_of "before.$key" <<<"$facts")" "$(value_of "after.$key" <<<"$facts")"
  done
  local grown=$(($(value_of private_bytes_after <<<"$facts") - $(value_of private_bytes_before <<<"$facts")))
  # A text kept per page change would be hundreds of kilobytes by now.
  if ((grown < 64 * 1024)); then pass "private bytes grew by $grown"; else fail "private bytes grew by $grown"; fi
}

case $row in
  pages_en | pages_de | pages_ja) pages ;;
  announcements) announcements ;;
  page_changes) page_changes ;;
  *) echo "FATAL: no row '$row'" >&2; exit 1 ;;
esac
finish
