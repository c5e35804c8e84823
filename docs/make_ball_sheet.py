#!/usr/bin/env python3
# A sprite sheet for the Import dialog's screenshot: four 32x32 frames of a
# shaded ball rolling across, on transparency, in one row.
import math, struct, zlib, sys
W, H = 128, 32
rows = []
for y in range(H):
    row = bytearray([0])
    for x in range(W):
        k, cx = divmod(x, 32)
        bx, by = 16 + (k - 1.5) * 3, 14 + abs(k - 1.5) * 2
        dx, dy = cx - bx, y - by
        r = math.hypot(dx, dy)
        if r < 11:
            light = max(0.0, 1 - math.hypot(dx + 4, dy + 4) / 16)
            stripe = (int((dx + k * 3) / 4) % 2)
            red = int(90 + 165 * light)
            grn = int((60 + 120 * light) * (1 if stripe else 0.3))
            blu = int(40 + 60 * light)
            row += bytes([red, grn, blu, 255])
        elif r < 12.5:
            row += bytes([20, 20, 30, 255])
        else:
            row += bytes([0, 0, 0, 0])
    rows.append(bytes(row))
def chunk(t, d):
    return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)) \
    + chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
