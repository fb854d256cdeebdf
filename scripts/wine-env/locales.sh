# shellcheck shell=bash
# Wine bench: the system's and the user's languages, which Wine takes from the
# environment of each program start. Sourced by scripts/wine-env.sh, with the
# rest of the bench.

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
