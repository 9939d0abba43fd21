#!/usr/bin/env python3
"""Stand-in shipping scales on a serial port of a Wine prefix.

Holds the master side of a pseudo-terminal whose slave is linked as
`<prefix>/dosdevices/com<N>`, so a Windows program opens it as COM<N>. Which
scale answers there is set through a control socket on 127.0.0.1, one text
line per command, each answered with one line:
  scale <protocol> <pounds> [mode[,mode...]] [key=value ...]
        a new scale; pending replies are dropped -> "ok"
        keys: delay=<ms> (late replies), pace=<baud> (requests and replies
        take their time at that line speed),
        unsolicited=1 (stray lines queued on the port at once), and the
        scale's own keys (see scales.py)
  received      the bytes the port sent since the last "scale", in hex
  sent          the bytes the scale wrote since the last "scale", in hex
  ping          -> "ok"
When ready it writes <dir>/sim.ini (section Simulator: Port, Control, Pty)
and <dir>/pid; on SIGTERM it removes the link and ends.
"""
import argparse
import os
import select
import signal
import socket
import sys
import time
import tty

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scales  # noqa: E402


class Port:
    """The master side: replies due at given times, optionally paced."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        # Raw, so the line discipline neither echoes nor edits; the slave
        # stays open here so the master never sees a hang-up between opens.
        tty.setraw(self.slave)
        self.name = os.ttyname(self.slave)
        self.due = []  # (time, bytes)
        self.pace = 0
        self.sent = b""

    def send(self, data, delay_ms=0):
        start = time.monotonic() + delay_ms / 1000
        if not self.pace:
            self.due.append((start, data))
            return
        byte_time = 10 / self.pace  # start, 8 data and stop bits
        for i, b in enumerate(data):
            self.due.append((start + (i + 1) * byte_time, bytes([b])))

    def flush_due(self, now):
        ready = [d for d in self.due if d[0] <= now]
        self.due = [d for d in self.due if d[0] > now]
        ready.sort(key=lambda d: d[0])
        if ready:
            data = b"".join(d[1] for d in ready)
            os.write(self.master, data)
            self.sent += data

    def next_due(self):
        return min((d[0] for d in self.due), default=None)

    def drop_pending(self):
        self.due = []


class Simulator:
    def __init__(self, port):
        self.port = port
        self.scale = None
        self.received = b""

    def command(self, line):
        words = line.split()
        if not words:
            return "error empty"
        if words[0] == "ping":
            return "ok"
        if words[0] == "received":
            return self.received.hex()
        if words[0] == "sent":
            return self.port.sent.hex()
        if words[0] == "scale" and len(words) >= 3:
            protocol, pounds = int(words[1]), float(words[2])
            modes, options = [], {}
            for word in words[3:]:
                if "=" in word:
                    key, value = word.split("=", 1)
                    options[key] = value
                else:
                    modes = word.split(",")
            self.port.drop_pending()
            self.port.pace = int(options.get("pace", "0"))
            self.scale = scales.make_scale(protocol, pounds, modes, options)
            self.received = b""
            self.port.sent = b""
            if options.get("unsolicited") == "1":
                self.port.send(b"\n 99.999LB\r\x02 88.888\r\n\x03\x04")
            return "ok"
        return "error unknown command"

    def from_port(self, data):
        self.received += data
        # At line speed the request's last byte arrives only after all of it.
        arrival_ms = len(data) * 10 * 1000 / self.port.pace if self.port.pace else 0
        if self.scale:
            for delay, reply in self.scale.feed(data):
                self.port.send(reply, delay + arrival_ms)

    def tick(self, now):
        if self.scale:
            for delay, reply in self.scale.tick(now):
                self.port.send(reply, delay)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--com", type=int, required=True)
    parser.add_argument("--dir", required=True)
    args = parser.parse_args()

    port = Port()
    link = os.path.join(args.prefix, "dosdevices", "com%d" % args.com)
    if os.path.lexists(link):
        os.unlink(link)
    os.symlink(port.name, link)

    def stop(*_):
        if os.path.islink(link) and os.readlink(link) == port.name:
            os.unlink(link)
        sys.exit(0)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)

    os.makedirs(args.dir, exist_ok=True)
    with open(os.path.join(args.dir, "pid"), "w") as f:
        f.write("%d\n" % os.getpid())
    ini = os.path.join(args.dir, "sim.ini")
    with open(ini + ".tmp", "w") as f:
        f.write("[Simulator]\r\nPort=COM%d\r\nControl=%d\r\nPty=%s\r\n"
                % (args.com, listener.getsockname()[1], port.name))
    os.replace(ini + ".tmp", ini)

    sim = Simulator(port)
    clients = {}  # socket -> pending text
    while True:
        now = time.monotonic()
        sim.tick(now)
        port.flush_due(now)
        due = port.next_due()
        streams = sim.scale is not None and type(sim.scale).tick is not scales.Scale.tick
        timeout = 0.005 if streams else None
        if due is not None:
            wait = max(0.0, due - time.monotonic())
            timeout = wait if timeout is None else min(timeout, wait)
        readable, _, _ = select.select([port.master, listener] + list(clients), [], [], timeout)
        for fd in readable:
            if fd is port.master:
                sim.from_port(os.read(port.master, 4096))
            elif fd is listener:
                client, _ = listener.accept()
                clients[client] = b""
            else:
                try:
                    data = fd.recv(4096)
                except OSError:
                    data = b""
                if not data:
                    del clients[fd]
                    fd.close()
                    continue
                clients[fd] += data
                while b"\n" in clients[fd]:
                    line, clients[fd] = clients[fd].split(b"\n", 1)
                    try:
                        answer = sim.command(line.decode("latin-1"))
                    except (ValueError, KeyError) as error:
                        answer = "error %s" % error
                    fd.sendall(answer.encode("latin-1") + b"\n")


if __name__ == "__main__":
    main()
