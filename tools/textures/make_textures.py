#!/usr/bin/env python3
"""Makes the textures of the environment around the car park and its world
panels (lane markings, roads, grass, pavement, coin, star, parking sign,
offer button, video icon).

Deterministic and standard library only: the same script always writes the
same bytes, so the committed PNGs in assets/textures/ can be checked by
running it again.

    python3 tools/textures/make_textures.py [output dir]
"""

import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_OUT = os.path.join(ROOT, "assets", "textures")

sys.path.insert(0, os.path.join(ROOT, "tools"))
import png_file  # noqa: E402  (tools/png_file.py)


# --- Helpers ---------------------------------------------------------------------------

class Lcg:
    """A tiny fixed generator so the noise is the same on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0


def rgba(c, a=1.0):
    return tuple(png_file.to_byte(v) for v in (c[0], c[1], c[2], a))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def value_noise(width, height, cells, seed):
    """Smooth tileable noise in 0..1 over a width x height grid."""
    rng = Lcg(seed)
    grid = [[rng.next() for _ in range(cells)] for _ in range(cells)]
    out = []
    for y in range(height):
        row = []
        for x in range(width):
            fx = x / width * cells
            fy = y / height * cells
            x0, y0 = int(fx) % cells, int(fy) % cells
            x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
            tx, ty = fx - int(fx), fy - int(fy)
            tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
            top = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * tx
            bottom = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * tx
            row.append(top + (bottom - top) * ty)
        out.append(row)
    return out


def supersampled(width, height, shade, samples=4):
    """Renders shade(u, v) -> (r, g, b, a) floats (u, v in 0..1, v down) with box antialiasing."""
    rows = []
    inv = 1.0 / (samples * samples)
    for y in range(height):
        row = []
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    u = (x + (sx + 0.5) / samples) / width
                    v = (y + (sy + 0.5) / samples) / height
                    r, g, b, a = shade(u, v)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] * inv
            if a > 0:
                row.append(rgba((acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3]), a))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def rounded_rect_inside(u, v, w, h, radius):
    """Whether (u, v) in pixels-like units lies in a w x h rectangle with round corners."""
    cx = min(max(u, radius), w - radius)
    cy = min(max(v, radius), h - radius)
    return (u - cx) ** 2 + (v - cy) ** 2 <= radius * radius


# --- The textures ----------------------------------------------------------------------

ASPHALT_LOT = (0.50, 0.51, 0.53)
ASPHALT_ROAD = (0.27, 0.28, 0.30)
PAINT = (0.96, 0.96, 0.93)
PAINT_YELLOW = (0.98, 0.82, 0.25)


def parking_lanes():
    """Bay separators across the car park: three bays per repeat, seamless in u
    (the line at u = 0 is split over both edges) and constant in v, because the
    middle strip stretches it to any depth."""
    width, height = 192, 4
    line = 5  # pixels
    row = []
    for x in range(width):
        centre = x + 0.5
        on = False
        for k in range(4):
            if abs(centre - k * width / 3.0) <= line / 2.0:
                on = True
        row.append(rgba(PAINT if on else ASPHALT_LOT))
    return width, height, [list(row) for _ in range(height)]


def road():
    """A road 7 units wide and 80 long at 16 pixels a unit, the car park's side
    at the bottom (v = 0): solid edge lines 0.5 in from each side and a dashed
    centre line 4.5 out, so a car driving 2.5 units beyond the car park's edge
    keeps to the middle of the inner lane."""
    ppu = 16
    width, height = 80 * ppu, 7 * ppu
    noise = value_noise(width // 8, height // 8 + 1, 12, 7)
    rows = []
    for y in range(height):
        outward = 7.0 - (y + 0.5) / ppu  # rows run from the far side down to the car park's side
        row = []
        for x in range(width):
            along = (x + 0.5) / ppu
            n = noise[y // 8][x // 8] * 0.05
            c = tuple(ch + n - 0.025 for ch in ASPHALT_ROAD)
            if abs(outward - 0.5) <= 0.09 or abs(outward - 6.5) <= 0.09:
                c = PAINT
            elif abs(outward - 4.5) <= 0.09 and (along % 2.0) < 1.1:
                c = PAINT_YELLOW
            row.append(rgba(c))
        rows.append(row)
    return width, height, rows


def grass():
    """Soft patches of lighter and darker green, stretched over a scenery block."""
    size = 128
    low = value_noise(size, size, 6, 3)
    high = value_noise(size, size, 24, 5)
    dark, light = (0.34, 0.58, 0.27), (0.47, 0.72, 0.34)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            t = low[y][x] * 0.7 + high[y][x] * 0.3
            row.append(rgba(mix(dark, light, t)))
        rows.append(row)
    return size, size, rows


def pavement():
    """Square paving slabs with thin joints (one slab a unit, 8 x 8 slabs)."""
    size = 128
    rng = Lcg(17)
    shades = [0.74 + (rng.next() - 0.5) * 0.06 for _ in range(64)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            sx, sy = x % 16, y % 16
            if sx == 0 or sy == 0:
                c = (0.60, 0.60, 0.60)
            else:
                s = shades[(y // 16) * 8 + x // 16]
                c = (s, s, s * 0.98)
            row.append(rgba(c))
        rows.append(row)
    return size, size, rows


def coin():
    gold, rim, shine = (0.98, 0.76, 0.16), (0.80, 0.52, 0.08), (1.0, 0.90, 0.45)

    def shade(u, v):
        dx, dy = u - 0.5, v - 0.5
        r = math.hypot(dx, dy)
        if r > 0.48:
            return (0, 0, 0, 0)
        if r > 0.40:
            return rim + (1.0,)
        if 0.30 < r < 0.34:
            return rim + (1.0,)
        # A small star stamped in the middle.
        if star_inside(dx / 0.26, dy / 0.26):
            return rim + (1.0,)
        light = max(0.0, 0.5 - math.hypot(dx + 0.15, dy + 0.15)) * 0.8
        return mix(gold, shine, light) + (1.0,)

    return 128, 128, supersampled(128, 128, shade)


def star_inside(x, y, inner=0.45):
    """Whether (x, y) lies in a five-pointed star of outer radius 1 pointing up (y down)."""
    r = math.hypot(x, y)
    if r > 1.0:
        return False
    sector = 2 * math.pi / 5
    half = sector / 2
    angle = math.atan2(x, -y)  # 0 at the top point
    a = abs((angle % sector) - half)  # distance in angle from the nearest notch, 0..36 degrees
    a = half - a  # distance from the nearest point
    # In the point's frame: the point at (1, 0), the notch at radius `inner`, 36 degrees round.
    qx, qy = inner * math.cos(half), inner * math.sin(half)
    ex, ey = r * math.cos(a), r * math.sin(a)
    # Inside when on the same side of the edge point-notch as the centre.
    return (qx - 1.0) * ey - qy * (ex - 1.0) >= 0


def star():
    gold, edge = (1.0, 0.80, 0.18), (0.78, 0.45, 0.05)

    def shade(u, v):
        x, y = (u - 0.5) / 0.48, (v - 0.52) / 0.48
        if star_inside(x, y, 0.47):
            if not star_inside(x / 0.82, (y + 0.02) / 0.82, 0.47):
                return edge + (1.0,)
            light = max(0.0, 0.6 - math.hypot(x + 0.25, y + 0.35)) * 0.6
            return mix(gold, (1.0, 0.95, 0.6), light) + (1.0,)
        return (0, 0, 0, 0)

    return 128, 128, supersampled(128, 128, shade)


def parking_sign():
    """The start panel's title image: a blue road sign with a white P."""
    blue, white = (0.12, 0.38, 0.80), (1.0, 1.0, 1.0)
    size = 192

    def shade(u, v):
        x, y = u * 100, v * 100
        if not rounded_rect_inside(x, y, 100, 100, 16):
            return (0, 0, 0, 0)
        if not rounded_rect_inside(x - 5, y - 5, 90, 90, 11):
            return white + (1.0,)
        # The letter: a stem, two bars and the right half of a ring for the bowl.
        stem = 28 <= x <= 42 and 16 <= y <= 80
        bx, by = 46, 39
        bars = 35 <= x <= bx and (16 <= y <= 30 or 48 <= y <= 62)
        bowl = x >= bx and 9 <= math.hypot(x - bx, y - by) <= 23
        bowl = bowl or bars
        if stem or bowl:
            return white + (1.0,)
        return blue + (1.0,)

    return size, size, supersampled(size, size, shade)


