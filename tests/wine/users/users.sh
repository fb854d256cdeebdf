#!/usr/bin/env bash
# Windows as users have it: users.sh ROW runs the program on the disc (the
# i686 build) on a Windows that the other suites never show it: a programs
# folder of another name or on another drive, migwiz.exe held open by
# another process, a start from another folder or from a folder whose name
# the ANSI code page cannot write, Chinese of Singapore and Macau, a dark
# colour scheme with and without High Contrast (the page's own heading and
# status line too), a double-click on Next, keys typed ahead, a second
# start, the consent prompt's owner, Esc and Close while the installer
# runs, the way back in front after it. One row a case, each in a fresh
# copy of the bench's template prefix (64-bit Windows; with
# WINE_PREFIX_ARCH=win32 32-bit Windows), with its own Xvfb and wineserver.
# The list is in the CMakeLists.txt beside it.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/bench.sh"
require_programs uidriver.exe fake_installer.exe
USERS=$WINE_BUILD/tests/wine/users/programs
LOCKER=$WINE_BUILD/tests/wine/hardening/programs/file_locker.exe
for p in "$USERS/setup_high_contrast.exe" "$USERS/high_contrast.exe" "$USERS/setup_strict_shell.exe" "$LOCKER"; do
  [[ -f $p ]] || { echo "FATAL: missing $p (scripts/build.sh win32)" >&2; exit 1; }
done

row=${1:?usage: users.sh ROW}
SETUP=$WINE_BUILD/Setup.exe
[[ -f $SETUP ]] || { echo "FATAL: $SETUP not built (scripts/build.sh win32)" >&2; exit 1; }
title="Corrivane Cable software installer"
update_address='http://windowsupdate.microsoft.com/'

# Glibc has no locale of Chinese as Macau writes it; Wine reads the place
# from the locale's name, so Hong Kong's data under Macau's name serves.
if [[ $row == chinese_singapore_macau && ! -f $WINE_LOCALES/zh_MO.UTF-8/LC_CTYPE ]]; then
  mkdir -p "$WINE_LOCALES"
  (flock -w 120 9 && { [[ -f $WINE_LOCALES/zh_MO.UTF-8/LC_CTYPE ]] ||
    localedef -i zh_HK -f UTF-8 "$WINE_LOCALES/zh_MO.UTF-8" >/dev/null 2>&1 || true; }) 9>"$WINE_LOCALES/.lock"
fi
bench_with_disc en-us
log=$WINEPREFIX/installer.log
: >"$log"
setup_pid=""
if [[ $WINE_PREFIX_ARCH == win32 ]]; then
  installer=Microsoft/XP/x86/en-us/wet7xp_x86.exe
else
  installer=Microsoft/XP/amd64/en-us/wet7xp_x64.exe
fi

# ---- helpers

# place_installer DIR RELPATH CFG_LINES...: the stand-in at DIR/RELPATH,
# logging to $log.
place_installer() {
  local path=$1/$2; shift 2
  mkdir -p "$(dirname "$path")"
  cp "$(wine_stand_in_installer)" "$path"
  { echo "log=$(winepath_of "$log")"; printf '%s\n' "$@"; } >"$(dirname "$path")/fake_installer.cfg"
}
go=$WINEPREFIX/go.signal
held() { echo "wait_for_file=$(winepath_of "$go")"; echo "timeout_ms=600000"; }

