#!/usr/bin/env bash
# The disc for sale from a folder of packages (scripts/disc.sh --no-build
# --packages DIR), with stand-ins of our own for Microsoft's: the stripped
# stand-in program for each .exe package, a small cabinet for each .msu one
# (each with its path in it, so that no two are alike), one of each signed
# with a throwaway certificate. The complete folder masters an image whose
# tree holds exactly its packages, byte for byte, beside Setup.exe and
# autorun.inf, and each package's signature is said; each fault of the
# table stops it with the whole list of what is wrong and no image.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
source "$top/tests/wine/lib/bench.sh"
source "$top/tests/wine/lib/throwaway_signer.sh"

stand_in=$top/build/win32/tests/wine/programs/fake_installer.exe
for f in "$stand_in" "$top/build/win32/Setup.exe"; do
  [[ -f $f ]] || { echo "FATAL: $f not built (scripts/build.sh win32)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- the complete folder
full=$work/packages
mapfile -t packages < <(tr -d '\r' <"$top/disc/installers.txt" | grep -v '^#' | grep . | tr '\\' /)
i686-w64-mingw32-strip -o "$work/stand-in.exe" "$stand_in"
for rel in "${packages[@]}"; do
  mkdir -p "$full/$(dirname "$rel")"
  case $rel in
    # Bytes after a program's image are its own; Windows reads none of them.
    *.exe) { cat "$work/stand-in.exe"; printf 'stand-in for %s\n' "$rel"; } >"$full/$rel" ;;
    *.msu) printf 'stand-in for %s\n' "$rel" | python3 "$here/cabinet.py" "$full/$rel" readme.txt ;;
  esac
done
throwaway_signer "$work" || { echo "FATAL: no throwaway certificate" >&2; exit 1; }
signed_exe=Microsoft/XP/x86/en-us/wet7xp_x86.exe
signed_msu=Microsoft/Vista/amd64/Windows6.0-KB928635-x64.msu
for rel in "$signed_exe" "$signed_msu"; do
  CORRIVANE_SIGN_PFX=$work/signer.pfx CORRIVANE_SIGN_PASSWORD=$THROWAWAY_PASSWORD \
    bash "$top/scripts/sign.sh" "$full/$rel" "$work/signed" >/dev/null &&
    mv "$work/signed" "$full/$rel" || { echo "FATAL: cannot sign the stand-in $rel" >&2; exit 1; }
done

# master NAME FOLDER [ARGS...]: disc.sh on FOLDER, its image in $work/NAME/;
# sets out (what it printed) and rc.
master() {
  local name=$1 folder=$2; shift 2
  out=$(bash "$top/scripts/disc.sh" --no-build --packages "$folder" --out "$work/$name/disc.iso" "$@" 2>&1)
  rc=$?
}
# said LINE: the line, as disc.sh printed it, with the leading blanks gone.
said() { sed 's/^ *//' <<<"$out" | grep -cxF "$1"; }
win() { tr / '\\' <<<"$1"; }

master complete "$full" --ca "$work/cert.pem"
check "complete: exit code" 0 "$rc"
((rc == 0)) || echo "$out" | sed 's/^/    /' >&2
check "complete: the disc for sale, not the demo" 1 "$(grep -c "the disc for sale, with Microsoft's packages" <<<"$out")"
for rel in "$signed_exe" "$signed_msu"; do
  check "complete: $(basename "$rel") said to be validly signed, and by whom" 1 \
    "$(grep -F "$(win "$rel")  " <<<"$out" | grep -c ", signed by $THROWAWAY_SUBJECT: valid$")"
done
check "complete: the other 48 said to be not signed" 48 "$(grep -c ', not signed$' <<<"$out")"
check "complete: every .exe said to be a Windows program" 48 "$(grep -c '\.exe  [0-9]* bytes, a Windows program, ' <<<"$out")"
check "complete: every .msu said to be a cabinet" 2 "$(grep -c '\.msu  [0-9]* bytes, a cabinet, ' <<<"$out")"

xorriso -indev "$work/complete/disc.iso" -rockridge off -joliet on -osirrox on -extract / "$work/cd" >/dev/null 2>&1
check "complete: the image holds Setup.exe, autorun.inf and the packages, nothing else" \
  "$(printf '%s\n' Setup.exe autorun.inf "${packages[@]}" | LC_ALL=C sort)" \
  "$(cd "$work/cd" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
changed=()
for rel in "${packages[@]}"; do
  cmp -s "$full/$rel" "$work/cd/$rel" || changed+=("$rel")
