#!/usr/bin/env bash
# Configures and builds the given build trees under build/ (default: all four).
#   native  portable libraries, unit/resource tests, benchmarks (g++)
#   win64   the Windows program, x86_64 (mingw-w64)
#   win32   the Windows program, i686 (mingw-w64)
#   fuzz    libFuzzer targets with ASan and UBSan (clang)
#   asan    the native tests once more under ASan and UBSan (g++)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# --configure-only: the trees configured, nothing built.
configure_only=0
[[ ${1:-} == --configure-only ]] && { configure_only=1; shift; }
trees=("$@")
((${#trees[@]})) || trees=(native win64 win32 fuzz asan)

# A compiler cache, where there is one (scripts/setup-deps.sh installs it):
# a second build of the same sources on this machine, from another clone in
# another folder too, compiles only what changed. Paths below the source
# folder are hashed as relative ones, and the folder a Debug tree is built
# in is no part of its key.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
fi

configure() {
  local dir=$1; shift
  if [[ ! -f build/$dir/build.ninja ]]; then
    cmake -S . -B "build/$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@" >/dev/null
  fi
}

for t in "${trees[@]}"; do
  start=$SECONDS
  case $t in
    native) configure native ;;
    win64)  configure win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake ;;
    win32)  configure win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake ;;
    fuzz)   configure fuzz -DCORRIVANE_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ ;;
    asan)   configure asan -DCORRIVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug ;;
    *) echo "build.sh: unknown build tree '$t'" >&2; exit 2 ;;
  esac
  ((configure_only)) && continue
  echo "build: $t"
  cmake --build "build/$t" -- -j"$(nproc)"
  echo "build: $t done ($((SECONDS - start)) s)"
done
