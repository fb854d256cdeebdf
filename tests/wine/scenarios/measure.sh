#!/usr/bin/env bash
# Figures of Setup.exe under Wine, by hand (no test asserts a time):
#   - start to first complete paint, against the bench's baseline dialog,
#     alternating runs under one wineserver;
#   - GDI objects before and after 1000 repaints (the test build
#     setup_paint_probe.exe, which is Setup.exe plus a probe thread);
#   - the size of both Setup.exe and the imports of the i686 one.
# Usage: tests/wine/scenarios/measure.sh [RUNS]   (needs build/win64 and build/win32)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/bench.sh"
require_programs uidriver.exe basedialog.exe
runs=${1:-5}
eval "$(wine_locale_env en-us)" 2>/dev/null
wine_bench_start || { echo "FATAL: the Wine bench did not start" >&2; exit 1; }
disc=$WINEPREFIX/disc
mkdir -p "$disc"
cp "$WINE_BUILD/Setup.exe" "$WINE_BUILD/tests/wine/scenarios/probe/setup_paint_probe.exe" "$disc/"

# The last things each paint draws: for the wizard the body text and the
# step labels (markup controls), the heading; for the baseline its labels.
setup_pixels=(--pixel 323 72 '#00aeef' --pixel 49 214 '#000000' --pixel 61 357 '#bcbdc0'
  --pixel 243 252 '#000000' --pixel 244 371 '#000000')
base_pixels=(--pixel 5 5 '#2060a0' --pixel 300 300 '#ffffff' --pixel 60 210 '#ffdd00')

paint_ms() {  # paint_ms TITLE PIXELS... -- EXE: ms until painted; the program is then closed
  local title=$1; shift
  local out
  out=$(uidriver start-timed --title "$title" --cwd "$(winepath_of "$disc")" --timeout 30000 "$@")
  uidriver key esc --title "$title" >/dev/null
  uidriver wait-gone --title "$title" --timeout 10000 >/dev/null
  sed -n 's/^paint_ms=//p' <<<"$out"
}

setup_times=() base_times=()
paint_ms "Bench Dialog" "${base_pixels[@]}" -- "$PROGRAMS/basedialog.exe" >/dev/null  # warm-up
paint_ms "Corrivane Cable software installer" "${setup_pixels[@]}" -- "$(winepath_of "$disc/Setup.exe")" >/dev/null
for ((i = 0; i < runs; i++)); do
  base_times+=("$(paint_ms "Bench Dialog" "${base_pixels[@]}" -- "$PROGRAMS/basedialog.exe")")
  setup_times+=("$(paint_ms "Corrivane Cable software installer" "${setup_pixels[@]}" -- "$(winepath_of "$disc/Setup.exe")")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ms_setup=$(median "${setup_times[@]}")
ms_base=$(median "${base_times[@]}")
echo "first complete paint, Setup.exe:      ${setup_times[*]} ms (median $ms_setup)"
echo "first complete paint, basedialog.exe: ${base_times[*]} ms (median $ms_base)"
echo "ratio Setup/basedialog: $(awk -v a="$ms_setup" -v b="$ms_base" 'BEGIN {printf "%.2f", a / b}')"

(cd "$disc" && timeout -k 5 120 "$WINE64" ./setup_paint_probe.exe 'C:\paint.txt')
echo "GDI over 1000 repaints of the welcome page:"
sed 's/^/  /' "$WINEPREFIX/drive_c/paint.txt"

for tree in win64 win32; do
  echo "size build/$tree/Setup.exe: $(stat -c %s "$WINE_TOP/build/$tree/Setup.exe") bytes"
done
echo "imports of build/win32/Setup.exe:"
i686-w64-mingw32-objdump -p "$WINE_TOP/build/win32/Setup.exe" |
  awk '/DLL Name:/ {if (dll) print "  " dll ": " fns; dll=$3; fns=""; next}
       dll && /^\t[0-9a-f]+\t *[0-9]+ +[A-Za-z_]/ {fns = fns (fns ? " " : "") $3}
       END {if (dll) print "  " dll ": " fns}'
