#!/usr/bin/env python3
"""Draws the deck cook's animation frames (flat SVG, the palette of the boat) into
assets/sprites/characters/: an idle pose, an 8-frame walk cycle, a 5-frame throw, and a
jump and a fall (the test scene's platformer character wears the cook).
The cook faces right (the game mirrors it when it walks left), except in the throw,
which faces the customers off the stern on the left.

The walk does not skate: a planted foot slides back STEP pixels a frame, which at the
clip's 12 frames a second is exactly the deck walking speed (5 units a second, 64
pixels a unit): three planted frames and one in the air per step. The meat is in the
hand until the throw's release frame (the third); from then on the thrown chunk is the
game's own object, so the frames draw none.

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


FPS, SPEED, PPU = 12, 5.0, 64
STEP = SPEED * PPU / FPS  # pixels a planted foot slides back each frame
GROUND = 110  # the sole's y when the foot is down


def leg(angle, fill):
    x, y = HIP
    return (f'<g transform="rotate({angle:.1f} {x} {y})">'
            f'<rect x="{x - 5.5}" y="{y - 2}" width="11" height="26" rx="3" fill="{fill}" '
            f'stroke="{TROUSERS_LINE}" stroke-width="2"/></g>')


def leg_to(foot, fill, lift):
    """A straight leg from the (lifted) hip to the sole at `foot` (x forward of the hip, y)."""
    hx, hy = HIP[0], HIP[1] - lift
    fx, fy = HIP[0] + foot[0], foot[1]
    length = math.hypot(fx - hx, fy - hy)
    angle = math.degrees(math.atan2(hx - fx, fy - hy))
    return (f'<g transform="rotate({angle:.1f} {hx} {hy:.1f})">'
            f'<rect x="{hx - 5.5}" y="{hy - 2:.1f}" width="11" height="{length + 2:.1f}" rx="3" fill="{fill}" '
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
            facing_left=False, wide=False):
    """Legs are angles about the hip, or (x, y) soles for a straight leg to that point.
    A wide picture (the walk's long strides) has room of half its width on either side,
    the cook in the middle as in the others."""
    def draw_leg(spec, fill):
        return leg_to(spec, fill, lift) if isinstance(spec, tuple) else leg(spec, fill)
    body = [draw_leg(back_leg, TROUSERS_BACK), f'<g transform="translate(0 {-lift:.1f})">{arm(back_arm)}</g>',
            draw_leg(front_leg, TROUSERS), torso(lift),
            f'<g transform="translate(0 {-lift:.1f})">{arm(front_arm, meat_in_hand)}</g>']
    if flying:
        body.append(chunk(*flying, 7))
    parts = "\n  ".join(body)
    if facing_left:
        parts = f'<g transform="translate({W} 0) scale(-1 1)">\n  ' + parts + "\n  </g>"
    left, width = (-W // 2, 2 * W) if wide else (0, W)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{H}" viewBox="{left} 0 {width} {H}">\n'
            f'  <!-- {comment} {width // 64} x 1.75 world units, feet on the bottom edge. -->\n  '
            + parts + "\n</svg>\n")


def main(out):
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    (out / "cook_idle.svg").write_text(picture("The cook standing.", 0, 0, 6, -6))
    for i in range(8):
        step, phase = divmod(i, 4)
        if phase < 3:  # planted: the sole slides back STEP a frame, the other leg swings through
            planted = (STEP * (1 - phase), GROUND)
            swinging = (STEP * (phase * 1.2 - 1.4), GROUND - 8 - 4 * (phase == 1))
            lift = -3.0 * abs(1 - phase)  # lowest with the leg slanted
        else:  # both feet off the deck: the back foot lifts, the front one reaches
            planted = (-STEP * 1.6, GROUND - 6)
            swinging = (STEP * 1.15, GROUND - 3)
            lift = 2.0
        front, back = (planted, swinging) if step == 0 else (swinging, planted)
        swing = 26 * (1 - phase / 1.5) if phase < 3 else -26
        swing = swing if step == 0 else -swing
        (out / f"cook_walk_{i}.svg").write_text(
            picture(f"The cook walking, frame {i + 1} of 8 ({STEP:.2f} px a frame at {FPS} fps).",
                    back, front, swing, -swing, lift, wide=True))
    # In the air: knees up and arms raised going up; legs reaching down, arms out coming down.
    (out / "cook_jump.svg").write_text(picture("The cook jumping.", (-10, 96), (14, 92), -150, 150, 4.0, wide=True))
    (out / "cook_fall.svg").write_text(picture("The cook falling.", (-14, 110), (12, 108), -110, 110, 0.0, wide=True))
    # Overhand throw: arm back with the meat, over the shoulder, forward (the meat leaves
    # the hand), follow-through, back to rest. The cook throws toward the sea off the
    # stern, where the customers wait, so these frames face left.
    throw = [(40, True, None), (150, True, None), (235, False, None), (290, False, None), (-10, False, None)]
    for i, (angle, holding, flying) in enumerate(throw):
        (out / f"cook_throw_{i}.svg").write_text(
            picture(f"The cook throwing, frame {i + 1} of 5.", -6, 6, 10, angle, 0, holding, flying, True))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/sprites/characters")
