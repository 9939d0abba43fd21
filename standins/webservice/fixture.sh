#!/bin/bash
# fixture.sh start|stop STATE_DIR
# Runs the stand-in web service for a test run. start: makes the test CA and
# the certificates in STATE_DIR (once), adds the CA to the host's trust store
# (WinInet under Wine trusts what the host trusts), starts webservice.py and
# waits for its ports file. stop: ends that server and takes the CA out again.
# Needs root for the trust store. A previous run's leftovers are tolerated.
set -euo pipefail
# shellcheck source=tools/script-common.sh
. "$(dirname "$0")/../../tools/script-common.sh"
fixed_locale
# The server started here outlives this script.
close_inherited_fds
cmd=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=standins/webservice/server-control.sh
. "$here/server-control.sh"
# One CA per build tree, so several trees can run at once.
tag=$(printf '%s' "$dir" | md5sum | cut -c1-12)
anchor=/usr/local/share/ca-certificates/quenloft-test-ca-$tag.crt
lock=/tmp/quenloft-test-ca.lock

# update-ca-certificates rewrites one bundle; runs from other trees take turns.
refresh_trust() { flock -w 120 "$lock" update-ca-certificates >/dev/null 2>&1; }


make_certificate() {  # name issuer-name subject
  openssl req -newkey rsa:2048 -nodes -keyout "$dir/$1.key" -out "$dir/$1.csr" -subj "/CN=$3" 2>/dev/null
  printf '%s\n' "basicConstraints=CA:FALSE" "keyUsage=critical,digitalSignature,keyEncipherment" \
    "extendedKeyUsage=serverAuth" "subjectAltName=IP:127.0.0.1,DNS:127.0.0.1,DNS:localhost" > "$dir/$1.ext"
  openssl x509 -req -in "$dir/$1.csr" -CA "$dir/$2.crt" -CAkey "$dir/$2.key" -CAcreateserial \
    -days 825 -sha256 -extfile "$dir/$1.ext" -out "$dir/$1.crt" 2>/dev/null
  rm -f "$dir/$1.csr" "$dir/$1.ext"
}

make_authority() {  # name common-name
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/$1.key" -out "$dir/$1.crt" -days 3650 -sha256 \
    -subj "/CN=$2" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
}

case "$cmd" in
start)
  stop_webservice "$dir"
  if ! openssl x509 -checkend 86400 -noout -in "$dir/server.crt" >/dev/null 2>&1 ||
     ! openssl x509 -checkend 86400 -noout -in "$dir/untrusted.crt" >/dev/null 2>&1; then
    make_authority ca "Quenloft Shipper Test CA $tag"
    make_certificate server ca 127.0.0.1
    make_authority untrusted-ca "Untrusted Test CA $tag"
    make_certificate untrusted untrusted-ca 127.0.0.1
  fi
  if ! cmp -s "$dir/ca.crt" "$anchor"; then
    cp "$dir/ca.crt" "$anchor"
    refresh_trust
  fi
  # Detached from ctest's pipes, or ctest would wait for the server to end.
  start_webservice "$dir"
  echo "web service stand-in: $(tr '\n' ' ' < "$dir/ports")"
  ;;
stop)
  stop_webservice "$dir"
  if [ -f "$anchor" ]; then
    rm -f "$anchor"
    refresh_trust
  fi
  # update-ca-certificates leaves the links to a removed file behind.
  pem=quenloft-test-ca-$tag.pem
  find /etc/ssl/certs -maxdepth 1 -lname "$pem" -delete 2>/dev/null || true
  rm -f "/etc/ssl/certs/$pem"
  ;;
*)
  echo "usage: fixture.sh start|stop STATE_DIR" >&2; exit 2 ;;
esac
