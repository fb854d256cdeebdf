#!/usr/bin/env bash
# Signing with a throwaway certificate of our own (openssl): scripts/sign.sh
# signs copies of both builds with a SHA-1 signature and a SHA-256 one
# nested beside it; osslsigncode verifies both; the signed programs still
# pass the import check, with the signature removed each is its build byte
# for byte, and the signed i686 one starts under Wine. Without
# a certificate the script signs nothing and says so; with a wrong password
# it fails and leaves no file behind.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/bench.sh"
require_programs uidriver.exe
for tree in win32 win64; do
  [[ -f $WINE_TOP/build/$tree/Setup.exe ]] ||
    { echo "FATAL: $WINE_TOP/build/$tree/Setup.exe not built (scripts/build.sh win32 win64)" >&2; exit 1; }
done
sign=$WINE_TOP/scripts/sign.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- the throwaway certificate
source "$here/../lib/throwaway_signer.sh"
throwaway_signer "$work"
check "throwaway certificate made" 0 $?

# verify FILE: osslsigncode's report against our certificate.
verify() { osslsigncode verify -in "$1" -CAfile "$work/cert.pem" 2>&1; }

# ---- no certificate: nothing signed, and said so
out=$(env -u CORRIVANE_SIGN_PFX bash "$sign" "$WINE_TOP/build/win32/Setup.exe" "$work/none.exe")
check "without a certificate: exit code 0" 0 $?
check "without a certificate: says the program stays unsigned" 1 "$(grep -c 'stays unsigned' <<<"$out")"
check "without a certificate: no file written" no "$([[ -e $work/none.exe ]] && echo yes || echo no)"
verify "$WINE_TOP/build/win32/Setup.exe" >/dev/null
check "the build itself carries no signature (verify fails)" 1 "$(($? != 0))"

# ---- both builds signed
export CORRIVANE_SIGN_PFX=$work/signer.pfx CORRIVANE_SIGN_PASSWORD=$THROWAWAY_PASSWORD
declare -A objdump=([win32]=i686-w64-mingw32-objdump [win64]=x86_64-w64-mingw32-objdump)
declare -A allowed=([win32]=xp-sp2-x86.txt [win64]=xp-x64.txt)
for tree in win32 win64; do
  signed=$work/$tree/Setup.exe
  bash "$sign" "$WINE_TOP/build/$tree/Setup.exe" "$signed" >/dev/null
  check "$tree: signed" 0 $?
  report=$(verify "$signed")
  check "$tree: verify succeeds" 0 $?
  check "$tree: a SHA-1 signature, then a SHA-256 one" "SHA1 SHA256" \
    "$(sed -n 's/^Message digest algorithm \{1,\}: *//p' <<<"$report" | tr '\n' ' ' | sed 's/ $//')"
  check "$tree: both signatures verified" 1 "$(grep -c '^Number of verified signatures: 2$' <<<"$report")"
  check "$tree: signed by our certificate" 1 \
    "$(grep -m1 'Subject:' <<<"$report" | grep -c "CN *= *$THROWAWAY_SUBJECT")"
  python3 "$WINE_TOP/tests/imports/check_imports.py" --objdump "${objdump[$tree]}" \
    --allowed "$WINE_TOP/tests/imports/${allowed[$tree]}" "$signed" >/dev/null
  check "$tree: the signed program passes the import check" 0 $?
  # What a customer does to check a signed program against the source.
  osslsigncode remove-signature -in "$signed" -out "$work/$tree/stripped.exe" >/dev/null 2>&1
  check "$tree: the signature removed (exit code)" 0 $?
  check_same_bytes "$tree: signed, then the signature removed: the build, byte for byte" \
    "$WINE_TOP/build/$tree/Setup.exe" "$work/$tree/stripped.exe"
done
check "the build is left unsigned" 1 "$(verify "$WINE_TOP/build/win32/Setup.exe" >/dev/null; echo $(($? != 0)))"

# A changed byte breaks the signature.
cp "$work/win32/Setup.exe" "$work/tampered.exe"
printf 'X' | dd of="$work/tampered.exe" bs=1 seek=4096 conv=notrunc 2>/dev/null
verify "$work/tampered.exe" >/dev/null
check "a changed program fails verification" 1 "$(($? != 0))"

# A wrong password signs nothing.
CORRIVANE_SIGN_PASSWORD=wrong bash "$sign" "$WINE_TOP/build/win32/Setup.exe" "$work/wrong.exe" >/dev/null 2>&1
check "wrong password: exit code not 0" 1 "$(($? != 0))"
check "wrong password: no file written" "" "$(ls "$work" | grep -E '^(wrong\.exe|\.sign\.)')"

# ---- the signed i686 program under Wine
wine_bench_start || { echo "FATAL: the Wine bench did not start" >&2; exit 1; }
trap 'wine_bench_stop; rm -rf "$work"' EXIT
(cd "$work/win32" && exec timeout -k 5 600 "$WINE" ./Setup.exe) &
setup_pid=$!
page "the signed program shows its welcome page" 9002.visible=1 9001.visible=1 defid=9002
uidriver key esc >/dev/null
check "Esc ends it" "gone=1" "$(uidriver wait-gone --timeout $EVENT_MS)"
wait "$setup_pid" 2>/dev/null
finish
