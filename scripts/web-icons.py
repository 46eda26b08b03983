#!/usr/bin/env python3
"""Draws the home-screen icons of the web build (web/icon-192.png, web/icon-512.png): a
unicycle wheel on the game's night blue. Run it again after changing the drawing."""
import math
import struct
import sys
import zlib

BACK = (28, 36, 51)
WHEEL = (255, 182, 59)
TYRE = (232, 238, 248)


def pixel(x, y, n):
    # Coordinates in [-1, 1], y up; 4x4 supersampling is done by the caller.
    cx, cy = 0.0, -0.12
    r = math.hypot(x - cx, y - cy)
    colour = BACK
    # Seat post and saddle above the wheel.
    if abs(x) < 0.045 and cy < y < 0.62:
        colour = TYRE
    if abs(y - 0.64) < 0.06 and abs(x) < 0.26:
        colour = WHEEL
    if r < 0.56:
        colour = BACK
        angle = math.atan2(y - cy, x - cx)
        spoke = min(abs(math.sin(angle - k * math.pi / 6)) for k in range(6))
        if r < 0.46 and spoke * r < 0.02:
            colour = TYRE
        if r < 0.08:
            colour = WHEEL
    if 0.46 <= r < 0.56:
        colour = WHEEL
    if 0.56 <= r < 0.62:
        colour = TYRE
    return colour


def draw(n):
    rows = []
    s = 4
    for j in range(n):
        row = bytearray([0])
        for i in range(n):
            acc = [0, 0, 0]
            for a in range(s):
                for b in range(s):
                    x = ((i + (a + 0.5) / s) / n) * 2 - 1
                    y = 1 - ((j + (b + 0.5) / s) / n) * 2
                    c = pixel(x * 1.05, y * 1.05, n)
                    for k in range(3):
                        acc[k] += c[k]
            row += bytes(v // (s * s) for v in acc)
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", raw) + chunk(b"IEND", b""))


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "web"
    for n in (192, 512):
        with open(f"{folder}/icon-{n}.png", "wb") as f:
            f.write(draw(n))
