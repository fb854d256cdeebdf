# shellcheck shell=bash
# Wine bench: where a row's time goes. The row runner (tests/wine/lib/row.sh)
# names a file in WINE_ROW_MARKS; the bench's steps leave a line there as
# they begin and end, the runner adds the row's start, its checks and its
# end, and tests/wine/lib/row_times.py turns them into the bench's part
# (display, prefix, server, version, imports, kept programs) and the checks'
# part. Sourced by scripts/wine-env.sh, with the rest of the bench.

# wine_time_mark WHAT...: "SECONDS WHAT..." in the marks file, if there is one.
wine_time_mark() {
  [[ -n ${WINE_ROW_MARKS:-} ]] || return 0
  printf '%s %s\n' "${EPOCHREALTIME/,/.}" "$*" >>"$WINE_ROW_MARKS"
  return 0
}
