#!/usr/bin/env python3
"""Writes the simulated account's media: short voicemail tones (WAV), contact pictures (PNG)
and a one-page fax document (PDF).

Usage: make_media.py [output folder]   (default: ../resources/simulation/media)
The output is deterministic, so running it again changes nothing.
"""
import math
import os
import struct
import sys
import wave
import zlib

RATE = 8000


def tone(path, notes, seconds_each=0.18, volume=0.5):
    """Unsigned 8-bit mono WAV of the given frequencies in turn, with a soft edge on each."""
    frames = bytearray()
    per_note = int(RATE * seconds_each)
    for freq in notes:
        for i in range(per_note):
            edge = min(1.0, i / 200, (per_note - i) / 200)
            sample = math.sin(2 * math.pi * freq * i / RATE) * volume * edge
            frames.append(int(128 + 127 * sample))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


def png(path, size, background, foreground):
    """A filled circle on a square background, as an RGB PNG."""
    rows = bytearray()
    centre = (size - 1) / 2
    radius = size * 0.34
    for y in range(size):
        rows.append(0)
        for x in range(size):
            inside = (x - centre) ** 2 + (y - centre * 1.1) ** 2 <= radius ** 2
            rows.extend(foreground if inside else background)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def pdf(path, lines):
    """A one-page PDF with the lines in Helvetica, written with its cross-reference table."""
    text = "BT /F1 14 Tf 72 720 Td 18 TL " + " ".join(
        "(%s) '" % line.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") for line in lines) + " ET"
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
        b" /Resources << /Font << /F1 5 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n%s\nendstream" % (len(text), text.encode("latin-1")),
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for n, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % n + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(bytes(out))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "simulation", "media")
    os.makedirs(folder, exist_ok=True)
    melodies = [
        [440, 554, 659],
        [392, 494, 587, 494],
        [523, 440],
        [349, 440, 523, 698],
        [330, 415, 494],
        [466, 587, 698, 587, 466],
    ]
    for n, notes in enumerate(melodies, start=1):
        tone(os.path.join(folder, "voicemail-%d.wav" % n), notes)
    colours = [
        ((38, 70, 83), (233, 196, 106)),
        ((42, 157, 143), (244, 241, 222)),
        ((231, 111, 81), (255, 255, 255)),
        ((69, 123, 157), (241, 250, 238)),
        ((106, 76, 147), (255, 202, 58)),
        ((25, 130, 196), (255, 255, 255)),
        ((138, 201, 38), (33, 37, 41)),
        ((255, 89, 94), (255, 255, 255)),
    ]
    for n, (background, foreground) in enumerate(colours, start=1):
        png(os.path.join(folder, "avatar-%d.png" % n), 48, background, foreground)
    pdf(os.path.join(folder, "fax-1.pdf"), ["Fax", "From: Kestrov Connect demo", "Page 1 of 1",
                                             "Please confirm the delivery date for order 4711."])


if __name__ == "__main__":
    main()