# start_setup [CWD [EXE]]: EXE (default the disc's Setup.exe) started with
# CWD (default the disc) as its current directory, with the languages of
# $languages (wine_locale_env's SYSTEM [USER]; default en-us); waits for the
# welcome page.
languages=en-us
start_setup() {
  local cwd=${1:-$disc} exe=${2:-$disc/Setup.exe}
  # shellcheck disable=SC2086
  (eval "$(wine_locale_env $languages)" 2>/dev/null; cd "$cwd" && exec timeout -k 5 600 "$WINE" "$exe") &
  setup_pid=$!
  page "welcome page" 9002.visible=1 9001.visible=1 defid=9002
}
next_to_ready() {  # next_to_ready NAME: Next, the installer, the ready page
  uidriver click 9002 >/dev/null
  page "$1: ready page, Finish the default, restored" 9001.caption=Finish 9001.visible=1 9002.visible=0 \
    defid=9001 iconic=0
}
ended() {  # ended NAME: the window goes, and the process ends
  check "$1" "gone=1" "$(uidriver wait-gone --timeout $EVENT_MS)"
  wait "$setup_pid" 2>/dev/null
}
# started: the exe= and cwd= of each start the stand-in logged.
started() { grep -o ' start .*' "$log" 2>/dev/null | sed -E 's/.* (exe=.*) (cwd=.*) cmdline=.*/\1 \2/' | tr -d '\r'; }
# programs_folder KEY VALUE...: ProgramFilesDir in each of the prefix's
# views, the first value in the native one, the second in the 32-bit one
# of a 64-bit prefix.
programs_folder() {
  local what="the programs folder $*"
  local reg='Windows Registry Editor Version 5.00'$'\n' keys=() i=0 key
  mapfile -t keys < <(_wine_software_keys 'Microsoft\Windows\CurrentVersion')
  for key in "${keys[@]}"; do
    reg+=$'\n'"[$key]"$'\n'"\"ProgramFilesDir\"=\"${1//\\/\\\\}\""$'\n'
    shift; ((++i))
  done
  bench_import "$reg" "$what"
}
# scheme NAME=R G B...: the prefix's colour scheme, read as each program starts.
scheme() {
  local reg='Windows Registry Editor Version 5.00'$'\n\n''[HKEY_CURRENT_USER\Control Panel\Colors]'$'\n' pair
  for pair in "$@"; do reg+="\"${pair%%=*}\"=\"${pair#*=}\""$'\n'; done
  bench_import "$reg" "the colour scheme $*"
}
# text_facts INDEX: the fill of markup control INDEX (0-2 the step labels,
# 3 the body) and how many of its pixels stand out from it (contrast.py).
text_facts() {
  local file=$WINEPREFIX/child$1.bmp
  rm -f "$file"
  uidriver print-child "$1" "$(winepath_of "$file")" >/dev/null && python3 "$here/contrast.py" "$file"
}
# readable NAME INDEX FILL MIN: control INDEX is filled with FILL and more
# than MIN of its pixels stand out from it.
readable() {
  local facts
  facts=$(text_facts "$2")
  echo "# $1: $(tr "\n" " " <<<"$facts")"
  check "$1: filled with $3" "$3" "$(value_of fill <<<"$facts")"
  more_than "$1: text pixels that stand out from the fill" "$4" "$(value_of text <<<"$facts")"
}
more_than() { if ((${3:-0} > $2)); then pass "$1"; else fail "$1: expected more than $2, got '${3:-}'"; fi; }
# fence NAME: a drag of the window by (30, 20) through the screen, which
# reaches the window after every key and press sent before it: once the
# window has moved, those were handled.
fence() {
  local rect x1 y1 x2 y2 x y
  rect=$(uidriver state | value_of rect)
  IFS=, read -r x1 y1 x2 y2 <<<"$rect"
  read -r x y <<<"$(client_on_screen 200 10)"
  wine_drag "$x" "$y" $((x + 30)) $((y + 20))
  page "$1: the window moved, what came before it was handled" \
    "rect=$((x1 + 30)),$((y1 + 20)),$((x2 + 30)),$((y2 + 20))"
  settle
}
# line_contrast NAME X1 Y1 X2 Y2: the text painted in that box of the
# wizard's client area, photographed: it stands out from what it stands on
# by at least 4.5:1 (contrast.py).
line_contrast() {
  local file=$WINEPREFIX/capture.bmp facts
  rm -f "$file"
  uidriver capture "$(winepath_of "$file")" >/dev/null
  # The capture is of the whole window: its border is one pixel wide.
  facts=$(python3 "$here/contrast.py" "$file" $(($2 + 1)) $(($3 + 1)) $(($4 + 1)) $(($5 + 1)))
  echo "# $1: $(tr "\n" " " <<<"$facts")"
  more_than "$1: text pixels in the box" 50 "$(value_of text <<<"$facts")"
  check "$1: at least 4.5:1 against what it stands on" 1 \
    "$(awk -v r="$(value_of ratio <<<"$facts")" 'BEGIN {print (r >= 4.5)}')"
}
heading_box='232 60 612 120'
status_box='470 448 612 464'
launches=$WINEPREFIX/drive_c/shell_launches.txt
# wizards: visible top-level windows of the wizard's title.
wizards() { wine_xdo search --onlyvisible --name "^$title\$" | wc -l; }
# client_on_screen X Y: the screen point of the wizard's client point (X, Y).
client_on_screen() {
  local x1 y1 rest
  IFS=, read -r x1 y1 rest <<<"$(uidriver state | value_of rect)"
  echo "$((x1 + 1 + $1)) $((y1 + 1 + $2))"
}

