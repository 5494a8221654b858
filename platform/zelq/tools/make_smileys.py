#!/usr/bin/env python3
"""Writes the smiley pictures of the chat (48 x 48 RGBA PNG), one per smiley kind.

Usage: make_smileys.py [output folder]   (default: ../resources/smileys)
The output is deterministic, so running it again changes nothing.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 48
C = (SIZE - 1) / 2
YELLOW = (255, 205, 60)
RED = (230, 60, 50)
DARK = (70, 45, 20)
WHITE = (255, 255, 255)
BLUE = (80, 150, 230)
PINK = (240, 120, 140)
GREEN = (60, 160, 70)
BROWN = (130, 80, 40)
GREY = (60, 60, 70)
CUP = (170, 185, 210)


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= w / 2


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def arc(cx, cy, r, w, start, end):
    """Part of a ring, angles in degrees with 0 to the right and 90 downwards."""
    def inside(x, y):
        if abs(math.hypot(x - cx, y - cy) - r) > w / 2:
            return False
        angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return start <= angle <= end
    return inside


def heart(cx, cy, s):
    def inside(x, y):
        u = (x - cx) / s
        v = -(y - cy) / s
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    return inside


EYES = [(disc(C - 8, C - 5, 3), DARK), (disc(C + 8, C - 5, 3), DARK)]
SMILE = (arc(C, C + 1, 12, 3, 20, 160), DARK)
FROWN = (arc(C, C + 17, 10, 3, 200, 340), DARK)
FLAT = (rect(C - 9, C + 9, C + 9, C + 11), DARK)


def face(colour, *parts):
    return [(disc(C, C, 22), colour)] + list(parts)


PICTURES = {
    "happy": face(YELLOW, *EYES, SMILE),
    "sad": face(YELLOW, *EYES, FROWN),
    "wink": face(YELLOW, (disc(C - 8, C - 5, 3), DARK), (rect(C + 5, C - 6, C + 11, C - 4), DARK), SMILE),
    "big_grin": face(YELLOW, *EYES, (lambda x, y: disc(C, C + 4, 12)(x, y) and y >= C + 4, DARK)),
    "confused": face(YELLOW, *EYES, (lambda x, y: abs((y - (C + 10)) + 0.3 * (x - C)) <= 1.5 and abs(x - C) <= 9, DARK)),
    "blushing": face(YELLOW, *EYES, (disc(C - 13, C + 4, 4), PINK), (disc(C + 13, C + 4, 4), PINK), FLAT),
    "tongue": face(YELLOW, *EYES, SMILE, (disc(C + 3, C + 14, 4), RED)),
    "kiss": face(YELLOW, *EYES, (disc(C, C + 10, 4), RED), (heart(C + 14, C + 12, 4), RED)),
    "shocked": face(YELLOW, (disc(C - 8, C - 6, 4), DARK), (disc(C + 8, C - 6, 4), DARK), (disc(C, C + 10, 5), DARK)),
    "cool": face(YELLOW, (rect(C - 15, C - 9, C - 2, C - 2), DARK), (rect(C + 2, C - 9, C + 15, C - 2), DARK),
                 (rect(C - 2, C - 8, C + 2, C - 6), DARK), SMILE),
    "worried": face(YELLOW, *EYES, (arc(C, C + 20, 12, 3, 230, 310), DARK)),
    "devilish": [(disc(C - 14, C - 16, 6), RED), (disc(C + 14, C - 16, 6), RED)] + face((150, 70, 200), *EYES, SMILE),
    "crying": face(YELLOW, *EYES, FROWN, (disc(C - 8, C + 3, 3), BLUE)),
    "laughing": face(YELLOW, (arc(C - 8, C - 3, 4, 2, 200, 340), DARK), (arc(C + 8, C - 3, 4, 2, 200, 340), DARK),
                     (lambda x, y: disc(C, C + 4, 12)(x, y) and y >= C + 4, DARK), (disc(C - 16, C, 3), BLUE)),
    "straight_face": face(YELLOW, *EYES, FLAT),
    "angel": [(ring(C, 6, 12, 3), (250, 230, 120))] + face(YELLOW, *EYES, SMILE),
    "nerd": face(YELLOW, (ring(C - 8, C - 5, 5, 2), DARK), (ring(C + 8, C - 5, 5, 2), DARK), *EYES, SMILE),
    "sleepy": face(YELLOW, (rect(C - 11, C - 5, C - 5, C - 4), DARK), (rect(C + 5, C - 5, C + 11, C - 4), DARK),
                   (disc(C, C + 10, 3), DARK), (disc(C + 12, C + 6, 3), BLUE)),
    "rolling_eyes": face(YELLOW, (disc(C - 8, C - 5, 5), WHITE), (disc(C + 8, C - 5, 5), WHITE),
                         (disc(C - 8, C - 8, 2), DARK), (disc(C + 8, C - 8, 2), DARK), FLAT),
    "sick": face((150, 200, 90), *EYES, FROWN),
    "lips_sealed": face(YELLOW, *EYES, FLAT, (rect(C - 1, C + 6, C + 1, C + 14), GREY)),
    "rose": [(rect(C - 1, C, C + 1, SIZE - 2), GREEN), (disc(C, C - 6, 11), RED), (ring(C, C - 6, 6, 2), (150, 20, 30))],
    "coffee": [(rect(C - 12, C - 4, C + 8, C + 16), CUP), (ring(C + 11, C + 5, 5, 3), CUP),
               (rect(C - 10, C - 2, C + 6, C + 2), BROWN)],
    "drink": [(lambda x, y: C - 16 <= y <= C - 2 and abs(x - C) <= (y - (C - 16)) * -1 + 16 and abs(x - C) <= 16 - (y - (C - 16)), BLUE),
              (rect(C - 1, C - 2, C + 1, C + 14), GREY), (rect(C - 9, C + 14, C + 9, C + 16), GREY),
              (disc(C + 6, C - 12, 3), GREEN)],
    "idea": [(disc(C, C - 4, 15), (255, 230, 90)), (rect(C - 7, C + 10, C + 7, C + 20), GREY)],
    "heart": [(heart(C, C, 16), RED)],
    "bomb": [(disc(C - 3, C + 4, 17), GREY), (rect(C + 8, C - 18, C + 11, C - 8), BROWN), (disc(C + 10, C - 20, 3), (250, 160, 30))],
    "pouting": face(RED, *EYES, FROWN),
    "relaxed": face(YELLOW, (arc(C - 8, C - 3, 4, 2, 200, 340), DARK), (arc(C + 8, C - 3, 4, 2, 200, 340), DARK),
                    SMILE, (disc(C - 13, C + 4, 3), PINK), (disc(C + 13, C + 4, 3), PINK)),
    "angry": face((245, 140, 50), (rect(C - 13, C - 11, C - 3, C - 9), DARK), (rect(C + 3, C - 11, C + 13, C - 9), DARK),
                  *EYES, FROWN),
}


def write_png(path, parts):
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)
        for x in range(SIZE):
            pixel = (0, 0, 0, 0)
            for inside, colour in parts:
                if inside(x, y):
                    pixel = colour + (255,)
            rows.extend(pixel)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "smileys")
    os.makedirs(folder, exist_ok=True)
    for name, parts in PICTURES.items():
        write_png(os.path.join(folder, name + ".png"), parts)


if __name__ == "__main__":
    main()
