#!/usr/bin/env bash
# The gallery: every page the wizard can show, in every one of its 17
# languages, as the real Setup.exe draws it under Wine.
#
#   scripts/gallery.sh [--build win32|win64] [--docs] [TAG...]
#                                    (default: the i686 build, the one on the
#                                    disc, in a 64-bit prefix; all 17 languages)
#
# Writes build/gallery/<tag>/<page>.png (the window alone) and
# build/gallery/<tag>-sheet.png (the seven pages of one language on one
# sheet); with --docs it also writes the sheets, halved and in 256 colours,
# to docs/gallery/<tag>.png. Pages: welcome, built-in (Windows 7), xp-update
# (XP x64 SP1), vista-update (Vista SP0), installing and ready (XP x64 SP2,
# the stand-in installer held until the page is taken), unsupported
# (Server 2008). The language is set the way a user sets it, through the
# locale; the window title is checked against the language's string 151.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

docs=0
build=win32
tags=()
while (($#)); do
  a=$1; shift
  case $a in
    --docs) docs=1 ;;
    --build)
      build=${1:-}; shift || true
      [[ $build == win32 || $build == win64 ]] || { echo "gallery: --build takes win32 or win64" >&2; exit 2; }
      ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) tags+=("$a") ;;
  esac
done

# tag -> the locale a user of that language has
declare -A locale_of=(
  [da]=da_DK [de]=de_DE [en]=en_US [es]=es_ES [fr]=fr_FR [fr-CA]=fr_CA
  [it]=it_IT [ja]=ja_JP [ko]=ko_KR [nl]=nl_NL [pt-BR]=pt_BR [pt-PT]=pt_PT
  [ru]=ru_RU [sv]=sv_SE [zh-CN]=zh_CN [zh-HK]=zh_HK [zh-TW]=zh_TW
)
all_tags=(da de en es fr fr-CA it ja ko nl pt-BR pt-PT ru sv zh-CN zh-HK zh-TW)
((${#tags[@]})) || tags=("${all_tags[@]}")
for t in "${tags[@]}"; do
  [[ -n ${locale_of[$t]:-} ]] || { echo "gallery: unknown language '$t' (one of: ${all_tags[*]})" >&2; exit 2; }
done
pages=(welcome built-in xp-update vista-update installing ready unsupported)

bash scripts/setup-deps.sh || exit 1
bash scripts/build.sh "$build" >/dev/null || { echo "gallery: the build failed" >&2; exit 1; }
export WINE_BUILD=$top/build/$build

source scripts/wine-env.sh
P=$WINE_BUILD/tests/wine/programs
setup=$WINE_BUILD/Setup.exe
out=$top/build/gallery
started=$SECONDS
problems=()

wine_bench_start || { echo "gallery: the Wine bench did not start" >&2; exit 1; }
disc=$(mktemp -d)
trap 'wine_bench_stop; rm -rf "$disc"' EXIT
# On the disc, as the program looks for the installer beside itself.
cp "$setup" "$disc/Setup.exe"
setup=$disc/Setup.exe

uidriver() { wine_uidriver "$@"; }
value_of() { sed -n "s/^$1=//p" | head -n 1; }
# text_of TAG ID: string ID of the language's table, as uidriver prints it.
text_of() { sed -n "s/^ *$2 \"\\(.*\\)\"\$/\\1/p" "res/lang/$1.rc" | sed 's/""/"/g'; }
problem() { problems+=("$*"); echo "gallery: $*" >&2; }

# capture TAG PAGE: the window, as build/gallery/TAG/PAGE.png.
capture() {
  local bmp=$disc/capture.bmp
  # Once the wizard has handled the click and painted the page it owed.
  if uidriver settle --timeout 60000 >/dev/null && uidriver capture "$(winepath_of "$bmp")" >/dev/null &&
    /usr/bin/convert "$bmp" "$out/$1/$2.png"; then
    echo "  $1/$2"
  else
    problem "$1 $2: no picture"
  fi
}

# start_setup TAG: Setup.exe from the disc folder, in the language of TAG;
# waits for its welcome page and checks the title.
start_setup() {
  local tag=$1
  eval "$(wine_locale_env "${locale_of[$tag]}")" 2>/dev/null
  (cd "$disc" && timeout -k 5 300 "$WINE" "$setup" >/dev/null 2>&1) &
  setup_pid=$!
  if ! uidriver wait-state 9002.visible=1 --timeout 60000 >/dev/null; then
    problem "$tag: the wizard did not show its welcome page"
    return 1
  fi
  local title
  title=$(uidriver state | value_of title)
  [[ $title == "$(text_of "$tag" 151)" ]] || problem "$tag: title is '$title', not the language's own"
}

# end_setup: presses the right-hand button (Cancel, Close or Finish, which
# all end the wizard on the pages taken here) and waits for the end.
end_setup() {
  uidriver click 9001 >/dev/null
  if ! uidriver wait-gone --timeout 60000 >/dev/null; then
    problem "Setup.exe did not end; stopped"
    wine_server_stop
    wine_server_start
  fi
  wait "$setup_pid" 2>/dev/null
}

# next_to TAG KEY=VALUE...: presses Next and waits for the page that shows
# those facts.
next_to() {
  local tag=$1; shift
  uidriver click 9002 >/dev/null
  uidriver wait-state "$@" --timeout 60000 >/dev/null || { problem "$tag: the page after Next did not come"; return 1; }
}

for tag in "${tags[@]}"; do rm -rf "${out:?}/$tag"; mkdir -p "$out/$tag"; done

echo "gallery: Windows 7 (welcome, built-in)"
wine_version_or_exit win7
for tag in "${tags[@]}"; do
  start_setup "$tag" || { end_setup; continue; }
  capture "$tag" welcome
  next_to "$tag" 9001.caption="$(text_of "$tag" 201)" 9002.visible=0 && capture "$tag" built-in
  end_setup
done

echo "gallery: Windows XP x64 SP1 (xp-update), Vista SP0 (vista-update)"
for v in "winxp64 1 xp-update" "vista 0 vista-update"; do
  read -r name sp page <<<"$v"
  wine_version_or_exit "$name" "$sp"
  for tag in "${tags[@]}"; do
    start_setup "$tag" || { end_setup; continue; }
    next_to "$tag" 9002.caption="$(text_of "$tag" 209)" && capture "$tag" "$page"
    end_setup
  done
done

echo "gallery: Windows XP x64 SP2 (installing, ready)"
wine_version_or_exit winxp64 2
rel=Microsoft/XP/amd64
for tag in "${tags[@]}"; do
  # The stand-in waits for a signal file: the installing page is taken
  # while it waits, the ready page after it has made migwiz.exe.
  culture=$(tr '[:upper:]_' '[:lower:]-' <<<"${locale_of[$tag]}")
  case $tag in zh-HK) culture=zh-tw ;; fr-CA) culture=fr-fr ;; esac
  rm -rf "$disc/Microsoft" "$disc/go.flag" "$(wine_migwiz_file)"
  wine_place_installer "$disc" "$rel/$culture/wet7xp_x64.exe" \
    "wait_for_file=$(winepath_of "$disc/go.flag")" timeout_ms=600000 create_migwiz=1 log=ran.log
  start_setup "$tag" || { end_setup; continue; }
  uidriver click 9002 >/dev/null
  for ((i = 0; i < 600; i++)); do [[ -f $disc/$rel/$culture/ran.log ]] && break; sleep 0.1; done
  if [[ -f $disc/$rel/$culture/ran.log ]]; then
    # The wizard lies minimised while the installer runs; shown again for
    # the picture.
    uidriver show restore >/dev/null
    uidriver wait-state iconic=0 9001.visible=0 --timeout 60000 >/dev/null
    capture "$tag" installing
  else
    problem "$tag: the installer did not start from the $culture folder"
  fi
  touch "$disc/go.flag"
  uidriver wait-state 9001.visible=1 9001.caption="$(text_of "$tag" 201)" iconic=0 --timeout 60000 >/dev/null &&
    capture "$tag" ready || problem "$tag: the ready page did not come"
  end_setup
done

echo "gallery: Windows Server 2008 (unsupported)"
wine_version_or_exit win2008
for tag in "${tags[@]}"; do
  start_setup "$tag" || { end_setup; continue; }
  next_to "$tag" 9001.caption="$(text_of "$tag" 208)" 9002.visible=0 && capture "$tag" unsupported
  end_setup
done

echo "gallery: contact sheets"
font=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
[[ $docs == 1 ]] && mkdir -p docs/gallery
for tag in "${tags[@]}"; do
  args=()
  for page in "${pages[@]}"; do
    [[ -f $out/$tag/$page.png ]] && args+=(-label "$page" "$out/$tag/$page.png")
  done
  ((${#args[@]})) || { problem "$tag: no pages, no sheet"; continue; }
  /usr/bin/montage -font "$font" -pointsize 16 -title "$tag — $(text_of "$tag" 136)" \
    "${args[@]}" -tile 4x2 -geometry +6+6 -background '#f0f0f0' "$out/$tag-sheet.png" ||
    { problem "$tag: montage failed"; continue; }
  if [[ $docs == 1 ]]; then
    /usr/bin/convert "$out/$tag-sheet.png" -resize 50% -colors 256 -strip PNG8:"docs/gallery/$tag.png"
  fi
  echo "  $out/$tag-sheet.png"
done

echo "gallery: ${#tags[@]} languages in $((SECONDS - started)) s"
if ((${#problems[@]})); then
  echo "gallery: ${#problems[@]} problems:"
  printf '  %s\n' "${problems[@]}"
  exit 1
fi
