#!/usr/bin/env bash
# Takes the pictures in this folder from the real program under Wine: one PNG
# of each page, cropped to the wizard window. Needs the win32 tree, the
# program on the disc (scripts/build.sh win32). Usage: docs/screenshots/take.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
export WINE_BUILD=${WINE_BUILD:-$top/build/win32}
source "$top/scripts/wine-env.sh"
eval "$(wine_locale_env en-us)" 2>/dev/null
stand_in=$WINE_BUILD/tests/wine/programs/fake_installer.exe

drive() { wine_uidriver "$@"; }
shot() {  # shot NAME: the window as the screen shows it, once it has painted what it owed
  drive settle --timeout 60000 >/dev/null &&
    wine_window_shot "$here/$1.png" "$(drive state | sed -n 's/^rect=//p')" && echo "  $1.png"
}

# page VERSION SP NAME...: starts Setup.exe on that system and photographs
# the welcome page and the page after Next (and, installing, the ready page).
page() {
  local version=$1 sp=$2; shift 2
  (
    wine_bench_start || exit 1
    wine_version_or_exit "$version" "$sp"
    disc=$WINEPREFIX/disc
    mkdir -p "$disc/Microsoft/XP/amd64/en-us"
    cp "$WINE_BUILD/Setup.exe" "$disc/"
    cp "$stand_in" "$disc/Microsoft/XP/amd64/en-us/wet7xp_x64.exe"
    printf 'wait_for_file=%s\ncreate_migwiz=1\n' "$(winepath_of "$disc/go")" \
      >"$disc/Microsoft/XP/amd64/en-us/fake_installer.cfg"
    (cd "$disc" && exec timeout -k 5 90 "$WINE64" ./Setup.exe) &
    drive wait-state 9002.visible=1 defid=9002 --timeout 60000 >/dev/null || exit 1
    local first=$1; shift
    [[ $first == - ]] || shot "$first"
    drive click 9002 >/dev/null
    if [[ $1 == installing ]]; then
      drive wait-state 9002.visible=0 9001.visible=0 iconic=1 --timeout 60000 >/dev/null
      drive show restore >/dev/null
      drive wait-state iconic=0 --timeout 60000 >/dev/null
      shot installing
      touch "$disc/go"
      drive wait-state 9001.caption=Finish --timeout 60000 >/dev/null
      shot ready
    else
      drive wait-state 9002.visible="$2" --timeout 60000 >/dev/null
      shot "$1"
    fi
    drive key esc >/dev/null
  )
}

page winxp64 2 welcome installing
page win7 1 - built-in 0
page winxp64 1 - update-xp 1
page vista 0 - update-vista 1
page win2003 2 - unsupported 0
