#!/usr/bin/env python3
"""Writes the fish kinds added to the first six: each kind's fishing picture, its record
and its sea template (a copy of the sardine's template with the kind's own numbers, so
that whatever the fish template carries, the new kinds carry too).

    python3 tools/make_fish_kinds.py assets
    python3 tools/make_scaling_bodies.py assets     # then their scaling bodies

The pictures follow the first six: a tail, a dorsal fin, a lens-shaped body and its belly,
the kind's marks, a pectoral fin and an eye, facing right; flat fills with outlines a shade
darker. Colours and marks give each kind its own look."""
import copy
import json
import os
import sys

def kind(band, value, size, colours, marks, sea, scaling, rare=False):
    """One kind: its band and worth; its picture (width, height, body half-height share), colours
    (body, fins, outline, belly) and marks; its sea numbers (collider radius, speed, hook
    avoidance, health); its scaling numbers (camera size, worth of a scale, scale durability)."""
    body, fin, line, belly = colours
    radius, speed, avoid, health = sea
    cam_size, scale_value, durability = scaling
    return dict(band=band, value=value, size=size, body=body, fin=fin, line=line, belly=belly, marks=marks,
                radius=radius, speed=speed, avoid=avoid, health=health,
                camSize=cam_size, scaleValue=scale_value, durability=durability, rare=rare)


KINDS = {
    "Pufferfish": kind("shallow", 16, (72, 62, 0.42), ("#E8C547", "#D9A521", "#8E6B14", "#FFF3C4"), ["spikes", "spots"],
                       (0.4, 0.7, 0.9, 2), (6.2, 2, 1)),
    "Clownfish": kind("shallow", 24, (66, 44, 0.33), ("#F07A2A", "#F07A2A", "#7A2E0C", "#F7A35E"), ["bands"],
                      (0.33, 1.0, 1.0, 1), (5.0, 4, 1), rare=True),
    "Grouper": kind("middle", 40, (124, 66, 0.36), ("#8C6A4A", "#6E5136", "#4A3522", "#C9A886"), ["spots", "jaw"],
                    (0.55, 0.8, 1.4, 3), (6.5, 4, 2)),
    "Angelfish": kind("middle", 54, (84, 96, 0.36), ("#F2D64B", "#3D8FD1", "#1F5A8A", "#FFF0A0"), ["tall_fins", "stripes"],
                      (0.5, 1.1, 1.8, 2), (7.4, 6, 2), rare=True),
    "Barracuda": kind("deep", 77, (176, 40, 0.3), ("#9AA7B0", "#6F7D87", "#46525B", "#E4E9EC"), ["chevrons", "jaw"],
                      (0.6, 1.6, 2.6, 4), (8.0, 7, 3)),
    "Lanternfish": kind("abyss", 62, (66, 38, 0.34), ("#2E3B5C", "#24304C", "#151D30", "#46557A"), ["glow_dots"],
                        (0.38, 1.0, 1.4, 3), (5.5, 8, 3)),
    "Anglerfish": kind("abyss", 143, (104, 84, 0.4), ("#4A3B52", "#3A2E3F", "#231A28", "#6A5872"), ["teeth", "lure"],
                       (0.6, 0.7, 1.8, 5), (7.0, 11, 5)),
    "Coelacanth": kind("abyss", 180, (150, 70, 0.34), ("#3F5F8A", "#2E4A6E", "#1E3250", "#6F8FB5"), ["white_spots", "lobes"],
                       (0.65, 0.8, 1.8, 5), (8.5, 12, 5), rare=True),
}

# Where each band's fish swim (world y, the surface at -9), and its first and last metre.
BANDS = {
    "shallow": dict(swim=(-18.0, -10.3), depth=0, last=10),
    "middle": dict(swim=(-31.0, -17.0), depth=10, last=22),
    "deep": dict(swim=(-45.0, -30.0), depth=22, last=36),
    "abyss": dict(swim=(-60.5, -45.0), depth=36, last=52),
}


