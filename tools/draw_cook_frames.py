#!/usr/bin/env python3
"""Draws the deck cook's animation frames (flat SVG, the palette of the boat) into
assets/sprites/characters/: an idle pose, an 8-frame walk cycle and a 5-frame throw.
The cook faces right (the game mirrors it when it walks left), except in the throw,
which faces the customers off the stern on the left.

    python3 tools/draw_cook_frames.py assets/sprites/characters
"""
import math
import sys
from pathlib import Path

W, H = 64, 112
HIP = (32, 84)
SHOULDER = (32, 54)
SKIN, SKIN_LINE = "#F2C9A0", "#B88A63"
SHIRT, SHIRT_LINE = "#1E6FA8", "#144E77"
CAP, CAP_LINE = "#F4E9D8", "#B9AE9D"
TROUSERS, TROUSERS_LINE = "#1B2633", "#0E141B"
TROUSERS_BACK = "#121A24"
MEAT, MEAT_LINE = "#E8837A", "#B4524A"


def leg(angle, fill):
    x, y = HIP
    return (f'<g transform="rotate({angle:.1f} {x} {y})">'
            f'<rect x="{x - 5.5}" y="{y - 2}" width="11" height="26" rx="3" fill="{fill}" '
            f'stroke="{TROUSERS_LINE}" stroke-width="2"/></g>')


def arm(angle, meat=False):
    x, y = SHOULDER
    parts = [f'<rect x="{x - 4.5}" y="{y - 2}" width="9" height="22" rx="4.5" fill="{SHIRT}" '
             f'stroke="{SHIRT_LINE}" stroke-width="2.5"/>',
             f'<circle cx="{x}" cy="{y + 22}" r="4.5" fill="{SKIN}" stroke="{SKIN_LINE}" stroke-width="2"/>']
    if meat:
        parts.append(chunk(x, y + 27, 7))
    return f'<g transform="rotate({angle:.1f} {x} {y})">' + "".join(parts) + "</g>"


def chunk(cx, cy, r):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 0.75:.1f}" fill="{MEAT}" '
            f'stroke="{MEAT_LINE}" stroke-width="2"/>')


def torso(lift):
    return (f'<g transform="translate(0 {-lift:.1f})">'
            f'<rect x="16" y="4" width="32" height="14" rx="5" fill="{CAP}" stroke="{CAP_LINE}" stroke-width="3"/>'
            f'<circle cx="32" cy="30" r="14" fill="{SKIN}" stroke="{SKIN_LINE}" stroke-width="3"/>'
            f'<circle cx="37" cy="28" r="2.5" fill="#1B2633"/>'
            f'<path d="M14 50 Q32 42 50 50 L48 86 H16 Z" fill="{SHIRT}" stroke="{SHIRT_LINE}" '
            f'stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M20 58 H44 M20 68 H44 M20 78 H44" stroke="#F4E9D8" stroke-width="3"/></g>')


def picture(comment, back_leg, front_leg, back_arm, front_arm, lift=0.0, meat_in_hand=False, flying=None,
            facing_left=False):
    body = [leg(back_leg, TROUSERS_BACK), f'<g transform="translate(0 {-lift:.1f})">{arm(back_arm)}</g>',
            leg(front_leg, TROUSERS), torso(lift),
            f'<g transform="translate(0 {-lift:.1f})">{arm(front_arm, meat_in_hand)}</g>']
    if flying:
        body.append(chunk(*flying, 7))
    parts = "\n  ".join(body)
    if facing_left:
        parts = f'<g transform="translate({W} 0) scale(-1 1)">\n  ' + parts + "\n  </g>"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f'  <!-- {comment} 1 x 1.75 world units, feet on the bottom edge. -->\n  '
            + parts + "\n</svg>\n")


def main(out):
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    (out / "cook_idle.svg").write_text(picture("The cook standing.", 0, 0, 6, -6))
    for i in range(8):
        s = math.sin(2 * math.pi * i / 8)
        lift = 2.0 * abs(math.cos(2 * math.pi * i / 8))  # highest when the legs pass
        (out / f"cook_walk_{i}.svg").write_text(
            picture(f"The cook walking, frame {i + 1} of 8.", 24 * s, -24 * s, -22 * s, 22 * s, lift))
    # Overhand throw: arm back with the meat, over the shoulder, forward (the meat leaves
    # the hand), follow-through, back to rest. The cook throws toward the sea off the
    # stern, where the customers wait, so these frames face left.
    throw = [(40, True, None), (150, True, None), (235, False, (58, 30)), (290, False, None), (-10, False, None)]
    for i, (angle, holding, flying) in enumerate(throw):
        (out / f"cook_throw_{i}.svg").write_text(
            picture(f"The cook throwing, frame {i + 1} of 5.", -6, 6, 10, angle, 0, holding, flying, True))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/sprites/characters")
