#!/usr/bin/env bash
# Language choice through the real program: each row sets the system locale
# and the user's locale and user-interface language apart, starts Setup.exe
# on Windows XP x64 SP2 with the stand-in installer waiting in several
# culture folders, and presses Next. The window title (string 151), the
# ready page's Finish (201) and its body (141, which also tells French from
# French Canadian and the two Portugueses, whose titles are the same) show
# the display language's table; the folder whose installer ran shows the
# culture chosen from the system's UI language. Title and caption are
# expected as the reviewed list has them, the body as its table ships
# (lib/page_facts.py). The rows whose user differs from the system
# in sub-language only (fr-FR and fr-CA, pt-PT and pt-BR) tell the user's own
# locale from the system's: read in its place, the system's table would show.
source "$(dirname "$0")/lib/bench.sh"
require_programs uidriver.exe fake_installer.exe
setup=$WINE_BUILD/Setup.exe
[[ -f $setup ]] || { echo "FATAL: missing $setup (scripts/build.sh win64)" >&2; exit 1; }
wine_bench_start || { echo "FATAL: the Wine bench did not start" >&2; exit 1; }
wine_set_version winxp64 2 || { echo "FATAL: cannot set Windows XP x64 SP2" >&2; exit 1; }

disc=$(mktemp -d)
trap 'wine_bench_stop; rm -rf "$disc"' EXIT
# The program looks for the installer beside itself, as on the disc.
cp "$setup" "$disc/Setup.exe"
setup=$disc/Setup.exe
cultures=(de-de fr-fr pt-br pt-pt zh-tw zh-cn nb-no ja-jp en-us)
for c in "${cultures[@]}"; do
  wine_place_installer "$disc" "Microsoft/XP/amd64/$c/wet7xp_x64.exe" log=ran.log create_migwiz=1
done

# text_of TABLE ID: text ID as uidriver prints it: no tags, BR and line
# feeds as CR LF, no word joiners.
text_of() {
  python3 "$WINE_TOP/tests/wine/lib/page_facts.py" "$1" text "$2"
}

# Windows' own LANGIDs of the locales the rows set, to see that the prefix
# gives the program the languages the row is about.
declare -A langid=([de-de]=0x0407 [fr-fr]=0x040C [fr-ca]=0x0C0C [pt-br]=0x0416 [pt-pt]=0x0816
  [zh-hk]=0x0C04 [nb-no]=0x0414 [ja-jp]=0x0411)

# system locale | user locale and UI language | display table | culture folder
while read -r sys user table culture; do
  row="$sys/$user"
  eval "$(wine_locale_env "$sys" "$user")" 2>/dev/null
  rm -f "$disc"/Microsoft/XP/amd64/*/ran.log "$(wine_migwiz_file)"
  facts=$(uidriver sysinfo)
  echo "# $row: $(grep -E '^(system|user)(_ui)?_langid=' <<<"$facts" | tr '\n' ' ')"
  check "$row: the prefix's system and user languages" \
    "system_langid=${langid[$sys]} system_ui_langid=${langid[$sys]} user_langid=${langid[$user]} user_ui_langid=${langid[$user]}" \
    "$(grep -E '^(system|user)(_ui)?_langid=' <<<"$facts" | sort | tr '\n' ' ' | sed 's/ $//')"
  (cd "$disc" && wine_run 120 "$setup" >/dev/null 2>&1) &
  setup_pid=$!
  if ! uidriver wait-state 9002.visible=1 --timeout $EVENT_MS >/dev/null; then
    fail "$row: the wizard did not show its welcome page"
    wine_server_stop; wine_server_start; continue
  fi
  check "$row: title in the display language ($table)" "$(text_of "$table" 151)" \
    "$(uidriver state | value_of title)"
  uidriver click 9002 >/dev/null
  wait_for compgen -G "$disc/Microsoft/XP/amd64/*/ran.log" >/dev/null
  ran=$(cd "$disc/Microsoft/XP/amd64" && compgen -G "*/ran.log" | cut -d/ -f1 | tr '\n' ' ')
  check "$row: installer started from the culture folder" "$culture" "${ran% }"
  # The stand-in made migwiz.exe: the ready page, closed with Finish. Its
  # default button is Finish, and the wizard is restored once the page is
  # all there.
  uidriver wait-state 9001.visible=1 defid=9001 iconic=0 --timeout $EVENT_MS >/dev/null
  state=$(uidriver state)
  check "$row: ready page's Finish in the display language ($table)" "$(text_of "$table" 201)" \
    "$(value_of 9001.caption <<<"$state")"
  check "$row: ready page in the display language ($table)" "$(text_of "$table" 141)" \
    "$(value_of child200.3.text <<<"$state")"
  uidriver click 9001 >/dev/null
  uidriver wait-gone --timeout $EVENT_MS >/dev/null || wine_server_stop
  wait "$setup_pid" 2>/dev/null
  wine_server_start
done <<'ROWS'
de-de de-de de de-de
fr-ca fr-ca fr-CA fr-fr
fr-fr fr-ca fr-CA fr-fr
pt-br pt-br pt-BR pt-br
pt-pt pt-br pt-BR pt-pt
zh-hk zh-hk zh-HK zh-tw
nb-no nb-no en nb-no
de-de ja-jp ja de-de
ROWS

finish
