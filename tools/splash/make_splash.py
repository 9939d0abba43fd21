#!/usr/bin/env python3
"""Writes the splash picture: a 324 x 180, 24-bit Windows bitmap with the
program's name in a small block font on a blue gradient.

usage: make_splash.py OUTPUT.bmp
"""
import struct
import sys

WIDTH, HEIGHT = 324, 180

# 5 x 7 glyphs, one string per row, "#" set.
GLYPHS = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "C": [" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "Q": [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "e": ["     ", "     ", " ### ", "#   #", "#####", "#    ", " ### "],
    "f": ["  ## ", " #   ", " #   ", "#### ", " #   ", " #   ", " #   "],
    "h": ["#    ", "#    ", "# ## ", "##  #", "#   #", "#   #", "#   #"],
    "i": ["  #  ", "     ", " ##  ", "  #  ", "  #  ", "  #  ", " ### "],
    "l": [" ##  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "n": ["     ", "     ", "# ## ", "##  #", "#   #", "#   #", "#   #"],
    "o": ["     ", "     ", " ### ", "#   #", "#   #", "#   #", " ### "],
    "p": ["     ", "     ", "#### ", "#   #", "#### ", "#    ", "#    "],
    "r": ["     ", "     ", "# ## ", "##  #", "#    ", "#    ", "#    "],
    "t": [" #   ", " #   ", "#### ", " #   ", " #   ", " #  #", "  ## "],
    "u": ["     ", "     ", "#   #", "#   #", "#   #", "#  ##", " ## #"],
    " ": ["     "] * 7,
}


def text_width(text, scale):
    return len(text) * 6 * scale - scale


def draw_text(pixels, text, top, scale, colour):
    left = (WIDTH - text_width(text, scale)) // 2
    for index, char in enumerate(text):
        glyph = GLYPHS[char]
        for row, bits in enumerate(glyph):
            for col, bit in enumerate(bits):
                if bit != "#":
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        x = left + (index * 6 + col) * scale + dx
                        y = top + row * scale + dy
                        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
                            pixels[y][x] = colour


def main():
    # Rows top to bottom, each pixel (red, green, blue).
    pixels = []
    for y in range(HEIGHT):
        shade = y / (HEIGHT - 1)
        colour = (int(20 + 20 * shade), int(60 + 70 * shade), int(120 + 100 * shade))
        pixels.append([colour] * WIDTH)
    draw_text(pixels, "CORVANA", 34, 3, (255, 210, 90))
    draw_text(pixels, "Quenloft Shipper", 88, 3, (255, 255, 255))

    row_bytes = WIDTH * 3
    padding = (4 - row_bytes % 4) % 4
    body = bytearray()
    for row in reversed(pixels):  # bottom-up
        for red, green, blue in row:
            body += bytes((blue, green, red))
        body += b"\0" * padding
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(body), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(sys.argv[1], "wb") as out:
        out.write(header + info + body)


if __name__ == "__main__":
    main()
