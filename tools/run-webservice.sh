#!/bin/bash
# run-webservice.sh start|stop STATE_DIR
# The stand-in web service (standins/webservice) for one `make run`.
#   start  makes a new test CA and the server's certificate in STATE_DIR, throws
#          the CA's key away (nothing can be signed with it after this run),
#          starts webservice.py and waits for its ports file
#   stop   ends that server
# The CA (STATE_DIR/ca.crt) is trusted only in the run prefix, by the caller
# (tools/run-program.sh); the machine's trust store is left alone.
set -euo pipefail
cmd=${1:-}
dir=$(mkdir -p "${2:?usage: run-webservice.sh start|stop STATE_DIR}" && cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=standins/webservice/server-control.sh
. "$here/../standins/webservice/server-control.sh"


# name: a key and a certificate for 127.0.0.1 signed by the CA in $dir (Wine
# matches the host against the DNS names only, so the address is one too).
sign_server() {
  openssl req -newkey rsa:2048 -nodes -keyout "$dir/$1.key" -out "$dir/$1.csr" -subj "/CN=127.0.0.1" 2>/dev/null
  printf '%s\n' "basicConstraints=CA:FALSE" "keyUsage=critical,digitalSignature,keyEncipherment" \
    "extendedKeyUsage=serverAuth" "subjectAltName=IP:127.0.0.1,DNS:127.0.0.1,DNS:localhost" > "$dir/$1.ext"
  openssl x509 -req -in "$dir/$1.csr" -CA "$dir/ca.crt" -CAkey "$dir/ca.key" -CAcreateserial -days 2 -sha256 \
    -extfile "$dir/$1.ext" -out "$dir/$1.crt" 2>/dev/null
  rm -f "$dir/$1.csr" "$dir/$1.ext"
}

make_certificates() {
  rm -f "$dir"/*.crt "$dir"/*.key "$dir"/*.srl
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/ca.key" -out "$dir/ca.crt" -days 2 -sha256 \
    -subj "/CN=Quenloft Shipper make run CA $(date +%s)" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
  sign_server server
  rm -f "$dir/ca.key" "$dir/ca.srl"
  # The server also serves a certificate nobody trusts (for the tests): one
  # that signs itself will do.
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/untrusted.key" -out "$dir/untrusted.crt" -days 2 \
    -sha256 -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" 2>/dev/null
}

case "$cmd" in
start)
  stop_webservice "$dir"
  make_certificates
  start_webservice "$dir"
  ;;
stop)
  stop_webservice "$dir"
  ;;
*)
  echo "usage: run-webservice.sh start|stop STATE_DIR" >&2
  exit 2
  ;;
esac
