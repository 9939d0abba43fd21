#!/usr/bin/env python3
"""Draws the main dialog's pictures from simple shapes and writes them beside
this script: the tool-bar strip, the address-status pictures, the parcel mark,
the program icon and the hint icon. Run it again after changing a shape."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
SILVER = (192, 192, 192)
GRAY = (128, 128, 128)
NAVY = (0, 0, 128)
BLUE = (0, 0, 255)
RED = (255, 0, 0)
MAROON = (128, 0, 0)
GREEN = (0, 128, 0)
OLIVE = (128, 128, 0)
YELLOW = (255, 255, 0)
TEAL = (0, 128, 128)
AQUA = (0, 255, 255)
TAN = (196, 150, 90)
BROWN = (140, 96, 48)
# The 16 colours of the tool bar's palette (the system's standard ones).
PALETTE16 = [BLACK, MAROON, GREEN, OLIVE, NAVY, (128, 0, 128), TEAL, SILVER,
             GRAY, RED, (0, 255, 0), YELLOW, BLUE, (255, 0, 255), AQUA, WHITE]

# 5 x 7 glyphs, one string per row.
GLYPHS = {
    '2': ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
    '3': ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    'i': ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
}


class Canvas:
    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.pixels = [[fill] * width for _ in range(height)]
        self.alpha = [[255] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):  # filled, inclusive
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour, width=1):
        for i in range(width):
            self.rect(x0 + i, y0 + i, x1 - i, y0 + i, colour)
            self.rect(x0 + i, y1 - i, x1 - i, y1 - i, colour)
            self.rect(x0 + i, y0 + i, x0 + i, y1 - i, colour)
            self.rect(x1 - i, y0 + i, x1 - i, y1 - i, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for s in range(steps + 1):
            x = x0 + (x1 - x0) * s / steps
            y = y0 + (y1 - y0) * s / steps
            for dx in range(width):
                for dy in range(width):
                    self.put(int(math.floor(x - (width - 1) / 2 + dx + 0.5)),
                             int(math.floor(y - (width - 1) / 2 + dy + 0.5)), colour)

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def ring(self, cx, cy, r, colour, width=1):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if r - width < d <= r:
                    self.put(x, y, colour)

    def glyph(self, char, x0, y0, scale, colour):
        for row, bits in enumerate(GLYPHS[char]):
            for col, bit in enumerate(bits):
                if bit == '1':
                    self.rect(x0 + col * scale, y0 + row * scale, x0 + col * scale + scale - 1,
                              y0 + row * scale + scale - 1, colour)

    def paste(self, other, x0, y0):
        for y in range(other.height):
            for x in range(other.width):
                self.put(x0 + x, y0 + y, other.pixels[y][x])

    def clear_where(self, colour):  # fully transparent where the pixel has this colour (icons)
        for y in range(self.height):
            for x in range(self.width):
                if self.pixels[y][x] == colour:
                    self.alpha[y][x] = 0


def rows_bottom_up(canvas):
    return list(reversed(range(canvas.height)))


def write_bmp24(canvas, name):
    stride = (canvas.width * 3 + 3) & ~3
    body = bytearray()
    for y in rows_bottom_up(canvas):
        row = bytearray()
        for (r, g, b) in canvas.pixels[y]:
            row += bytes((b, g, r))
        body += row + bytes(stride - len(row))
    header = struct.pack('<IiiHHIIiiII', 40, canvas.width, canvas.height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', 14 + 40 + len(body), 0, 0, 54) + header + body)


def write_bmp4(canvas, name):
    stride = ((canvas.width + 1) // 2 + 3) & ~3
    body = bytearray()
    for y in rows_bottom_up(canvas):
        indices = [PALETTE16.index(p) for p in canvas.pixels[y]]
        row = bytearray()
        for i in range(0, len(indices), 2):
            hi = indices[i]
            lo = indices[i + 1] if i + 1 < len(indices) else 0
            row.append((hi << 4) | lo)
        body += row + bytes(stride - len(row))
    palette = b''.join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE16)
    header = struct.pack('<IiiHHIIiiII', 40, canvas.width, canvas.height, 1, 4, 0, len(body), 2835, 2835, 16, 16)
    offset = 14 + 40 + len(palette)
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', offset + len(body), 0, 0, offset) + header + palette + body)


def icon_image(canvas):
    xor = bytearray()
    for y in rows_bottom_up(canvas):
        for x in range(canvas.width):
            r, g, b = canvas.pixels[y][x]
            xor += bytes((b, g, r, canvas.alpha[y][x]))
    mask_stride = ((canvas.width + 31) // 32) * 4
    mask = bytearray()
    for y in rows_bottom_up(canvas):
        bits = bytearray(mask_stride)
        for x in range(canvas.width):
            if canvas.alpha[y][x] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack('<IiiHHIIiiII', 40, canvas.width, canvas.height * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask


def write_ico(canvases, name):
    images = [icon_image(c) for c in canvases]
    offset = 6 + 16 * len(images)
    out = struct.pack('<HHH', 0, 1, len(images))
    for c, data in zip(canvases, images):
        out += struct.pack('<BBBBHHII', c.width % 256, c.height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(out + b''.join(images))


# ---- tool bar: six images of 22 x 29 on the button face colour ----
def tool_edit():
    c = Canvas(22, 29, SILVER)
    c.rect(3, 6, 15, 23, WHITE)
    c.frame(3, 6, 15, 23, GRAY)
    for y in (10, 13, 16, 19):
        c.line(5, y, 12, y, NAVY)
    c.line(19, 5, 9, 21, OLIVE, 2)
    c.line(9, 21, 8, 23, BLACK)
    return c


def tool_buy():
    c = Canvas(22, 29, SILVER)
    c.rect(3, 6, 18, 23, WHITE)
    for x in range(3, 19, 2):  # stamp's perforated edge
        c.put(x, 6, SILVER)
        c.put(x, 23, SILVER)
    for y in range(6, 24, 2):
        c.put(3, y, SILVER)
        c.put(18, y, SILVER)
    c.rect(6, 9, 15, 20, BLUE)
    c.disc(10.5, 14.5, 3, YELLOW)
    return c


def tool_date():
    c = Canvas(22, 29, SILVER)
    c.rect(3, 7, 18, 23, WHITE)
    c.frame(3, 7, 18, 23, GRAY)
    c.rect(3, 7, 18, 10, RED)
    c.rect(6, 5, 7, 8, BLACK)
    c.rect(14, 5, 15, 8, BLACK)
    for y in (13, 16, 19):
        for x in (6, 9, 12, 15):
            c.rect(x, y, x + 1, y + 1, NAVY)
    return c


def tool_intl():
    c = Canvas(22, 29, SILVER)
    c.disc(10.5, 14.5, 8, AQUA)
    c.ring(10.5, 14.5, 8, NAVY)
    c.line(3, 14, 18, 14, NAVY)
    c.line(10, 7, 10, 22, NAVY)
    c.rect(6, 10, 8, 12, GREEN)
    c.rect(12, 16, 15, 18, GREEN)
    return c


def tool_clear():
    c = Canvas(22, 29, SILVER)
    c.rect(3, 6, 15, 23, WHITE)
    c.frame(3, 6, 15, 23, GRAY)
    c.line(9, 12, 19, 22, RED, 3)
    c.line(19, 12, 9, 22, RED, 3)
    return c


def tool_print():
    c = Canvas(22, 29, SILVER)
    c.rect(6, 5, 15, 11, WHITE)
    c.frame(6, 5, 15, 11, GRAY)
    c.rect(2, 11, 19, 19, GRAY)
    c.frame(2, 11, 19, 19, BLACK)
    c.rect(16, 13, 17, 14, (0, 255, 0))
    c.rect(6, 17, 15, 24, WHITE)
    c.frame(6, 17, 15, 24, GRAY)
    c.line(8, 20, 13, 20, BLACK)
    c.line(8, 22, 13, 22, BLACK)
    return c


def toolbar():
    strip = Canvas(22 * 6, 29, SILVER)
    for i, draw in enumerate([tool_edit, tool_buy, tool_date, tool_intl, tool_clear, tool_print]):
        strip.paste(draw(), 22 * i, 0)
    return strip


# ---- address status: 56 x 37, white round the frame (white is see-through) ----
def status(mark):
    c = Canvas(56, 37, WHITE)
    c.frame(1, 1, 54, 35, GRAY)
    if mark == '2' or mark == '3':
        c.glyph(mark, 21, 5, 4, BLUE)
    elif mark == 'cross':
        c.line(17, 7, 38, 29, RED, 4)
        c.line(38, 7, 17, 29, RED, 4)
    elif mark == 'tick':
        c.line(16, 19, 24, 28, BLUE, 4)
        c.line(24, 28, 40, 8, BLUE, 4)
    return c


def parcel(size, background):
    c = Canvas(size, size, background)
    m = max(1, size // 16)
    top = size // 4
    c.rect(m, top, size - 1 - m, size - 1 - m, TAN)
    c.frame(m, top, size - 1 - m, size - 1 - m, BROWN, max(1, size // 32))
    c.rect(m, top, size - 1 - m, top + size // 6, BROWN)
    c.rect(size // 2 - max(1, size // 16), top, size // 2 + max(0, size // 16 - 1), size - 1 - m, (230, 210, 160))
    return c


def mark_207():
    c = Canvas(40, 32, WHITE)
    c.paste(parcel(32, WHITE), 0, 0)
    c.line(33, 12, 39, 12, BLUE, 2)
    c.line(31, 18, 39, 18, BLUE, 2)
    c.line(33, 24, 39, 24, BLUE, 2)
    return c


def hint_icon():
    c = Canvas(16, 16, WHITE)
    c.disc(7.5, 7.5, 7.5, BLUE)
    c.glyph('i', 5, 1, 2, WHITE)
    c.clear_where(WHITE)
    c.disc(7.5, 7.5, 7.5, BLUE)
    c.glyph('i', 5, 1, 2, WHITE)
    return c


def program_icon(size):
    c = parcel(size, (1, 1, 1))
    c.clear_where((1, 1, 1))
    return c


if __name__ == '__main__':
    write_bmp4(toolbar(), 'Toolbar.bmp')
    write_bmp24(status('frame'), 'StatusNone.bmp')
    write_bmp24(status('2'), 'StatusStreet.bmp')
    write_bmp24(status('3'), 'StatusCityStateZip.bmp')
    write_bmp24(status('cross'), 'StatusNoMatch.bmp')
    write_bmp24(status('tick'), 'StatusMatch.bmp')
    write_bmp24(mark_207(), 'ParcelMark.bmp')
    write_ico([program_icon(32), program_icon(16)], 'QuenloftShipper.ico')
    write_ico([hint_icon()], 'Hint.ico')
