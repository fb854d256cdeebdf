#!/usr/bin/env bash
# The demo disc as a user's PC sees it: disc_walk.sh NAME puts the content
# of build/disc/corrivane-cable.iso (as Windows reads it, by its Joliet
# names) on drive D:, of type CD-ROM and read-only, starts the program that
# autorun.inf names with D:\ as the current directory, as AutoPlay does, and
# walks an installation through to the ready page. Nothing may be written
# to the disc: no file on it changes, and no process of the run even opens
# a file there for writing (Wine's file trace). Rows:
#   xp_x64_sp2  64-bit prefix, Windows XP x64 SP2: the amd64 package
#   xp_sp3      32-bit prefix (WINE_PREFIX_ARCH=win32), Windows XP SP3: x86
#
# Read-only means that writes fail: the content is bind-mounted read-only
# in a mount namespace of this test's own (as root, or in a user
# namespace); where neither can be had, a non-root user's chmod serves.
here=$(cd "$(dirname "$0")" && pwd)
row=${1:?usage: disc_walk.sh ROW}
# From here on in a mount namespace of this test's own, where there is one.
source "$here/../lib/bench.sh"
require_programs uidriver.exe
image=$WINE_TOP/build/disc/corrivane-cable.iso
[[ -f $image ]] || { echo "FATAL: $image missing (scripts/disc.sh)" >&2; exit 1; }

# ---- the medium: extracted by its Joliet names, then made read-only
work=$(mktemp -d)
cd=$work/cd mnt=$work/mnt
xorriso -indev "$image" -rockridge off -joliet on -osirrox on -extract / "$cd" >/dev/null 2>&1 ||
  { echo "FATAL: cannot read $image" >&2; exit 1; }
mkdir -p "$mnt"
if [[ $WINE_MOUNT_NAMESPACE != none ]]; then
  mount --bind "$cd" "$mnt" && mount -o remount,bind,ro "$mnt" ||
    { echo "FATAL: no read-only bind mount in the namespace" >&2; exit 1; }
  how="read-only bind mount ($WINE_MOUNT_NAMESPACE namespace)"
elif [[ $(id -u) != 0 ]]; then
  rmdir "$mnt" && cp -a "$cd" "$mnt" && chmod -R a-w "$mnt"
  how="chmod a-w"
else
  echo "FATAL: root without a mount namespace: no way to make the disc read-only" >&2
  exit 1
fi
echo "# the disc: $how"
# What is on the disc: every file's path, size, time and checksum.
inventory() { (cd "$mnt" && find . -printf '%p %s %T@ %m\n' | LC_ALL=C sort && find . -type f -exec sha256sum {} + | LC_ALL=C sort); }
inventory >"$work/before"

eval "$(wine_locale_env en-us)" 2>/dev/null
wine_bench_start || { echo "FATAL: the Wine bench did not start" >&2; exit 1; }
trap 'cd /; wine_bench_stop; [[ $how == chmod* ]] && chmod -R u+w "$mnt"; umount "$mnt" 2>/dev/null; rm -rf "$work"' EXIT
case $row in
  xp_x64_sp2) set_version winxp64 2; package='Microsoft\XP\amd64\en-us\wet7xp_x64.exe' ;;
  xp_sp3) set_version winxp 3; package='Microsoft\XP\x86\en-us\wet7xp_x86.exe' ;;
  *) echo "FATAL: no row '$row'" >&2; exit 1 ;;
esac
ln -s "$mnt" "$WINEPREFIX/dosdevices/d:"
# The drive's type and read-only flag are the mount manager's answers (a
# service in a device host of the prefix, which reads the drives' types as
# it starts): the prefix is started again for it. Where qemu-i386 runs the
# 32-bit Wine, that device host dies as it starts more often than not (ntdll
# cannot be mapped where it wants to be, and an exception in the host then
# takes the emulator down: 1 start in 5 to 2 in 3 had it here), and nothing
# else here needs it: the program reads the disc through the drive's link
# and never asks for its type. So the emulated 32-bit walk neither restarts
# its prefix nor checks those two answers; the walk on 64-bit Windows, and
# any machine that runs 32-bit code, checks them.
emulated=0
[[ $WINE_PREFIX_ARCH == win32 ]] && wine_i386_emulated && emulated=1
if ((!emulated)); then
  _wine_reg add 'HKLM\Software\Wine\Drives' /v d: /d cdrom
  wine_server_stop
  wine_server_start
