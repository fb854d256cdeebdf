# shellcheck shell=bash
# Wine bench: the Windows version and service pack, and registry imports, each
# a step of the bench. Sourced by scripts/wine-env.sh, with the rest of the
# bench.

# wine_step_or_exit WHAT COMMAND...: a step of the bench that sets the
# prefix up (before the program starts), tried twice; where both tries fail
# it says "FATAL: cannot WHAT" and exits: nothing runs on a prefix it did
# not ask for. A step fails when a process of the prefix died under it (the
# emulator now and then kills one of its services), and then every program
# the prefix starts waits for that service in vain: the second try comes
# after the server and its services have started again.
wine_step_or_exit() {
  local what=$1
  shift
  "$@" && return 0
  wine_server_stop
  wine_server_start && "$@" && return 0
  echo "FATAL: cannot $what" >&2
  exit 1
}

# wine_version_or_exit NAME [SP]: wine_set_version as a step of the bench.
wine_version_or_exit() { wine_step_or_exit "set Windows version $*" wine_set_version "$@"; }

# wine_set_version NAME [SP]: the Windows version of $WINEPREFIX for programs
# started afterwards. NAME is one of winecfg's (winxp64, vista, win7, win2003,
# win2008, win2008r2, win10...) or winxp, win2k, nt40; SP, when given, sets the
# service-pack number.
wine_set_version() {
  wine_time_mark version-start
  _wine_set_version "$@"
  local rc=$?
  wine_time_mark version-end
  return "$rc"
}
_wine_set_version() {
  local name=$1 sp=${2:-}
  local major minor build
  case $name in
    winxp) major=5 minor=1 build=2600 ;;
    win2k) major=5 minor=0 build=2195 ;;
    nt40)  major=4 minor=0 build=1381 ;;
  esac
  # What the registry is told goes in one .reg file: one program start,
  # where one costs seconds under an emulated 32-bit Wine.
  local reg='Windows Registry Editor Version 5.00'$'\n' key
  local nt='Microsoft\Windows NT\CurrentVersion'
  if [[ -n ${major:-} ]]; then
    # winecfg refuses these in a 64-bit prefix; the registry takes them.
    while IFS= read -r key; do
      reg+=$'\n'"[$key]"$'\n'"\"CurrentVersion\"=\"$major.$minor\""
      reg+=$'\n'"\"CurrentBuildNumber\"=\"$build\""$'\n'"\"CurrentBuild\"=\"$build\""$'\n'
    done < <(_wine_software_keys "$nt")
    reg+=$'\n''[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\ProductOptions]'
    reg+=$'\n''"ProductType"="WinNT"'$'\n'
    reg+=$'\n''[HKEY_CURRENT_USER\Software\Wine]'$'\n''"Version"=-'$'\n'
    [[ -n $sp ]] || sp=$(case $name in winxp) echo 3 ;; win2k) echo 4 ;; nt40) echo 6 ;; esac)
  else
    # Under load winecfg now and then fails once; a second try has always
    # been enough.
    timeout -k 5 60 "$WINE" winecfg /v "$name" >/dev/null 2>&1 ||
      timeout -k 5 60 "$WINE" winecfg /v "$name" >/dev/null 2>&1 ||
      { _wine_log "winecfg /v $name failed twice"; return 1; }
    [[ -n $sp ]] || return 0
  fi
  local text=""
  ((sp > 0)) && text="Service Pack $sp"
  while IFS= read -r key; do
    reg+=$'\n'"[$key]"$'\n'"\"CSDVersion\"=\"$text\""$'\n'
  done < <(_wine_software_keys "$nt")
  reg+=$'\n''[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Windows]'
  reg+=$'\n'"\"CSDVersion\"=dword:$(printf '%08x' $((sp * 256)))"$'\n'
  # Every process reads the version when it starts, from the registry the
  # server holds: the programs started from now on see the new one.
  local kill_import=0
  if _wine_fault service; then
    _wine_kill_service services.exe
    kill_import=1
  fi
  _wine_fault regedit && kill_import=1
  WINE_REG_KILLED=$kill_import wine_reg_import "$reg"
}

# _wine_kill_service NAME: the prefix's Windows process NAME killed.
_wine_kill_service() {
  local pid
  for pid in $(_wine_prefix_leftovers); do
    if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qiF "$1"; then
      kill -9 "$pid" 2>/dev/null
    fi
  done
}

# wine_reg_import TEXT: a .reg file's TEXT into the prefix's registry, by
# one regedit.
wine_reg_import() {
  wine_time_mark import-start
  _wine_reg_import "$@"
  local rc=$?
  wine_time_mark import-end
  return "$rc"
}
_wine_reg_import() {
  local file
  file=$(mktemp --suffix=.reg) || return
  printf '%s\n' "$1" >"$file"
  local rc
  if ((${WINE_REG_KILLED:-0})); then
    # A fault made on purpose: regedit is killed as it starts, as the
    # emulator now and then kills it, and the import fails whether or not
    # it got through first.
    "$WINE" regedit /S "$(winepath_of "$file")" >/dev/null 2>&1 &
    kill -9 $! 2>/dev/null
    wait $! 2>/dev/null
    rc=137
  else
    timeout -k 5 60 "$WINE" regedit /S "$(winepath_of "$file")" >/dev/null 2>&1
    rc=$?
  fi
  rm -f "$file"
  ((rc == 0)) || _wine_log "regedit failed on: $1"
  return "$rc"
}

# _wine_software_keys KEY: HKLM\Software\KEY in each view of the prefix, one
# a line: a 64-bit prefix keeps the 32-bit programs' view under
# Wow6432Node, where winecfg writes the version too but the registry
# tools, unasked, do not.
_wine_software_keys() {
  echo "HKEY_LOCAL_MACHINE\\Software\\$1"
  [[ $WINE_PREFIX_ARCH == win64 ]] && echo "HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\$1"
  return 0
}

_wine_reg() {
  timeout -k 5 60 "$WINE" reg "$@" /f >/dev/null 2>&1 ||
    { _wine_log "reg $* failed"; return 1; }
}
