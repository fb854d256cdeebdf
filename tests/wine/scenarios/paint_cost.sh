#!/usr/bin/env bash
# What painting costs under Wine, by hand (no test asserts a time): runs
# setup_paint_cost.exe (Setup.exe plus a probe thread) on an English
# Windows XP x64 and prints its figures, medians of interleaved rounds with
# the lowest and highest round:
#   body15.* / body17.*  the body text (string 160, 393 x 169, Arial 15 and
#                        17): full layout and draw, and a copy of the cache,
#                        printed into a memory DC, per DrawTextW(DT_WORDBREAK)
#                        of the text without tags into that DC; the same text
#                        handed over again per repaint of the control; and
#                        the GDI calls behind one of each;
#   wizard.*             a repaint of the unchanged welcome page per repaint
#                        of the body from its cache, and its GDI calls;
#   runs10000.*, long16k.*, plain16k.*  the calls behind one layout of
#                        10,000 "<b>ab</b> cd" and of a 16 KB text, marked up
#                        and plain, in the body's box.
# Usage: tests/wine/scenarios/paint_cost.sh   (WINE_BUILD=build/win32 for i686)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/bench.sh"
probe=$WINE_BUILD/tests/wine/scenarios/probe/setup_paint_cost.exe
if [[ ! -f $probe ]]; then
  echo "FATAL: missing $probe (cmake --build $WINE_BUILD --target setup_paint_cost)" >&2
  exit 1
fi
eval "$(wine_locale_env en-us)" 2>/dev/null
wine_bench_start || { echo "FATAL: the Wine bench did not start" >&2; exit 1; }
set_version winxp64 2
disc=$WINEPREFIX/disc
mkdir -p "$disc"
cp "$probe" "$disc/"
(cd "$disc" && timeout -k 5 900 "$WINE64" ./setup_paint_cost.exe 'C:\paint_cost.txt')
tr -d '\r' <"$WINEPREFIX/drive_c/paint_cost.txt"
