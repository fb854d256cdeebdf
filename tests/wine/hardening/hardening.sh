#!/usr/bin/env bash
# Hardening scenarios of Setup.exe under Wine: hardening.sh NAME runs one in
# a fresh copy of the bench's template prefix, with its own Xvfb and
# wineserver. See the CMakeLists.txt beside this script for the list.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/bench.sh"
require_programs uidriver.exe fake_installer.exe shellexec_probe.exe
HARDENING=$WINE_BUILD/tests/wine/hardening/programs
for p in plant_control.exe setup_handle_probe.exe setup_xp_loader.exe planted/comctl32.dll; do
  [[ -f $HARDENING/$p ]] || { echo "FATAL: missing $HARDENING/$p (scripts/build.sh win64)" >&2; exit 1; }
done

scenario=${1:?usage: hardening.sh SCENARIO}
SETUP=$WINE_BUILD/Setup.exe
[[ -f $SETUP ]] || { echo "FATAL: $SETUP not built (scripts/build.sh win64)" >&2; exit 1; }
title="Corrivane Cable software installer"

bench_with_disc en-us
log=$disc/installer.log
: >"$log"
setup_pid=""

# ---- helpers

place_installer() {  # place_installer DISC_PATH CFG_LINES...
  local path=$disc/$1; shift
  mkdir -p "$(dirname "$path")"
  cp "$(wine_stand_in_installer)" "$path"
  { echo "log=$(winepath_of "$log")"; printf '%s\n' "$@"; } >"$(dirname "$path")/fake_installer.cfg"
}
xp64_installer=Microsoft/XP/amd64/en-us/wet7xp_x64.exe
signal_installer() { touch "$disc/go.signal"; }
waiting_installer() { echo "wait_for_file=$(winepath_of "$disc/go.signal")"; echo "timeout_ms=600000"; }

# start_setup [DIR]: Setup.exe started from DIR (default the disc), which is
# also its current directory; waits for the welcome page.
start_setup() {
  local dir=${1:-$disc}
  (cd "$dir" && exec timeout -k 5 600 "$WINE64" ./Setup.exe) &
  setup_pid=$!
  page "wizard shows its welcome page" 9002.visible=1 9001.visible=1 defid=9002
}
# A page that is not there: which side it was, a program that ended or a
# window not seen; in the planting rows, which planted DLLs were taken.
page_missing() {
  [[ -n $setup_pid ]] || return
  if kill -0 "$setup_pid" 2>/dev/null; then
    echo "# Setup.exe is still running; Windows processes of the prefix: $(setup_processes) Setup.exe"
  else
    wait "$setup_pid"; echo "# Setup.exe has ended (exit status $?)"
  fi
  declare -F markers >/dev/null && echo "# planted DLLs taken so far: $(markers)"
}

# more_than NAME MIN VALUE
more_than() { if ((${3:-0} > $2)); then pass "$1"; else fail "$1: expected more than $2, got '${3:-}'"; fi; }


# Windows processes of this prefix whose command line names Setup.exe.
setup_processes() {
  local pid n=0
  for pid in /proc/[0-9]*; do
    tr '\0' '\n' 2>/dev/null <"$pid/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    tr '\0' ' ' 2>/dev/null <"$pid/cmdline" | grep -q 'Setup\.exe' && n=$((n + 1))
  done
  echo "$n"
}

# ended NAME: the window and then the process go, and no Setup.exe
# process of this prefix is left. The program ends at once when asked; the
# bound (EVENT_MS) tells an end, however slow an emulated process's exit is
# on a loaded machine, from a program that stays.
ended() {
  local name=$1 i
  check "$name: window gone" "gone=1" "$(uidriver wait-gone --timeout $EVENT_MS)"
  for ((i = 0; i < EVENT_MS / 100; i++)); do
    kill -0 "$setup_pid" 2>/dev/null || break
    sleep 0.1
  done
  check "$name: process ended" 1 "$(kill -0 "$setup_pid" 2>/dev/null && echo 0 || echo 1)"
  wait "$setup_pid" 2>/dev/null
  check "$name: no Setup.exe process left" 0 "$(setup_processes)"
}

