#!/usr/bin/env python3
"""Makes the three pictures of the sheet pages (plain shapes, written as PNG without libraries)."""
import math, struct, zlib, os

def png(path, w, h, px):
    raw = b"".join(b"\0" + bytes(c for p in px[y * w:(y + 1) * w] for c in p) for y in range(h))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)

def draw(w, h, shapes, ss=3):
    out = []
    for y in range(h):
        for x in range(w):
            acc = [0, 0, 0]
            for sy in range(ss):
                for sx in range(ss):
                    fx, fy = x + (sx + .5) / ss, y + (sy + .5) / ss
                    col = (255, 255, 255)
                    for test, c in shapes:
                        if test(fx, fy):
                            col = c
                    for i in range(3):
                        acc[i] += col[i]
            out.append(tuple(a // (ss * ss) for a in acc))
    return out

def disc(cx, cy, r): return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r
def ring(cx, cy, r1, r2): return lambda x, y: r1 * r1 <= (x - cx) ** 2 + (y - cy) ** 2 <= r2 * r2 and y <= cy
def box(x1, y1, x2, y2): return lambda x, y: x1 <= x <= x2 and y1 <= y <= y2
def frame(x1, y1, x2, y2, t): return lambda x, y: box(x1, y1, x2, y2)(x, y) and not box(x1 + t, y1 + t, x2 - t, y2 - t)(x, y)
def rod(x1, y1, x2, y2, t):
    def f(x, y):
        dx, dy = x2 - x1, y2 - y1
        k = max(0, min(1, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - x1 - k * dx, y - y1 - k * dy) <= t
    return f

BLEU, ROUGE, ORANGE, VERT, GRIS, OR = (20, 50, 140), (200, 30, 40), (245, 150, 30), (30, 150, 70), (110, 110, 120), (215, 170, 40)
logo = [(frame(2, 2, 217, 127, 6), BLEU), (rod(70, 95, 40, 120, 8), (90, 50, 20)), (disc(85, 65, 38), ROUGE),
        (disc(160, 45, 16), ORANGE), (box(120, 100, 205, 106), BLEU)]
here = os.path.dirname(os.path.abspath(__file__))
png(os.path.join(here, "logoVORK.png"), 220, 130, draw(220, 130, logo))
png(os.path.join(here, "logoVORKzuno.png"), 220, 130, draw(220, 130, logo + [(box(8, 110, 211, 121), VERT)]))
cad = [(ring(65, 55, 24, 34), GRIS), (box(31, 55, 41, 62), GRIS), (box(89, 55, 99, 62), GRIS),
       (box(20, 60, 110, 125), OR), (disc(65, 85, 9), (60, 40, 10)), (box(61, 88, 69, 108), (60, 40, 10))]
png(os.path.join(here, "Cadenas.png"), 130, 130, draw(130, 130, cad))