# ---- rows

run_row() {
  case $1 in
  # -- The programs folder where the system names it: the stand-in installs
  #    there, as the real installer does, and the wizard must find it. The
  #    32-bit view of a 64-bit prefix names the 32-bit programs' folder,
  #    which the 64-bit transfer program is not in.
  programs_localised)
    if [[ $WINE_PREFIX_ARCH == win32 ]]; then
      set_version winxp 3
      programs_folder 'C:\Programme'
    else
      set_version winxp64 2
      programs_folder 'C:\Programme' 'C:\Programme (x86)'
    fi
    mkdir -p "$WINEPREFIX/drive_c/Programme"
    place_installer "$disc" $installer create_migwiz=1 'programs_folder=C:\Programme'
    start_setup
    next_to_ready "German programs folder"
    check "migwiz.exe in C:\\Programme, none in C:\\Program Files" "yes no" \
      "$([[ -f "$WINEPREFIX/drive_c/Programme/Windows Easy Transfer 7/migwiz.exe" ]] && echo yes || echo no) $([[ -e "$(wine_migwiz_file)" ]] && echo yes || echo no)"
    ;;
  programs_other_drive)
    set_version winxp64 2
    mkdir -p "$WINEPREFIX/drive_e/Program Files"
    ln -s ../drive_e "$WINEPREFIX/dosdevices/e:"
    programs_folder 'E:\Program Files' 'E:\Program Files (x86)'
    place_installer "$disc" $installer create_migwiz=1 'programs_folder=E:\Program Files'
    start_setup
    next_to_ready "programs on drive E"
    check "migwiz.exe on drive E" yes \
      "$([[ -f "$WINEPREFIX/drive_e/Program Files/Windows Easy Transfer 7/migwiz.exe" ]] && echo yes || echo no)"
    ;;
  # -- Installed, and held open without sharing by another process (a virus
  #    scanner looking at the new file, the transfer program itself): there
  #    all the same.
  migwiz_held)
    set_version winxp64 2
    local migwiz release=$WINEPREFIX/release.signal locked=$WINEPREFIX/locker.out
    migwiz=$(wine_migwiz_file)
    mkdir -p "$(dirname "$migwiz")"
    echo "installed" >"$migwiz"
    : >"$locked"
    wine_run 600 "$LOCKER" 'c:\Program Files\Windows Easy Transfer 7\migwiz.exe' "$(winepath_of "$release")" \
      >"$locked" &
    local locker_pid=$!
    wait_for grep -q locked "$locked"
    check "migwiz.exe held with no sharing" locked "$(head -n 1 "$locked" | tr -d '\r')"
    place_installer "$disc" $installer
    start_setup
    next_to_ready "migwiz.exe held by another process"
    check "still held while the ready page shows" 0 "$(grep -c released "$locked")"
    touch "$release"
    wait "$locker_pid"
    ;;
  # -- The installer beside the program, whatever the current directory:
  #    from a command prompt in another folder, and from a copy of the disc
  #    in a folder whose name the Western ANSI code page cannot write.
  started_elsewhere)
    set_version winxp64 2
    place_installer "$disc" $installer create_migwiz=1
    start_setup "$WINEPREFIX/drive_c/users" "$disc/Setup.exe"
    next_to_ready "started from C:\\users"
    check "the installer beside the program ran, in its folder" \
      "exe=$(winepath_of "$disc")\\${installer//\//\\} cwd=$(winepath_of "$disc")" "$(started)"
    ;;
  # Windows starts the installer in the folder the program names, and fails
  # a launch in a folder that is not there (C:\?????? where the program
  # read its folder through the code page); Wine's shell would go on in the
  # current directory: setup_strict_shell.exe is the program with the shell
  # as Windows has it.
  cyrillic_folder)
    set_version winxp64 2
    local copy=$WINEPREFIX/drive_c/Кабель
    mkdir -p "$copy"
    cp "$USERS/setup_strict_shell.exe" "$copy/Setup.exe"
    place_installer "$copy" $installer create_migwiz=1
    check "a Western code page" acp=1252 "$(uidriver sysinfo | grep '^acp=' | tr -d '\r')"
    start_setup "$copy" ./Setup.exe
    next_to_ready "started from C:\\Кабель"
    check "the installer in C:\\Кабель ran" "exe=C:\\Кабель\\${installer//\//\\} cwd=C:\\Кабель" "$(started)"
    ;;
  # -- Chinese of Singapore takes the simplified package, of Macau the
  #    traditional one: every culture folder holds a stand-in, so the one
  #    that ran names the path the program built.
  chinese_singapore_macau)
    set_version winxp64 2
    local c
    for c in zh-cn zh-tw en-us; do
      place_installer "$disc" Microsoft/XP/amd64/$c/wet7xp_x64.exe create_migwiz=1
    done
    # The system in Chinese, the user in English: the wizard speaks English.
    local system culture langid
    for system in zh-sg zh-mo; do
      culture=zh-cn langid=0x1004
      [[ $system == zh-mo ]] && culture=zh-tw langid=0x1404
      languages="$system en-us"
      : >"$log"
      rm -f "$(wine_migwiz_file)"
      # shellcheck disable=SC2086
      check "$system: the system's UI language" "system_ui_langid=$langid" \
        "$(eval "$(wine_locale_env $languages)" 2>/dev/null; uidriver sysinfo | grep '^system_ui_langid=' | tr -d '\r')"
      start_setup
      next_to_ready "$system"
      check "$system: the $culture package ran" \
        "exe=$(winepath_of "$disc")\\Microsoft\\XP\\amd64\\$culture\\wet7xp_x64.exe" "$(started | cut -d' ' -f1)"
      uidriver click 9001 >/dev/null
      ended "$system: Finish ends the program"
    done
    ;;
  # -- A dark scheme without High Contrast: the texts keep the artwork's
  #    white under their black, not black text on black.
  dark_scheme)
    scheme 'Window=0 0 0' 'WindowText=255 255 255' 'GrayText=0 255 0'
    start_setup
    readable "body" 3 '#ffffff' 1000
    readable "step 1, current" 0 '#ffffff' 100
    ;;
  # -- High Contrast on, with a black window colour: the scheme's own
  #    colours, white text on black. Switched off while the wizard shows,
  #    the page is painted again at once in the artwork's colours.
  high_contrast)
    scheme 'Window=0 0 0' 'WindowText=255 255 255' 'GrayText=0 255 0'
    touch "$WINEPREFIX/drive_c/high_contrast.on"
    cp "$USERS/setup_high_contrast.exe" "$disc/"
    start_setup "$disc" ./setup_high_contrast.exe
    readable "High Contrast: body" 3 '#000000' 1000
    readable "High Contrast: step 1, current" 0 '#000000' 100
    more_than "High Contrast: step 2 in the scheme's grey" 100 \
      "$(uidriver print-child 1 "$(winepath_of "$WINEPREFIX/step2.bmp")" >/dev/null &&
        bmp_facts "$WINEPREFIX/step2.bmp" count '#00ff00')"
    check "switched off" high_contrast=off "$(wine_run 300 "$USERS/high_contrast.exe" off | tr -d '\r')"
    settle
    readable "switched off: body" 3 '#ffffff' 1000
    readable "switched off: step 1, current" 0 '#ffffff' 100
    ;;
  # -- High Contrast on: the heading and the status line, which the page
  #    paints itself, in the scheme's colours too, standing out by 4.5:1 at
  #    least (the accent on the white artwork has about 2.5:1). Control:
  #    without High Contrast, under the same dark scheme, they keep the
  #    accent on the artwork.
  high_contrast_lines)
    set_version winxp64 2
    scheme 'Window=0 0 0' 'WindowText=255 255 255' 'GrayText=0 255 0'
    start_setup
    settle
    local facts
    facts=$(uidriver capture "$(winepath_of "$WINEPREFIX/plain.bmp")" >/dev/null &&
      python3 "$here/contrast.py" "$WINEPREFIX/plain.bmp" 233 61 613 121)
    echo "# control, no High Contrast: the welcome heading: $(tr "\n" " " <<<"$facts")"
    check_lines "control, no High Contrast: the heading in the accent on the white artwork" "$facts" \
      'ink=#00aeef' 'fill=#ffffff'
    uidriver click 9001 >/dev/null
    ended "control: Cancel ends it"
    place_installer "$disc" $installer create_migwiz=1 "$(held)"
    touch "$WINEPREFIX/drive_c/high_contrast.on"
    cp "$USERS/setup_high_contrast.exe" "$disc/"
    start_setup "$disc" ./setup_high_contrast.exe
    settle
    line_contrast "High Contrast: the welcome heading" $heading_box
    uidriver click 9002 >/dev/null
    page "installing: minimised" iconic=1 9001.visible=0 9002.visible=0
    uidriver show restore >/dev/null
    page "installing: restored by hand" iconic=0
    settle
    line_contrast "High Contrast: the installing heading" $heading_box
    line_contrast "High Contrast: the status line" $status_box
    touch "$go"
    page "ready page" 9001.caption=Finish 9001.visible=1 iconic=0
    uidriver click 9001 >/dev/null
    ended "Finish ends it"
    ;;
  # -- The consent prompt in front: on Vista the package needs an
  #    administrator's consent, which the shell asks for in front only for a
  #    launch owned by the window in front (setup_strict_shell.exe records
  #    each launch). The installer is launched owned by the wizard, shown,
  #    not minimised and in front; the wizard is minimised once it runs.
  #    Control: the record tells a minimised wizard and a launch with no
  #    owner, as Windows Update's is, made from a wizard minimised by hand.
  consent_in_front)
    set_version vista 1
    cp "$USERS/setup_strict_shell.exe" "$disc/Setup.exe"
    place_installer "$disc" Microsoft/Vista/amd64/Windows6.0-KB928635-x64.msu create_migwiz=1 "$(held)"
    start_setup
    uidriver click 9002 >/dev/null
    wait_for grep -q ' start ' "$log"
    check "the installer's launch: owned by the wizard, which is shown, not minimised, in front" \
      "launch owner=wizard visible=1 iconic=0 foreground=1" "$(tr -d '\r' <"$launches" 2>/dev/null)"
    page "the wizard minimised once the installer runs" iconic=1 9001.visible=0 9002.visible=0
    touch "$go"
    page "ready page, back in front" 9001.caption=Finish 9001.visible=1 iconic=0
    uidriver click 9001 >/dev/null
    ended "Finish ends it"
    set_version vista 0
    rm -f "$launches"
    start_setup
    uidriver click 9002 >/dev/null
    page "control: the update page" 9002.caption=Update
    uidriver show minimize >/dev/null
    page "control: minimised by hand" iconic=1
    uidriver click 9002 >/dev/null
    wait_for grep -qs . "$launches"
    check "control: Windows Update's launch, from the minimised wizard" \
      "launch owner=none visible=1 iconic=1" "$(tr -d '\r' <"$launches" 2>/dev/null | cut -d' ' -f1-4)"
    ended "control: the program ends after the Windows Update wait"
    ;;
  # -- Nothing ends the wizard while the installer runs: Esc posted and
  #    typed, Alt+F4 typed, a posted WM_CLOSE and the taskbar's Close
  #    (WM_SYSCOMMAND SC_CLOSE), with the wizard restored by hand and in
  #    front. A second Setup.exe started meanwhile finds it and ends; the
  #    installer is started once. Control: Esc on the welcome page ends
  #    the program, as ever.
  nothing_ends_installing)
    set_version winxp64 2
    local x y
    start_setup
    settle
    wine_xdo key Escape
    ended "control: Esc on the welcome page ends the program"
    place_installer "$disc" $installer create_migwiz=1 "$(held)"
    start_setup
    uidriver click 9002 >/dev/null
    wait_for grep -q ' start ' "$log"
    page "installing: minimised" iconic=1 9001.visible=0 9002.visible=0
    # As a user brings it back: restored, and a click on it.
    uidriver show restore >/dev/null
    page "installing: restored by hand" iconic=0
    read -r x y <<<"$(client_on_screen 100 150)"
    wine_xdo mousemove "$x" "$y" sleep 0.2 click 1
    page "installing: clicked, in front" foreground=1
    settle
    uidriver key esc >/dev/null
    wine_xdo key Escape
    wine_xdo key alt+F4
    uidriver close >/dev/null
    uidriver close --system >/dev/null
    fence "Esc, Alt+F4, WM_CLOSE and the taskbar's Close"
    check "the wizard stays" 0 "$(kill -0 "$setup_pid" 2>/dev/null; echo $?)"
    check_lines "on the installing page" "$(uidriver state)" 9001.visible=0 9002.visible=0 visible=1
    (cd "$disc" && exec timeout -k 5 600 "$WINE" ./Setup.exe) &
    local second=$! deadline=$((SECONDS + EVENT_MS / 1000))
    while kill -0 "$second" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
    local ended_itself=1
    kill -0 "$second" 2>/dev/null && ended_itself=0 && kill "$second"
    wait "$second"
    check "a second Setup.exe meanwhile finds the wizard and ends, with exit code 0" "1 0" "$ended_itself $?"
    check "one wizard window" 1 "$(wizards)"
    touch "$go"
    page "ready page" 9001.caption=Finish 9001.visible=1 iconic=0
    check "the installer was started once" 1 "$(grep -c ' start ' "$log")"
    uidriver click 9001 >/dev/null
    ended "Finish ends it"
    ;;
  # -- After the installer the wizard is restored and brought to the front
  #    by its own thread, and the focus is on the page's button, as screen
  #    readers read it: Finish on the ready page; Next on the welcome page
  #    after an installer that installed nothing. Control: with no
  #    installer on the disc the wizard never leaves, on Next.
  restore_in_front)
    set_version winxp64 2
    # The program with a record of which thread shows it again.
    cp "$USERS/setup_strict_shell.exe" "$disc/Setup.exe"
    local migwiz want
    migwiz=$(wine_migwiz_file)
    for want in ready welcome; do
      rm -f "$go" "$migwiz"
      : >"$log"
      # The stand-in shows a window in front while it runs, as the real
      # installer's wizard does: the wizard is not in front when it ends.
      if [[ $want == ready ]]; then
        place_installer "$disc" $installer window=1 create_migwiz=1 "$(held)"
      else
        place_installer "$disc" $installer window=1 "$(held)"
      fi
      rm -f "$launches"
      start_setup
      uidriver click 9002 >/dev/null
      wait_for grep -q ' window shown=1 foreground=1' "$log"
      check "$want: the installer's window in front" 0 $?
      page "$want: installing, minimised" iconic=1 foreground=0
      touch "$go"
      if [[ $want == ready ]]; then
        page "the ready page: restored, in front, the focus on Finish" 9001.caption=Finish 9001.visible=1 \
          iconic=0 foreground=1 focus=9001
      else
        page "the welcome page again: restored, in front, the focus on Next" 9002.caption=Next 9002.visible=1 \
          iconic=0 foreground=1 focus=9002
      fi
      # Wine lets any thread bring the window back and take the focus with
      # it; Windows lets only the wizard's own thread put the focus into it.
      check "$want: restored and brought to the front by the wizard's own thread" \
        "foreground by=dialog restore by=dialog" \
        "$(tr -d '\r' <"$launches" 2>/dev/null | grep -E '^(restore|foreground) ' | sort -u | paste -sd' ')"
      uidriver click 9001 >/dev/null
      ended "$want: 9001 ends it"
    done
    rm -rf "$disc/Microsoft"
    start_setup
    uidriver click 9002 >/dev/null
    settle
    page "control, no installer: the welcome page, in front, the focus on Next" 9002.caption=Next 9002.visible=1 \
      iconic=0 foreground=1 focus=9002
    uidriver click 9001 >/dev/null
    ended "control: Cancel ends it"
    ;;
  # -- A double-click on Next on XP x64 SP1, where the update page puts
  #    Update in Next's place: the second click is not a click on Update.
  #    A drag of the window, pressed after the double-click, fences it: once
  #    the window has moved, the double-click was handled.
  double_click_next)
    set_version winxp64 1
    start_setup
    local x y
    read -r x y <<<"$(client_on_screen 440 455)"
    wine_xdo mousemove "$x" "$y" sleep 0.3 click --repeat 2 --delay 100 1
    fence "the double-click before it"
    check_lines "the update page stays" "$(uidriver state)" 9002.caption=Update 9002.visible=1 9001.caption=Cancel
    check "nothing opened" "" "$(cat "$(wine_url_log)" 2>/dev/null)"
    read -r x y <<<"$(client_on_screen 440 455)"
    wine_xdo mousemove "$x" "$y" sleep 0.3 click 1
    wait_for grep -q . "$(wine_url_log)"
    check "one click on Update opens Windows Update" "$update_address" "$(cat "$(wine_url_log)" 2>/dev/null)"
    ;;
  # -- Keys typed ahead on XP x64 SP1, where the update page puts Update in
  #    Next's place and Enter presses either: two Returns 60 ms apart, a
  #    Return held for a second, two Spaces, each through the screen as a
  #    user's keys come. The first acts on Welcome; what follows was typed
  #    before the update page was seen, and the page stays. Then one Return
  #    on the update page opens Windows Update. The same on the Sorry page
  #    of Windows Server 2003, where Enter presses the hidden Next that
  #    ends the program: it stays, and one Return then ends it.
  keys_typed_ahead)
    local keys
    set_version winxp64 1
    for keys in 'key --delay 60 Return Return' 'keydown Return sleep 1 keyup Return' 'key --delay 60 space space'; do
      rm -f "$(wine_url_log)"
      start_setup
      settle
      # shellcheck disable=SC2086
      wine_xdo $keys
      page "$keys: the update page" 9002.caption=Update
      fence "$keys"
      check_lines "$keys: the update page stays" "$(uidriver state)" 9002.caption=Update 9002.visible=1 9001.caption=Cancel
      check "$keys: nothing opened" "" "$(cat "$(wine_url_log)" 2>/dev/null)"
      if [[ $keys == key\ --delay\ 60\ space* ]]; then
        wine_xdo key Return
        wait_for grep -qs . "$(wine_url_log)"
        check "one Return on the update page opens Windows Update" "$update_address" "$(cat "$(wine_url_log)" 2>/dev/null)"
        ended "the program ends after the Windows Update wait"
      else
        uidriver click 9001 >/dev/null
        ended "$keys: Cancel ends it"
      fi
    done
    set_version win2003
    for keys in 'key --delay 60 Return Return' 'key --delay 60 space space' 'keydown Return sleep 1 keyup Return'; do
      start_setup
      settle
      # shellcheck disable=SC2086
      wine_xdo $keys
      page "$keys: the Sorry page" 9001.caption=Close 9002.visible=0
      fence "Sorry page, $keys"
      check "Sorry page, $keys: the program stays" 0 "$(kill -0 "$setup_pid" 2>/dev/null; echo $?)"
      if [[ $keys == keydown* ]]; then
        wine_xdo key Return
        ended "one Return on the Sorry page ends the program"
      else
        uidriver click 9001 >/dev/null
        ended "Sorry page, $keys: Close ends it"
      fi
    done
    ;;
  # -- Setup.exe started again while the wizard shows, minimised: the first
  #    one comes forward, the second ends.
  second_setup)
    set_version winxp64 2
    start_setup
    uidriver show minimize >/dev/null
    page "the first wizard minimised" iconic=1
    # The yardstick, measured here and now: a program of this build that
    # starts and ends at once. The second wizard, which only finds the first
    # and asks it forward, ends within twice that and 3 s more; one that
    # waited for anything (a window it does not find, a time-out of its own)
    # would not.
    local first=$setup_pid t0 t1 yardstick
    yardstick=$(yardstick_wait 0)
    t0=$(now)
    (cd "$disc" && exec timeout -k 5 600 "$WINE" ./Setup.exe) &
    local second=$! deadline=$((SECONDS + EVENT_MS / 1000))
    while kill -0 "$second" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
    t1=$(now)
    check "the second process ended" 1 "$(kill -0 "$second" 2>/dev/null && echo 0 || echo 1)"
    wait "$second"
    check "the second process ended with exit code 0" 0 $?
    at_most "at once: within twice the $yardstick s a program of ours took here to start and end, and 3 s" \
      "$(times 2 "$yardstick" 3)" "$(seconds_between "$t0" "$t1")"
    page "the first wizard came forward" iconic=0 9002.visible=1
    settle
    check "one wizard window" 1 "$(wizards)"
    check "the first wizard still runs" 0 "$(kill -0 "$first" 2>/dev/null; echo $?)"
    uidriver key esc >/dev/null
    ended "Esc ends it"
    ;;
  *)
    echo "FATAL: no row '$1'" >&2
    exit 1
    ;;
  esac
}

run_row "$row"
finish