# Visible top-level windows on the screen other than the wizard (an error
# box, say); xdotool lists every mapped X window with a name. An xdotool
# that never answered (a FATAL of the bench) reads as a window, not as none.
other_windows() {
  local id ids name n=0
  ids=$(wine_xdo search --onlyvisible --name '.')
  (($? < 124)) || { echo "(xdotool did not answer)"; return 1; }
  for id in $ids; do
    name=$(wine_xdo getwindowname "$id")
    (($? < 124)) || { echo "(xdotool did not answer)"; return 1; }
    [[ -z $name || $name == "$title" ]] && continue
    echo "$name"
    n=$((n + 1))
  done
  return $((n == 0 ? 0 : 1))
}

# ---- what a run leaves behind

# Registry values under Software of both hives, one "key|value" line each,
# without Wine's timestamps. Read from the hive files, which the server
# writes when it stops.
registry_values() {
  local hive
  for hive in user.reg system.reg; do
    awk -v hive="${hive%.reg}" '
      /^\[/ { key = $0; sub(/\][^]]*$/, "]", key); next }
      /^#/ || /^$/ || /^WINE REGISTRY/ { next }
      key ~ /^\[Software\\\\/ { print hive key "|" $0 }
    ' "$WINEPREFIX/$hive"
  done | LC_ALL=C sort
}
# Files and folders of drive C.
drive_c_files() { (cd "$WINEPREFIX/drive_c" && find . -mindepth 1 | LC_ALL=C sort); }
# What Wine itself touches at any program's start and end, and not the program.
wine_churn='^\./(windows/(Temp|Installer|logs)|users/[^/]+/(Temp|AppData/Local/Temp))(/|$)'
registry_churn='^(user|system)\[Software\\\\Wine\\\\'

snapshot_state() {  # snapshot_state NAME: files and registry as they stand, the server stopped
  wine_server_stop
  drive_c_files | grep -Ev "$wine_churn" >"$WINEPREFIX/files.$1"
  registry_values | grep -Ev "$registry_churn" >"$WINEPREFIX/registry.$1"
  wine_server_start
}

# left_nothing NAME ALLOWED_FILES_REGEX: no file outside ALLOWED and no
# registry value was added, changed or removed since snapshot_state before.
left_nothing() {
  local allowed=$2 files regs
  snapshot_state after
  files=$(diff "$WINEPREFIX/files.before" "$WINEPREFIX/files.after" | grep '^[<>]' | grep -Ev "^[<>] ($allowed)$")
  regs=$(diff "$WINEPREFIX/registry.before" "$WINEPREFIX/registry.after" | grep '^[<>]')
  check "$1: no file written outside the stand-in's own" "" "$files"
  check "$1: no registry value under HKCU or HKLM Software written" "" "$regs"
}
stand_in_files='\./Program Files/Windows Easy Transfer 7(/migwiz\.exe)?'

# ---- scenarios

welcome_to_installing() {
  uidriver click 9002 >/dev/null
  page "installing: both buttons hidden, the wizard minimised" 9001.visible=0 9002.visible=0 iconic=1
}
back_to_welcome() {  # back_to_welcome NAME
  page "$1" iconic=0 9002.caption=Next 9002.visible=1 9001.caption=Cancel 9001.visible=1 defid=9002
}

