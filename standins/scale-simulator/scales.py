"""The shipping scales the simulator plays, one class per serial protocol.

Each scale answers only its protocol's own requests, with its reply laid out
byte for byte as the driver reads it, in the current mode:
  good       the reply as the scale sends it
  question   the scale's error mark ("?" where it carries one)
  motion     the scale's motion mark ("M", Digi "U", Pelouze status 0xC0)
  noterm     the reply without its last byte (the terminator)
  truncated  the first two bytes and the terminator
  tail       the second half of the reply only (what a port opened while
             the line came in hears of it)
  late       the good reply, `delay` ms late
  silent     no reply
The modes of successive replies come from the script; the last one repeats.
"""

SOH, STX, ETX, EOT, ENQ, ACK, LF, CR, SYN = 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x0A, 0x0D, 0x16

GRAMS_PER_POUND = 1 / 0.00220462262


def pounds_ounces(pounds):
    whole = int(pounds)
    return whole, (pounds - whole) * 16


class Scale:
    """A scale that answers whole requests. Subclasses give `requests`
    (byte strings) and `answer(request, mode)`."""

    requests = ()
    terminator = CR

    def __init__(self, pounds, modes, options):
        self.pounds = pounds
        self.modes = modes or ["good"]
        self.options = options
        self.replies = 0
        self.pending = b""

    def next_mode(self):
        mode = self.modes[min(self.replies, len(self.modes) - 1)]
        self.replies += 1
        return mode

    def delay_ms(self, mode):
        return int(self.options.get("delay", "1500")) if mode == "late" else 0

    def feed(self, data):
        """Bytes from the driver; answers a list of (delay ms, bytes)."""
        self.pending += data
        out = []
        while True:
            found = [(self.pending.find(r), r) for r in self.requests if self.pending.find(r) >= 0]
            if not found:
                break
            at, request = min(found)
            self.pending = self.pending[at + len(request):]
            out.extend(self.answer(request))
        longest = max((len(r) for r in self.requests), default=1)
        self.pending = self.pending[-(longest - 1):] if longest > 1 else b""
        return out

    def answer(self, request):
        mode = self.next_mode()
        reply = self.shaped(self.reply(mode), mode)
        return [] if reply is None else [(self.delay_ms(mode), reply)]

    def shaped(self, reply, mode):
        if reply is None or mode == "silent":
            return None
        if mode == "noterm":
            return reply[:-1]
        if mode == "truncated":
            return reply[:2] + bytes([self.terminator])
        if mode == "tail":
            return reply[len(reply) // 2:]
        return reply

    def reply(self, mode):
        raise NotImplementedError

    def tick(self, now):
        """Bytes the scale sends unasked at time `now` (seconds)."""
        return []


def text(s):
    return s.encode("latin-1")


class NciDecimal(Scale):
    """Protocols 1, 2 and 15: LF, the weight from byte 1, CR. With
    format=lboz, pounds and ounces ("12LB  5.50OZ"); protocol 15's ounces
    have one decimal."""

    def __init__(self, request, oz_format, *args):
        super().__init__(*args)
        self.requests = (request,)
        self.oz_format = oz_format

    def reply(self, mode):
        mark = "?" if mode in ("question", "motion") else ""
        if self.options.get("format") == "lboz":
            pounds, ounces = pounds_ounces(self.pounds)
            body = "%2dLB " % pounds + self.oz_format % ounces + "OZ"
        else:
            body = "%7.3fLB" % self.pounds
        if mark:
            body = mark + body[1:]
        return text("\n" + body + "\r")


class Fairbanks(Scale):
    """Protocol 3: CR asks; "   2.345lb GR" CR LF EOT."""
    requests = (b"\r",)
    terminator = EOT

    def reply(self, mode):
        mark = "MO" if mode in ("question", "motion") else "GR"
        return text("%8.3flb %s\r\n" % (self.pounds, mark)) + bytes([EOT])


class FairbanksP2(Scale):
    """Protocol 4: "W" asks; LF, status, weight, "LB", CR, ETX."""
    requests = (b"W",)
    terminator = ETX

    def reply(self, mode):
        status = "?" if mode in ("question", "motion") else " "
        return text("\n%s%6.3fLB\r" % (status, self.pounds)) + bytes([ETX])


class Toledo(Scale):
    """Protocols 5 and 6: STX, the weight, CR; "?" and a status letter when
    it cannot weigh. The 8213 (6) is asked with "H" and told 0x00 after."""

    def __init__(self, request, *args):
        super().__init__(*args)
        self.requests = (request,)

    def reply(self, mode):
        if mode in ("question", "motion"):
            return bytes([STX]) + b"?A\r"
        return bytes([STX]) + text("%7.3f\r" % self.pounds)


class Detecto(Scale):
    """Protocols 7 and 8: 0x0F then "~" ask. The AS400 answers pounds and
    ounces with a status at byte 18; the AS420 ACK, the weight, status."""
    terminator = ETX

    def __init__(self, long_form, *args):
        super().__init__(*args)
        self.requests = (b"\x0f~",)
        self.long_form = long_form

    def reply(self, mode):
        status = "M" if mode in ("question", "motion") else " "
        if self.long_form:
            pounds, ounces = pounds_ounces(self.pounds)
            body = "  %4dLB %5.2fOZ %s\r" % (pounds, ounces, status)
            return bytes([STX]) + text(body) + bytes([ETX])
        return bytes([ACK]) + text("%8.3f%s\r" % (self.pounds, status)) + bytes([ETX])


class Digi(Scale):
    """Protocol 9: ENQ is answered SYN (from the `syn_after`-th ENQ on;
    never with syn=no); "DW" LF 0x19 is answered SOH, "S" or "U", three
    blanks, the weight in bytes 5-11, "LB", 0x00."""
    requests = (bytes([ENQ]), b"DW\n\x19")
    terminator = 0x00

    def __init__(self, *args):
        super().__init__(*args)
        self.enquiries = 0

    def answer(self, request):
        if request == bytes([ENQ]):
            self.enquiries += 1
            if self.options.get("syn") == "no":
                return []
            if self.enquiries < int(self.options.get("syn_after", "1")):
                return []
            return [(0, bytes([SYN]))]
        return super().answer(request)

    def reply(self, mode):
        state = "U" if mode in ("question", "motion") else "S"
        return bytes([SOH]) + text("%s   %7.3fLB" % (state, self.pounds)) + b"\x00"


class Ohaus(Scale):
    """Protocol 11, a balance with units. "PU" CR answers the unit line
    (" lb " CR LF); "U" CR steps to the next unit and answers "OK!" CR LF
    (from the `refuse_u`-th "U" on it answers "ES"); "SP" CR prints the
    weight in the current unit (after a header line with header=1)."""
    requests = (b"PU\r", b"U\r", b"SP\r")
    units = ["g", "kg", "lb", "oz", "ozt", "ct"]
    per_pound = {"g": GRAMS_PER_POUND, "kg": GRAMS_PER_POUND / 1000, "lb": 1.0, "oz": 16.0,
                 "ozt": 14.5833, "ct": GRAMS_PER_POUND * 5}

    def __init__(self, *args):
        super().__init__(*args)
        self.unit = self.options.get("unit", "lb")
        self.u_commands = 0

    def feed(self, data):
        # "PU" ends in "U" CR: look for whole lines only.
        self.pending += data
        out = []
        while b"\r" in self.pending:
            line, self.pending = self.pending.split(b"\r", 1)
            out.extend(self.command(line + b"\r"))
        return out

    def command(self, line):
        if line == b"PU\r":
            return [(0, text(" %s \r\n" % self.unit))]
        if line == b"U\r":
            self.u_commands += 1
            refuse = int(self.options.get("refuse_u", "0"))
            if refuse and self.u_commands >= refuse:
                return [(0, b"ES\r\n")]
            self.unit = self.units[(self.units.index(self.unit) + 1) % len(self.units)]
            return [(0, b"OK!\r\n")]
        if line == b"SP\r":
            return self.answer(line)
        return [(0, b"ES\r\n")]

    def reply(self, mode):
        lines = b""
        if self.options.get("header") == "1":
            lines += b"Print\r\n"
        if mode in ("question", "motion"):
            return lines + b"ES\r\n"
        value = self.pounds * self.per_pound[self.unit]
        return lines + text(" %10.2f %s \r\n" % (value, self.unit))

    def shaped(self, reply, mode):
        if mode == "noterm":
            return reply[:-2]
        return super().shaped(reply, mode)


class NciOunces(Scale):
    """Protocol 12: "H" CR; pounds in bytes 4-5, ounces 6-7, tenths 8, CR."""
    requests = (b"H\r",)

    def reply(self, mode):
        pounds, ounces = pounds_ounces(self.pounds)
        whole = int(ounces)
        tenths = int(round((ounces - whole) * 10))
        return text("\n   %02d%02d%1d\r" % (pounds, whole, tenths))


class ToledoCarrier(Scale):
    """Protocols 13 (FedEx, "W" CR, "LB") and 14 (UPS, CR, "lb"): STX, the
    weight in bytes 1-7, the unit at byte 8, CR."""

    def __init__(self, request, unit, *args):
        super().__init__(*args)
        self.requests = (request,)
        self.unit = unit

    def reply(self, mode):
        unit = "  " if mode in ("question", "motion") else self.unit
        return bytes([STX]) + text("%7.3f%s\r" % (self.pounds, unit))


class ExpressCube(Scale):
    """Protocol 16: the dimensioner answers its GET request with the fields
    asked for; 41 and 42 say whether dimensions and weight are good."""
    requests = (b"EC,GET,41,42,45,46,47,49,48,\r\n",)
    terminator = LF

    def reply(self, mode):
        good = "0" if mode in ("question", "motion") else "1"
        return text("PC,GET,41,%s,42,%s,45,12.0,46,10.5,47,8.0,49,194.0,48,%.2f\r\n"
                    % (good, good, self.pounds))


class Pelouze(Scale):
    """Protocol 17: sends a line every `period` ms unasked: STX, status
    (0xA0 stable, 0xB0 below zero, 0xC0 in motion), "LB", the weight, CR LF."""
    terminator = LF

    def __init__(self, *args):
        super().__init__(*args)
        self.period = int(self.options.get("period", "50")) / 1000
        self.next_line = 0.0

    def tick(self, now):
        if now < self.next_line:
            return []
        self.next_line = now + self.period
        mode = self.next_mode()
        return [] if mode == "silent" else [(self.delay_ms(mode), self.shaped(self.reply(mode), mode))]

    def reply(self, mode):
        status = 0xC0 if mode in ("question", "motion") else (0xB0 if self.pounds < 0 else 0xA0)
        return bytes([STX, status]) + text("LB%7.3f\r\n" % abs(self.pounds))


def make_scale(protocol, pounds, modes, options):
    args = (pounds, modes, options)
    makers = {
        1: lambda: NciDecimal(b"H\r", "%5.2f", *args),
        2: lambda: NciDecimal(b"W\r", "%5.2f", *args),
        3: lambda: Fairbanks(*args),
        4: lambda: FairbanksP2(*args),
        5: lambda: Toledo(b"W", *args),
        6: lambda: Toledo(b"H", *args),
        7: lambda: Detecto(True, *args),
        8: lambda: Detecto(False, *args),
        9: lambda: Digi(*args),
        11: lambda: Ohaus(*args),
        12: lambda: NciOunces(*args),
        13: lambda: ToledoCarrier(b"W\r", "LB", *args),
        14: lambda: ToledoCarrier(b"\r", "lb", *args),
        15: lambda: NciDecimal(b"W\r", "%4.1f", *args),
        16: lambda: ExpressCube(*args),
        17: lambda: Pelouze(*args),
    }
    if protocol not in makers:
        raise ValueError("no serial scale speaks protocol %d" % protocol)
    return makers[protocol]()
