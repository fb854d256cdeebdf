#!/usr/bin/env bash
# Pixel checks of the markup control's GDI side under Wine: markup-preview
# draws through the real control window, lib/bmp_facts.py reads the pictures.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/bench.sh"

preview=$WINE_BUILD/tools/markup-preview/markup-preview.exe
if [[ ! -f $preview ]]; then
  echo "FATAL: $preview not built (scripts/build.sh win64)" >&2
  exit 1
fi
wine_bench_start || { echo "FATAL: Wine bench did not start" >&2; exit 1; }
out=$WINEPREFIX/markup-checks
mkdir -p "$out"

check_true() {  # check_true NAME DETAIL CONDITION...
  local name=$1 detail=$2; shift 2
  if "$@"; then pass "$name"; else fail "$name: $detail"; fi
}
facts() { bmp_facts "$@"; }
# render NAME ARGS...: draws into $out/NAME.bmp; the tool's lines in $out/NAME.txt
render() {
  local name=$1; shift
  wine_run 300 "$preview" --out "$(winepath_of "$out/$name.bmp")" "$@" >"$out/$name.txt" 2>"$out/$name.err"
  local rc=$?
  check "$name: markup-preview exit code" 0 "$rc"
  ((rc == 0)) || cat "$out/$name.err" >&2
  return "$rc"
}
line_of() { sed -n "s/^$2 //p" "$out/$1.txt" | tr -d '\r' | head -n 1; }

bk='#ffffcc'
common=(--face Arial --height 24 --color red --bkcolor "$bk")

# Text in the text colour on the background colour, with nothing else drawn.
render colours --text 'Markup' --size 200x60 "${common[@]}"
red=$(facts "$out/colours.bmp" count '#ff0000')
check_true "colours: glyph pixels in the text colour" "only $red red pixels" test "$red" -ge 20
ink=$(facts "$out/colours.bmp" ink "$bk")
read -r il it ir ib <<<"$ink"
check "colours: nothing but background outside the ink box" \
  "$((200 * 60 - (ir - il) * (ib - it)))" \
  "$(( $(facts "$out/colours.bmp" count "$bk") - $(facts "$out/colours.bmp" count "$bk" "$il" "$it" "$ir" "$ib") ))"

# Bold runs get a bold font: the same word is wider.
render regular --text 'Markup' --size 300x60 "${common[@]}"
render bold --text '<b>Markup</b>' --size 300x60 "${common[@]}"
read -r rl _ rr _ <<<"$(facts "$out/regular.bmp" ink "$bk")"
read -r bl _ br _ <<<"$(facts "$out/bold.bmp" ink "$bk")"
check_true "bold: wider than regular" "regular $((rr - rl)) px, bold $((br - bl)) px" test $((br - bl)) -gt $((rr - rl))

