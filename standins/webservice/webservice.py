#!/usr/bin/env python3
"""Stand-in for the web services the program talks to, on 127.0.0.1 only.

    webservice.py STATE_DIR

STATE_DIR holds the certificates made by fixture.sh. The server listens on
four free ports and writes them to STATE_DIR/ports as "name=port" lines:
  https      HTTPS with the test CA's certificate (the CA is in the trust store)
  http       the same answers over plain HTTP
  untrusted  HTTPS with a certificate of a CA nobody trusts
  silent     accepts connections and never answers
Every request received on https, http or untrusted is written as it arrived
(request line, header lines, blank line, body) to STATE_DIR/requests/NNNNNN.http.
The answers are in answers.py.
"""
import os
import signal
import socket
import ssl
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import answers  # noqa: E402

STATE = os.path.abspath(sys.argv[1])
REQUESTS = os.path.join(STATE, "requests")
_count_lock = threading.Lock()


def record(raw):
    with _count_lock:
        numbers = [int(n[:6]) for n in os.listdir(REQUESTS) if n.endswith(".http") and n[:6].isdigit()]
        name = "%06d.http" % (max(numbers, default=0) + 1)
        temporary = os.path.join(REQUESTS, name + ".part")
        with open(temporary, "wb") as out:
            out.write(raw)
        os.replace(temporary, os.path.join(REQUESTS, name))


class Handler(BaseHTTPRequestHandler):
    timeout = 30  # a client that stalls does not hold a thread for ever

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        headers = list(self.headers.items())
        raw = self.requestline.encode("latin-1") + b"\r\n"
        raw += b"".join(("%s: %s\r\n" % (k, v)).encode("latin-1") for k, v in headers)
        raw += b"\r\n" + body
        record(raw)
        request = answers.Request(self.command, self.path, headers, body)
        reply = answers.ROUTES.get(request.route, answers.FALLBACK)(request)
        self.send_response(reply.status)
        self.send_header("Content-Type", reply.content_type)
        self.send_header("Content-Length", str(len(reply.body)))
        for name, value in reply.headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(reply.body)

    do_GET = do_POST = do_PUT = do_HEAD = handle_any

    def log_message(self, format, *args):
        pass


def http_server(context=None):
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if context:
        # The handshake runs in the request's thread, so a stalled client
        # cannot block the listener.
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def tls(name):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(STATE, name + ".crt"), os.path.join(STATE, name + ".key"))
    return context


def silent_server():
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    held = []

    def hold():
        while True:
            connection, _ = listener.accept()
            held.append(connection)  # kept open, never read, never answered

    threading.Thread(target=hold, daemon=True).start()
    return listener.getsockname()[1]


def main():
    os.makedirs(REQUESTS, exist_ok=True)
    ports = {
        "https": http_server(tls("server")),
        "http": http_server(),
        "untrusted": http_server(tls("untrusted")),
        "silent": silent_server(),
    }
    stopped = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stopped.set())
    signal.signal(signal.SIGINT, lambda *_: stopped.set())
    temporary = os.path.join(STATE, "ports.part")
    with open(temporary, "w") as out:
        out.writelines("%s=%d\n" % item for item in ports.items())
    os.replace(temporary, os.path.join(STATE, "ports"))
    while not stopped.wait(1):
        pass


if __name__ == "__main__":
    main()
