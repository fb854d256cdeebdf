# shellcheck shell=bash
# A throwaway code-signing certificate of our own (openssl), self-signed and
# for code signing only, for the tests that sign:
#   throwaway_signer DIR   writes DIR/cert.pem, the certificate to verify
#                          against, and DIR/signer.pfx, certificate and key,
#                          whose password is THROWAWAY_PASSWORD
THROWAWAY_SUBJECT="Corrivane throwaway test signer"
THROWAWAY_PASSWORD="throw away"
throwaway_signer() {
  local dir=$1
  openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 2 -keyout "$dir/key.pem" -out "$dir/cert.pem" \
    -subj "/CN=$THROWAWAY_SUBJECT" \
    -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=critical,digitalSignature" >/dev/null 2>&1 &&
    openssl pkcs12 -export -inkey "$dir/key.pem" -in "$dir/cert.pem" -out "$dir/signer.pfx" \
      -passout pass:"$THROWAWAY_PASSWORD" >/dev/null 2>&1
}