def picture(kind):
    w, h, share = kind["size"]
    body, fin, line, belly = kind["body"], kind["fin"], kind["line"], kind["belly"]
    marks = kind["marks"]
    cy = h / 2
    hh = h * share            # half the body's height
    x0, x1 = w * 0.26, w - 6  # the lens from the tail root to the snout
    mid = (x0 + x1) / 2
    p = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h)]
    # tail: a fork, or round lobes for the lobe-finned kind
    if "lobes" in marks:
        p.append('  <path d="M%.1f %.1f L6.0 %.1f Q%.1f %.1f 6.0 %.1f Z" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
                 % (x0 + 4, cy, cy - hh * 0.9, 16, cy, cy + hh * 0.9, fin, line))
    else:
        p.append('  <path d="M%.1f %.1f L6.0 %.1f Q%.1f %.1f 6.0 %.1f Z" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
                 % (x0 + 4, cy, cy - hh * 1.05, x0 * 0.45, cy, cy + hh * 1.05, fin, line))
    # dorsal fin; the angelfish's sweeps high above and below
    if "tall_fins" in marks:
        p.append('  <path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
                 % (mid - hh * 0.2, cy - hh * 0.9, mid - hh * 0.9, 2, x0 - 4, 4, fin, line))
        p.append('  <path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
                 % (mid - hh * 0.2, cy + hh * 0.9, mid - hh * 0.9, h - 2, x0 - 4, h - 4, fin, line))
    else:
        p.append('  <path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
                 % (mid - (x1 - x0) * 0.18, cy - hh * 0.85, mid, cy - hh * 1.55, mid + (x1 - x0) * 0.18, cy - hh * 0.9, fin, line))
    # the body (a lens) and its belly
    p.append('  <path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="2.5"/>'
             % (x0, cy, mid, cy - 2 * hh, x1, cy, mid, cy + 2 * hh, x0, cy, body, line))
    p.append('  <path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f Z" fill="%s"/>' % (x0 + 6, cy + 2, mid + 4, cy + hh * 1.2, x1 - 6, cy + 2, belly))
    if "spots" in marks:
        for i, (fx, fy) in enumerate([(0.3, -0.35), (0.45, 0.1), (0.58, -0.45), (0.7, 0.05), (0.38, 0.45), (0.52, 0.55)]):
            p.append('  <circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (x0 + (x1 - x0) * fx, cy + hh * fy, max(1.6, hh * 0.11), line))
    if "spikes" in marks:
        for i in range(7):
            fx = 0.2 + i * 0.1
            x = x0 + (x1 - x0) * fx
            for sign in (-1, 1):
                top = cy + sign * (hh * 1.0 * (1 - (2 * fx - 1) ** 2) * 0.95 + 1)
                p.append('  <path d="M%.1f %.1f l2.2 %.1f l2.2 %.1f Z" fill="%s" stroke="%s" stroke-width="1"/>'
                         % (x - 2.2, top, sign * 5, -sign * 5, fin, line))
    if "bands" in marks:
        for fx in (0.28, 0.55, 0.8):
            x = x0 + (x1 - x0) * fx
            half = hh * 1.9 * (1 - (2 * fx - 1) ** 2) * 0.5 + 1
            p.append('  <path d="M%.1f %.1f q-3 %.1f 0 %.1f h5 q3 %.1f 0 %.1f Z" fill="#FFFFFF" stroke="%s" stroke-width="1.5"/>'
                     % (x - 2.5, cy - half, half, 2 * half, -half, -2 * half, line))
    if "stripes" in marks:
        for fx in (0.3, 0.5, 0.7):
            x = x0 + (x1 - x0) * fx
            half = hh * 1.9 * (1 - (2 * fx - 1) ** 2) * 0.5
            p.append('  <path d="M%.1f %.1f V%.1f" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (x, cy - half, cy + half, fin))
    if "chevrons" in marks:
        for i in range(6):
            x = x0 + (x1 - x0) * (0.2 + i * 0.1)
            p.append('  <path d="M%.1f %.1f l4 %.1f l-4 %.1f" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>'
                     % (x, cy - hh * 0.85, hh * 0.6, hh * 0.6, line))
    if "glow_dots" in marks:
        for i in range(6):
            x = x0 + (x1 - x0) * (0.15 + i * 0.12)
            p.append('  <circle cx="%.1f" cy="%.1f" r="2.2" fill="#7FF2E8" stroke="#3FB8B0" stroke-width="0.8"/>' % (x, cy + hh * 0.45))
    if "white_spots" in marks:
        for fx, fy in [(0.25, -0.3), (0.4, 0.2), (0.52, -0.5), (0.62, 0.35), (0.33, 0.6), (0.72, -0.2)]:
            p.append('  <circle cx="%.1f" cy="%.1f" r="2.6" fill="#E0E8F0"/>' % (x0 + (x1 - x0) * fx, cy + hh * fy))
    if "lobes" in marks:  # fleshy lobed fins below
        for fx in (0.35, 0.6):
            x = x0 + (x1 - x0) * fx
            p.append('  <ellipse cx="%.1f" cy="%.1f" rx="7" ry="4" fill="%s" stroke="%s" stroke-width="2" transform="rotate(25 %.1f %.1f)"/>'
                     % (x, cy + hh * 1.05, fin, line, x, cy + hh * 1.05))
    if "jaw" in marks:
        p.append('  <path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>'
                 % (x1 - 1, cy + 1, x1 - (x1 - x0) * 0.16, cy + hh * 0.25, x1 - (x1 - x0) * 0.2, cy + hh * 0.1, line))
    if "teeth" in marks:
        p.append('  <path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="#1B1220" stroke="%s" stroke-width="2"/>'
                 % (x1 - 1, cy - 2, x1 - (x1 - x0) * 0.2, cy + hh * 0.5, x1 - (x1 - x0) * 0.32, cy + 2, line))
        for i in range(4):
            x = x1 - 4 - i * (x1 - x0) * 0.07
            p.append('  <path d="M%.1f %.1f l2 4 l2 -4 Z" fill="#F4E9D8"/>' % (x - 2, cy - 1 + i * 0.8))
    if "lure" in marks:
        sx = x1 - (x1 - x0) * 0.3
        p.append('  <path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>'
                 % (sx, cy - hh * 1.6, sx + (x1 - sx) * 0.8, 2, x1 + 1, cy - hh * 1.35, line))
        p.append('  <circle cx="%.1f" cy="%.1f" r="5" fill="#9CF5D0" stroke="#4FBF96" stroke-width="1.5"/>' % (min(w - 6, x1 + 1), cy - hh * 1.35))
    # pectoral fin and eye
    p.append('  <path d="M%.1f %.1f q-10 4 -14 10 q12 -2 16 -7 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
             % (x1 - (x1 - x0) * 0.3, cy + 1, fin, line))
    er = max(2.5, hh * 0.17)
    ex, ey = x1 - (x1 - x0) * 0.14, cy - hh * 0.25
    p.append('  <circle cx="%.1f" cy="%.1f" r="%.1f" fill="#F4E9D8" stroke="#1B2633" stroke-width="1.5"/>' % (ex, ey, er))
    p.append('  <circle cx="%.1f" cy="%.1f" r="%.1f" fill="#1B2633"/>' % (ex + er * 0.25, ey, er * 0.5))
    p.append('</svg>')
    return "\n".join(p) + "\n"


def record(name, kind):
    key = name.lower()
    return {
        "record": "FishItem",
        "fishName": name,
        "camSize": kind["camSize"],
        "sprite": "sprites/fishing/fish_%s.svg" % key,
        "scaleValue": kind["scaleValue"],
        "scaleDurability": kind["durability"],
        "value": kind["value"],
        "helpText": "help.fish.%s" % key,
        "scalingPrefab": "templates/scaling/fish/%s" % key,
        "habitat": kind["band"],
        "depthMin": BANDS[kind["band"]]["depth"],
        "depthMax": BANDS[kind["band"]]["last"],
        "toughness": kind["health"],
        "rare": kind["rare"],
    }


def template(base, name, kind):
    t = copy.deepcopy(base)
    key = name.lower()
    o = t["object"]
    o["name"] = name
    low, high = BANDS[kind["band"]]["swim"]
    for c in o["components"]:
        if c["type"] == "CircleCollider2D":
            c["radius"] = kind["radius"]
        elif c["type"] == "FishMovement":
            c["moveSpeed"] = kind["speed"]
            c["hookAvoidanceDistance"] = kind["avoid"]
            c["swimAreaMin"] = [c["swimAreaMin"][0], low]
            c["swimAreaMax"] = [c["swimAreaMax"][0], high]
        elif c["type"] == "FishHealth":
            c["MaxHealth"] = kind["health"]
            c["FishItem"] = "records/fish/%s" % name

    def pictures(obj):
        for c in obj.get("components", []):
            if c.get("type") == "SpriteRenderer" and "fish_sardine" in c.get("sprite", ""):
                c["sprite"] = "sprites/fishing/fish_%s.svg" % key
        for child in obj.get("children", []):
            pictures(child)
    pictures(o)
    return t


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else "assets"
    base = json.load(open(os.path.join(assets, "templates/fish/sardine.json")))
    for name, kind in KINDS.items():
        key = name.lower()
        open(os.path.join(assets, "sprites/fishing/fish_%s.svg" % key), "w").write(picture(kind))
        with open(os.path.join(assets, "records/fish/%s.json" % name), "w") as f:
            json.dump(record(name, kind), f, indent=2, ensure_ascii=False)
            f.write("\n")
        with open(os.path.join(assets, "templates/fish/%s.json" % key), "w") as f:
            json.dump(template(base, name, kind), f, indent=2, ensure_ascii=False)
            f.write("\n")
        print("%-11s %-7s health %d, %d x %d" % (name, kind["band"], kind["health"], kind["scaleValue"], kind["durability"]))


if __name__ == "__main__":
    main()
