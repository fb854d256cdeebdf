#!/usr/bin/env bash
# Runs a command as a machine whose kernel runs no 32-bit programs runs it:
# every 32-bit (i386) program, the 32-bit Wine among them, through qemu-i386.
#
#   tools/emulate-i386/run.sh ./scripts/test.sh
#
# For measuring, on a machine that does run 32-bit code, what the test
# command costs where it is emulated. The command runs in a user namespace
# of its own (root mapped to the caller) with a binfmt_misc of its own,
# where qemu-i386 is registered for i386 programs ahead of the kernel's own
# loader; nothing changes outside it. Needs Linux 6.7 or later (binfmt_misc
# in a user namespace) and qemu-user-static (installed here if missing).
set -euo pipefail
(($#)) || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
if ! dpkg-query -W -f='${Status}' qemu-user-static 2>/dev/null | grep -q 'install ok installed'; then
  sudo=""; [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends qemu-user-static >/dev/null
fi
# shellcheck disable=SC2016
exec unshare --user --map-root-user --mount --propagation private bash -c '
  set -e
  mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  # i386 ELF executables; F: the interpreter is opened now, so it serves in
  # every mount namespace below this one.
  printf "%s" ":qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F" \
    >/proc/sys/fs/binfmt_misc/register
  exec "$@"' emulate-i386 "$@"
