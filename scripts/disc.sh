#!/usr/bin/env bash
# Masters the demo disc: the disc tree as the maker burns it, and its image.
#
#   scripts/disc.sh [--no-build] [--out IMAGE]
#
# The tree, build/disc/tree/:
#   Setup.exe      the i686 build, the one program that starts on every
#                  supported Windows; signed when a certificate is given
#                  (scripts/sign.sh, CORRIVANE_SIGN_PFX), else unsigned
#   autorun.inf    disc/autorun.inf: AutoPlay starts Setup.exe and shows its icon
#   Microsoft\...  a stand-in for each package of disc/installers.txt
# The image (default build/disc/corrivane-cable.iso) is ISO 9660 with Joliet
# names, the names Windows reads, and Rock Ridge for Linux.
#
# Microsoft's packages are not ours to ship: in their places the demo disc
# carries our stand-in installer (the i686 build, so that it runs on every
# system), which waits a few seconds and then puts migwiz.exe in place, as a
# finished installation would. docs/disc-layout.md says which real package
# goes where.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

build=1
image=$top/build/disc/corrivane-cable.iso
while (($#)); do
  case $1 in
    --no-build) build=0 ;;
    --out) image=$(realpath -m "${2:?--out needs a file}"); shift ;;
    -h | --help) sed -n '2,20p' "$0"; exit 0 ;;
    *) echo "disc: unknown argument '$1'" >&2; exit 2 ;;
  esac
  shift
done

if ((build)); then
  bash scripts/setup-deps.sh
  bash scripts/build.sh win32 >/dev/null
fi
setup=build/win32/Setup.exe
stand_in=build/win32/tests/wine/programs/fake_installer.exe
for f in "$setup" "$stand_in"; do
  [[ -f $f ]] || { echo "disc: $f not built (scripts/build.sh win32)" >&2; exit 1; }
done

tree=$top/build/disc/tree
rm -rf "$tree"
mkdir -p "$tree"

# ---- Setup.exe and autorun.inf at the root
if [[ -n ${CORRIVANE_SIGN_PFX:-} ]]; then
  bash scripts/sign.sh "$setup" "$tree/Setup.exe"
else
  cp "$setup" "$tree/Setup.exe"
  echo "disc: Setup.exe is not signed (no certificate: set CORRIVANE_SIGN_PFX and CORRIVANE_SIGN_PASSWORD)"
fi
cp disc/autorun.inf "$tree/autorun.inf"

# ---- the stand-ins. One stripped copy, hard-linked into every package's
# place, so that the image holds its bytes once.
i686-w64-mingw32-strip -o "$tree/.stand-in" "$stand_in"
n=0
while IFS= read -r line || [[ -n $line ]]; do
  line=${line%$'\r'}
  [[ -z $line || $line == \#* ]] && continue
  rel=${line//\\//}
  dir=$tree/$(dirname "$rel")
  mkdir -p "$dir"
  ln "$tree/.stand-in" "$tree/$rel"
  # The disc is read-only: the stand-in logs to the user's temporary folder.
  [[ -f $dir/fake_installer.cfg ]] || cat >"$dir/fake_installer.cfg" <<'CFG'
# Demo disc: this stands in for Microsoft's package (docs/disc-layout.md).
sleep_ms=4000
create_migwiz=1
log=%TEMP%\corrivane-stand-in.log
CFG
  n=$((n + 1))
done <disc/installers.txt
rm "$tree/.stand-in"

# ---- the image
mkdir -p "$(dirname "$image")"
rm -f "$image"
xorriso -report_about SORRY -hardlinks on -rockridge on -joliet on -compliance joliet_long_names \
  -volid CORRIVANE_CABLE -outdev "$image" -map "$tree" / -commit >"$image.log" 2>&1 ||
  { cat "$image.log" >&2; echo "disc: xorriso failed" >&2; exit 1; }
rm -f "$image.log"
echo "disc: $image ($(($(stat -c %s "$image") / 1024)) KiB; Setup.exe and $n installer stand-ins)"
