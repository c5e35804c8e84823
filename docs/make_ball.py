#!/usr/bin/env python3
"""Writes docs/ball.tlm: a 32x16 sprite of four frames, a ball bouncing across
a blue ground, with a flashing warning lamp in the top right cell (its FLASH
bit set). The README's animated GIF is made from it with tilmora-export:

    python3 docs/make_ball.py
    tilmora-export --gif --zoom 4 --ticks 8 docs/ball.tlm docs/ball.gif

Only the standard library is used; both files are checked in.
"""
import os
import struct

W, H, FRAMES = 32, 16, 4
CW, CH = W // 8, H // 8
BALL = ["..##..", ".####.", "######", "######", ".####.", "..##.."]
LAMP = ["..##....", ".####...", ".####...", "..##....", "........", "..##....", "..##....", "........"]
BLUE, RED, YELLOW, WHITE = 1, 2, 6, 7


def attribute(ink, paper, bright=0, flash=0):
    return ink | paper << 3 | bright << 6 | flash << 7


def frame(n):
    pixels = [[False] * W for _ in range(H)]
    x0 = 1 + n * 5
    y0 = [9, 4, 2, 5][n]
    for dy, row in enumerate(BALL):
        for dx, ch in enumerate(row):
            if ch == "#":
                pixels[y0 + dy][x0 + dx] = True
    for dy, row in enumerate(LAMP):
        for dx, ch in enumerate(row):
            if ch == "#":
                pixels[dy][24 + dx] = True
    out = bytearray()
    for cy in range(CH):
        for cx in range(CW):
            for line in range(8):
                byte = 0
                for bit in range(8):
                    if pixels[cy * 8 + line][cx * 8 + bit]:
                        byte |= 0x80 >> bit
                out.append(byte)
            lamp = (cx, cy) == (3, 0)
            out.append(attribute(RED, WHITE, 1, 1) if lamp else attribute(YELLOW, BLUE, 1))
    return out


data = b"Tlm\0" + bytes([0, 8]) + struct.pack("<HHHH", 1, FRAMES - 1, W, H)
for n in range(FRAMES):
    data += frame(n)
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "ball.tlm"), "wb") as f:
    f.write(data)
