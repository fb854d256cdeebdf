# shellcheck shell=bash
# Wine bench: the template prefix that every row's prefix is made from, and
# what it holds: fonts, the browser stand-in, the .msu association, 96 DPI.
# Sourced by scripts/wine-env.sh, with the rest of the bench.

# Bump when the template's contents change; a stale template is rebuilt.
WINE_TEMPLATE_REVISION=5

# The template's settings, as a UTF-16 .reg file (regedit keeps the Japanese
# font alias only that way).
_wine_template_reg() {
  local browser=$WINE_TOP/scripts/wine-browser-capture.sh
  browser=${browser//\\/\\\\}
  cat <<EOF
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts]
"Path"="Z:\\\\usr\\\\share\\\\wine\\\\fonts"

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"Arial"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Courier New"="Liberation Mono"
"MS Gothic"="IPAGothic"
"ＭＳ ゴシック"="IPAGothic"
"MS PGothic"="IPAPGothic"
"ＭＳ Ｐゴシック"="IPAPGothic"
"MS UI Gothic"="IPAPGothic"
"Arial Unicode MS"="WenQuanYi Micro Hei"

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]
"MS Shell Dlg"="Tahoma"
"MS Shell Dlg 2"="Tahoma"

[HKEY_CURRENT_USER\\Software\\Wine\\WineBrowser]
"Browsers"="$browser"

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000

$(_wine_template_aedebug)

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:00000060

[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]
"LogPixels"=dword:00000060

[HKEY_CLASSES_ROOT\\.msu]
@="Microsoft.System.Update.1"

[HKEY_CLASSES_ROOT\\Microsoft.System.Update.1]
@="Microsoft Update Standalone Package"

[HKEY_CLASSES_ROOT\\Microsoft.System.Update.1\\shell\\open\\command]
@="\\"%1\\""
EOF
}

# A 64-bit prefix made before the 32-bit Wine was installed cannot run i686
# programs, and wineboot -u does not mend it: the stamp names the 32-bit
# Wine too, so that its arrival (or an update) makes the template anew.
# A program that crashes (the stand-in installer, on purpose) ends at once
# with its exception code: the "debugger" is a program that does nothing,
# where winedbg would flash a console window now and then. i686 programs of a
# 64-bit prefix read the setting from Wow6432Node.
_wine_template_aedebug() {
  local nodes=("") node
  [[ $WINE_PREFIX_ARCH == win64 ]] && nodes+=('Wow6432Node\')
  for node in "${nodes[@]}"; do
    printf '[HKEY_LOCAL_MACHINE\\Software\\%sMicrosoft\\Windows NT\\CurrentVersion\\AeDebug]\n' "$node"
    printf '"Debugger"="rundll32.exe"\n\n'
  done
}

_wine_template_stamp() {
  printf 'rev=%s top=%s arch=%s wine=%s wine32=%s\n' "$WINE_TEMPLATE_REVISION" "$WINE_TOP" \
    "$WINE_PREFIX_ARCH" "$("$WINE" --version 2>/dev/null)" "$(_wine32_version)"
}
_wine32_version() {
  if [[ -x /usr/lib/wine/wine ]]; then
    /usr/lib/wine/wine --version 2>/dev/null || echo broken
  else
    echo none
  fi
}

# wine_template_ready: makes the pristine template prefix once (about 15 s);
# later calls find it ready. Safe when several tests call it at once.
wine_template_ready() {
  mkdir -p "$WINE_BENCH_DIR"
  (
    flock -w 300 9 || { _wine_log "template lock timed out"; exit 1; }
    stamp=$(_wine_template_stamp)
    if [[ -f $WINE_TEMPLATE/.bench-stamp && $(cat "$WINE_TEMPLATE/.bench-stamp") == "$stamp" ]]; then
      exit 0
    fi
    _wine_log "creating the template prefix in $WINE_TEMPLATE"
    tmp=$WINE_TEMPLATE.new
    rm -rf "$tmp"
    export WINEPREFIX=$tmp
    # Prefix creation wants no display; nothing of it is shown.
    env -u DISPLAY timeout -k 5 180 "$WINE" wineboot -u >/dev/null 2>&1 ||
      { _wine_log "wineboot failed"; wine_server_stop; exit 1; }
    _wine_template_reg | iconv -f UTF-8 -t UTF-16 >"$tmp/bench.reg"
    timeout -k 5 60 "$WINE" regedit /S "$(winepath_of "$tmp/bench.reg")" >/dev/null 2>&1 ||
      { _wine_log "regedit failed"; wine_server_stop; exit 1; }
    rm -f "$tmp/bench.reg"
    wine_server_stop
    echo "$stamp" >"$tmp/.bench-stamp"
    rm -rf "$WINE_TEMPLATE"
    mv "$tmp" "$WINE_TEMPLATE"
  ) 9>"$WINE_TEMPLATE.lock"
}
