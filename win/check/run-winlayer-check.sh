#!/usr/bin/env bash
# Runs winlayer_check.exe (x86_64 build) under 64-bit Wine inside Xvfb.
#   win/check/run-winlayer-check.sh [path/to/winlayer_check.exe]
# Uses WINEPREFIX if set, else a prefix of its own under /tmp, made on first use.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
exe=${1:-$top/build/win64/win/winlayer_check.exe}
[[ -f $exe ]] || { echo "run-winlayer-check: $exe not built (scripts/build.sh win64)" >&2; exit 2; }

export WINEPREFIX=${WINEPREFIX:-/tmp/winlayer-prefix}
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  "$wine" wineboot -u >/dev/null 2>&1
fi
# Dialogs need a display.
exec timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" "$wine" "$exe" 2>/dev/null