# Every font style, set by markup and by the font handed to the control,
# found in the font each word was really drawn in (the LOGFONT and metrics
# GDI gives back for the DC's font as the word is drawn: the preview's
# "drawn" lines) and, for the styles that draw, in the picture: an
# underline is a stroke below the baseline under the whole text, blanks
# included, a strike-out one above it through the text, italic a slant of
# the strokes. The font handed over gives the face, the height and the
# character set; its weight, italic, underline and strike-out give way to
# the markup's, none here.
# NAME|MARKUP|HANDED FONT|FACTS OF EVERY WORD DRAWN|PICTURE: plain, italic, underline or strikeout
styles=(
  "bold by markup|<b>IIII IIII</b>||lf.weight=700 tm.weight=700|plain"
  "italic by markup|<i>IIII IIII</i>||lf.italic=1 tm.italic=1|italic"
  "underline by markup|<u>IIII IIII</u>||lf.underline=1 tm.underlined=1|underline"
  "strike-out by markup|<strike>IIII IIII</strike>||lf.strikeout=1 tm.struckout=1|strikeout"
  "face by markup|<font face=\"Courier New\">IIII IIII</font>||face=\"Courier_New\"|plain"
  "size by markup|<font size=\"4\">IIII IIII</font>||lf.height=-40|plain"
  "face handed over|IIII IIII|--face Tahoma|face=\"Tahoma\"|plain"
  "size handed over|IIII IIII|--height -30|lf.height=-30|plain"
  "character set handed over|IIII IIII|--charset 204|lf.charset=204 tm.charset=204|plain"
  "weight and styles handed over give way to the markup's|IIII IIII|--weight 700 --italic --underline --strikeout|lf.weight=400 lf.italic=0 lf.underline=0 lf.strikeout=0 tm.weight=400 tm.italic=0 tm.underlined=0 tm.struckout=0|plain"
)
for row in "${styles[@]}"; do
  IFS='|' read -r name text handed want picture <<<"$row"
  file=style-${name//[^A-Za-z0-9]/_}
  # shellcheck disable=SC2086 # the handed font's options, one word each
  render "$file" --text "$text" --size 300x80 --face Arial --height -36 --color red --bkcolor "$bk" $handed || continue
  drawn=$(grep '^drawn ' "$out/$file.txt" | tr -d '\r')
  check "style: $name: the text drawn, blanks too" "IIII IIII" "$(sed 's/.* text="\(.*\)"$/\1/' <<<"$drawn" | tr -d '\n')"
  # KEY=VALUE words (a blank in a value written as "_")
  for fact in $want; do
    fact=${fact//_/ }
    check "style: $name: $fact in every word's font" "$(wc -l <<<"$drawn")" "$(grep -cF " $fact " <<<"$drawn")"
  done
  baseline=$(sed -n '1s/.* y=\([-0-9]*\) .*/\1/p' <<<"$drawn")
  read -r il _ ir _ <<<"$(facts "$out/$file.bmp" ink "$bk")"
  # A stroke runs under (or through) nine tenths of the text's ink at least.
  long=$(((ir - il) * 9 / 10))
  below=$(facts "$out/$file.bmp" strokes '#ff0000' "$long" 0 "$baseline" 300 80)
  above=$(facts "$out/$file.bmp" strokes '#ff0000' "$long" 0 0 300 "$baseline")
  slant=$(facts "$out/$file.bmp" slant "$bk" 0 0 300 "$baseline")
  echo "# $name: baseline $baseline; rows of a stroke below it: $below, above it: $above; slant $slant px"
  case $picture in
    underline) check_true "style: $name: a stroke under the text, none through it" "below '$below', above '$above'" \
      test "$below" != none -a "$above" == none ;;
    strikeout) check_true "style: $name: a stroke through the text, none under it" "below '$below', above '$above'" \
      test "$below" == none -a "$above" != none ;;
    *) check "style: $name: no stroke under or through the text" "none none" "$below $above" ;;
  esac
  if [[ $picture == italic ]]; then
    check_true "style: $name: the strokes lean right" "slant $slant px" awk -v s="$slant" 'BEGIN {exit !(s >= 3)}'
  else
    check_true "style: $name: the strokes stand upright" "slant $slant px" awk -v s="$slant" 'BEGIN {exit !(s > -2 && s < 2)}'
  fi
done

# Vertical centring moves the block by (H - (bottom - top)) / 2 of the
# measured extent, and the pixels follow exactly.
render top --text 'Centred' --size 200x100 "${common[@]}"
render centred --text 'Centred' --size 200x100 "${common[@]}" --vcenter
ttop=$(line_of top text-top); tbottom=$(line_of top text-bottom)
offset=$(( (ttop - tbottom + 100) / 2 ))
read -r _ pt _ pb <<<"$(facts "$out/top.bmp" ink "$bk")"
read -r _ ct _ cb <<<"$(facts "$out/centred.bmp" ink "$bk")"
check "vcenter: ink moved by the centring offset" "$offset" "$((ct - pt))"
check_true "vcenter: one line sits in the middle" "ink rows $ct..$cb of 100" \
  test $(( (ct + cb) / 2 - 50 )) -ge -4 -a $(( (ct + cb) / 2 - 50 )) -le 4

# A rule crosses the whole client width, two pixels thick, in the text colour.
# (Nothing follows it: the opaque cells of a following line would cover its
# first pixels.)
render rule --text 'Above<hr>' --size 240x80 "${common[@]}"
rows=$(facts "$out/rule.bmp" fullrows '#ff0000')
check_true "rule: two full-width rows in the text colour" "full red rows: $rows" \
  test "$(wc -w <<<"$rows")" -eq 2

# Runs land where the layout measured them. Wine measures some fonts
# otherwise than it draws them (with Liberation Sans at 15 and 16 px, this
# Russian line drawn in one call ends 2 or 3 px off what GDI measures for
# it): the blue run starts where its link record says the layout put it,
# and the gap before it stays within 2 px of the gap at 17 px.
declare -A gap
for h in 15 16 17; do
  render "gap-$h" \
    --text 'этого компьютера <a href="x"><font color="#0000ff"><b>не</b></font></a> поддерживается' \
    --size 400x40 --face Arial --height "$h" --weight 500 --color red --bkcolor "$bk"
  gap[$h]=$(facts "$out/gap-$h.bmp" gap "$bk")
  read -r link_left _ <<<"$(line_of "gap-$h" "link 0")"
  blue_left=$(facts "$out/gap-$h.bmp" blueleft "$bk")
  check_true "drawn where measured: the blue run at its place at $h px" \
    "ink from x=$blue_left, measured from x=$link_left" \
    test "$((blue_left - link_left))" -ge 0 -a "$((blue_left - link_left))" -le 2