def button():
    """The offer button: a rounded green bar, lighter at the top, with a dark rim."""
    w, h = 320, 128
    green, top, rim = (0.20, 0.70, 0.32), (0.45, 0.86, 0.48), (0.10, 0.42, 0.18)

    def shade(u, v):
        x, y = u * w, v * h
        if not rounded_rect_inside(x, y, w, h, 44):
            return (0, 0, 0, 0)
        if not rounded_rect_inside(x - 7, y - 7, w - 14, h - 14, 37):
            return rim + (1.0,)
        return mix(top, green, min(1.0, v * 1.6)) + (1.0,)

    return w, h, supersampled(w, h, shade, samples=3)


def video_icon():
    """A white play triangle in a ring: the offer pays after a video."""
    def shade(u, v):
        dx, dy = u - 0.5, v - 0.5
        r = math.hypot(dx, dy)
        if 0.40 <= r <= 0.48:
            return (1.0, 1.0, 1.0, 1.0)
        # Triangle pointing right, centred a little right of the middle.
        x, y = dx + 0.04, dy
        if -0.16 <= x <= 0.22 and abs(y) <= (0.22 - x) * 0.55:
            return (1.0, 1.0, 1.0, 1.0)
        return (0, 0, 0, 0)

    return 96, 96, supersampled(96, 96, shade)


TEXTURES = [
    ("parking_lanes", parking_lanes),
    ("road", road),
    ("grass", grass),
    ("pavement", pavement),
    ("coin", coin),
    ("star", star),
    ("parking_sign", parking_sign),
    ("offer_button", button),
    ("video_icon", video_icon),
]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT
    os.makedirs(out, exist_ok=True)
    for name, make in TEXTURES:
        width, height, rows = make()
        png_file.write_png(os.path.join(out, name + ".png"), width, height, rows)
        print("wrote", name + ".png", width, "x", height)


if __name__ == "__main__":
    main()
