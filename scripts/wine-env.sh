# shellcheck shell=bash
# Wine test bench: sourced by the end-to-end test scripts and by hand.
#
#   source scripts/wine-env.sh
#   wine_bench_start            # Xvfb + fresh prefix copy + wineserver, cleaned up on exit
#   wine_set_version winxp 3    # Windows XP SP3
#   eval "$(wine_locale_env de-de ja-jp)"
#   wine_run 30 "$WINE_BUILD/tests/wine/programs/basedialog.exe" &
#
# Two things are chosen before sourcing, both from the environment:
#   WINE_BUILD        the build tree whose Windows programs run (default
#                     build/win64; build/win32 holds the program on the disc)
#   WINE_PREFIX_ARCH  win64 (default): a 64-bit Windows, which runs x86_64
#                     programs and, through WOW64, i686 ones; win32: a 32-bit
#                     Windows, i686 programs only. Each has its own template.
#
# Every wait here is bounded, and whatever a function starts is recorded and
# stopped by wine_bench_stop (which the EXIT trap of wine_bench_start calls).
#
# This file holds the choices above and the bench's log; the rest lives in
# scripts/wine-env/, one file a concern (see the list at the end).

WINE_TOP=${WINE_TOP:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
WINE_BENCH_DIR=${WINE_BENCH_DIR:-$WINE_TOP/build/wine}
WINE_LOCALES=$WINE_BENCH_DIR/locales
WINE_PREFIX_ARCH=${WINE_PREFIX_ARCH:-win64}
case $WINE_PREFIX_ARCH in
  win64)
    WINE=/usr/lib/wine/wine64
    WINE_TEMPLATE=$WINE_BENCH_DIR/template
    WINE_BUILD=${WINE_BUILD:-$WINE_TOP/build/win64}
    ;;
  win32)
    WINE=/usr/lib/wine/wine
    WINE_TEMPLATE=$WINE_BENCH_DIR/template-win32
    WINE_BUILD=${WINE_BUILD:-$WINE_TOP/build/win32}
    ;;
  *)
    echo "wine-env: WINE_PREFIX_ARCH is '$WINE_PREFIX_ARCH', not win64 or win32" >&2
    return 1 2>/dev/null || exit 1
    ;;
esac
# The loader of the prefix's kind. WINE64 is the name the scripts of the
# 64-bit prefix grew up with; in either kind of prefix it is this loader.
export WINE WINE64=$WINE

export WINEPREFIX=${WINEPREFIX:-$WINE_BENCH_DIR/prefix}
export WINEARCH=$WINE_PREFIX_ARCH
export WINEDEBUG=-all
# No Mono or Gecko prompts; no menu entries or file associations written to
# the host's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# One server serves both kinds of prefix; the 64-bit one is there wherever
# wine64 is.
export WINESERVER=/usr/lib/wine/wineserver64

# Where the Windows processes that outlive the command that started them
# (the server's first program and the services it starts, the kept UI
# driver) say what goes wrong: the stderr of the script that sourced this
# file, held open by a descriptor of its own. A process started inside
# "$(...)" must not hold that capture's pipe, or the capture never ends.
if [[ -z ${WINE_STDERR:-} ]] || ! { true >&"$WINE_STDERR"; } 2>/dev/null; then
  exec {WINE_STDERR}>&2
fi

_wine_log() { echo "wine-env: $*" >&2; }

# The bench's parts, in the order in which they lean on each other's names
# at the time they are read (only the UI driver's reads WINE_BUILD then).
for _wine_part in times faults processes display template prefix registry locales \
  lifecycle stand_ins served uidriver; do
  # shellcheck source=/dev/null
  source "$(dirname "${BASH_SOURCE[0]}")/wine-env/$_wine_part.sh" || return 1 2>/dev/null || exit 1
done
unset _wine_part