run_scenario() {
  case $1 in
  # -- DLL planting. Every planted copy leaves "<path>.loaded" if it is
  #    ever mapped. Wine is told to prefer a native copy (name=n,b) of each
  #    name that the program's own code brings in, so any copy its loader
  #    found in the program's folder or the current directory would be
  #    taken. version.dll and imm32.dll keep Wine's own order (builtin
  #    first): Wine's user32 imports them, so they are resolved before the
  #    program's first line, as user32 itself is. dwmapi.dll is removed from
  #    the system (both system folders: an i686 program loads from
  #    syswow64), as on Windows XP, which lacks it.
  #    dll_planting_without_default_directories runs the program as it runs
  #    where kernel32 lacks SetDefaultDllDirectories (XP, Vista, 7 without
  #    its update): setup_xp_loader.exe.
  dll_planting | dll_planting_without_default_directories)
    set_version winxp64 2
    local program=$SETUP
    [[ $1 == dll_planting_without_default_directories ]] && program=$HARDENING/setup_xp_loader.exe
    local names=(comctl32.dll version.dll uxtheme.dll dwmapi.dll msimg32.dll imm32.dll shcore.dll)
    local prog=$WINEPREFIX/download cwd=$disc clean=$WINEPREFIX/clean
    mkdir -p "$prog" "$clean"
    cp "$HARDENING"/planted/*.dll "$prog/"
    cp "$HARDENING"/planted/*.dll "$cwd/"
    cp "$program" "$prog/Setup.exe"
    cp "$HARDENING/plant_control.exe" "$prog/"
    cp "$HARDENING/plant_control.exe" "$clean/"
    rm -f "$WINEPREFIX"/drive_c/windows/{system32,syswow64}/dwmapi.dll
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;comctl32,uxtheme,dwmapi,msimg32,shcore=n,b"
    markers() { (cd "$WINEPREFIX" && find download disc clean -name '*.loaded' | LC_ALL=C sort | tr '\n' ' '); }
    control() {  # control DIR [--narrow]: plant_control.exe in DIR, current directory the disc
      local exe=$1/plant_control.exe; shift
      (cd "$cwd" && wine_run 120 "$exe" "$@" "${names[@]}" >/dev/null)
      markers
      find "$WINEPREFIX" -name '*.loaded' -delete
    }
    # Control runs: a loader that trusts the default search order takes the
    # planted copies, from its own folder, and from the current directory
    # for a DLL that the system lacks.
    check "control, planted beside the program: the five preferred native taken" \
      "download/comctl32.dll.loaded download/dwmapi.dll.loaded download/msimg32.dll.loaded download/shcore.dll.loaded download/uxtheme.dll.loaded " \
      "$(control "$prog")"
    check "control, planted in the current directory: the missing one taken" \
      "disc/dwmapi.dll.loaded " "$(control "$clean")"
    # The same two runs after Setup.exe's own narrowing.
    check "control narrowed, beside the program: none taken" "" "$(control "$prog" --narrow)"
    check "control narrowed, current directory: none taken" "" "$(control "$clean" --narrow)"

    # Setup.exe from the planted folder, its current directory the planted
    # disc, twice, each run under a trace of the loader: on XP x64 SP2
    # through Next to the installer beside it (a stand-in) and the ready
    # page, then on SP1 through Update to Windows Update. Both go through
    # system DLLs the program loads itself, by their full path (shell32,
    # ole32): where those loads failed, as a flag the system refuses makes
    # them fail, neither would happen.
    local installer=$prog/$xp64_installer
    mkdir -p "$(dirname "$installer")" && cp "$(wine_stand_in_installer)" "$installer"
    printf 'log=%s\ncreate_migwiz=1\n' "$(winepath_of "$log")" >"$(dirname "$installer")/fake_installer.cfg"
    planted_setup() {  # planted_setup RUN: Setup.exe under the loader's trace $WINEPREFIX/loaddll.RUN.txt
      (cd "$cwd" && WINEDEBUG=+loaddll exec timeout -k 5 600 "$WINE64" "$prog/Setup.exe" 2>"$WINEPREFIX/loaddll.$1.txt") &
      setup_pid=$!
      page "$1: wizard shows its welcome page" 9002.visible=1 9001.visible=1 defid=9002
    }
    planted_setup install
    uidriver click 9002 >/dev/null
    page "install: Next started the installer, then the ready page" \
      9001.caption=Finish 9001.visible=1 9002.visible=0 defid=9001 iconic=0
    check "install: the stand-in beside the program ran" 1 \
      "$(grep -c ' start .*\\download\\Microsoft\\XP\\amd64\\en-us\\wet7xp_x64\.exe' "$log")"
    uidriver click 9001 >/dev/null
    ended "install: Finish"
    set_version winxp64 1
    planted_setup update
    uidriver click 9002 >/dev/null
    page "update: the update page" 9002.caption=Update 9002.visible=1
    uidriver click 9002 >/dev/null
    wait_for grep -q . "$(wine_url_log)"
    check "update: Windows Update opened" 'http://windowsupdate.microsoft.com/' "$(head -n 1 "$(wine_url_log)")"
    ended "update: the program ends after its wait"

    check "Setup.exe took no planted DLL" "" "$(markers)"
    # Wine names a builtin that it took in place of a file it found by the
    # file's path (version.dll and imm32.dll here); only code mapped from
    # the file itself, "native", would be the planted copy. The stand-in
    # installer's own process traces into the same file.
    check "the loader mapped no file from either folder but Setup.exe and the stand-in" "" \
      "$(cat "$WINEPREFIX"/loaddll.*.txt | grep -o 'Loaded L"[^"]*" at [0-9A-Fa-f]*: native' |
        grep -Ei 'download|\\disc\\' | grep -v 'Setup\.exe\|wet7xp_x64\.exe')"
    check "comctl32 came from the side-by-side store" 1 \
      "$(grep -o 'Loaded L"[^"]*comctl32.dll"' "$WINEPREFIX/loaddll.install.txt" | grep -ci 'winsxs')"
    more_than "modules in the loader's trace" 10 "$(grep -c 'Loaded L' "$WINEPREFIX/loaddll.install.txt")"
    ;;

  # -- handles: counts before and after 1000 repaints of the wizard and of
  #    each markup control, and before and after three installer runs.
  #    In a 32-bit prefix the system is Windows XP SP3 and the installer the
  #    x86 one.
  handles)
    if [[ $WINE_PREFIX_ARCH == win32 ]]; then
      set_version winxp 3
      place_installer Microsoft/XP/x86/en-us/wet7xp_x86.exe sleep_ms=300
    else
      set_version winxp64 2
      place_installer $xp64_installer sleep_ms=300
    fi
    cp "$HARDENING/setup_handle_probe.exe" "$disc/"
    local out=$WINEPREFIX/drive_c/handles.txt
    # A thousand repaints of the wizard and of each markup control, through
    # WM_PAINT and WM_PRINT; a hundred where every instruction of the i686
    # program is emulated (minutes otherwise): a paint that leaks shows by
    # the hundred there as well, each count being exact.
    local repaints=1000
    [[ $(basename "$WINE_BUILD") == win32 ]] && wine_i386_emulated && repaints=100
    (cd "$disc" && PROBE_REPAINTS=$repaints timeout -k 5 580 "$WINE64" ./setup_handle_probe.exe 'C:\handles.txt')
    sed 's/^/    /' "$out" | tr -d '\r'
    local facts
    facts=$(tr -d '\r' <"$out")
    check_lines "probe" "$facts" markup_controls=4 painted=1 installer_runs_ok=1 counted_on_ui_thread=4 \
      repaints=$repaints
    # Every repaint is made on the wizard's thread and counted there; the
    # wizard may paint once more of its own accord.
    more_than "wizard paints" $((repaints - 1)) "$(value_of dialog_paints <<<"$facts")"
    more_than "markup paints (own and the wizard's)" $((8 * repaints - 1)) "$(value_of markup_paints <<<"$facts")"
    more_than "markup prints" $((4 * repaints - 1)) "$(value_of markup_prints <<<"$facts")"
    check "installer runs seen by the stand-in" 4 "$(grep -c 'exit code=0' "$log")"
    local key stage
    for stage in paint install; do
      for key in $(sed -n "s/^${stage}_before\.\([^=]*\)=.*/\1/p" <<<"$facts"); do
        check "$stage: $key unchanged" "$(value_of "${stage}_before.$key" <<<"$facts")" \
          "$(value_of "${stage}_after.$key" <<<"$facts")"
      done
    done
    more_than "the process's handles are counted" 10 "$(value_of install_before.process_handle_scan <<<"$facts")"
    ;;

  # -- closing on every page: the program ends in time, nothing is left
  #    running, and nothing was written but the stand-in's own file.
  close_welcome | close_built_in | close_xp_update | close_vista_update | close_unsupported | close_ready)
    case $1 in
      close_welcome | close_ready) set_version winxp64 2 ;;
      close_built_in) set_version win7 ;;
      close_xp_update) set_version winxp64 1 ;;
      close_vista_update) set_version vista 0 ;;
      close_unsupported) set_version win2003 ;;
    esac
    [[ $1 == close_ready ]] && place_installer $xp64_installer create_migwiz=1
    snapshot_state before
    start_setup
    case $1 in
      close_built_in) uidriver click 9002 >/dev/null; page "built-in page" 9001.caption=Finish 9002.visible=0 ;;
      close_xp_update | close_vista_update) uidriver click 9002 >/dev/null; page "update page" 9002.caption=Update 9001.caption=Cancel ;;
      close_unsupported) uidriver click 9002 >/dev/null; page "Sorry page" 9001.caption=Close 9002.visible=0 ;;
      close_ready) uidriver click 9002 >/dev/null; page "ready page" 9001.caption=Finish 9002.visible=0 iconic=0 ;;
    esac
    uidriver click 9001 >/dev/null
    ended "9001 on the page"
    if [[ $1 == close_ready ]]; then
      left_nothing "after the installer run" "$stand_in_files"
    else
      left_nothing "page closed" "^$"
    fi
    ;;
  close_installing)
    set_version winxp64 2
    place_installer $xp64_installer create_migwiz=1 "$(waiting_installer)"
    snapshot_state before
    start_setup
    welcome_to_installing
    wait_for grep -q ' start ' "$log"
    # The user brings the minimised wizard up and presses Esc, which ends
    # nothing while the installer runs: the wizard waits for it, and is
    # closed on the ready page.
    uidriver show restore >/dev/null
    page "restored by hand" iconic=0
    settle
    uidriver key esc >/dev/null
    settle
    check "Esc while the installer runs: the wizard stays" 0 "$(kill -0 "$setup_pid" 2>/dev/null; echo $?)"
    check "the installer still runs" 0 "$(grep -c 'exit code=' "$log")"
    signal_installer
    wait_for grep -q 'exit code=0' "$log"
    check "the installer went on and finished by itself" 1 "$(grep -c 'migwiz created' "$log")"
    page "then the ready page" 9001.caption=Finish 9001.visible=1 iconic=0
    uidriver click 9001 >/dev/null
    ended "Finish"
    left_nothing "after the installer ended" "$stand_in_files"
    ;;
  # The wait after Update is 5 s of the program's own message pumping and
  # runs to its end whatever is pressed: Esc, pressed together with Update
  # so that the wait's first pass takes it, ends nothing sooner. The window
  # goes no sooner than 5 s after Update was pressed, a bound that holds on
  # any machine (the wait starts after the press and sleeps at least 5 s).
  close_update_wait)
    set_version winxp64 1
    snapshot_state before
    start_setup
    uidriver click 9002 >/dev/null
    page "update page" 9002.caption=Update
    local pressed gone
    pressed=$(now)
    uidriver click 9002 >/dev/null
    uidriver key esc >/dev/null
    page "Windows Update wait" 9002.visible=0 9001.visible=1
    ended "Esc during the Windows Update wait"
    gone=$(now)
    at_least "Esc ended nothing sooner: gone no sooner than 5 s after Update" 5 "$(seconds_between "$pressed" "$gone")"
    left_nothing "after the wait" "^$"
    ;;

  # -- installer faults
  installer_crash | installer_fails_with_migwiz | installer_fails_without_migwiz)
    set_version winxp64 2
    case $1 in
      installer_crash) place_installer $xp64_installer crash=1 "$(waiting_installer)" ;;
      installer_fails_with_migwiz) place_installer $xp64_installer exit_code=1603 create_migwiz=1 "$(waiting_installer)" ;;
      installer_fails_without_migwiz) place_installer $xp64_installer exit_code=1603 "$(waiting_installer)" ;;
    esac
    start_setup
    welcome_to_installing
    signal_installer
    case $1 in
      installer_crash)
        back_to_welcome "crashed installer: back to welcome, restored"
        check "the stand-in crashed" 1 "$(grep -c '^.* crash$' "$log")"
        ;;
      installer_fails_with_migwiz)
        page "exit code 1603 but migwiz.exe there: ready page, restored" \
          9001.caption=Finish 9001.visible=1 9002.visible=0 defid=9001 iconic=0
        check "the stand-in exited with 1603" 1 "$(grep -c 'exit code=1603' "$log")"
        ;;
      installer_fails_without_migwiz)
        back_to_welcome "exit code 1603, no migwiz.exe: back to welcome, restored"
        check "the stand-in exited with 1603" 1 "$(grep -c 'exit code=1603' "$log")"
        ;;
    esac
    settle
    check "no crash or error window" "" "$(other_windows)"
    ;;
  # A file that is no program: the shell refuses it at once, and the wizard
  # is back on its welcome page. A program that waited on something after
  # the refusal (a process that never started, a time-out of its own) would
  # show it here. The yardstick, measured in the same run: a program of this
  # build that starts, has the shell refuse the same file launched as the
  # wizard launches it, and ends (shellexec_probe). The wizard, already
  # running, takes less than that; twice it and 3 s more is far from what
  # a wait of its own would add.
  installer_not_a_program)
    set_version winxp64 2
    mkdir -p "$(dirname "$disc/$xp64_installer")"
    echo "not a program" >"$disc/$xp64_installer"
    local t0 t1 yardstick
    t0=$(now)
    (cd "$disc" && wine_run 120 "$PROGRAMS/shellexec_probe.exe" ".\\${xp64_installer//\//\\}" >/dev/null 2>&1)
    yardstick=$(seconds_between "$t0" "$(now)")
    start_setup
    uidriver show minimize >/dev/null
    page "minimised before Next" iconic=1
    t0=$(now)
    uidriver click 9002 >/dev/null
    back_to_welcome "a file the shell cannot start: back to welcome, restored"
    t1=$(now)
    at_most "back at once: within twice the $yardstick s a program of ours took here to have the shell refuse it, and 3 s" \
      "$(times 2 "$yardstick" 3)" "$(seconds_between "$t0" "$t1")"
    settle
    check "no error box" "" "$(other_windows)"
    ;;
  # A slow installer: the stand-in sleeps 6 s and then waits for its
  # signal, which comes only after the wizard was read. Read three times
  # while it ran (the hold makes sure it did): as it started, after a
  # settle, and after its 6 s had passed; each time minimised with both
  # buttons hidden. Released, it ends and the ready page follows.
  installer_slow)
    set_version winxp64 2
    place_installer $xp64_installer sleep_ms=6000 create_migwiz=1 "$(waiting_installer)"
    start_setup
    welcome_to_installing
    local moment state
    for moment in started settled slept; do
      case $moment in
        started) wait_for grep -q ' start ' "$log" ;;
        settled) settle ;;
        slept) wait_for grep -q ' slept ms=6000' "$log" ;;
      esac
      state=$(uidriver state)
      check "the stand-in $moment: read while it still ran" 0 "$(grep -c 'exit code=' "$log")"
      check_lines "the stand-in $moment" "$state" iconic=1 9001.visible=0 9002.visible=0
    done
    signal_installer
    page "then the ready page, restored" 9001.caption=Finish 9001.visible=1 9002.visible=0 iconic=0
    check "the stand-in ran its 6 s and ended" 1 "$(grep -c 'exit code=0' "$log")"
    ;;
  long_current_directory)
    set_version winxp64 2
    # A disc folder whose Windows path is 240 characters long: the installer
    # path under it passes MAX_PATH.
    local base long
    base=$(winepath_of "$disc")
    long=$disc/$(printf 'x%.0s' $(seq 1 $((240 - ${#base} - 1))))
    mkdir -p "$long"
    check "the folder's Windows path is 240 characters" 240 "$(winepath_of "$long" | tr -d '\n' | wc -c)"
    cp "$SETUP" "$long/Setup.exe"
    disc=$long
    place_installer $xp64_installer create_migwiz=1
    start_setup "$long"
    uidriver click 9002 >/dev/null
    # The installer's full path is 281 characters, past MAX_PATH: the shell
    # cannot start it, which must end like any other failed start.
    back_to_welcome "installer path too long to start: back to welcome, restored"
    check "the installer was not started" 0 "$(grep -c ' start ' "$log")"
    check "no error box" "" "$(other_windows)"
    ;;
  current_directory_deleted)
    set_version winxp64 2
    place_installer $xp64_installer create_migwiz=1
    start_setup
    # The folder the program was started in goes away under it (a disc
    # taken out, a download folder cleaned up).
    rm -rf "$disc"
    uidriver click 9002 >/dev/null
    back_to_welcome "nothing to start: back to welcome, restored"
    check "the program still runs" 1 "$(kill -0 "$setup_pid" 2>/dev/null && echo 1 || echo 0)"
    check "no error box" "" "$(other_windows)"
    uidriver key esc >/dev/null
    ended "Esc still ends it"
    ;;
  *)
    echo "FATAL: no scenario '$1'" >&2
    exit 1
    ;;
  esac
}

run_scenario "$scenario"
finish
