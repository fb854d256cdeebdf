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

# Bump when the template's contents change; a stale template is rebuilt.
WINE_TEMPLATE_REVISION=5

# Where the Windows processes that outlive the command that started them
# (the server's first program and the services it starts, the kept UI
# driver) say what goes wrong: the stderr of the script that sourced this
# file, held open by a descriptor of its own. A process started inside
# "$(...)" must not hold that capture's pipe, or the capture never ends.
if [[ -z ${WINE_STDERR:-} ]] || ! { true >&"$WINE_STDERR"; } 2>/dev/null; then
  exec {WINE_STDERR}>&2
fi

_wine_log() { echo "wine-env: $*" >&2; }

# ---- faults the bench makes on purpose
#
# A row's bench (everything before its first check) must never decide its
# verdict: tests/wine/lib/row.sh runs a row again when its bench failed.
# To prove that without waiting for the emulator to kill something, the
# bench can make its own steps fail, for real, on a row's first run
# (WINE_ROW_ATTEMPT=1, which row.sh sets) and only before the row's first
# check. WINE_BENCH_FAULTS is a list of:
#   service     the version change kills the prefix's services.exe, and its
#               registry import then fails (as seen on an emulating machine)
#   regedit     the version change's registry import fails
#   wineserver  the server is killed once it answered, and no server can
#               start again in this run (its program is taken away)
#   driver      a kept UI driver dies as soon as it started
#   random      one of the four above, picked at random on one row in
#               WINE_BENCH_FAULT_ODDS (default 4); or none
# each of them for the whole first run, or with ":once" only the first time
# its step comes (the bench's own retries then get past it), or with
# ":always" on every run of the row. Nothing is made by default.
WINE_BENCH_FAULT_KINDS="service regedit wineserver driver"

# wine_bench_checked: true once the row made a check (lib/bench.sh counts them).
wine_bench_checked() { ((${_checks_passed:-0} + ${_checks_failed:-0} > 0)); }

# _wine_fault KIND: true when the bench is to fail its step KIND now; then
# the log says so. The faults fired are kept beside the prefix.
_wine_fault() {
  local kind=$1 word name when fired=$WINEPREFIX.faults
  [[ -n ${WINE_BENCH_FAULTS:-} ]] || return 1
  wine_bench_checked && return 1
  for word in ${WINE_BENCH_FAULTS//,/ }; do
    name=${word%%:*} when=${word#"$name"}
    if [[ $name == random ]]; then
      name=$(_wine_fault_random) || continue
    fi
    [[ $name == "$kind" ]] || continue
    case $when in
      :always) ;;
      :once) [[ ${WINE_ROW_ATTEMPT:-1} == 1 ]] && ! grep -qx "$kind" "$fired" 2>/dev/null || continue ;;
      *) [[ ${WINE_ROW_ATTEMPT:-1} == 1 ]] || continue ;;
    esac
    echo "$kind" >>"$fired"
    _wine_log "a fault made on purpose: $kind (WINE_BENCH_FAULTS=$WINE_BENCH_FAULTS)"
    return 0
  done
  return 1
}

