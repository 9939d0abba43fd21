#!/usr/bin/env python3
"""A TCP relay between a MariaDB client and server that misbehaves on command.

mariadb-relay.py FOLDER SERVER_PORT LISTEN_PORT MODE

Listens on LISTEN_PORT of 127.0.0.1 (0: any free one) and forwards to the
server on SERVER_PORT.
Writes FOLDER/port and FOLDER/control-port once it listens, and logs every
connection and client command to FOLDER/log. A line "MODE\\n" sent to the
control port sets the mode; the answer "ok MODE\\n" says it is in force for the
next connection and the next client packet.

Modes:
  pass                      forward everything
  hang                      new connections are accepted, never answered
  drop-greeting             new connections are closed at the server's greeting
  drop-greeting-then-hang   the next new connection dropped, later ones hung
  pass-then-hang            the next new connection forwarded, later ones hung
  lose-commit-answer        a COMMIT reaches the server, its answer is kept
                            from the client, whose connection is closed
  hang-commit               a COMMIT is neither forwarded nor answered
  refuse:STMT1|STMT2        those statements are answered with an error here
"""
import os
import selectors
import socket
import struct
import sys
import threading

COM_QUERY, COM_STMT_PREPARE, COM_STMT_EXECUTE, COM_STMT_CLOSE = 0x03, 0x16, 0x17, 0x19
COMMANDS = {0x01: "COM_QUIT", 0x02: "COM_INIT_DB", 0x03: "COM_QUERY", 0x0e: "COM_PING",
            0x11: "COM_CHANGE_USER", 0x16: "COM_STMT_PREPARE", 0x17: "COM_STMT_EXECUTE",
            0x18: "COM_STMT_SEND_LONG_DATA", 0x19: "COM_STMT_CLOSE", 0x1a: "COM_STMT_RESET",
            0x1b: "COM_SET_OPTION", 0x1c: "COM_STMT_FETCH", 0x1f: "COM_RESET_CONNECTION",
            0xfa: "COM_STMT_BULK_EXECUTE"}
CLIENT_COMPRESS, CLIENT_SSL = 0x20, 0x800
# A pipelined execute names the statement prepared just before it this way.
LAST_PREPARED = 0xFFFFFFFF


class Relay:
    def __init__(self, folder, server_port, listen_port, mode):
        self.folder, self.server_port, self.listen_port = folder, server_port, listen_port
        self.lock = threading.Lock()
        self.log_file = open(os.path.join(folder, "log"), "a", buffering=1)
        self.serial = 0
        self.hung = []  # kept open until the relay ends
        self.set_mode(mode)

    def log(self, text):
        with self.lock:
            self.log_file.write(text + "\n")

    def set_mode(self, mode):
        with self.lock:
            self.mode = mode.strip()
            self.firsts_left = 1  # for the "...-then-hang" modes
        self.log("mode " + self.mode)

    def current_mode(self):
        with self.lock:
            return self.mode

    def refused(self, text):
        mode = self.current_mode()
        if not mode.startswith("refuse:"):
            return False
        wanted = {s.strip().upper() for s in mode[len("refuse:"):].split("|") if s.strip()}
        return text.strip().upper() in wanted

    # What a new connection gets, decided once at its accept.
    def fate(self):
        with self.lock:
            self.serial += 1
            if self.mode.endswith("-then-hang"):
                if self.firsts_left:
                    self.firsts_left -= 1
                    return self.serial, self.mode[:-len("-then-hang")]
                return self.serial, "hang"
            return self.serial, self.mode

    def serve(self):
        listener = socket.create_server(("127.0.0.1", self.listen_port))
        control = socket.create_server(("127.0.0.1", 0))
        threading.Thread(target=self.control_loop, args=(control,), daemon=True).start()
        # Written last, each in one rename: a reader sees the relay listening.
        for name, sock in (("control-port", control), ("port", listener)):
            path = os.path.join(self.folder, name)
            with open(path + ".new", "w") as f:
                f.write("%d\n" % sock.getsockname()[1])
            os.rename(path + ".new", path)
        self.log("listening on %d for server port %d" % (listener.getsockname()[1], self.server_port))
        while True:
            client, _ = listener.accept()
            number, fate = self.fate()
            if fate == "hang":
                self.log("conn %d: hung" % number)
                with self.lock:
                    self.hung.append(client)
                continue
            threading.Thread(target=Connection(self, number, client, fate).run, daemon=True).start()

    def control_loop(self, control):
        while True:
            peer, _ = control.accept()
            with peer, peer.makefile("rw", buffering=1) as f:
                line = f.readline().strip()
                if line:
                    self.set_mode(line)
                    f.write("ok %s\n" % self.current_mode())


class Stream:
    """One side's bytes, cut into MySQL packets (3-byte length, sequence)."""

    def __init__(self, sock):
        self.sock, self.buffer = sock, b""

    def fill(self):
        data = self.sock.recv(65536)
        self.buffer += data
        return bool(data)

    def packets(self):
        while len(self.buffer) >= 4:
            length = int.from_bytes(self.buffer[:3], "little")
            if len(self.buffer) < 4 + length:
                return
            packet, self.buffer = self.buffer[:4 + length], self.buffer[4 + length:]
            yield packet

    def read_packet(self):
        while True:
            for packet in self.packets():
                return packet
            if not self.fill():
                return None


