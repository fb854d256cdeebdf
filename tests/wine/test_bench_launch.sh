#!/usr/bin/env bash
# The stand-in installer at each of the four disc paths starts through the
# shell as the wizard starts it (relative path, current directory given),
# with a process handle to wait on; it follows its cfg file. The prefix's
# browser stand-in records the URL that the shell opens.
source "$(dirname "$0")/lib/bench.sh"
require_programs shellexec_probe.exe fake_installer.exe
wine_bench_start || { echo "FATAL: the Wine bench did not start" >&2; exit 1; }

disc=$(mktemp -d)
trap 'wine_bench_stop; rm -rf "$disc"' EXIT
cd "$disc" || exit 1
migwiz=$(wine_migwiz_file)
disc_win=$(winepath_of "$disc")

# probe RELPATH [ARGS...]: launches .\RELPATH from the disc folder
probe() {
  local rel=$1; shift
  wine_run 600 "$PROGRAMS/shellexec_probe.exe" ".\\${rel//\//\\}" "$@"
}

# --- each disc path: launched, waited for, migwiz created, exit code passed on
while read -r rel code; do
  rm -f "$migwiz"
  wine_place_installer "$disc" "$rel" create_migwiz=1 "exit_code=$code"
  out=$(probe "$rel")
  check_lines "$rel" "$out" ok=1 process=1 wait=ended exit_code="$code"
  log=$(cat "$(dirname "$rel")/fake_installer.log" 2>/dev/null)
  check "$rel: ran in the disc folder" "cwd=$disc_win" "$(grep -o 'cwd=[^ ]*' <<<"$log")"
  check "$rel: migwiz.exe created" yes "$([[ -f $migwiz ]] && echo yes || echo no)"
done <<'EOF_PATHS'
Microsoft/XP/x86/en-us/wet7xp_x86.exe 0
Microsoft/XP/amd64/de-de/wet7xp_x64.exe 3
Microsoft/Vista/x86/Windows6.0-KB928635-x86.msu 1603
Microsoft/Vista/amd64/Windows6.0-KB928635-x64.msu 0
EOF_PATHS

# --- the stand-in waits for its signal file, and only then finishes
rel=Microsoft/Vista/amd64/Windows6.0-KB928635-x64.msu
rm -f "$migwiz" go.flag
wine_place_installer "$disc" "$rel" "wait_for_file=$disc_win\\go.flag" timeout_ms=300000 create_migwiz=1 log=waited.log
probe "$rel" --wait 600000 >probe.out &
prober=$!
wait_for grep -q '^.* waiting for=' "$(dirname "$rel")/waited.log" 2>/dev/null
check "signal: stand-in started and waits" 0 $?
check "signal: still waiting, no migwiz yet" "running no" \
  "$(kill -0 $prober 2>/dev/null && echo running || echo ended) $([[ -f $migwiz ]] && echo yes || echo no)"
touch go.flag
wait $prober
check_lines "signal" "$(cat probe.out)" process=1 wait=ended exit_code=0
check "signal: seen" "wait result=signalled" "$(grep -o 'wait result=[a-z]*' "$(dirname "$rel")/waited.log")"
check "signal: migwiz created" yes "$([[ -f $migwiz ]] && echo yes || echo no)"

# --- without its signal it gives up after timeout_ms, and creates nothing unasked
rm -f "$migwiz"
wine_place_installer "$disc" "$rel" "wait_for_file=never.flag" timeout_ms=300 exit_code=5 log=timeout.log
check_lines "timeout" "$(probe "$rel")" process=1 wait=ended exit_code=5
check "timeout: logged" "wait result=timeout" "$(grep -o 'wait result=[a-z]*' "$(dirname "$rel")/timeout.log")"
check "timeout: no migwiz" no "$([[ -f $migwiz ]] && echo yes || echo no)"

# --- a crash ends the process at once with an access violation, no dialog.
# Where qemu-i386 runs the 32-bit Wine, the same write to address 0 reaches
# Wine's fault handler without the page-fault trap, and the process ends
# with an illegal instruction instead.
crash_code=3221225477  # STATUS_ACCESS_VIOLATION
if [[ $(basename "$WINE_BUILD") == win32 ]] && wine_i386_emulated; then
  crash_code=3221225501  # STATUS_ILLEGAL_INSTRUCTION
fi
wine_place_installer "$disc" "$rel" crash=1 log=crash.log
check_lines "crash" "$(probe "$rel" --wait 120000 2>/dev/null)" process=1 wait=ended exit_code=$crash_code

# --- an absent installer: the shell fails without a process (and without UI)
check_lines "absent installer" "$(probe Microsoft/XP/x86/fr-fr/wet7xp_x86.exe)" ok=0 process=0

# --- opening a web address reaches the browser stand-in, not a browser
url='http://update.example.invalid/windowsupdate?lang=en'
rm -f "$(wine_url_log)"
wine_run 300 "$PROGRAMS/shellexec_probe.exe" "$url" >/dev/null
wait_for test -s "$(wine_url_log)"
check "URL captured" "$url" "$(head -n 1 "$(wine_url_log)" 2>/dev/null)"

finish
