#!/usr/bin/env python3
"""Writes docs/scene.tlm: a 64x48 night scene (8x6 character cells) for the
screenshot in the README, drawn under the Spectrum's rule of one ink and one
paper per cell: a moon and stars in a blue sky, a magenta cloud, green hills,
a house with a red roof, a fir tree and a pond.

    python3 docs/make_scene.py

Only the standard library is used; the file is checked in, so nothing runs
this during a build.
"""
import math
import os
import struct

W, H = 64, 48
CW, CH = W // 8, H // 8
BLACK, BLUE, RED, MAGENTA, GREEN, CYAN, YELLOW, WHITE = range(8)

ink = [[False] * W for _ in range(H)]
attrs = [[(WHITE, BLUE, 0)] * CW for _ in range(CH)]  # (ink, paper, bright) per cell


def cells(x0, y0, x1, y1, colour_ink, paper, bright=0):
    """Gives the cells x0..x1, y0..y1 (inclusive) their attributes."""
    for cy in range(y0, y1 + 1):
        for cx in range(x0, x1 + 1):
            attrs[cy][cx] = (colour_ink, paper, bright)


def plot(x, y, on=True):
    if 0 <= x < W and 0 <= y < H:
        ink[y][x] = on


def disc(cx, cy, r, on=True):
    for y in range(H):
        for x in range(W):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                plot(x, y, on)


def box(x0, y0, x1, y1, on=True):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            plot(x, y, on)


# Sky: white stars on blue; the moon's cells yellow, the cloud's magenta.
for x, y in [(3, 2), (12, 5), (21, 1), (30, 6), (37, 3), (9, 19), (26, 17), (35, 21),
             (42, 12), (4, 13), (18, 10), (58, 22), (46, 20)]:
    plot(x, y)
cells(0, 0, 7, 2, WHITE, BLUE, 1)
cells(5, 0, 7, 1, YELLOW, BLUE, 1)
disc(52, 9, 6.5)
disc(55, 7, 5, on=False)  # the dark part of a crescent
cells(1, 1, 3, 1, MAGENTA, BLUE, 1)
for x0, y0, r in [(13, 12.5, 3.5), (18, 11.5, 3.5), (23, 12.5, 3.5)]:
    disc(x0, y0, r)
box(9, 13, 26, 15)

# Hills: the row of cells where they meet the sky is green ink on blue; below
# it, green paper.
cells(0, 3, 7, 3, GREEN, BLUE, 1)
for x in range(W):
    top = 27 + round(2.5 * math.sin(x / 7.0)) + (2 if 20 < x < 44 else 0)
    box(x, top, x, 31)
cells(0, 4, 7, 5, GREEN, GREEN, 1)

# A fir tree, black against the hill.
cells(5, 4, 5, 5, BLACK, GREEN, 1)
for y in range(32, 44):
    half = (y - 32) // 2 + (y - 32) % 4 // 2
    box(44 - min(half, 3), y, 44 + min(half, 3), y)
box(43, 44, 45, 47)

# The house: a red roof, white walls with black door and window.
cells(1, 4, 2, 4, RED, GREEN, 1)
for y in range(32, 40):
    half = (y - 32) + 1
    box(16 - half, y, 15 + half, y)
cells(1, 5, 2, 5, BLACK, WHITE, 1)
box(10, 41, 13, 47)       # door
box(17, 41, 21, 45)       # window frame
box(18, 42, 20, 44, on=False)
plot(19, 42)
plot(19, 43)
plot(19, 44)

# A pond of white ripples on cyan.
cells(6, 5, 7, 5, WHITE, CYAN, 1)
for x0, y0 in [(50, 42), (56, 45), (59, 41)]:
    box(x0, y0, x0 + 3, y0)


def main():
    data = bytearray(b"Tlm\x00\x00\x08")
    data += struct.pack("<4H", 1, 0, W, H)  # one layer, one frame
    for cy in range(CH):
        for cx in range(CW):
            for r in range(8):
                bits = ink[cy * 8 + r][cx * 8:cx * 8 + 8]
                data.append(sum(1 << (7 - i) for i, on in enumerate(bits) if on))
            colour_ink, paper, bright = attrs[cy][cx]
            data.append(bright << 6 | paper << 3 | colour_ink)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scene.tlm")
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