done
check "complete: every package on the disc byte for byte" "" "${changed[*]}"

# ---- the faults. Each case spoils a copy of the complete folder; disc.sh
# must fail, list the fault, and write neither the image nor its tree.
# Without --ca the throwaway signature is intact but not verified.
spoil_missing() { rm "$1/Microsoft/XP/amd64/de-de/wet7xp_x64.exe"; }
spoil_empty() { : >"$1/Microsoft/XP/x86/ja-jp/wet7xp_x86.exe"; }
spoil_cabinet_as_program() { cp "$1/Microsoft/Vista/x86/Windows6.0-KB928635-x86.msu" "$1/Microsoft/XP/x86/fr-fr/wet7xp_x86.exe"; }
spoil_program_as_cabinet() { cp "$1/Microsoft/XP/x86/ko-kr/wet7xp_x86.exe" "$1/Microsoft/Vista/x86/Windows6.0-KB928635-x86.msu"; }
spoil_text_as_program() { echo "not a program" >"$1/Microsoft/XP/amd64/sv-se/wet7xp_x64.exe"; }
spoil_extra() { mkdir -p "$1/Microsoft/XP/x86/zh-sg" && cp "$1/Microsoft/XP/x86/zh-cn/wet7xp_x86.exe" "$1/Microsoft/XP/x86/zh-sg/"; }
spoil_case() { mv "$1/Microsoft/XP/amd64/pt-br" "$1/Microsoft/XP/amd64/PT-BR"; }
spoil_signed_changed() { printf X | dd of="$1/$signed_exe" bs=1 seek=2000 conv=notrunc 2>/dev/null; }
spoil_all() { spoil_missing "$1" && spoil_empty "$1" && spoil_cabinet_as_program "$1" && spoil_extra "$1"; }
f_missing='Microsoft\XP\amd64\de-de\wet7xp_x64.exe: missing'
f_empty='Microsoft\XP\x86\ja-jp\wet7xp_x86.exe: empty'
f_cabinet='Microsoft\XP\x86\fr-fr\wet7xp_x86.exe: a cabinet, not a Windows program'
f_extra='Microsoft\XP\x86\zh-sg\wet7xp_x86.exe: no place for it on the disc'
# case | faults listed (|-separated)
cases=(
  "missing|$f_missing"
  "empty|$f_empty"
  "cabinet_as_program|$f_cabinet"
  "program_as_cabinet|Microsoft\\Vista\\x86\\Windows6.0-KB928635-x86.msu: a Windows program, not a cabinet"
  "text_as_program|Microsoft\\XP\\amd64\\sv-se\\wet7xp_x64.exe: not a Windows program"
  "extra|$f_extra"
  "case|Microsoft\\XP\\amd64\\pt-br\\wet7xp_x64.exe: missing|Microsoft\\XP\\amd64\\PT-BR\\wet7xp_x64.exe: no place for it on the disc (the disc writes it Microsoft\\XP\\amd64\\pt-br\\wet7xp_x64.exe)"
  "signed_changed|$(win "$signed_exe"): its content does not match its signature: damaged or changed after signing"
  "all|$f_missing|$f_empty|$f_cabinet|$f_extra"
)
for row in "${cases[@]}"; do
  name=${row%%|*}
  IFS='|' read -r -a faults <<<"${row#*|}"
  folder=$work/spoilt-$name
  cp -r "$full" "$folder"
  "spoil_$name" "$folder"
  master "$name" "$folder"
  check "$name: exit code" 1 "$rc"
  check "$name: the number of faults" 1 "$(said "packages: ${#faults[@]} fault(s) in $folder:")"
  for fault in "${faults[@]}"; do
    check "$name: listed: $fault" 1 "$(said "$fault")"
  done
  check "$name: no image written" "no no" \
    "$([[ -e $work/$name/disc.iso ]] && echo yes || echo no) $([[ -e $work/$name/tree ]] && echo yes || echo no)"
  check "$name: says so" 1 "$(said "disc: no image written")"
done

# A signature that no certificate here vouches for is said, and stops nothing.
master untrusted "$full"
check "untrusted: exit code" 0 "$rc"
for rel in "$signed_exe" "$signed_msu"; do
  check "untrusted: $(basename "$rel") said to be signed, intact, not verified" 1 \
    "$(grep -F "$(win "$rel")  " <<<"$out" |
      grep -c ", signed by $THROWAWAY_SUBJECT: intact, not verified here (self-signed certificate)$")"
done
finish
