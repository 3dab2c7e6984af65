#!/usr/bin/env python3
"""Draws the game's user-interface sprites into assets/sprites/ as PNG files.

Standard library only, and deterministic: the same script writes the same
bytes every time, so the committed pictures can be checked against it.
Shapes are signed distance functions sampled once per pixel, with the
distance turned into coverage for smooth edges. Most UI shapes are drawn
white with grey shading so that an image's colour tints them in the scene.

    python3 tools/sprites/make_sprites.py [output folder]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import png_file  # noqa: E402  (tools/png_file.py)

# --- PNG -----------------------------------------------------------------------


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) floats in [0, 1], top row first."""
    rows = [[tuple(png_file.to_byte(v) for v in px) for px in row] for row in pixels]
    png_file.write_png(path, width, height, rows)


# --- Shapes (signed distance in pixels; negative inside) --------------------------------


def rounded_box(cx, cy, hw, hh, radius):
    def sdf(x, y):
        qx = abs(x - cx) - (hw - radius)
        qy = abs(y - cy) - (hh - radius)
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def segment_distance(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment from (ax, ay) to (bx, by)."""
    ex, ey = bx - ax, by - ay
    wx, wy = x - ax, y - ay
    t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
    return math.hypot(wx - ex * t, wy - ey * t)


def polygon(points):
    """Any simple polygon (points in order)."""

    def sdf(x, y):
        d = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            d = min(d, segment_distance(x, y, ax, ay, bx, by))
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -d if inside else d

    return sdf


def star_points(cx, cy, outer, inner, tips=5):
    pts = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / tips
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def segment(ax, ay, bx, by, r):
    return lambda x, y: segment_distance(x, y, ax, ay, bx, by) - r


def grow(sdf, amount):
    return lambda x, y: sdf(x, y) - amount


def union(*sdfs):
    return lambda x, y: min(s(x, y) for s in sdfs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


# --- Painting -------------------------------------------------------------------------------


def solid(colour):
    return lambda x, y: colour


def vertical(top, bottom, y0, y1):
    """A top-to-bottom gradient between rows y0 and y1."""

    def paint(x, y):
        t = max(0.0, min(1.0, (y - y0) / max(1e-6, y1 - y0)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(4))

    return paint


def render(width, height, layers):
    """layers: (sdf, paint) pairs drawn bottom first, composited with 'over'."""
    rows = []
    for py in range(height):
        row = []
        y = py + 0.5
        for px in range(width):
            x = px + 0.5
            r = g = b = a = 0.0
            for sdf, paint in layers:
                cover = max(0.0, min(1.0, 0.5 - sdf(x, y)))
                if cover <= 0.0:
                    continue
                cr, cg, cb, ca = paint(x, y)
                sa = ca * cover
                out = sa + a * (1.0 - sa)
                if out > 0.0:
                    r = (cr * sa + r * a * (1.0 - sa)) / out
                    g = (cg * sa + g * a * (1.0 - sa)) / out
                    b = (cb * sa + b * a * (1.0 - sa)) / out
                a = out
            row.append((r, g, b, a))
        rows.append(row)
    return rows


def grey(v, a=1.0):
    return (v, v, v, a)


def mix(c, k):
    """Colour c scaled towards black (k < 1) or white (k > 1)."""
    if k <= 1.0:
        return (c[0] * k, c[1] * k, c[2] * k, c[3])
    t = k - 1.0
    return (c[0] + (1 - c[0]) * t, c[1] + (1 - c[1]) * t, c[2] + (1 - c[2]) * t, c[3])


# --- The sprites ------------------------------------------------------------------------------


def star(on):
    s = 128
    outline = polygon(star_points(64, 68, 58, 26))
    body = polygon(star_points(64, 68, 50, 21))
    shine = polygon(star_points(64, 64, 30, 12))
    if on:
        edge, top, bottom, light = (0.72, 0.38, 0.02, 1), (1.0, 0.88, 0.25, 1), (0.98, 0.62, 0.05, 1), (1, 0.97, 0.7, 0.55)
    else:
        edge, top, bottom, light = (0.22, 0.24, 0.28, 1), (0.55, 0.58, 0.63, 1), (0.38, 0.41, 0.46, 1), (1, 1, 1, 0.12)
    return s, s, [(outline, solid(edge)), (body, vertical(top, bottom, 18, 118)), (shine, solid(light))]


def coin():
    s = 128
    gold, dark = (1.0, 0.78, 0.12, 1), (0.76, 0.45, 0.02, 1)
    return s, s, [
        (circle(64, 66, 60), solid(dark)),
        (circle(64, 62, 58), vertical((1.0, 0.9, 0.35, 1), gold, 4, 120)),
        (circle(64, 62, 40), solid(mix(gold, 0.88))),
        (circle(64, 62, 36), vertical(gold, (1.0, 0.86, 0.3, 1), 26, 98)),
        (polygon(star_points(64, 64, 24, 10)), solid(dark)),
    ]


def medal(metal, dark):
    w, h = 192, 256
    ribbon_l = polygon([(52, 0), (96, 0), (112, 110), (78, 120)])
    ribbon_r = polygon([(140, 0), (96, 0), (80, 110), (114, 120)])
    return w, h, [
        (ribbon_l, solid((0.16, 0.42, 0.85, 1))),
        (ribbon_r, solid((0.86, 0.2, 0.26, 1))),
        (circle(96, 170, 80), solid(dark)),
        (circle(96, 166, 76), vertical(mix(metal, 1.35), metal, 90, 242)),
        (circle(96, 166, 54), solid(mix(metal, 0.85))),
        (circle(96, 166, 50), vertical(metal, mix(metal, 1.25), 116, 216)),
        (polygon(star_points(96, 170, 36, 15)), solid(mix(dark, 1.1))),
    ]


def previous():
    s = 128
    arrow = union(polygon([(30, 64), (66, 30), (66, 98)]), rounded_box(78, 64, 24, 13, 6))
    return s, s, [
        (circle(64, 66, 60), solid((0.12, 0.3, 0.62, 1))),
        (circle(64, 62, 58), vertical((0.35, 0.62, 1.0, 1), (0.18, 0.42, 0.86, 1), 4, 120)),
        (arrow, solid((1, 1, 1, 1))),
    ]


def button():
    """A white, shaded button for tinting: light top, darker lip at the bottom."""
    w, h = 400, 120
    return w, h, [
        (rounded_box(200, 64, 198, 56, 46), solid(grey(0.55))),
        (rounded_box(200, 58, 196, 54, 44), vertical(grey(1.0), grey(0.86), 6, 112)),
        (rounded_box(200, 32, 176, 20, 20), solid((1, 1, 1, 0.25))),
    ]


def pill():
    w, h = 300, 100
    return w, h, [(rounded_box(150, 50, 149, 49, 48), solid(grey(1.0)))]


def card():
    """A panel background for tinting: rounded, with a soft rim."""
    w, h = 270, 300
    return w, h, [
        (rounded_box(135, 152, 133, 146, 30), solid(grey(0.72))),
        (rounded_box(135, 148, 131, 144, 28), solid(grey(1.0))),
    ]


def square():
    s = 128
    return s, s, [(rounded_box(64, 64, 63, 63, 26), solid(grey(1.0)))]


def round_dot():
    s = 128
    return s, s, [(circle(64, 64, 63), solid(grey(1.0)))]


def lock():
    s = 128
    shackle = subtract(rounded_box(64, 46, 30, 34, 28), rounded_box(64, 50, 17, 24, 16))
    body = rounded_box(64, 84, 40, 32, 10)
    hole = union(circle(64, 78, 9), rounded_box(64, 92, 4, 12, 3))
    return s, s, [
        (shackle, solid((0.72, 0.74, 0.78, 1))),
        (body, vertical((1.0, 0.8, 0.25, 1), (0.9, 0.58, 0.08, 1), 52, 116)),
        (hole, solid((0.35, 0.22, 0.05, 1))),
    ]


def icon_removal():
    s = 128
    bolt = polygon([(74, 6), (30, 72), (60, 72), (48, 122), (98, 50), (66, 50), (82, 6)])
    return s, s, [(grow(bolt, 5), solid((0.1, 0.25, 0.55, 1))), (bolt, solid((1.0, 0.95, 0.35, 1)))]


def icon_bulldozer():
    s = 128
    body = rounded_box(70, 62, 34, 18, 6)
    cab = rounded_box(74, 34, 18, 16, 4)
    window = rounded_box(76, 34, 11, 9, 2)
    track = rounded_box(68, 94, 44, 14, 14)
    blade = polygon([(8, 52), (24, 48), (26, 108), (6, 110)])
    arm = segment(24, 70, 40, 64, 4)
    wheels = union(circle(36, 94, 8), circle(68, 94, 8), circle(100, 94, 8))
    dark = (0.18, 0.18, 0.2, 1)
    return s, s, [
        (grow(union(body, cab, track, blade), 4), solid((0.1, 0.1, 0.12, 1))),
        (track, solid(dark)),
        (wheels, solid((0.55, 0.55, 0.58, 1))),
        (body, solid((1.0, 0.76, 0.1, 1))),
        (cab, solid((1.0, 0.68, 0.05, 1))),
        (window, solid((0.6, 0.85, 1.0, 1))),
        (arm, solid(dark)),
        (blade, solid((0.75, 0.75, 0.78, 1))),
    ]


def icon_helicopter():
    s = 128
    body = rounded_box(58, 70, 32, 22, 21)
    tail = segment(84, 66, 118, 56, 6)
    fin = rounded_box(118, 50, 5, 14, 4)
    rotor = rounded_box(60, 30, 52, 4, 4)
    mast = rounded_box(60, 40, 4, 10, 2)
    skid = union(rounded_box(56, 106, 38, 4, 4), segment(40, 92, 40, 104, 3), segment(72, 92, 72, 104, 3))
    window = rounded_box(44, 64, 14, 10, 9)
    dark = (0.1, 0.12, 0.16, 1)
    return s, s, [
        (grow(union(body, tail, fin), 4), solid(dark)),
        (skid, solid(dark)),
        (mast, solid(dark)),
        (rotor, solid(dark)),
        (tail, solid((0.9, 0.22, 0.2, 1))),
        (fin, solid((0.9, 0.22, 0.2, 1))),
        (body, vertical((1.0, 0.36, 0.3, 1), (0.82, 0.16, 0.16, 1), 48, 92)),
        (window, solid((0.62, 0.88, 1.0, 1))),
    ]


def pointer():
    """The tutorial's fingertip: a ring with a dot, the point at the centre."""
    s = 128
    ring = subtract(circle(64, 64, 50), circle(64, 64, 38))
    return s, s, [
        (grow(ring, 3), solid((0.1, 0.1, 0.12, 0.6))),
        (ring, solid((1, 1, 1, 1))),
        (circle(64, 64, 16), solid((1, 1, 1, 0.95))),
    ]



SPRITES = {
    "star_on": lambda: star(True),
    "star_off": lambda: star(False),
    "coin": coin,
    "pl1": lambda: medal((1.0, 0.78, 0.15, 1), (0.7, 0.45, 0.02, 1)),
    "pl2": lambda: medal((0.78, 0.8, 0.85, 1), (0.45, 0.47, 0.52, 1)),
    "pl3": lambda: medal((0.85, 0.52, 0.28, 1), (0.5, 0.28, 0.12, 1)),
    "previous": previous,
    "ui_button": button,
    "ui_pill": pill,
    "ui_card": card,
    "ui_square": square,
    "ui_circle": round_dot,
    "lock": lock,
    "icon_removal": icon_removal,
    "icon_bulldozer": icon_bulldozer,
    "icon_helicopter": icon_helicopter,
    "pointer": pointer,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "sprites")
    os.makedirs(out, exist_ok=True)
    for name in sorted(SPRITES):
        width, height, layers = SPRITES[name]()
        write_png(os.path.join(out, name + ".png"), width, height, render(width, height, layers))
        print(name)


if __name__ == "__main__":
    main()
