#!/usr/bin/env bash
# Masters the demo disc from the built programs (scripts/disc.sh --no-build,
# unsigned) and reads the image back as Windows reads it, through its
# Joliet names: the root holds Setup.exe (the i686 build, byte for byte),
# autorun.inf and the Microsoft folder; every package of disc/installers.txt
# is there, with the stand-in's orders beside it.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
source "$top/tests/wine/lib/bench.sh"

image=$top/build/disc/corrivane-cable.iso
env -u CORRIVANE_SIGN_PFX bash "$top/scripts/disc.sh" --no-build --out "$image"
check "disc.sh exit code" 0 $?
[[ -f $image ]] || { finish; exit 1; }

# joliet ARGS...: xorriso on the image's Joliet tree.
joliet() { xorriso -indev "$image" -rockridge off -joliet on "$@" 2>/dev/null; }
check "volume name" "CORRIVANE_CABLE" "$(xorriso -indev "$image" -pvd_info 2>/dev/null | sed -n "s/^Volume Id *: *//p")"
check "the root" "'Microsoft' 'Setup.exe' 'autorun.inf'" "$(joliet -ls / | sort | tr '\n' ' ' | sed 's/ $//')"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
joliet -osirrox on -extract / "$work/cd" >/dev/null
check "Setup.exe is the i686 build, byte for byte" 0 "$(cmp -s "$top/build/win32/Setup.exe" "$work/cd/Setup.exe"; echo $?)"
check "Setup.exe is an i686 program" 1 "$(i686-w64-mingw32-objdump -f "$work/cd/Setup.exe" | grep -c 'file format pei-i386')"
check "autorun.inf as written in disc/" 0 "$(cmp -s "$top/disc/autorun.inf" "$work/cd/autorun.inf"; echo $?)"
check_lines "autorun.inf starts Setup.exe and takes its icon" "$(tr -d '\r' <"$work/cd/autorun.inf")" \
  open=Setup.exe icon=Setup.exe,0

missing=() orders=()
while IFS= read -r line; do
  line=${line%$'\r'}
  [[ -z $line || $line == \#* ]] && continue
  rel=${line//\\//}
  [[ -f $work/cd/$rel ]] || missing+=("$rel")
  grep -qx 'create_migwiz=1' "$work/cd/$(dirname "$rel")/fake_installer.cfg" 2>/dev/null || orders+=("$rel")
done <"$top/disc/installers.txt"
check "every package of disc/installers.txt is on the disc" "" "${missing[*]}"
check "every stand-in has its orders beside it" "" "${orders[*]}"
check "50 packages, nothing else in Microsoft" 50 \
  "$(find "$work/cd/Microsoft" -type f ! -name fake_installer.cfg | wc -l)"
finish
