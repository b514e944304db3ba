#!/bin/bash
# Runs the HTTPS test binary in a private network and mount namespace: only
# loopback, the service's test names resolving to 127.0.0.1, and a test
# authority added over the system's certificate store, so the clients verify
# their peers exactly as against a real service. Exits 77 (skipped) where
# the machine allows no such namespace.
set -euo pipefail
binary=$1
shift

if ! unshare -rnm true 2>/dev/null; then
    echo "no private network namespace on this machine: skipped"
    exit 77
fi
system_store=/etc/ssl/certs/ca-certificates.crt

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=OMBRIX Test Authority" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -keyout ca.key -out ca.pem 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=shop.ombrix.test" -keyout shop.key -out shop.csr 2>/dev/null
printf 'subjectAltName=DNS:shop.ombrix.test,DNS:www.shop.ombrix.test,DNS:cdn.ombrix.test\nextendedKeyUsage=serverAuth\n' > shop.ext
openssl x509 -req -in shop.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile shop.ext -out shop.pem 2>/dev/null
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=shop.ombrix.test" \
    -addext "subjectAltName=DNS:shop.ombrix.test,DNS:www.shop.ombrix.test,DNS:cdn.ombrix.test" -keyout rogue.key -out rogue.pem 2>/dev/null
cat "$system_store" ca.pem > store.pem
printf '127.0.0.1 localhost\n127.0.0.1 shop.ombrix.test www.shop.ombrix.test cdn.ombrix.test other.ombrix.test\n' > hosts

OMBRIX_NETNS_TLS_DIR=$work unshare -rnm bash -c '
    set -e
    ip link set lo up
    mount --bind "$1/store.pem" "$2"
    mount --bind "$1/hosts" /etc/hosts
    shift 2
    exec "$@"' _ "$work" "$system_store" "$binary" "$@"