def err_packet(sequence, message="refused by the test relay", code=1105, state=b"HY000"):
    body = b"\xff" + struct.pack("<H", code) + b"#" + state + message.encode()
    return len(body).to_bytes(3, "little") + bytes([sequence & 0xFF]) + body


def greeting_without_tls_or_compression(packet):
    body = packet[4:]
    at = body.index(b"\0", 1) + 1 + 4 + 8 + 1  # version, thread id, scramble, filler
    flags = int.from_bytes(body[at:at + 2], "little")
    cleared = flags & ~(CLIENT_SSL | CLIENT_COMPRESS)
    body = body[:at] + cleared.to_bytes(2, "little") + body[at + 2:]
    return packet[:4] + body, flags


class Connection:
    def __init__(self, relay, number, client, fate):
        self.relay, self.number, self.fate = relay, number, fate
        self.client, self.server = Stream(client), None
        self.refused_prepare = False  # the execute pipelined after it is refused too
        self.commit_sent = False      # its answer is the server's next packet
        self.logged_in = False        # until then the client sends log-in data, no commands

    def log(self, text):
        self.relay.log("conn %d: %s" % (self.number, text))

    def run(self):
        try:
            self.server = Stream(socket.create_connection(("127.0.0.1", self.relay.server_port)))
            greeting = self.server.read_packet()
            if greeting is None:
                self.log("server closed before its greeting")
                return
            if self.fate == "drop-greeting":
                self.log("dropped at the greeting")
                return
            greeting, flags = greeting_without_tls_or_compression(greeting)
            self.log("greeting: server offered TLS %s, compression %s (both cleared)"
                     % (bool(flags & CLIENT_SSL), bool(flags & CLIENT_COMPRESS)))
            self.client.sock.sendall(greeting)
            login = self.client.read_packet()
            if login is None:
                return
            flags = int.from_bytes(login[4:8], "little")
            self.log("log-in: client asked TLS %s, compression %s"
                     % (bool(flags & CLIENT_SSL), bool(flags & CLIENT_COMPRESS)))
            self.server.sock.sendall(login)
            self.forward()
        except (OSError, ValueError) as error:
            self.log("ended: %s" % error)
        finally:
            self.client.sock.close()
            if self.server:
                self.server.sock.close()
            self.log("closed")

    def forward(self):
        selector = selectors.DefaultSelector()
        selector.register(self.client.sock, selectors.EVENT_READ, self.client)
        selector.register(self.server.sock, selectors.EVENT_READ, self.server)
        while True:
            for key, _ in selector.select():
                stream = key.data
                if not stream.fill():
                    self.log("%s closed" % ("client" if stream is self.client else "server"))
                    return
                for packet in stream.packets():
                    handled = self.from_client(packet) if stream is self.client else self.from_server(packet)
                    if not handled:
                        return

    def from_client(self, packet):
        if not self.logged_in:
            self.server.sock.sendall(packet)
            return True
        command, sequence = (packet[4] if len(packet) > 4 else None), packet[3]
        text, stmt = "", None
        if command in (COM_QUERY, COM_STMT_PREPARE):
            text = packet[5:].decode("latin-1")
            shown = text.replace("\n", "\\n")
        elif command in (COM_STMT_EXECUTE, COM_STMT_CLOSE) and len(packet) >= 9:
            stmt = int.from_bytes(packet[5:9], "little")
            shown = "statement %s" % ("last prepared" if stmt == LAST_PREPARED else stmt)
        else:
            shown = ""
        name = COMMANDS.get(command, "command 0x%02x" % (command or 0))
        self.log("client %s seq=%d: %s" % (name, sequence, shown))

        # SQLExecDirect pipelines a prepare and its execute: both get an answer.
        if self.refused_prepare and command == COM_STMT_EXECUTE and stmt == LAST_PREPARED:
            self.client.sock.sendall(err_packet(sequence + 1))
            self.log("refused (its prepare was refused)")
            return True
        self.refused_prepare = False
        if command in (COM_QUERY, COM_STMT_PREPARE) and self.relay.refused(text):
            self.client.sock.sendall(err_packet(sequence + 1))
            self.refused_prepare = command == COM_STMT_PREPARE
            self.log("refused")
            return True

        is_commit = command == COM_QUERY and text.strip().upper() in ("COMMIT", "COMMIT WORK")
        if is_commit and self.relay.current_mode() == "hang-commit":
            self.log("commit held: neither forwarded nor answered")
            return True
        self.server.sock.sendall(packet)
        # The driver sends COMMIT as a text query, from SQLEndTran and from a
        # statement alike.
        if is_commit and self.relay.current_mode() == "lose-commit-answer":
            self.commit_sent = True
            self.log("commit forwarded; its answer will be kept from the client")
        return True

    def from_server(self, packet):
        if not self.logged_in:
            self.logged_in = packet[4:5] in (b"\x00", b"\xff")
            if self.logged_in:
                self.log("log-in %s" % ("accepted" if packet[4] == 0 else "refused"))
        if not self.commit_sent:
            self.client.sock.sendall(packet)
            return True
        kind = {0x00: "OK", 0xff: "ERR"}.get(packet[4] if len(packet) > 4 else None, "other")
        self.log("commit answered by the server (%s); client closed without it" % kind)
        return False


def main():
    folder, server_port, listen_port, mode = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    Relay(folder, server_port, listen_port, mode).serve()


if __name__ == "__main__":
    main()