done
check_true "drawn where measured: a blank's gap between the runs at 17 px" "gap '${gap[17]}'" \
  test "${gap[17]}" -ge 3 -a "${gap[17]}" -le 8
for h in 15 16; do
  check_true "drawn where measured: the gap at $h px within 2 px of 17's" "gap ${gap[$h]}, at 17 px ${gap[17]}" \
    test "$((gap[$h] - gap[17]))" -ge -2 -a "$((gap[$h] - gap[17]))" -le 2
done

# Each line as one call of the platform draws it: lines drawn by the
# control, word by word against the same stretches drawn alone by one
# ExtTextOutW each, the next starting where the one before ended
# (line_table.exe). Every word within 1 px.
table=$WINE_BUILD/tests/wine/markup/lines/line_table.exe
if [[ -f $table ]]; then
  wine_run 300 "$table" >"$out/line_table.txt" 2>"$out/line_table.err"
  rc=$?
  tr -d '\r' <"$out/line_table.txt" | grep -v '^  .* ok$'
  rows=0
  while IFS= read -r line; do
    rows=$((rows + 1))
    name=${line#row }
    name=${name%%: *}
    verdict=${name##* }
    check "one call: ${name% *}" ok "$verdict"
  done < <(tr -d '\r' <"$out/line_table.txt" | grep '^row ')
  check "one call: rows read" 7 "$rows"
  check "one call: line_table exit code" 0 "$rc"
else
  check "one call: line_table built" "$table" "missing"
fi

# Values that flow from markup into GDI, at their extremes: rule thickness
# (the pen), font heights (FONT SIZE; BIG, SMALL, SUB and SUP move them by a
# unit or half an ascent), face names, and text positions far off the
# client (a negative rule moves the baseline up by its size, a centred run
# wider than the control starts far to the left). Each is drawn, and each
# has two bounds, neither of them a speed:
# - what our layout asks of GDI is counted (the preview counts its own GDI
#   calls): the units it measures and draws stay within a few times the
#   text's length (a layout that measured a word again for each of its
#   letters would measure a million-unit word a million times over);
# - what GDI does with a value cannot be counted: it never returned for a
#   pen 1.5 to 100 million pixels wide (the layout now hands it one just
#   taller than the client, which looks the same). A draw that has not
#   ended after five minutes is taken for such a hang: every draw here
#   takes seconds, even with every instruction emulated on a busy machine,
#   so five minutes is a hang guard, not a time the draw must beat.
# NAME|TEXT (file:NAME for a generated one)|FACT: filled = every pixel in
# the text colour, rows=N = N full rows in it, drawn = exit code 0 alone.
bounds=(
  "rule 3000000|a<hr size=3000000>b|filled"
  "rule 1000000|a<hr size=1000000>b|filled"
  "rule -3000000|a<hr size=-3000000>b|filled"
  "rule 2147483647|a<hr size=2147483647>b|filled"
  "rule 100000|a<hr size=100000>b|filled"
  "rule 10|<hr size=10>|rows=10"
  "rule -5|<hr size=-5>|rows=5"
  "rule 60 lower down|<br><br><br><hr size=60>|rows=30"
  "font size 2147483647|a<font size=\"2147483647\">b</font>c|drawn"
  "font size -2147483647|a<font size=\"-2147483647\">b</font>c|drawn"
  "font size 1000000|a<font size=\"1000000\">b</font>c|drawn"
  "font 230 px, 300 glyphs|file:big-glyphs|drawn"
  "superscript of a 200 px font|<font size=\"200\"><sup><sup>x</sup></sup><sub>y</sub></font>|drawn"
  "vertical face|a<font face=\"@Arial\">b</font>|drawn"
  "40-unit face, cut to 31|a<font face=\"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\" size=\"9\">b</font>|drawn"
  "text two billion pixels up|<hr size=-2000000000>text <sup>up</sup>|drawn"
  "centred run of 200000 units|file:centred-run|drawn"
  "word of a million units|file:long-word|drawn"
)
/usr/bin/python3 - "$out" <<'PY'
import sys
d = sys.argv[1]
texts = {
    "big-glyphs": '<font size="230">' + "b " * 300 + "</font>",
    "centred-run": "<center>" + "W" * 200000 + "</center>",
    "long-word": "x" * 1000000,
}
for name, text in texts.items():
    open(f"{d}/{name}.utf8", "w", encoding="utf-8").write(text)
PY
# gdi_calls FILE NAME: the count of the preview's GDI calls NAME in FILE.txt.
gdi_calls() { sed -n "s/^gdi-call $2 //p" "$1.txt" | tr -d '\r' | grep . || echo 0; }
for row in "${bounds[@]}"; do
  IFS='|' read -r name text fact <<<"$row"
  file=$out/bound-${name//[^A-Za-z0-9]/_}
  if [[ $text == file:* ]]; then source_args=(--text-file "$(winepath_of "$out/${text#file:}.utf8")")
  else source_args=(--text "$text"); fi
  wine_run 300 "$preview" --out "$(winepath_of "$file.bmp")" "${source_args[@]}" --size 200x60 \
    --face Arial --height 16 --color red --bkcolor "$bk" >"$file.txt" 2>&1
  rc=$?
  check "bound: $name: drawn (a hang guard of five minutes)" 0 "$rc"
  ((rc == 0)) || continue
  units=$(line_of "${file##*/}" text-units)
  measured=$(($(gdi_calls "$file" extent_units) + $(gdi_calls "$file" partial_extent_units)))
  drawn=$(gdi_calls "$file" text_out_units)
  echo "# $name: $units units of text; GDI measured $measured, drew $drawn"
  # The preview lays the text out twice (once to measure the block, once
  # to draw it): per layout at most 4 units measured and 2 drawn for each
  # unit of text (a centred run is measured for its width, then for its
  # line, then drawn), and a few for the tags.
  check_true "bound: $name: units measured, at most 8 per unit of text and 64" "$measured measured" \
    test "$measured" -le $((8 * units + 64))
  check_true "bound: $name: units drawn, at most 4 per unit of text and 64" "$drawn drawn" \
    test "$drawn" -le $((4 * units + 64))
  case $fact in
    filled) check "bound: $name: the whole control in the rule's colour" 12000 \
      "$(facts "$file.bmp" count '#ff0000')" ;;
    rows=*) check "bound: $name: full rows in the rule's colour" "${fact#rows=}" \
      "$(wc -w <<<"$(facts "$file.bmp" fullrows '#ff0000' | sed 's/none//')")" ;;
  esac
done

# Link records: client rectangles that enclose the link's pixels.
render link --text 'Go <a href="http://example.test/a b">there now</a> please' --size 300x60 "${common[@]}"
record=$(line_of link 'link 0')
read -r ll lt lr lb target <<<"$record"
check "link: target as written" "http://example.test/a b" "$target"
read -r kl kt kr kb <<<"$(facts "$out/link.bmp" ink "$bk" "$ll" "$lt" "$lr" "$lb")"
check_true "link: the rectangle holds glyph pixels" "record '$record'" test -n "$kb"
render link-only --text '<a href="x">there now</a>' --size 300x60 "${common[@]}"
read -r ll lt lr lb _ <<<"$(line_of link-only 'link 0')"
read -r kl kt kr kb <<<"$(facts "$out/link-only.bmp" ink "$bk")"
check_true "link: all of the link's pixels inside its rectangle" \
  "ink $kl $kt $kr $kb, rectangle $ll $lt $lr $lb" \
  test "$kl" -ge "$ll" -a "$kt" -ge "$lt" -a "$kr" -le "$lr" -a "$kb" -le "$lb"

# WM_PRINT draws the same whatever its flags, and returns 0.
for flags in 0 1 0x12 0xFFFFFFFF; do
  render "print-$flags" --text 'Hello <b>you</b><hr>x' --size 200x60 "${common[@]}" --print-flags "$flags"
  check "WM_PRINT flags $flags: returns 0" 0 "$(line_of "print-$flags" print-result)"
  check "WM_PRINT flags $flags: same picture" same "$(facts "$out/print-0.bmp" same "$out/print-$flags.bmp")"
done

# A second paint copies the cache: same picture over another background,
# and no GDI object gained or lost.
render repaint --text 'Twice <i>drawn</i>' --size 200x60 "${common[@]}" --check-repaint
check "repaint: copy of the cache" same "$(line_of repaint repaint)"
check "repaint: GDI objects unchanged" 0 "$(line_of repaint repaint-gdi-objects)"
check "repaint: owned handles unchanged" 0 "$(line_of repaint repaint-owned-handles)"

# Hand cursor: this prefix has no winhlp32.exe in the Windows directory, so
# there is none, and everything above ran without it.
check "hand cursor: none without winhlp32.exe" none "$(line_of repaint hand-cursor)"

# With a winhlp32.exe that has cursor 106, the control's copy is a live
# cursor of that size and hot spot after the file was released.
fixture=$WINE_BUILD/tests/wine/markup/fixture/winhlp32_fixture.exe
windir=$WINEPREFIX/drive_c/windows
if [[ -f $fixture ]]; then
  cp "$fixture" "$windir/winhlp32.exe"
  render cursor --text '<a href="x">link</a>' --size 100x40 "${common[@]}"
  check "hand cursor: copied from winhlp32.exe" "32x32 hotspot 5,1" "$(line_of cursor hand-cursor)"
  rm -f "$windir/winhlp32.exe"
else
  check "hand cursor: fixture built" "$fixture" "missing"
fi

finish
