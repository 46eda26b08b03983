#!/usr/bin/env python3
"""Draws the sound toggle's two icons (a speaker with waves, and the speaker crossed out)
into assets/sprites as white-on-transparent PNGs, so the UI can tint them."""
import math
import os
import struct
import zlib

SIZE = 128
SAMPLES = 4  # per axis, for smooth edges


def speaker(x, y):
    # Body: a small box and a cone opening to the right.
    if 22 <= x <= 46 and 48 <= y <= 80:
        return True
    if 44 <= x <= 70:
        half = 16 + (x - 44) * (30 - 16) / 26.0
        return abs(y - 64) <= half
    return False


def waves(x, y):
    r = math.hypot(x - 66, y - 64)
    angle = abs(math.degrees(math.atan2(y - 64, x - 66)))
    if angle > 48:
        return False
    return 18 <= r <= 26 or 34 <= r <= 42


def cross(x, y):
    u, v = x - 96, y - 64
    if abs(u) > 18 or abs(v) > 18:
        return False
    return abs(u - v) <= 6 or abs(u + v) <= 6


def draw(shape):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    hits += 1 if shape(x, y) else 0
            alpha = round(255 * hits / (SAMPLES * SAMPLES))
            row += bytes([255, 255, 255, alpha])
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(pixels, 9)))
        out.write(chunk(b"IEND", b""))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")
    write_png(os.path.join(folder, "sound_on.png"), draw(lambda x, y: speaker(x, y) or waves(x, y)))
    write_png(os.path.join(folder, "sound_off.png"), draw(lambda x, y: speaker(x, y) or cross(x, y)))


if __name__ == "__main__":
    main()
