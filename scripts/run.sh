#!/usr/bin/env bash
# Sets up what is missing, builds everything, masters the demo disc and
# starts the program on it under Wine, as AutoPlay starts it: Setup.exe (the
# i686 build, the one on the disc) from drive D:, a CD-ROM drive holding the
# disc tree, with D:\ as its current directory. The disc's stand-in
# installers wait a few seconds and then put migwiz.exe in place, so that an
# installation can be walked through.
#
#   scripts/run.sh          Windows XP Professional x64 SP2 (a 64-bit prefix;
#                           the program runs through WOW64 and installs amd64)
#   scripts/run.sh --xp32   Windows XP SP3, 32-bit (a 32-bit prefix; x86)
#
# With $DISPLAY set the wizard opens there. Without one it runs in Xvfb and
# is clicked through (welcome, Next, installing, ready, Finish), with a
# screenshot of each page saved under build/screenshots/; each step waits
# for what the wizard shows, never for a time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

system=xp64
case ${1:-} in
  "") ;;
  --xp32) system=xp32 ;;
  -h | --help) sed -n '2,16p' "$0"; exit 0 ;;
  *) echo "run: unknown option '$1' (--xp32 for 32-bit Windows XP)" >&2; exit 2 ;;
esac

bash scripts/setup-deps.sh
bash scripts/build.sh native win64 win32
bash scripts/disc.sh --no-build
disc=$top/build/disc/tree

# ---- the Wine prefix: a fresh copy each run, so migwiz.exe is not there yet
export WINE_BUILD=$top/build/win32
if [[ $system == xp32 ]]; then
  export WINE_PREFIX_ARCH=win32
  version=(winxp 3) label="Windows XP SP3, 32-bit"
else
  export WINE_PREFIX_ARCH=win64
  version=(winxp64 2) label="Windows XP x64 SP2"
fi
# shellcheck source=wine-env.sh
source scripts/wine-env.sh
eval "$(wine_locale_env en-us)" 2>/dev/null
demo_prefix=$WINE_BENCH_DIR/demo-prefix-$WINE_PREFIX_ARCH

# insert_disc: the disc tree as drive D:, of type CD-ROM.
insert_disc() {
  ln -sfn "$disc" "$WINEPREFIX/dosdevices/d:"
  _wine_reg add 'HKLM\Software\Wine\Drives' /v d: /d cdrom
}

if [[ -n ${DISPLAY:-} ]]; then
  wine_prefix_ready "$demo_prefix"
  trap wine_server_stop EXIT
  wine_server_start
  insert_disc
  wine_version_or_exit "${version[@]}"
  echo "run: the wizard is starting on $DISPLAY ($label, the disc in drive D:)"
  (cd "$disc" && "$WINE" 'D:\Setup.exe') || true
  exit 0
fi

echo "run: no display; running the wizard in Xvfb and saving screenshots"
wine_bench_start "$demo_prefix"
# The disc as the wizard sees it here: the demo disc, except that each
# stand-in installer waits for a signal instead of 4 s. The installing page
# is photographed and the wizard minimised again, as a user leaves it,
# before the signal lets the stand-in finish: the wizard's own restore to
# the ready page never meets one of this script's.
held=$WINEPREFIX/demo-disc
release=$WINEPREFIX/release-the-installer
cp -al "$disc" "$held" 2>/dev/null || cp -a "$disc" "$held"
while IFS= read -r -d '' cfg; do
  rm "$cfg"  # maybe a hard link to the demo disc's own
  printf '%s\n' "# held until run.sh has photographed the installing page" \
    "wait_for_file=$(winepath_of "$release")" timeout_ms=300000 create_migwiz=1 \
    'log=%TEMP%\corrivane-stand-in.log' >"$cfg"
done < <(find "$held" -name fake_installer.cfg -print0)
disc=$held
insert_disc
wine_version_or_exit "${version[@]}"
shots=$top/build/screenshots
mkdir -p "$shots"
rm -f "$shots"/*.png

# drive COMMAND...: the UI driver, every wait bounded by a minute.
drive() { wine_uidriver "$@"; }
wait_until() {
  drive wait-state "$@" --timeout 60000 >/dev/null || { echo "run: the wizard never showed $*" >&2; return 1; }
}
# shot NAME: the wizard window as the screen shows it, once it has handled
# what it was asked and painted what it owed.
shot() {
  drive settle --timeout 60000 >/dev/null &&
    wine_window_shot "$shots/$1.png" "$(drive state | sed -n 's/^rect=//p')" &&
    echo "  $shots/$1.png"
}
step() { echo "run: $*"; }

step "$label, the disc in drive D:"
(cd "$disc" && wine_run 300 'D:\Setup.exe') &
setup_pid=$!
wait_until 9002.caption=Next 9002.visible=1
step "welcome page"; shot welcome
drive click 9002 >/dev/null
step "installing: the wizard is minimised while the installer runs"
wait_until 9001.visible=0 9002.visible=0 iconic=1
# Brought back to photograph the page under the installer, then minimised
# again; only then may the installer finish.
drive show restore >/dev/null
wait_until iconic=0
shot installing
drive show minimize >/dev/null
wait_until iconic=1
touch "$release"
step "ready: the stand-in installer has put migwiz.exe in place"
wait_until 9001.caption=Finish 9001.visible=1 iconic=0 defid=9001
shot ready
drive click 9001 >/dev/null
drive wait-gone --timeout 60000 >/dev/null
wait "$setup_pid" || true
echo "run: done; the screenshots are in $shots"
