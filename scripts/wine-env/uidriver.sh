# shellcheck shell=bash
# Wine bench: the UI driver, uidriver.exe, as the rows call it. Sourced by
# scripts/wine-env.sh, with the rest of the bench.

# uidriver.exe (tests/wine/programs) reads and drives the wizard's window
# from another process. Its window commands go to a kept driver; what a
# process learns when it starts (sysinfo: version, languages, current
# directory; font) and start-timed still get a process of their own.
#
# print-child and settle place a hook in the wizard's thread, which only a
# driver of the wizard's own build can; the other commands only read and
# post window messages, which Windows carries between 32- and 64-bit
# processes alike. In a 64-bit prefix those go to the x86_64 driver where
# there is one (the win64 tree beside WINE_BUILD): it starts without
# emulation.
WINE_DRIVER_EXE=${WINE_DRIVER_EXE:-$WINE_BUILD/tests/wine/programs/uidriver.exe}
WINE_WINDOW_DRIVER_EXE=$WINE_DRIVER_EXE
if [[ $WINE_PREFIX_ARCH == win64 && -f $WINE_BUILD/../win64/tests/wine/programs/uidriver.exe ]]; then
  WINE_WINDOW_DRIVER_EXE=$(realpath "$WINE_BUILD/../win64/tests/wine/programs/uidriver.exe")
fi
_wine_driver_window=" wait-window wait-gone state wait-state click command key close capture pixel wait-pixel show "
_wine_driver_hook=" print-child settle "

# wine_uidriver COMMAND [ARGS...]: as "uidriver.exe COMMAND ARGS...".
wine_uidriver() {
  if [[ $_wine_driver_window == *" ${1:-} "* ]]; then
    wine_served uidriver-window "$WINE_WINDOW_DRIVER_EXE" "$@"
  elif [[ $_wine_driver_hook == *" ${1:-} "* ]]; then
    wine_served uidriver "$WINE_DRIVER_EXE" "$@"
  else
    wine_run 60 "$WINE_DRIVER_EXE" "$@"
  fi
}
