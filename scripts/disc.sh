#!/usr/bin/env bash
# Masters the disc: the disc tree as the maker burns it, and its image.
#
#   scripts/disc.sh [--packages DIR [--ca FILE]] [--no-build] [--out IMAGE]
#
# The image (default build/disc/corrivane-cable.iso) is ISO 9660 with Joliet
# names, the names Windows reads, and Rock Ridge for Linux; the tree is
# tree/ beside it (build/disc/tree/):
#   Setup.exe      the i686 build, the one program that starts on every
#                  supported Windows; signed when a certificate is given
#                  (scripts/sign.sh, CORRIVANE_SIGN_PFX), else unsigned
#   autorun.inf    disc/autorun.inf: AutoPlay starts Setup.exe and shows its icon
#   Microsoft\...  each package of disc/installers.txt
#
# --packages DIR: Microsoft's packages, laid out in DIR as on the disc, which
# the maker obtains from Microsoft. Before anything is written every one is
# checked (tools/disc-packages/check_packages.py): present, not empty, of the
# right kind, its signature matching its content, and no other file in DIR;
# any fault stops it with the whole list and no image. --ca FILE: the
# certificates to verify their signatures against (default the system's).
# Without --packages it masters the demo disc: in each package's place our
# stand-in installer (the i686 build, so that it runs on every system), which
# waits a few seconds and then puts migwiz.exe in place, as a finished
# installation would. docs/disc-layout.md says which package goes where.
#
# The same commit gives the same bytes, in any folder, at any time: every
# date in the image is the last commit's time (SOURCE_DATE_EPOCH, if set,
# instead), owners and modes are fixed, and the program carries no link time.
# It ends with the SHA-256 of Setup.exe and of the image.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

build=1
image=$top/build/disc/corrivane-cable.iso
packages="" ca=()
while (($#)); do
  case $1 in
    --no-build) build=0 ;;
    --out) image=$(realpath -m "${2:?--out needs a file}"); shift ;;
    --packages) packages=$(realpath -m "${2:?--packages needs a folder}"); shift ;;
    --ca) ca=(--ca "$(realpath -m "${2:?--ca needs a file}")"); shift ;;
    -h | --help) sed -n '2,29p' "$0"; exit 0 ;;
    *) echo "disc: unknown argument '$1'" >&2; exit 2 ;;
  esac
  shift
done
cd "$top"

# The date of every file, folder and of the volume.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$top" log -1 --format=%ct 2>/dev/null) ||
    { echo "disc: not a git checkout: set SOURCE_DATE_EPOCH to date the disc" >&2; exit 1; }
fi
[[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] ||
  { echo "disc: SOURCE_DATE_EPOCH '$SOURCE_DATE_EPOCH' is not a number of seconds" >&2; exit 1; }
export SOURCE_DATE_EPOCH

if [[ -n $packages ]]; then
  echo "disc: the disc for sale, with Microsoft's packages from $packages"
  python3 tools/disc-packages/check_packages.py "${ca[@]}" disc/installers.txt "$packages" ||
    { echo "disc: no image written" >&2; exit 1; }
else
  echo "disc: the demo disc, our stand-in in each of Microsoft's packages' places (--packages DIR takes the real ones)"
fi

if ((build)); then
  bash scripts/setup-deps.sh
  bash scripts/build.sh win32 >/dev/null
fi
setup=build/win32/Setup.exe
stand_in=build/win32/tests/wine/programs/fake_installer.exe
needed=("$setup")
[[ -n $packages ]] || needed+=("$stand_in")
for f in "${needed[@]}"; do
  [[ -f $f ]] || { echo "disc: $f not built (scripts/build.sh win32)" >&2; exit 1; }
done

tree=$(dirname "$image")/tree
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

# ---- the packages, or one stripped copy of the stand-in, hard-linked into
# every package's place, so that the image holds its bytes once. A package
# is linked where it can be, not copied: the image holds the same bytes.
[[ -n $packages ]] || i686-w64-mingw32-strip -o "$tree/.stand-in" "$stand_in"
n=0
while IFS= read -r line || [[ -n $line ]]; do
  line=${line%$'\r'}
  [[ -z $line || $line == \#* ]] && continue
  rel=${line//\\//}
  dir=$tree/$(dirname "$rel")
  mkdir -p "$dir"
  if [[ -n $packages ]]; then
    ln -L "$packages/$rel" "$tree/$rel" 2>/dev/null || cp -L "$packages/$rel" "$tree/$rel"
  else
    ln "$tree/.stand-in" "$tree/$rel"
    # The disc is read-only: the stand-in logs to the user's temporary folder.
    [[ -f $dir/fake_installer.cfg ]] || cat >"$dir/fake_installer.cfg" <<'CFG'
# Demo disc: this stands in for Microsoft's package (docs/disc-layout.md).
sleep_ms=4000
create_migwiz=1
log=%TEMP%\corrivane-stand-in.log
CFG
  fi
  n=$((n + 1))
done <disc/installers.txt
rm -f "$tree/.stand-in"

# ---- the image. Nothing of the machine or the moment: every date is
# SOURCE_DATE_EPOCH (files, folders, the volume's creation and change),
# owners are root and modes fixed, whoever built it under what umask.
mkdir -p "$(dirname "$image")"
rm -f "$image"
xorriso -report_about SORRY -rockridge on -joliet on -compliance joliet_long_names \
  -volid CORRIVANE_CABLE \
  -volume_date uuid "$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y%m%d%H%M%S00)" \
  -volume_date all_file_dates "=$SOURCE_DATE_EPOCH" -iso_nowtime "=$SOURCE_DATE_EPOCH" \
  -outdev "$image" -map "$tree" / \
  -chown_r 0 / -- -chgrp_r 0 / -- \
  -find / -type d -exec chmod 0755 -- -find / -type f -exec chmod 0644 -- \
  -commit >"$image.log" 2>&1 ||
  { cat "$image.log" >&2; echo "disc: xorriso failed" >&2; exit 1; }
rm -f "$image.log"
what="$n installer stand-ins"
[[ -n $packages ]] && what="Microsoft's $n packages"
echo "disc: $image ($(($(stat -c %s "$image") / 1024)) KiB; Setup.exe and $what)"
echo "disc: SHA-256, dated $(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC') (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH):"
(cd "$tree" && sha256sum Setup.exe) | sed 's/^/  /'
if [[ -n ${CORRIVANE_SIGN_PFX:-} ]]; then
  (cd "$(dirname "$setup")" && sha256sum Setup.exe) | sed 's/^/  /; s/$/ (as built, before signing)/'
fi
(cd "$(dirname "$image")" && sha256sum "$(basename "$image")") | sed 's/^/  /'
