#!/usr/bin/env python3
"""Draws Tilmora's application icon: a white T with its shadow on a black
Spectrum key-cap, and the machine's rainbow stripes across the lower right
corner.

Writes data/icons/<N>x<N>/tilmora.png (16, 32, 48, 128 and 256 pixels) and
data/icons/scalable/tilmora.svg. The PNGs are checked in, so building never
runs this; run it again after changing the drawing:

    python3 scripts/make_icons.py

Only the standard library is used (PNG written with zlib and struct).
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "icons")

RIM = (0x40, 0x40, 0x40)
BODY = (0x00, 0x00, 0x00)
LETTER = (0xFF, 0xFF, 0xFF)
SHADOW = (0x60, 0x60, 0x60)
STRIPES = [(0xD8, 0x00, 0x00), (0xD8, 0xD8, 0x00), (0x00, 0xD8, 0x00), (0x00, 0xD8, 0xD8)]


class Drawing:
    """The icon on a grid of `grid` units: rounded outer and inner squares,
    the T as two rectangles, stripes as bands where x + y lies between two
    values. Two grids: 16 units, drawn for the 16-pixel icon so that every
    edge falls on a pixel, and 32 units for everything larger."""

    def __init__(self, grid, outer, inner, bar, stem, stripe_start, stripe_width):
        self.grid = grid
        self.outer = outer  # (low, high, corner radius)
        self.inner = inner
        self.bar = bar  # (x0, y0, x1, y1)
        self.stem = stem
        self.stripe_start = stripe_start
        self.stripe_width = stripe_width

    @staticmethod
    def in_rounded(x, y, square):
        low, high, r = square
        if not (low <= x < high and low <= y < high):
            return False
        cx = min(max(x, low + r), high - r)
        cy = min(max(y, low + r), high - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    def in_letter(self, x, y):
        return any(x0 <= x < x1 and y0 <= y < y1 for x0, y0, x1, y1 in (self.bar, self.stem))

    def colour(self, x, y):
        """The colour at point (x, y) of the grid; None is transparent."""
        if not self.in_rounded(x, y, self.outer):
            return None
        if not self.in_rounded(x, y, self.inner):
            return RIM
        if self.in_letter(x, y):
            return LETTER
        if self.in_letter(x - 1, y - 1):
            return SHADOW
        band = int((x + y - self.stripe_start) // self.stripe_width)
        if 0 <= band < len(STRIPES) and x + y >= self.stripe_start:
            return STRIPES[band]
        return BODY

    def svg(self):
        """The 32-unit drawing as SVG, the same shapes as colour()."""
        def rect(square, fill):
            low, high, r = square
            return (f'<rect x="{low}" y="{low}" width="{high - low}" height="{high - low}" '
                    f'rx="{r}" fill="{fill}"/>')

        def hexa(c):
            return "#%02x%02x%02x" % c

        def letter(dx, fill):
            parts = "".join(
                f'<rect x="{x0 + dx}" y="{y0 + dx}" width="{x1 - x0}" height="{y1 - y0}"/>'
                for x0, y0, x1, y1 in (self.bar, self.stem))
            return f'<g fill="{fill}">{parts}</g>'

        # Each stripe is the inner square cut by the two lines of its band,
        # written out as a polygon: no clip path, which not every renderer
        # of icons understands.
        bands = []
        for i, c in enumerate(STRIPES):
            a = self.stripe_start + i * self.stripe_width
            b = a + self.stripe_width
            shape = clip(clip(rounded_outline(self.inner), lambda x, y: x + y - a),
                         lambda x, y: b - (x + y))
            points = " ".join(f"{x:g},{y:g}" for x, y in shape)
            bands.append(f'<polygon points="{points}" fill="{hexa(c)}"/>')
        return "\n".join([
            '<?xml version="1.0" encoding="UTF-8"?>',
            f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
            f'viewBox="0 0 {self.grid} {self.grid}">',
            '  <title>Tilmora</title>',
            "  " + rect(self.outer, hexa(RIM)),
            "  " + rect(self.inner, hexa(BODY)),
            *("  " + b for b in bands),
            "  " + letter(1, hexa(SHADOW)),
            "  " + letter(0, hexa(LETTER)),
            "</svg>",
            "",
        ])


def rounded_outline(square, steps=12):
    """The rounded square as a polygon, clockwise, each corner in steps."""
    low, high, r = square
    points = []
    for cx, cy, start in [(high - r, low + r, -90), (high - r, high - r, 0),
                          (low + r, high - r, 90), (low + r, low + r, 180)]:
        for k in range(steps + 1):
            angle = math.radians(start + 90 * k / steps)
            points.append((round(cx + r * math.cos(angle), 3), round(cy + r * math.sin(angle), 3)))
    return points


def clip(polygon, inside):
    """The part of a convex polygon where inside(x, y) >= 0, inside being
    linear (Sutherland-Hodgman against one line)."""
    out = []
    for i, (x0, y0) in enumerate(polygon):
        x1, y1 = polygon[(i + 1) % len(polygon)]
        d0, d1 = inside(x0, y0), inside(x1, y1)
        if d0 >= 0:
            out.append((x0, y0))
        if (d0 >= 0) != (d1 >= 0):
            t = d0 / (d0 - d1)
            out.append((round(x0 + t * (x1 - x0), 3), round(y0 + t * (y1 - y0), 3)))
    return out


SMALL = Drawing(16, (0, 16, 2), (1, 15, 1.5), (2, 2, 11, 4), (5, 4, 8, 11), 20, 2)
LARGE = Drawing(32, (1, 31, 4), (2, 30, 3), (5, 5, 23, 9), (11, 9, 16, 25), 44, 3)


def render(drawing, size, samples):
    """RGBA rows: each pixel the average of samples x samples points."""
    scale = drawing.grid / size
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0
            for j in range(samples):
                for i in range(samples):
                    c = drawing.colour((px + (i + 0.5) / samples) * scale,
                                       (py + (j + 0.5) / samples) * scale)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = samples * samples
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    height, width = len(rows), len(rows[0]) // 4
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    # The two small sizes are pixel art: one sample in each pixel's centre.
    for size, drawing, samples in [(16, SMALL, 1), (32, LARGE, 1), (48, LARGE, 4),
                                   (128, LARGE, 4), (256, LARGE, 4)]:
        write(os.path.join(OUT, f"{size}x{size}", "tilmora.png"), png(render(drawing, size, samples)))
    write(os.path.join(OUT, "scalable", "tilmora.svg"), LARGE.svg().encode())


if __name__ == "__main__":
    main()
