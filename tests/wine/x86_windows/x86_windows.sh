#!/usr/bin/env bash
# The program on the disc (the i686 build) on 32-bit Windows: x86_windows.sh
# NAME runs one row in a fresh copy of the 32-bit template prefix
# (WINE_PREFIX_ARCH=win32), where the native architecture is x86, with its
# own Xvfb and wineserver. The list is in the CMakeLists.txt beside it, with
# the rows of the scenario suite that run there unchanged.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/bench.sh"
require_programs uidriver.exe fake_installer.exe

row=${1:?usage: x86_windows.sh ROW}
SETUP=$WINE_BUILD/Setup.exe
[[ -f $SETUP ]] || { echo "FATAL: $SETUP not built (scripts/build.sh win32)" >&2; exit 1; }
[[ $WINE_PREFIX_ARCH == win32 ]] || { echo "FATAL: these rows need WINE_PREFIX_ARCH=win32" >&2; exit 1; }

bench_with_disc en-us
log=$WINEPREFIX/installer.log
migwiz=$(wine_migwiz_file)

# stand_in DIR NAME CFG_LINES...: the stand-in installer as DIR/NAME, logging to $log.
stand_in() {
  local dir=$1 name=$2; shift 2
  mkdir -p "$dir" && cp "$(wine_stand_in_installer)" "$dir/$name" &&
    { echo "log=$(winepath_of "$log")"; printf '%s\n' "$@"; } >"$dir/fake_installer.cfg"
}
go=$WINEPREFIX/go.signal
held="wait_for_file=$(winepath_of "$go")"

# start_setup [LOCALE]: Setup.exe from the disc, its current directory, in
# that language (default en-us); waits for the welcome page.
start_setup() {
  (eval "$(wine_locale_env "${1:-en-us}")" 2>/dev/null; cd "$disc" && exec timeout -k 5 600 "$WINE" ./Setup.exe) &
  setup_pid=$!
  page "welcome page" 9002.visible=1 9001.visible=1 defid=9002
}
ended() {  # ended NAME: the window goes, and the process ends
  check "$1" "gone=1" "$(uidriver wait-gone --timeout $EVENT_MS)"
  wait "$setup_pid" 2>/dev/null
}
# ready_then_finish NAME: the ready page (Finish alone, the default, the
# window restored), then Finish ends the program.
ready_then_finish() {
  page "$1: ready page" 9001.visible=1 9002.visible=0 defid=9001 iconic=0
  check "$1: migwiz.exe in place" yes "$([[ -f $migwiz ]] && echo yes || echo no)"
  uidriver click 9001 >/dev/null
  ended "$1: Finish ends the program"
}
body_text() { uidriver state | value_of child200.3.text; }
# The no-break blank that keeps a product's name whole, as readers get it.
nb=$'\xc2\xa0'
# system_is VERSION SP: what programs of the prefix are told, with x86 as
# the native architecture.
system_is() {
  check "Windows $1 SP$2, 32-bit" "version=$1 sp=$2.0 native_arch=0" \
    "$(uidriver sysinfo | grep -E '^(version|sp|native_arch)=' | tr '\n' ' ' | sed 's/ $//')"
}
# started: the exe= and cwd= of each start the stand-in logged.
started() { grep -o ' start .*' "$log" 2>/dev/null | sed -E 's/.* (exe=[^ ]*) (cwd=[^ ]*) .*/\1 \2/' | tr -d '\r'; }

