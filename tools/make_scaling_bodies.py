#!/usr/bin/env python3
"""Writes the scaling close-up of every fish kind: the body picture, the scale picture and
the body template whose child "scales" holds the scales, laid in staggered rows over the
body from the tail to just behind the gills.

    python3 tools/make_scaling_bodies.py assets

Each kind's look (colours) follows its fishing sprite; its size, depth and scale count are
set in FISH below. Scales are counted exactly: the layout searches the spacing that fits at
least `scales` plates inside the outline and drops the plates nearest the outline."""
import json
import math
import os
import re
import sys

PPU = 64  # picture pixels per world unit

# name: lens length and half-height (world units), number of scales, extras
FISH = {
    "Sardine":   dict(length=9.8,  half=2.3, scales=18),
    "Mackerel":  dict(length=10.8, half=2.5, scales=14, stripes=True),
    "Snapper":   dict(length=11.5, half=3.6, scales=16),
    "Salmon":    dict(length=12.7, half=3.2, scales=15),
    "Tuna":      dict(length=14.5, half=4.2, scales=20),
    "Swordfish": dict(length=15.5, half=3.4, scales=24, sword=True),
    "Pufferfish": dict(length=9.6,  half=3.6, scales=16, spikes=True),
    "Clownfish":  dict(length=9.0,  half=2.6, scales=12, bands=True),
    "Grouper":    dict(length=12.8, half=3.7, scales=20, spots=True),
    "Angelfish":  dict(length=10.5, half=4.4, scales=18, stripes_down=True),
    "Barracuda":  dict(length=16.0, half=2.3, scales=22, chevrons=True),
    "Lanternfish": dict(length=10.0, half=2.6, scales=16, glow=True),
    "Anglerfish": dict(length=12.5, half=4.3, scales=26, lure=True),
    "Coelacanth": dict(length=15.0, half=3.8, scales=30, white_spots=True),
}
HEAD_SHARE = 0.24   # the head (gills, eye) carries no scales
TAIL_SHARE = 0.04


def colours(assets, name):
    svg = open(os.path.join(assets, "sprites/fishing/fish_%s.svg" % name.lower())).read()
    fills = re.findall(r'fill="(#[0-9A-Fa-f]{6})"', svg)
    strokes = re.findall(r'stroke="(#[0-9A-Fa-f]{6})"', svg)
    body = re.search(r'<path d="M[^"]*Q[^"]*Q[^"]*" fill="(#\w+)" stroke="(#\w+)"', svg)
    return dict(fin=fills[0], body=body.group(1), line=body.group(2), belly=fills[3] if len(fills) > 3 else fills[0],
                dark=strokes[0])


def shade(hex_colour, factor):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    f = lambda c: max(0, min(255, int(round(c + (255 - c) * factor if factor > 0 else c * (1 + factor)))))
    return "#%02X%02X%02X" % (f(r), f(g), f(b))


def half_height(x, length, half):
    """The body outline above the centre line at x (lens from -length/2 to +length/2)."""
    t = x / (length / 2)
    return half * max(0.0, 1 - t * t)


def layout(kind):
    length, half, wanted = kind["length"], kind["half"], kind["scales"]
    x_min = -length / 2 + length * TAIL_SHARE
    x_max = length / 2 - length * HEAD_SHARE

    def fit(spacing):
        plates = []
        row_step = spacing * 0.82
        rows = int(half * 2 / row_step) + 2
        for j in range(-rows, rows + 1):
            y = j * row_step
            x = x_min + (spacing / 2 if j % 2 else 0)
            while x <= x_max:
                margin = half_height(x, length, half) - abs(y) - spacing * 0.42
                if margin >= 0:
                    plates.append((margin, round(x, 3), round(y, 3)))
                x += spacing
        return plates

    lo, hi = 0.2, 4.0
    for _ in range(60):
        mid = (lo + hi) / 2
        if len(fit(mid)) >= wanted: lo = mid
        else: hi = mid
    plates = sorted(fit(lo), key=lambda p: -p[0])[:wanted]
    plates.sort(key=lambda p: (p[1], -p[2]))  # tail first, top to bottom
    return lo, [(x, y) for _, x, y in plates]


