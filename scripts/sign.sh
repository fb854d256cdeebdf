#!/usr/bin/env bash
# Signs Setup.exe with the maker's code-signing certificate, twice: a SHA-1
# signature, the one Windows XP SP2 can check, and a SHA-256 signature
# nested beside it for the systems that want SHA-256. Windows then names the
# publisher when it asks for consent to run the program.
#
#   scripts/sign.sh IN OUT   signs IN into OUT (IN stays as it was)
#   scripts/sign.sh          signs build/win32/Setup.exe and build/win64/Setup.exe
#                            into build/signed/win32/ and build/signed/win64/
#
# The certificate comes from the environment:
#   CORRIVANE_SIGN_PFX            the PFX (PKCS#12) file: certificate and private key
#   CORRIVANE_SIGN_PASSWORD       its password (may be empty)
#   CORRIVANE_SIGN_TIMESTAMP_URL  optional: an RFC 3161 time-stamping server, so
#                                 that the signatures outlive the certificate
# Without CORRIVANE_SIGN_PFX nothing is signed: the script says so, writes
# nothing and ends with exit code 0, and the programs stay unsigned.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

description="Varnex Corrivane Cable for Windows 7"

if [[ -z ${CORRIVANE_SIGN_PFX:-} ]]; then
  echo "sign: no certificate (CORRIVANE_SIGN_PFX is not set): Setup.exe stays unsigned"
  exit 0
fi
pfx=$CORRIVANE_SIGN_PFX
[[ -r $pfx ]] || { echo "sign: cannot read the certificate $pfx" >&2; exit 1; }
command -v osslsigncode >/dev/null || { echo "sign: osslsigncode missing (scripts/setup-deps.sh installs it)" >&2; exit 1; }

# sign_one IN OUT DIGEST [-nest]: one signature of the given digest. The
# password goes through a pipe, never the command line.
sign_one() {
  local in=$1 out=$2 digest=$3; shift 3
  local ts=()
  [[ -n ${CORRIVANE_SIGN_TIMESTAMP_URL:-} ]] && ts=(-ts "$CORRIVANE_SIGN_TIMESTAMP_URL")
  rm -f "$out"
  osslsigncode sign "$@" -pkcs12 "$pfx" -readpass <(printf '%s' "${CORRIVANE_SIGN_PASSWORD:-}") \
    -h "$digest" -n "$description" "${ts[@]}" -in "$in" -out "$out" >/dev/null
}

# sign IN OUT
sign() {
  local in=$1 out=$2
  [[ -f $in ]] || { echo "sign: $in not built" >&2; return 1; }
  mkdir -p "$(dirname "$out")"
  local first
  first=$(mktemp "$(dirname "$out")/.sign.XXXXXX")
  if sign_one "$in" "$first" sha1 && sign_one "$first" "$out" sha256 -nest; then
    rm -f "$first"
    echo "sign: $out (SHA-1, with SHA-256 nested)"
  else
    rm -f "$first" "$out"
    echo "sign: signing $in failed" >&2
    return 1
  fi
}

if (($# == 2)); then
  sign "$1" "$2"
elif (($# == 0)); then
  rm -f "$top"/build/signed/win{32,64}/Setup.exe
  for tree in win32 win64; do
    sign "$top/build/$tree/Setup.exe" "$top/build/signed/$tree/Setup.exe"
  done
else
  sed -n '2,19p' "$0" >&2
  exit 2
fi