fi

# opens_for_writing TRACE: the file trace's opens of a path on D: that ask
# for more than reading (write, append, attributes, delete, generic write or
# all, the most allowed), or that may create or replace a file (any
# disposition but FILE_OPEN).
opens_for_writing() {
  local line access disp
  grep -a 'NtCreateFile handle=' "$1" | grep -aF 'name=L"\\??\\D:' | while IFS= read -r line; do
    access=$(sed -n 's/.* access=\([0-9a-fA-F]*\) .*/\1/p' <<<"$line")
    disp=$(sed -n 's/.* disp=\([0-9]*\) .*/\1/p' <<<"$line")
    if [[ -z $access || -z $disp ]] || (((0x$access & 0x520D0156) != 0 || disp != 1)); then
      echo "$line"
    fi
  done
}

# ---- the drive, as programs see it
touch "$mnt/probe" 2>/dev/null
check "the disc refuses a file written from Linux" 1 "$([[ -e $mnt/probe ]] && echo 0 || echo 1)"
(cd "$mnt" && WINEDEBUG=+file wine_run 120 cmd /c 'echo x> D:\probe.txt' >/dev/null 2>"$work/cmd-trace.txt")
check "the disc refuses a file written from Windows" 1 "$([[ -e $mnt/probe.txt ]] && echo 0 || echo 1)"
drive=$(cd "$mnt" && uidriver sysinfo 2>/dev/null)
check_lines "drive D:" "$drive" 'cwd=D:\'
if ((emulated)); then
  echo "# skip - drive D: type and read-only flag: not asked of the emulated 32-bit mount manager"
else
  check_lines "drive D:" "$drive" mount_manager=1 cwd_drive_type=5 cwd_read_only_volume=1
fi

# ---- AutoPlay: the program autorun.inf names, from the drive's root
open=$(tr -d '\r' <"$mnt/autorun.inf" | value_of open)
check "autorun.inf names Setup.exe" Setup.exe "$open"
trace=$work/file-trace.txt
(cd "$mnt" && WINEDEBUG=+file exec timeout -k 5 600 "$WINE" "D:\\$open" 2>"$trace") &
setup_pid=$!
# The program's own stderr goes to the trace: where it died (the emulator
# says so there), the row tells it before its verdict on a page not there.
page_missing() { grep -a -m 3 -E 'qemu: uncaught target signal|wineserver crashed' "$trace" >&2; }
page "welcome page" 9002.visible=1 9001.visible=1 defid=9002
uidriver click 9002 >/dev/null
page "installing: both buttons hidden, the wizard minimised" 9001.visible=0 9002.visible=0 iconic=1
# The disc's stand-in waits 4 s, then puts migwiz.exe in place.
page "ready page, restored" 9001.visible=1 9002.visible=0 defid=9001 iconic=0
check "migwiz.exe in place" yes "$([[ -f $(wine_migwiz_file) ]] && echo yes || echo no)"
uidriver click 9001 >/dev/null
check "Finish ends the program" "gone=1" "$(uidriver wait-gone --timeout $EVENT_MS)"
wait "$setup_pid" 2>/dev/null

# The stand-in logs to the user's temporary folder, off the disc.
log=$(find "$WINEPREFIX/drive_c/users" -name corrivane-stand-in.log | head -n 1)
check "the $package stand-in ran from the disc, in D:\\" 1 \
  "$(grep -cF " exe=D:\\$package cwd=D:\\ " "$log" 2>/dev/null)"
check "and finished" 1 "$(grep -c 'exit code=0' "$log" 2>/dev/null)"

# ---- nothing written to the disc
inventory >"$work/after"
check "every file on the disc as it was" "" "$(diff "$work/before" "$work/after")"
check "no open for writing of a file on the disc" "" "$(opens_for_writing "$trace")"
check "the same look finds cmd's attempt to write there" 1 \
  "$(opens_for_writing "$work/cmd-trace.txt" | grep -c 'probe\.txt')"
more_opens=$(grep -acF 'name=L"\\??\\D:' "$trace")
if ((more_opens > 5)); then pass "the trace saw the disc opened ($more_opens times)"
else fail "the trace saw the disc opened only $more_opens times"; fi
finish