def body_svg(kind, c):
    length, half = kind["length"], kind["half"]
    tail = length * 0.26
    sword = length * 0.45 if kind.get("sword") else 0.0
    width_u = length + tail + sword + 0.6
    height_u = half * 2 * 1.55 + 0.6
    w, h = width_u * PPU, height_u * PPU
    ox = (tail + 0.3) * PPU + length / 2 * PPU  # centre of the lens, pixels
    oy = h / 2
    X = lambda x: ox + x * PPU
    Y = lambda y: oy - y * PPU
    L2, H = length / 2, half
    p = []
    p.append('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h))
    # tail
    p.append('  <path d="M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
             % (X(-L2 + 0.5), Y(0), X(-L2 - tail), Y(H * 1.2), X(-L2 - tail * 0.55), Y(0), X(-L2 - tail), Y(-H * 1.2), c["fin"], c["line"]))
    # dorsal and belly fins
    p.append('  <path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
             % (X(-L2 * 0.35), Y(H * 0.9), X(-L2 * 0.05), Y(H * 1.55), X(L2 * 0.3), Y(H * 0.85), c["fin"], c["line"]))
    p.append('  <path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
             % (X(-L2 * 0.3), Y(-H * 0.85), X(-L2 * 0.1), Y(-H * 1.35), X(L2 * 0.12), Y(-H * 0.92), c["fin"], c["line"]))
    if sword:
        p.append('  <path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
                 % (X(L2 - 0.4), Y(H * 0.2), X(L2 + sword), Y(H * 0.05), X(L2 - 0.4), Y(-H * 0.12), c["line"], c["line"]))
    # body (a lens: the outline the scales follow) and belly
    p.append('  <path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="6"/>'
             % (X(-L2), Y(0), X(0), Y(2 * H), X(L2), Y(0), X(0), Y(-2 * H), X(-L2), Y(0), c["body"], c["line"]))
    p.append('  <path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="%s"/>'
             % (X(-L2 * 0.8), Y(-H * 0.3), X(0), Y(-H * 0.55), X(L2 * 0.85), Y(-H * 0.25), X(0), Y(-H * 1.75), X(-L2 * 0.8), Y(-H * 0.3), c["belly"]))
    marks_svg(p, kind, c, X, Y, L2, H)
    if kind.get("stripes"):
        for i in range(5):
            x = -L2 * 0.6 + i * L2 * 0.25
            p.append('  <path d="M%.1f %.1f q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
                     % (X(x), Y(H * 0.9), 0.3 * PPU, 0.5 * H * PPU, 0.6 * PPU, H * 0.9 * PPU, c["line"]))
    # gill line, eye
    gx = L2 - length * HEAD_SHARE + 0.35
    p.append('  <path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
             % (X(gx), Y(half_height(gx, length, H) * 0.85), X(gx + 0.6), Y(0), X(gx), Y(-half_height(gx, length, H) * 0.85), c["line"]))
    ex, ey, er = L2 * 0.72, H * 0.25, max(0.28, H * 0.11)
    p.append('  <circle cx="%.1f" cy="%.1f" r="%.1f" fill="#F4E9D8" stroke="#1B2633" stroke-width="4"/>' % (X(ex), Y(ey), er * PPU))
    p.append('  <circle cx="%.1f" cy="%.1f" r="%.1f" fill="#1B2633"/>' % (X(ex + er * 0.25), Y(ey), er * 0.5 * PPU))
    p.append('</svg>')
    # where the lens centre sits relative to the picture's centre, world units
    offset = ((ox - w / 2) / PPU, 0.0)
    return "\n".join(p) + "\n", offset


def marks_svg(p, kind, c, X, Y, L2, H):
    """The marks that tell the later kinds apart, drawn over the body under the scales."""
    if kind.get("spikes"):
        for i in range(9):
            x = -L2 * 0.8 + i * L2 * 0.2
            for sign in (1, -1):
                y = sign * (half_height(x, 2 * L2, H) + 0.05)
                p.append('  <path d="M%.1f %.1f l%.1f %.1f l%.1f %.1f Z" fill="%s" stroke="%s" stroke-width="3"/>'
                         % (X(x - 0.2), Y(y), 0.2 * PPU, -sign * 0.45 * PPU, 0.2 * PPU, sign * 0.45 * PPU, c["fin"], c["line"]))
    if kind.get("bands"):
        for t in (-0.45, 0.1, 0.55):
            x = L2 * t
            h = half_height(x, 2 * L2, H)
            p.append('  <rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#FFFFFF" stroke="%s" stroke-width="4"/>'
                     % (X(x - 0.35), Y(h * 0.98), 0.7 * PPU, 2 * h * 0.98 * PPU, c["line"]))
    if kind.get("stripes_down"):
        for t in (-0.5, 0.0, 0.45):
            x = L2 * t
            h = half_height(x, 2 * L2, H)
            p.append('  <path d="M%.1f %.1f V%.1f" stroke="%s" stroke-width="%d" stroke-linecap="round"/>' % (X(x), Y(h * 0.95), Y(-h * 0.95), c["fin"], int(0.4 * PPU)))
    if kind.get("spots") or kind.get("white_spots"):
        colour = "#E0E8F0" if kind.get("white_spots") else c["dark"]
        for fx, fy in [(-0.6, 0.3), (-0.3, -0.4), (0.0, 0.5), (0.2, -0.1), (0.45, 0.35), (-0.1, 0.0), (0.6, -0.3)]:
            p.append('  <circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (X(L2 * fx), Y(H * fy), 0.22 * PPU, colour))
    if kind.get("chevrons"):
        for i in range(7):
            x = -L2 * 0.75 + i * L2 * 0.22
            p.append('  <path d="M%.1f %.1f l%.1f %.1f l%.1f %.1f" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
                     % (X(x), Y(H * 0.8), 0.3 * PPU, 0.7 * H * PPU, -0.3 * PPU, 0.7 * H * PPU, c["line"]))
    if kind.get("glow"):
        for i in range(7):
            x = -L2 * 0.7 + i * L2 * 0.22
            p.append('  <circle cx="%.1f" cy="%.1f" r="%.1f" fill="#7FF2E8" stroke="#3FB8B0" stroke-width="3"/>' % (X(x), Y(-H * 0.55), 0.2 * PPU))
    if kind.get("lure"):
        sx = L2 * 0.35
        p.append('  <path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
                 % (X(sx), Y(H * 0.95), X(L2 * 0.9), Y(H * 2.0), X(L2 + 0.8), Y(H * 1.2), c["line"]))
        p.append('  <circle cx="%.1f" cy="%.1f" r="%.1f" fill="#9CF5D0" stroke="#4FBF96" stroke-width="4"/>' % (X(L2 + 0.8), Y(H * 1.2), 0.4 * PPU))
        for i in range(5):
            x = L2 - 0.3 - i * 0.45
            p.append('  <path d="M%.1f %.1f l%.1f %.1f l%.1f %.1f Z" fill="#F4E9D8" stroke="%s" stroke-width="2"/>'
                     % (X(x), Y(-0.05), 0.15 * PPU, 0.35 * PPU, 0.15 * PPU, -0.35 * PPU, c["line"]))


def scale_svg(size_u, c):
    d = size_u * PPU
    r = d / 2 - 3
    fill, edge = shade(c["body"], 0.28), c["line"]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3"/>\n'
            '  <path d="M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n'
            '  <path d="M%.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="3" stroke-linecap="round"/>\n'
            '</svg>\n') % (d, d, d, d, d / 2, d / 2, r, fill, edge,
                           d / 2 + r * 0.2, d / 2 - r * 0.75, r * 0.8, r * 0.8, d / 2 + r * 0.2, d / 2 + r * 0.75, shade(c["body"], -0.25),
                           d / 2 - r * 0.35, d / 2 - r * 0.55, r * 0.6, r * 0.6, d / 2 - r * 0.65, d / 2 + r * 0.1)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else "assets"
    os.makedirs(os.path.join(assets, "sprites/scaling"), exist_ok=True)
    os.makedirs(os.path.join(assets, "templates/scaling/fish"), exist_ok=True)
    for name, kind in FISH.items():
        c = colours(assets, name)
        spacing, plates = layout(kind)
        plate = round(spacing * 1.18, 2)
        body, (dx, dy) = body_svg(kind, c)
        key = name.lower()
        open(os.path.join(assets, "sprites/scaling/body_%s.svg" % key), "w").write(body)
        open(os.path.join(assets, "sprites/scaling/scale_%s.svg" % key), "w").write(scale_svg(plate, c))
        scales = [{
            "name": "Scale %02d" % (i + 1),
            "position": [x, y],
            "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/scaling/scale_%s.svg" % key, "sortingOrder": 12},
                {"type": "CircleCollider2D", "isTrigger": True, "radius": round(spacing * 0.45, 3)},
                {"type": "ScaleHealth", "popOffSound": "sounds/pop", "crack": "sounds/crack",
                 "breakEffectPrefab": "templates/scaling/scale_pop"},
                {"type": "RandomScaleColor", "colorVariationRange": 0.1},
            ],
        } for i, (x, y) in enumerate(plates)]
        template = {"object": {
            "name": name + " Body",
            "children": [
                {"name": "Picture", "position": [round(-dx, 3), round(-dy, 3)],
                 "components": [{"type": "SpriteRenderer", "sprite": "sprites/scaling/body_%s.svg" % key, "sortingOrder": 10}]},
                {"name": "scales", "children": scales},
            ],
        }}
        with open(os.path.join(assets, "templates/scaling/fish/%s.json" % key), "w") as f:
            json.dump(template, f, indent=1, ensure_ascii=False)
            f.write("\n")
        print("%-10s %2d scales, spacing %.2f, plate %.2f" % (name, len(plates), spacing, plate))


if __name__ == "__main__":
    main()
