# shellcheck shell=bash
# Wine bench: the wizard's surroundings in the prefix: the browser stand-in's
# URL log, the transfer program's file, the stand-in installer on a disc
# folder. Sourced by scripts/wine-env.sh, with the rest of the bench.

# wine_url_log: the file where the prefix's browser stand-in records every
# URL the shell opened, one a line.
wine_url_log() { printf '%s/opened-urls.log' "$WINEPREFIX"; }

# wine_migwiz_file: the Unix path of the transfer program's file in the prefix,
# whose presence after the installer run means success.
wine_migwiz_file() {
  printf '%s/drive_c/Program Files/Windows Easy Transfer 7/migwiz.exe' "$WINEPREFIX"
}

# wine_stand_in_installer: the stand-in installer that a row puts on its
# disc: in a 64-bit prefix the x86_64 build's, where there is one, as the
# packages for 64-bit Windows are 64-bit programs (and it starts there
# without the emulator, where the i686 build's would not); elsewhere this
# build's own.
wine_stand_in_installer() {
  local x64=$WINE_BUILD/../win64/tests/wine/programs/fake_installer.exe
  if [[ $WINE_PREFIX_ARCH == win64 && -f $x64 ]]; then
    realpath "$x64"
  else
    echo "$WINE_BUILD/tests/wine/programs/fake_installer.exe"
  fi
}

# wine_place_installer DISC RELPATH [KEY=VALUE...]: puts the stand-in
# installer at DISC/RELPATH (e.g. Microsoft/XP/x86/en-us/wet7xp_x86.exe or
# Microsoft/Vista/amd64/Windows6.0-KB928635-x64.msu) with a
# fake_installer.cfg of the given lines beside it.
wine_place_installer() {
  local disc=$1 rel=$2; shift 2
  local stand_in
  stand_in=$(wine_stand_in_installer)
  [[ -f $stand_in ]] || { _wine_log "missing $stand_in (scripts/build.sh win64)"; return 1; }
  local dir
  dir=$(dirname "$disc/$rel")
  mkdir -p "$dir" && cp "$stand_in" "$disc/$rel" || return
  printf '%s\n' "$@" >"$dir/fake_installer.cfg"
}
