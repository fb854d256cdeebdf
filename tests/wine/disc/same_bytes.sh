#!/usr/bin/env bash
# The same source gives the same bytes: the i686 Setup.exe and the demo
# disc's image, built a second time from a copy of the source in another
# folder, later, under another host name (a UTS namespace of its own, where
# one can be had), time zone, locale and umask, are byte for byte those of
# the first build (build/win32) and of the image mastered from it. A
# difference is named by its first offset. Neither file may hold the path of
# either folder.
#
#   same_bytes.sh        (scripts/build.sh win32 first)
#
# The copy is of the working tree as it is (what git tracks or does not
# ignore), uncommitted changes included; both images are dated by the same
# SOURCE_DATE_EPOCH, the last commit's time, as scripts/disc.sh takes it.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
source "$top/tests/wine/lib/bench.sh"

for f in build/win32/Setup.exe build/win32/tests/wine/programs/fake_installer.exe; do
  [[ -f $top/$f ]] || { echo "FATAL: $top/$f not built (scripts/build.sh win32)" >&2; exit 1; }
done
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct)} ||
  { echo "FATAL: no commit to date the disc by" >&2; exit 1; }
export SOURCE_DATE_EPOCH
work=$(mktemp -d /tmp/corrivane-same-bytes.XXXXXX)
trap 'rm -rf "$work"' EXIT

# ---- the first: the build as it is, and its image
bash "$top/scripts/disc.sh" --no-build --out "$work/first/corrivane-cable.iso" >"$work/first.log" 2>&1
check "the first image mastered" 0 $?

# ---- the second: another folder, another moment, another machine's names
other=$work/another/folder/for/the/second/build
mkdir -p "$other"
# What git tracks and what it does not ignore, as it is: a file deleted but
# not yet committed is not there.
(cd "$top" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done | xargs -0 -r cp --parents -t "$other")
check "the source copied" 0 $?
second() {
  umask 077
  # Compiled afresh, not taken from a compiler cache.
  export CCACHE_DISABLE=1
  export TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 LANG=C.UTF-8
  [[ $1 == renamed ]] && hostname another-build-host
  cmake -S "$other" -B "$other/build/win32" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null &&
    cmake --build "$other/build/win32" --target Setup fake_installer -- -j"$(nproc)" >/dev/null &&
    bash "$other/scripts/disc.sh" --no-build --out "$other/build/disc/corrivane-cable.iso" >/dev/null
}
export -f second
export other
start=$SECONDS
echo "# the second build: in $other, TZ=Pacific/Kiritimati, LC_ALL=C.UTF-8, umask 077"
if unshare --uts true 2>/dev/null; then
  echo "# and host name another-build-host (this one is $(hostname))"
  unshare --uts bash -c 'second renamed'
else
  echo "# no UTS namespace here: the second build keeps this host name"
  bash -c 'second same'
fi
check "the second build and image (in $((SECONDS - start)) s)" 0 $?

check_same_bytes "Setup.exe (i686), built again in another folder" \
  "$top/build/win32/Setup.exe" "$other/build/win32/Setup.exe"
check_same_bytes "the disc image, mastered again from that build" \
  "$work/first/corrivane-cable.iso" "$other/build/disc/corrivane-cable.iso"
for f in "$top/build/win32/Setup.exe" "$work/first/corrivane-cable.iso"; do
  check "no build folder's path in $(basename "$f")" 0 "$(grep -c -a -F -e "$top" -e "$other" "$f")"
done
finish
