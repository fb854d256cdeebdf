#!/usr/bin/env bash
# Sets up what is missing, builds everything and starts the wizard under Wine
# on a demo disc: Setup.exe at its root and a stand-in for the Windows XP x64
# installer, in a Wine prefix set to Windows XP Professional x64 with SP2, so
# that the installation can be walked through.
#
# With $DISPLAY set the wizard opens there. Without one it runs in Xvfb and
# is clicked through (welcome, Next, installing, ready, Finish), with a
# screenshot of each page saved under build/screenshots/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

bash scripts/setup-deps.sh
bash scripts/build.sh native win64 win32

# ---- the demo disc
disc=$top/build/demo-disc
installer_dir=$disc/Microsoft/XP/amd64/en-us
rm -rf "$disc"
mkdir -p "$installer_dir"
cp build/win64/Setup.exe "$disc/"
cp build/win64/tests/wine/programs/fake_installer.exe "$installer_dir/wet7xp_x64.exe"
# The stand-in "installs" for a few seconds, then puts migwiz.exe in place.
cat >"$installer_dir/fake_installer.cfg" <<'CFG'
sleep_ms=5000
create_migwiz=1
CFG

# ---- the Wine prefix: a fresh copy each run, so migwiz.exe is not there yet
# shellcheck source=wine-env.sh
source scripts/wine-env.sh
eval "$(wine_locale_env en-us)" 2>/dev/null
demo_prefix=$WINE_BENCH_DIR/demo-prefix
uidriver=$top/build/win64/tests/wine/programs/uidriver.exe

if [[ -n ${DISPLAY:-} ]]; then
  wine_prefix_ready "$demo_prefix"
  trap wine_server_stop EXIT
  wine_server_start
  wine_set_version winxp64 2
  echo "run: the wizard is starting on $DISPLAY (Windows XP x64 SP2, disc $disc)"
  (cd "$disc" && "$WINE64" ./Setup.exe) || true
  exit 0
fi

echo "run: no display; running the wizard in Xvfb and saving screenshots"
wine_bench_start "$demo_prefix"
wine_set_version winxp64 2
shots=$top/build/screenshots
mkdir -p "$shots"
rm -f "$shots"/*.png

drive() { wine_run 60 "$uidriver" "$@"; }
# shot NAME: the wizard window, cropped from the screen.
shot() {
  local rect x1 y1 x2 y2
  rect=$(drive state | sed -n 's/^rect=//p')
  IFS=, read -r x1 y1 x2 y2 <<<"$rect"
  wine_screenshot "$shots/full.png"
  /usr/bin/convert "$shots/full.png" -crop "$((x2 - x1))x$((y2 - y1))+$x1+$y1" +repage "$shots/$1.png"
  rm -f "$shots/full.png"
  echo "  $shots/$1.png"
}
step() { echo "run: $*"; }

(cd "$disc" && wine_run 120 ./Setup.exe) &
setup_pid=$!
drive wait-window --timeout 20000 >/dev/null
drive wait-state 9002.caption=Next 9002.visible=1 --timeout 10000 >/dev/null
sleep 1
step "welcome page"; shot welcome
drive click 9002 >/dev/null
step "installing: the wizard is minimised while the installer runs"
drive wait-state 9001.visible=0 9002.visible=0 iconic=1 --timeout 10000 >/dev/null
# Brought back for a moment only to photograph the page under the installer.
drive show restore >/dev/null
drive wait-state iconic=0 --timeout 5000 >/dev/null
sleep 1
shot installing
drive show minimize >/dev/null
step "ready: the stand-in installer has put migwiz.exe in place"
drive wait-state 9001.caption=Finish 9001.visible=1 iconic=0 defid=9001 --timeout 30000 >/dev/null
sleep 1
shot ready
drive click 9001 >/dev/null
drive wait-gone --timeout 10000 >/dev/null
wait "$setup_pid" || true
echo "run: done; the screenshots are in $shots"