run_row() {
  case $1 in
  # Windows XP x86 with SP2 or SP3: the culture folder follows the language
  # of the Windows installation (the system's UI language), under x86. Every
  # culture folder of both architectures holds a stand-in, so only the
  # stand-in that ran says which path the program built. Each language is
  # installed once, on one of the two service packs: the program's choice
  # of folder does not look at the service pack.
  xp_sp3_install | xp_sp2_install)
    local sp=${1#xp_sp}; sp=${sp%%_*} languages=(en-us de-de)
    [[ $sp == 2 ]] && languages=(ja-jp)
    set_version winxp "$sp"
    system_is 5.1.2600 "$sp"
    local c
    for c in en-us de-de ja-jp fr-fr; do
      stand_in "$disc/Microsoft/XP/x86/$c" wet7xp_x86.exe create_migwiz=1
      stand_in "$disc/Microsoft/XP/amd64/$c" wet7xp_x64.exe create_migwiz=1
    done
    local disc_win
    disc_win=$(winepath_of "$disc")
    for c in "${languages[@]}"; do
      rm -f "$log" "$migwiz"
      start_setup "$c"
      uidriver click 9002 >/dev/null
      ready_then_finish "$c"
      check "$c: the x86 installer of the $c folder ran, once, in the disc folder" \
        "exe=$disc_win\\Microsoft\\XP\\x86\\$c\\wet7xp_x86.exe cwd=$disc_win" "$(started)"
    done
    ;;
  xp_sp1_update)
    set_version winxp 1
    system_is 5.1.2600 1
    start_setup
    uidriver click 9002 >/dev/null
    page "XP SP1: update page" 9002.caption=Update 9002.visible=1 9001.caption=Cancel 9001.visible=1
    check "XP update text, as readers get it" 1 "$(body_text | grep -c "to at least Service${nb}Pack${nb}2${nb}(SP2)\\. ")"
    ;;
  # Windows Vista x86 with SP1: the .msu package is opened through the
  # shell's association, whose handler (wusa.exe on Windows, the stand-in
  # here) is the process waited for. The package itself is no program, so
  # nothing but the association can start anything.
  vista_sp1_install)
    set_version vista 1
    system_is 6.0.6002 1
    local agent=$WINEPREFIX/drive_c/windows/system32
    stand_in "$agent" wusa.exe create_migwiz=1 "$held"
    # Wine has a wusa.exe of its own; the file in system32 is taken instead.
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;wusa.exe=n"
    local cmd='%SystemRoot%\System32\wusa.exe "%1" %*'
    _wine_reg add 'HKCR\.msu' /ve /d Microsoft.System.Update.1 &&
      _wine_reg add 'HKCR\Microsoft.System.Update.1\shell\open\command' /ve /t REG_EXPAND_SZ /d "$cmd"
    check "the .msu association names the update agent" 0 $?
    mkdir -p "$disc/Microsoft/Vista/x86" "$disc/Microsoft/Vista/amd64"
    echo "update package" >"$disc/Microsoft/Vista/x86/Windows6.0-KB928635-x86.msu"
    echo "update package" >"$disc/Microsoft/Vista/amd64/Windows6.0-KB928635-x64.msu"
    wine_server_stop; wine_server_start
    start_setup
    uidriver click 9002 >/dev/null
    page "installing: both buttons hidden, the wizard minimised" 9001.visible=0 9002.visible=0 iconic=1
    wait_for grep -q ' start ' "$log"
    check "the update agent was started on the x86 package" 1 \
      "$(grep -c 'exe=C:\\windows\\system32\\wusa.exe .*cmdline=.*\\Microsoft\\Vista\\x86\\Windows6.0-KB928635-x86.msu' "$log")"
    # The agent is held until its signal: whatever the wizard did on its
    # start is done once its thread has settled.
    settle
    check "still waiting for the agent" "iconic=1 9002.visible=0" \
      "$(uidriver state | grep -E '^(iconic|9002\.visible)=' | tr '\n' ' ' | sed 's/ $//')"
    touch "$go"
    ready_then_finish "Vista SP1"
    ;;
  win2k_sorry)
    set_version win2k
    system_is 5.0.2195 4
    start_setup
    uidriver click 9002 >/dev/null
    page "Windows 2000: Sorry page with Close alone" 9001.caption=Close 9002.visible=0
    uidriver click 9001 >/dev/null
    ended "Close ends the program"
    ;;
  *)
    echo "FATAL: no row '$1'" >&2
    exit 1
    ;;
  esac
}

run_row "$row"
finish