# _wine_fault_random: the kind that "random" picked for this run of the row,
# picked once and kept beside the prefix; fails when it picked none.
_wine_fault_random() {
  local file=$WINEPREFIX.fault-pick pick kinds
  if [[ ! -f $file ]]; then
    read -ra kinds <<<"$WINE_BENCH_FAULT_KINDS"
    pick=none
    ((RANDOM % ${WINE_BENCH_FAULT_ODDS:-4} == 0)) && pick=${kinds[RANDOM % ${#kinds[@]}]}
    echo "$pick" >"$file"
  fi
  pick=$(cat "$file")
  [[ $pick != none ]] && echo "$pick"
}

# wine_run SECONDS PROGRAM [ARGS...]: runs one Windows program, killed after
# SECONDS. Returns the program's exit code (124 on timeout).
wine_run() {
  local secs=$1; shift
  timeout -k 5 "$secs" "$WINE" "$@"
}

# wine_i386_emulated: true where the kernel runs no 32-bit programs and
# qemu-i386 runs them instead (setup-deps.sh registers it only then): the
# 32-bit Wine, and with it the i686 build, runs emulated.
wine_i386_emulated() {
  [[ -r /proc/sys/fs/binfmt_misc/qemu-i386 ]] && grep -qx enabled /proc/sys/fs/binfmt_misc/qemu-i386
}

# wine_server_start: keeps a wineserver up for $WINEPREFIX, so that each
# program starts in about 0.1 s instead of 1.2 s.
wine_server_start() {
  local try
  for try in 1 2; do
    # It outlives idle gaps in a test, but not by long a test that was killed.
    "$WINESERVER" -p30 || return
    # The server comes up asynchronously; a no-op program proves it answers.
    # The prefix's services start with it and keep its stderr: what they
    # say comes marked as theirs (tests/wine/lib/row.sh takes no death of
    # one for a death under the program).
    if timeout -k 5 60 "$WINE" cmd /c exit 0 >/dev/null 2> >(sed -u "s/^/$WINE_SERVICES_SAY/" >&"$WINE_STDERR"); then
      # A fault made on purpose: the server is gone as soon as it answered.
      _wine_fault wineserver || return 0
      "$WINESERVER" -k >/dev/null 2>&1
    fi
    # Under qemu-i386 the first 32-bit program has now and then found no
    # server ("wineserver crashed") while one was starting; the next start
    # went well.
    _wine_log "wineserver for $WINEPREFIX did not answer (start $try of 2)"
    wine_server_stop
  done
  _wine_log "the wineserver never answered"
  return 1
}

# wine_server_stop: kills every Windows process of $WINEPREFIX and the
# server itself, then waits (bounded) until the server has written the
# registry and gone.
#
# What the processes say as they are ended (under qemu-i386: "wineserver
# crashed", "uncaught target signal") comes between the two lines this
# prints in a test row, which tests/wine/lib/row.sh reads as no death of the
# emulator.
wine_server_stop() {
  [[ -d $WINEPREFIX ]] || return 0
  [[ -z ${WINE_ROW:-} ]] || echo "$WINE_STOPPING" >&"$WINE_STDERR"
  "$WINESERVER" -k >/dev/null 2>&1 || true
  timeout 30 "$WINESERVER" -w >/dev/null 2>&1 || true
  # Under qemu-i386 a 32-bit process caught in a loop of faults does not
  # always die with its server (and spins on a core); it is killed here.
  local left i
  left=$(_wine_prefix_leftovers)
  if [[ -n $left ]]; then
    # shellcheck disable=SC2086
    kill -9 $left 2>/dev/null || true
    for ((i = 0; i < 50; i++)); do
      [[ -z $(_wine_prefix_leftovers) ]] && break
      sleep 0.1
    done
  fi
  [[ -z ${WINE_ROW:-} ]] || echo "$WINE_STOPPED" >&"$WINE_STDERR"
}
WINE_SERVICES_SAY="wine services: "
WINE_STOPPING="# wine-env: the prefix's processes are being ended"
WINE_STOPPED="# wine-env: the prefix's processes are ended"

# _wine_prefix_leftovers: the Windows processes of $WINEPREFIX still alive:
# Wine loaders (or qemu-i386 running one) started for this prefix.
_wine_prefix_leftovers() {
  local file pid exe
  for file in $(grep -lzxF "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/} pid=${pid%/environ}
    exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
    [[ $exe == /usr/lib/wine/* || $exe == */qemu-i386* ]] && echo "$pid"
  done
  return 0
}

# wine_xvfb_start: starts one Xvfb for this shell and exports DISPLAY.
wine_xvfb_start() {
  [[ -n ${WINE_XVFB_PID:-} ]] && kill -0 "$WINE_XVFB_PID" 2>/dev/null && return 0
  local fifo dir
  dir=$(mktemp -d)
  fifo=$dir/display
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  WINE_XVFB_PID=$!
  local num=""
  read -r -t 20 num <"$fifo" || true
  rm -rf "$dir"
  if [[ -z $num ]]; then
    _wine_log "Xvfb did not start"
    kill "$WINE_XVFB_PID" 2>/dev/null; WINE_XVFB_PID=""
    return 1
  fi
  export DISPLAY=:$num
}

wine_xvfb_stop() {
  if [[ -n ${WINE_XVFB_PID:-} ]]; then
    kill "$WINE_XVFB_PID" 2>/dev/null || true
    local i
    for ((i = 0; i < 50; i++)); do
      kill -0 "$WINE_XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$WINE_XVFB_PID" 2>/dev/null || true
    wait "$WINE_XVFB_PID" 2>/dev/null || true
    WINE_XVFB_PID=""
  fi
}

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

# winepath_of UNIXPATH: the Z: drive path of a file, without starting Wine.
winepath_of() {
  local p
  p=$(realpath -m "$1")
  printf 'Z:%s' "${p//\//\\}"
}

# wine_prefix_ready [DIR]: a fresh copy of the template at DIR (default
# $WINEPREFIX), which becomes WINEPREFIX. Anything at DIR is replaced.
wine_prefix_ready() {
  local dir=${1:-$WINEPREFIX}
  wine_template_ready || return
  dir=$(realpath -m "$dir")
  if [[ -n $(ls -A "$dir" 2>/dev/null) ]]; then
    WINEPREFIX=$dir wine_server_stop
    _wine_prefix_remove "$dir"
  fi
  rmdir "$dir" 2>/dev/null
  mkdir -p "$(dirname "$dir")"
  _wine_prefix_overlay "$dir" || cp -a "$WINE_TEMPLATE" "$dir" || return
  export WINEPREFIX=$dir
}

# _wine_prefix_overlay DIR: the template at DIR as an overlay whose changes
# go to DIR.cow, in a mount namespace of this test's own (see
# wine_mount_namespace): no 1.3 GB copy, and whatever the test writes or
# deletes stays its own. Fails where no such mount can be made (then the
# template is copied), and when WINE_KEEP=1 asks to keep the prefix to look
# at after the test.
_wine_prefix_overlay() {
  local dir=$1 cow=$1.cow
  [[ ${WINE_MOUNT_NAMESPACE:-none} != none && ${WINE_KEEP:-0} != 1 ]] || return 1
  mkdir -p "$cow/upper" "$cow/work" "$dir" || return 1
  if ! mount -t overlay overlay -o "lowerdir=$WINE_TEMPLATE,upperdir=$cow/upper,workdir=$cow/work" "$dir" 2>/dev/null; then
    rm -rf "$cow"
    rmdir "$dir" 2>/dev/null
    return 1
  fi
}

# _wine_prefix_remove DIR: a prefix copy or overlay, gone.
_wine_prefix_remove() {
  umount -l "$1" 2>/dev/null
  rm -rf "$1" "$1.cow" "$1.bench-owner" "$1.faults" "$1.fault-pick"
}

# wine_mount_namespace SCRIPT ARGS...: runs the test script again in a
# mount namespace of its own (as root, or in a user namespace), where its
# prefix can be an overlay and its mounts end with it; returns where none
# can be had, or once inside one. WINE_MOUNT_NAMESPACE says which it got:
# the unshare options, or "none".
wine_mount_namespace() {
  [[ -z ${WINE_MOUNT_NAMESPACE:-} ]] || return 0
  export WINE_MOUNT_NAMESPACE=none
  local ns
  for ns in "--mount" "--map-root-user --mount"; do
    # shellcheck disable=SC2086
    if unshare $ns --propagation private true 2>/dev/null; then
      WINE_MOUNT_NAMESPACE=$ns exec unshare $ns --propagation private bash "$@"
    fi
  done
}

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

# _wine_posix_locale TAG: de-de or de_DE(.UTF-8) -> de_DE
_wine_posix_locale() {
  local tag=${1%%.*}
  tag=${tag/-/_}
  local lang=${tag%%_*} region=${tag#*_}
  [[ $tag == *_* ]] || region=$lang
  printf '%s_%s' "${lang,,}" "${region^^}"
}

# wine_locale_compile NAME: compiles NAME.UTF-8 (e.g. ja_JP) into
# $WINE_LOCALES once.
wine_locale_compile() {
  local name=$1
  [[ -f $WINE_LOCALES/$name.UTF-8/LC_CTYPE ]] && return 0
  mkdir -p "$WINE_LOCALES"
  (
    flock -w 120 9 || exit 1
    [[ -f $WINE_LOCALES/$name.UTF-8/LC_CTYPE ]] && exit 0
    timeout 120 localedef -i "$name" -f UTF-8 "$WINE_LOCALES/$name.UTF-8" >/dev/null 2>&1 ||
      [[ -f $WINE_LOCALES/$name.UTF-8/LC_CTYPE ]]   # localedef warns on some locales
  ) 9>"$WINE_LOCALES/.lock" || { _wine_log "cannot compile locale $name"; return 1; }
}

# wine_locale_env SYSTEM [USER]: prints the export lines for a prefix whose
# system language (system LANGID, system UI language, ANSI code page) is
# SYSTEM and whose user language (user LANGID, user UI language) is USER
# (default SYSTEM). Tags as de-de, ja-jp, zh-tw, fr-ca or de_DE. Use:
#   eval "$(wine_locale_env de-de ja-jp)"
wine_locale_env() {
  local sys user
  sys=$(_wine_posix_locale "$1")
  user=$(_wine_posix_locale "${2:-$1}")
  wine_locale_compile "$sys" && wine_locale_compile "$user" || return
  printf 'export LOCPATH=%q\n' "$WINE_LOCALES"
  printf 'unset LC_ALL LANGUAGE\n'
  printf 'export LANG=%q LC_CTYPE=%q LC_MESSAGES=%q\n' \
    "$sys.UTF-8" "$sys.UTF-8" "$user.UTF-8"
}

# wine_bench_start [PREFIXDIR]: for one test script: Xvfb, a fresh prefix
# copy (default: a new folder under build/wine/runs), a running wineserver,
# and an EXIT trap that stops them all.
wine_bench_start() {
  if [[ ! -x $WINE ]]; then
    _wine_log "$WINE not found (scripts/setup-deps.sh installs wine64 and the 32-bit wine32)"; return 1
  fi
  local dir=${1:-}
  _wine_reap_stale_runs
  if [[ -z $dir ]]; then
    mkdir -p "$WINE_BENCH_DIR/runs"
    dir=$(mktemp -d "$WINE_BENCH_DIR/runs/run.XXXXXX")
    WINE_BENCH_OWN_PREFIX=$dir
  fi
  trap wine_bench_stop EXIT
  trap 'exit 130' INT TERM
  wine_serve_prepare uidriver uidriver-window
  wine_xvfb_start && wine_prefix_ready "$dir" || return
  # Who owns this run, so that a later run can clean up after a killed one
  # (beside the prefix: an overlay goes with the namespace of its test).
  printf '%s %s\n' "$$" "${WINE_XVFB_PID:-}" >"$dir.bench-owner"
  wine_server_start
}

# A test killed outright (no EXIT trap) leaves its prefix copy, its Windows
# processes and its Xvfb behind; the next run removes them.
_wine_reap_stale_runs() {
  local owner_file owner xvfb dir
  for owner_file in "$WINE_BENCH_DIR"/runs/*.bench-owner; do
    [[ -f $owner_file ]] || continue
    read -r owner xvfb <"$owner_file" || continue
    kill -0 "$owner" 2>/dev/null && continue
    dir=${owner_file%.bench-owner}
    _wine_log "removing the run left by process $owner: $dir"
    WINEPREFIX=$dir wine_server_stop
    if [[ -n $xvfb ]] && [[ $(cat "/proc/$xvfb/comm" 2>/dev/null) == Xvfb ]]; then
      kill "$xvfb" 2>/dev/null || true
    fi
    _wine_prefix_remove "$dir"
  done
}

# wine_bench_stop: stops the prefix's programs and server and Xvfb; removes
# a prefix copy that wine_bench_start made itself (unless WINE_KEEP=1).
wine_bench_stop() {
  wine_server_stop
  wine_serve_forget
  wine_xvfb_stop
  if [[ -n ${WINE_BENCH_OWN_PREFIX:-} && ${WINE_KEEP:-0} != 1 ]]; then
    _wine_prefix_remove "$WINE_BENCH_OWN_PREFIX"
  fi
  WINE_BENCH_OWN_PREFIX=""
}

# _wine_bench_tool WHAT COMMAND...: a native tool of the bench on its Xvfb
# (xdotool, ImageMagick's import: nothing of the wizard runs in them). The
# bound only ends a stuck tool, so it is minutes, and reaching it is a FATAL
# of the bench: the row is set up again (tests/wine/lib/row.sh), never
# judged by it. The command's exit code.
_wine_bench_tool() {
  local what=$1
  shift
  timeout -k 5 120 "$@"
  local rc=$?
  ((rc == 124 || rc == 137)) && echo "FATAL: $what did not end in two minutes" >&2
  return "$rc"
}

# wine_xdo ARGS...: xdotool on the bench's Xvfb (_wine_bench_tool). What it
# says of windows that went away meanwhile is left out.
wine_xdo() { _wine_bench_tool "xdotool $1" sh -c 'exec xdotool "$@" 2>/dev/null' xdotool "$@"; }

# wine_drag X1 Y1 X2 Y2: a left-button drag on the Xvfb screen, from press
# to release, with pauses that let Wine see each step.
wine_drag() {
  wine_xdo mousemove "$1" "$2" sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 )) sleep 0.2 mousemove "$3" "$4" sleep 0.2 mouseup 1 sleep 0.2
}

# wine_screenshot OUT.png: the whole Xvfb screen (_wine_bench_tool).
wine_screenshot() { _wine_bench_tool "the screenshot" /usr/bin/import -window root "$1"; }

# wine_window_shot OUT.png RECT: the part of the screen that RECT (a
# window's "left,top,right,bottom", as uidriver state gives it) covers.
wine_window_shot() {
  local x1 y1 x2 y2 screen
  IFS=, read -r x1 y1 x2 y2 <<<"$2"
  [[ -n $y2 ]] || { _wine_log "no window rectangle to photograph"; return 1; }
  screen=$(mktemp --suffix=.png) || return
  wine_screenshot "$screen" &&
    /usr/bin/convert "$screen" -crop "$((x2 - x1))x$((y2 - y1))+$x1+$y1" +repage "$1"
  local rc=$?
  rm -f "$screen"
  return "$rc"
}

# wine_url_log: the file where the prefix's browser stand-in records every
# URL the shell opened, one a line.
wine_url_log() { printf '%s/opened-urls.log' "$WINEPREFIX"; }

# wine_migwiz_file: the Unix path of the transfer program's file in the prefix,
# whose presence after the installer run means success.
wine_migwiz_file() {
  printf '%s/drive_c/Program Files/Windows Easy Transfer 7/migwiz.exe' "$WINEPREFIX"
}

# wine_place_installer DISC RELPATH [KEY=VALUE...]: puts the stand-in
# installer at DISC/RELPATH (e.g. Microsoft/XP/x86/en-us/wet7xp_x86.exe or
# Microsoft/Vista/amd64/Windows6.0-KB928635-x64.msu) with a
# fake_installer.cfg of the given lines beside it.
wine_place_installer() {
  local disc=$1 rel=$2; shift 2
  local stand_in=$WINE_BUILD/tests/wine/programs/fake_installer.exe
  [[ -f $stand_in ]] || { _wine_log "missing $stand_in (scripts/build.sh win64)"; return 1; }
  local dir
  dir=$(dirname "$disc/$rel")
  mkdir -p "$dir" && cp "$stand_in" "$disc/$rel" || return
  printf '%s\n' "$@" >"$dir/fake_installer.cfg"
}

# ---- test programs kept running
#
# Where the 32-bit Wine is emulated a process start costs seconds, so a test
# keeps one process of each of its test programs that serves many commands
# (uidriver.exe and a11y_reader.exe have a "serve" command): wine_served
# hands it each command through a pair of FIFOs and prints its answer as a
# process of its own would, exit code included. Each is started when first
# needed, and again after wine_server_stop has ended it with every other
# process of the prefix. Requests are lines "ID<US>ARG...", answers "ID o
# LINE" (stdout), "ID e LINE" (stderr) and last "ID = EXIT_CODE".

# wine_serve_prepare NAME...: the FIFOs of this shell's kept programs of
# those names, opened here so that every subshell shares them.
# wine_bench_start prepares the UI driver's.
wine_serve_prepare() {
  local name dir fd_in fd_out
  for name in "$@"; do
    dir=${_wine_served_dir[$name]:-}
    [[ -n $dir && -p $dir/in ]] && continue
    dir=$(mktemp -d "${TMPDIR:-/tmp}/wine-served.XXXXXX") || return
    mkfifo "$dir/in" "$dir/out" || return
    # Read and write ends both held here: neither open waits for the
    # program, and its death closes nothing that the next one needs.
    exec {fd_in}<>"$dir/in" {fd_out}<>"$dir/out"
    _wine_served_dir[$name]=$dir _wine_served_in[$name]=$fd_in _wine_served_out[$name]=$fd_out
  done
}
declare -gA _wine_served_dir _wine_served_in _wine_served_out

# wine_serve_forget: ends this shell's kept programs and removes their FIFOs.
wine_serve_forget() {
  local name pid
  for name in "${!_wine_served_dir[@]}"; do
    pid=$(cat "${_wine_served_dir[$name]}/pid" 2>/dev/null) || true
    [[ -z $pid ]] || kill "$pid" 2>/dev/null || true
    exec {_wine_served_in[$name]}>&- {_wine_served_out[$name]}<&-
    rm -rf "${_wine_served_dir[$name]}"
  done
  _wine_served_dir=() _wine_served_in=() _wine_served_out=()
}

# wine_served_pid NAME: the process that serves NAME now (empty if none).
wine_served_pid() { cat "${_wine_served_dir[$1]:-/nonexistent}/pid" 2>/dev/null; }

# _wine_alive PID: the process runs (a zombie does not).
_wine_alive() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat:0:1} != Z ]]
}

# _wine_served_up NAME EXE: NAME's process runs, or is started now (from
# any subshell: what identifies it lives in files).
_wine_served_up() {
  local name=$1 exe=$2
  _wine_served_fresh=0
  wine_serve_prepare "$name" || return
  local dir=${_wine_served_dir[$name]} pid
  pid=$(cat "$dir/pid" 2>/dev/null)
  [[ -n $pid ]] && _wine_alive "$pid" && return 0
  [[ -f $exe ]] || { _wine_log "missing $exe"; return 1; }
  # A request that a process which died never took must not reach the next.
  local stale
  while IFS= read -r -t 0.05 -u "${_wine_served_in[$name]}" stale; do :; done
  "$WINE" "$exe" serve <"$dir/in" >"$dir/out" 2>&"$WINE_STDERR" &
  echo $! >"$dir/pid"
  _wine_served_fresh=1
  [[ $name == uidriver* ]] && _wine_fault driver && kill -9 $! 2>/dev/null
  return 0
}

# wine_served NAME EXE COMMAND [ARGS...]: "EXE COMMAND ARGS..." answered
# by NAME's kept process. Exit code 124 when it does not answer in time (the
# request's own --timeout, or the driver's default of a minute, and a minute
# more; it is then ended), 1 when it
# died meanwhile ("the UI driver died", "a11y_reader died": a death that
# tests/wine/lib/row.sh knows).
wine_served() {
  local name=$1 exe=$2
  shift 2
  local try rc
  for try in 1 2; do
    _wine_served_up "$name" "$exe" || return 1
    _wine_served_ask "$name" "$@"
    rc=$?
    # A process that dies before its first answer died as it started: the
    # bench starts it once more (under qemu-i386 a start now and then dies).
    ((rc == 125 && try == 1)) || break
    _wine_log "$(_wine_served_what "$name") died as it started; started again"
  done
  if ((rc == 125)); then
    _wine_log "$(_wine_served_what "$name") died while answering '$1'"
    return 1
  fi
  return "$rc"
}
_wine_served_what() { [[ $1 == uidriver* ]] && echo "the UI driver" || echo "$1"; }

# _wine_served_ask NAME COMMAND [ARGS...]: one request to NAME's kept
# process (up, started by _wine_served_up); its answer printed, its exit
# code returned; 125 when the process died unasked, before any answer of
# a process started for this request.
_wine_served_ask() {
  local name=$1 fresh=$_wine_served_fresh
  shift
  local id="$BASHPID.${EPOCHREALTIME/./}" arg limit=120 prev=""
  for arg in "$@"; do
    [[ $prev == --timeout && $arg =~ ^[0-9]+$ ]] && limit=$((60 + arg / 1000))
    prev=$arg
  done
  local request=$id
  for arg in "$@"; do request+=$'\x1f'$arg; done
  printf '%s\n' "$request" >&"${_wine_served_in[$name]}"
  local pid line="" part deadline=$((SECONDS + limit)) what answered=0
  pid=$(wine_served_pid "$name")
  what=$(_wine_served_what "$name")
  while :; do
    if IFS= read -r -t 1 -u "${_wine_served_out[$name]}" part; then
      line+=$part
      answered=1
      case $line in
        "$id o "*) printf '%s\n' "${line#"$id o "}" ;;
        "$id e "*) printf '%s\n' "${line#"$id e "}" >&2 ;;
        "$id = "*) return "${line#"$id = "}" ;;
        # the rest of an answer that an earlier caller gave up on
      esac
      line=""
    else
      line+=$part
      if ! _wine_alive "$pid"; then
        ((fresh && !answered)) && return 125
        _wine_log "$what died while answering '$1'"
        return 1
      fi
      if ((SECONDS >= deadline)); then
        _wine_log "$what did not answer '$1' within $limit s; it is ended"
        kill "$pid" 2>/dev/null
        return 124
      fi
    fi
  done
}

# ---- the UI driver
#
# uidriver.exe (tests/wine/programs) reads and drives the wizard's window
# from another process. Its window commands go to a kept driver; what a
# process learns when it starts (sysinfo: version, languages, current
# directory; font) and start-timed still get a process of their own.
#
# print-child and settle place a hook in the wizard's thread, which only a
# driver of the wizard's own build can; the other commands only read and
# post window messages, which Windows carries between 32- and 64-bit
# processes alike. In a 64-bit prefix those go to the x86_64 driver where
# there is one (the win64 tree beside WINE_BUILD): it starts without
# emulation.
WINE_DRIVER_EXE=${WINE_DRIVER_EXE:-$WINE_BUILD/tests/wine/programs/uidriver.exe}
WINE_WINDOW_DRIVER_EXE=$WINE_DRIVER_EXE
if [[ $WINE_PREFIX_ARCH == win64 && -f $WINE_BUILD/../win64/tests/wine/programs/uidriver.exe ]]; then
  WINE_WINDOW_DRIVER_EXE=$(realpath "$WINE_BUILD/../win64/tests/wine/programs/uidriver.exe")
fi
_wine_driver_window=" wait-window wait-gone state wait-state click command key close capture pixel wait-pixel show "
_wine_driver_hook=" print-child settle "

# wine_uidriver COMMAND [ARGS...]: as "uidriver.exe COMMAND ARGS...".
wine_uidriver() {
  if [[ $_wine_driver_window == *" ${1:-} "* ]]; then
    wine_served uidriver-window "$WINE_WINDOW_DRIVER_EXE" "$@"
  elif [[ $_wine_driver_hook == *" ${1:-} "* ]]; then
    wine_served uidriver "$WINE_DRIVER_EXE" "$@"
  else
    wine_run 60 "$WINE_DRIVER_EXE" "$@"
  fi
}
