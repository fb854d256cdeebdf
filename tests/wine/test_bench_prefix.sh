#!/usr/bin/env bash
# The prefix is what the scenarios ask for: Windows version and service pack,
# system and user language, and fonts that measure like the Windows ones.
source "$(dirname "$0")/lib/bench.sh"
require_programs uidriver.exe
wine_bench_start || { echo "FATAL: the Wine bench did not start" >&2; exit 1; }

# --- fonts, through the template's replacements. The family echoes the name
# asked for; the full name tells which font file answered.
while IFS='|' read -r face file_font; do
  full=$(uidriver font "$face" | value_of full_name)
  if [[ $full == *"$file_font"* ]]; then pass "font '$face' is $file_font"
  else fail "font '$face': expected $file_font, got '$full'"; fi
done <<'EOF_FONTS'
Arial|Liberation Sans
MS Gothic|IPAGothic
Arial Unicode MS|Micro Hei
MS Shell Dlg|Wine Tahoma
EOF_FONTS

# --- Windows version and service pack, set by winecfg or by the registry
while read -r name sp version want_sp type; do
  [[ $sp == - ]] && sp=""
  wine_set_version "$name" $sp || { fail "wine_set_version $name $sp"; continue; }
  check_lines "version $name ${sp:-default}" "$(uidriver sysinfo)" \
    version="$version" sp="$want_sp" product_type="$type" native_arch=9
done <<'EOF_VERSIONS'
winxp    1 5.1.2600 1.0 1
winxp    - 5.1.2600 3.0 1
win2k    - 5.0.2195 4.0 1
winxp64  1 5.2.3790 1.0 1
vista    0 6.0.6002 0.0 1
vista    1 6.0.6002 1.0 1
win2008  - 6.0.6002 2.0 3
win7     - 6.1.7601 1.0 1
EOF_VERSIONS

# --- languages: system values follow the first tag, user values the second
while read -r sys user syslang userlang acp; do
  info=$(eval "$(wine_locale_env "$sys" "$user")" 2>/dev/null; uidriver sysinfo)
  check_lines "locale $sys/$user" "$info" \
    system_langid="$syslang" system_ui_langid="$syslang" user_langid="$userlang" user_ui_langid="$userlang" acp="$acp"
done <<'EOF_LOCALES'
de-de de-de 0x0407 0x0407 1252
de-de ja-jp 0x0407 0x0411 1252
ja-jp en-us 0x0411 0x0409 932
fr-ca fr-ca 0x0C0C 0x0C0C 1252
zh-tw zh-tw 0x0404 0x0404 950
nb-no nb-no 0x0414 0x0414 1252
EOF_LOCALES

finish
