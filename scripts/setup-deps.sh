#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and
# the machine lacks. Safe to run again: it installs nothing that is present.
#
# The program on the disc is the i686 build, so the 32-bit Wine is installed
# beside the 64-bit one (the i386 architecture is added to dpkg for it). On a
# kernel that cannot run 32-bit Linux programs, qemu-user-static is
# registered to run them instead; nowhere else.
set -euo pipefail

packages=(
  cmake ninja-build g++ make ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-x86-64-win32 g++-mingw-w64-i686-win32
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  clang libclang-rt-14-dev clang-format-14
  wine64 wine32:i386 wine32-preloader:i386
  xvfb xauth x11-utils xdotool imagemagick
  fonts-liberation fonts-wine fonts-ipafont-gothic fonts-wqy-microhei
  python3 python3-pil locales
  xorriso osslsigncode openssl
)

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# apt_install PACKAGE...: the given packages, after a fresh package list.
apt_install() {
  echo "setup: installing $*"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ " ${missing[*]}" == *":i386"* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "setup: adding the i386 architecture"
    $sudo dpkg --add-architecture i386
  fi
  apt_install "${missing[@]}"
fi

# ---- 32-bit Linux programs (the 32-bit Wine is one)
if ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
  echo "setup: this kernel does not run 32-bit programs; qemu-i386 stands in"
  installed qemu-user-static || apt_install qemu-user-static
  binfmt=/proc/sys/fs/binfmt_misc
  [[ -e $binfmt/register ]] || $sudo mount -t binfmt_misc binfmt_misc "$binfmt"
  if [[ ! -e $binfmt/qemu-i386 ]]; then
    # i386 ELF executables; F: the interpreter is opened now, so it serves
    # in every mount namespace and chroot.
    echo ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' |
      $sudo tee "$binfmt/register" >/dev/null
  fi
  /lib/ld-linux.so.2 --version >/dev/null 2>&1 ||
    { echo "setup: 32-bit programs still do not run" >&2; exit 1; }
fi
