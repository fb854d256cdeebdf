#!/usr/bin/env bash
# Masters the demo disc from the built programs (scripts/disc.sh --no-build,
# unsigned), which says that it is the demo and prints the SHA-256 of what
# it made, and reads the image back as Windows reads it, through its
# Joliet names: the root holds Setup.exe (the i686 build, byte for byte),
# autorun.inf and the Microsoft folder; every package of disc/installers.txt
# is there, with the stand-in's orders beside it. Every date in it, the
# volume's and each file's, is the last commit's.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
source "$top/tests/wine/lib/bench.sh"

image=$top/build/disc/corrivane-cable.iso
out=$(env -u CORRIVANE_SIGN_PFX -u SOURCE_DATE_EPOCH bash "$top/scripts/disc.sh" --no-build --out "$image")
check "disc.sh exit code" 0 $?
echo "$out"
[[ -f $image ]] || { finish; exit 1; }
check "says it is the demo disc" 1 "$(grep -c '^disc: the demo disc, ' <<<"$out")"
check "prints the SHA-256 of Setup.exe and of the image" \
  "$(cd "$top/build/win32" && sha256sum Setup.exe) $(cd "$(dirname "$image")" && sha256sum "$(basename "$image")")" \
  "$(grep -E '^  [0-9a-f]{64}  ' <<<"$out" | sed 's/^  //' | paste -sd ' ')"

# joliet ARGS...: xorriso on the image's Joliet tree.
joliet() { xorriso -indev "$image" -rockridge off -joliet on "$@" 2>/dev/null; }
check "volume name" "CORRIVANE_CABLE" "$(xorriso -indev "$image" -pvd_info 2>/dev/null | sed -n "s/^Volume Id *: *//p")"
check "the root" "'Microsoft' 'Setup.exe' 'autorun.inf'" "$(joliet -ls / | sort | tr '\n' ' ' | sed 's/ $//')"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
joliet -osirrox on -extract / "$work/cd" >/dev/null

# Every date is the last commit's: the volume's, and each file's and folder's
# (Joliet's, and Rock Ridge's, which extraction gives back as times).
commit=$(git -C "$top" log -1 --format=%ct)
check "the volume created and changed when the last commit was" \
  "$(date -u -d "@$commit" +%Y%m%d%H%M%S00) $(date -u -d "@$commit" +%Y%m%d%H%M%S00)" \
  "$(xorriso -indev "$image" -pvd_info 2>/dev/null | sed -n 's/^\(Creation\|Modif\.\) Time *: *//p' | paste -sd ' ')"
xorriso -indev "$image" -osirrox on -extract / "$work/rr" >/dev/null 2>&1
check "every file and folder dated when the last commit was (Joliet)" "$commit" \
  "$(find "$work/cd" -printf '%T@\n' | sed 's/\.0*$//' | sort -u | paste -sd ' ')"
check "every file and folder dated when the last commit was (Rock Ridge: changed, read)" "$commit" \
  "$(find "$work/rr" -printf '%T@\n%A@\n' | sed 's/\.0*$//' | sort -u | paste -sd ' ')"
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
