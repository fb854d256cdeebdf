#!/bin/sh
# Stands in for the web browser inside the test prefixes: Wine's browser
# launcher hands it the URL, and it records the URL instead of opening it,
# one a line, and in LOG.times the moment it came ("SECONDS.NANOSECONDS URL",
# written first).
log=${WINE_URL_LOG:-${WINEPREFIX:-$HOME/.wine}/opened-urls.log}
for url in "$@"; do
  printf '%s %s\n' "$(date +%s.%N)" "$url" >>"$log.times"
  printf '%s\n' "$url" >>"$log"
done
exit 0
