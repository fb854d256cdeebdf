#!/usr/bin/env bash
# Every text of every language fits its place in the wizard, no line breaks
# inside a word (one written across a tag too) or a name the catalogue binds,
# no Chinese or Japanese line starts or ends with a character that may not
# and no paragraph of theirs ends in a widow, no step label splits a name
# that fits on one of its lines, every word is drawn as TextOutW draws it
# alone, every space between two words is the font's own as drawn, no line
# breaks before a word that fits after it, and every caption fits its
# button in the font the button draws with: fitcheck.exe
# lays the shipped strings out with the real markup control and the real
# fonts (the prefix's font replacements are what make "Arial" measure as
# Liberation Sans and the CJK faces as the CJK fonts; fitcheck fails if they
# do not resolve so). Its output is kept in build/fit-report-<build>.txt.
source "$(dirname "$0")/lib/bench.sh"
fitcheck=$WINE_BUILD/tests/wine/fit/fitcheck.exe
if [[ ! -f $fitcheck ]]; then
  echo "FATAL: missing $fitcheck (cmake --build build/win64 --target fitcheck)" >&2
  exit 1
fi
wine_bench_start || { echo "FATAL: the Wine bench did not start" >&2; exit 1; }
eval "$(wine_locale_env en-us)" 2>/dev/null

report=$WINE_TOP/build/fit-report-$(basename "$WINE_BUILD").txt
wine_run 300 "$fitcheck" >"$report" 2>&1
rc=$?
cat "$report"
echo
# One check per language, so that the closing line says which failed.
for tag in da de en es fr fr-CA it ja ko nl pt-BR pt-PT ru sv zh-CN zh-HK zh-TW; do
  fails=$(grep -c "^FAIL $tag " "$report")
  check "$tag: every text fits" 0 "$fails"
done
check "fonts resolve to the stand-in fonts" 0 "$(grep -c '^FAIL font' "$report")"
check "line breaks are read rightly" 0 "$(grep -c '^FAIL line break reading' "$report")"
check "words written across tags stay whole at every width" 0 "$(grep -c '^FAIL joined' "$report")"
check "widows and split names are read rightly" 0 "$(grep -c '^FAIL widow and name reading' "$report")"
check "the seeded widow, split names, wide space, short lines and caption are found" 0 "$(grep -c '^FAIL seeded' "$report")"
check "fitcheck exit code" 0 "$rc"
finish
