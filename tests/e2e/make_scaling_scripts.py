#!/usr/bin/env python3
"""Writes the scaling end-to-end scripts: a player walks from the menu to the scaling zone
and scrapes the fish row by row, left to right (the way scales come off), by dragging the
pointer. The rows come from the fish's body template, so the scripts follow the content:

    python3 tests/e2e/make_scaling_scripts.py

Screen mapping: the scaling camera looks at (0, 0) with the fish's camSize as its
orthographic size, on the 1280x720 headless screen; the body rests at (0, -0.8)."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
BODY_AT = (0.0, -0.8)
WAIT_FOR_SCALES = 90  # frames: the scales ignore the knife for their first 1.2 s


def rows_of(fish):
    body = json.load(open(os.path.join(ASSETS, "templates/scaling/fish/%s.json" % fish.lower())))
    scales = next(c for c in body["object"]["children"] if c["name"] == "scales")["children"]
    rows = {}
    for s in scales:
        x, y = s["position"]
        rows.setdefault(y, []).append(x)
    cam = json.load(open(os.path.join(ASSETS, "records/fish/%s.json" % fish)))["camSize"]
    return cam, sorted(((y, min(xs), max(xs)) for y, xs in rows.items()), reverse=True)


def to_screen(cam, x, y):
    ppu = 720.0 / (2.0 * cam)
    return [round(640 + (x + BODY_AT[0]) * ppu, 1), round(360 - (y + BODY_AT[1]) * ppu, 1)]


def drag_rows(cam, rows, pixels_per_frame):
    """Drags over each of `rows`, top down, at pixels_per_frame (60 frames a second). Each row
    is one stroke, as a finger makes it: down at the row's left end, a moment's rest, the
    drag, and up; the pointer never hops while down (a hop is a stroke as fast as its length
    in one frame, and may crack what it lands on)."""
    steps = []
    for y, x0, x1 in rows:
        start, end = to_screen(cam, x0 - 1.6, y), to_screen(cam, x1 + 1.6, y)
        steps += [{"frames": 1, "pointer": start, "pointer_down": True}, {"frames": 15}]
        x = start[0]
        while x < end[0]:
            x = min(end[0], x + pixels_per_frame)
            steps.append({"frames": 1, "pointer": [round(x, 1), start[1]]})
        steps.append({"frames": 1, "pointer_down": False})
    return steps


def scrape(fish, pixels_per_frame, passes=1):
    """Drags over every row `passes` times at pixels_per_frame, a stroke a row."""
    cam, rows = rows_of(fish)
    steps = [{"frames": 0, "pointer": to_screen(cam, rows[0][1] - 2.5, rows[0][0])}, {"frames": WAIT_FOR_SCALES}]
    for _ in range(passes):
        steps += drag_rows(cam, rows, pixels_per_frame)
    return steps + [{"frames": 10}]


def touches(fish):
    """Puts the pointer down (a finger) on the middle of every row, lifts it, and moves on."""
    cam, rows = rows_of(fish)
    steps = [{"frames": 0, "pointer": to_screen(cam, rows[0][1] - 2.5, rows[0][0])}, {"frames": WAIT_FOR_SCALES}]
    for y, x0, x1 in rows:
        steps += [{"frames": 1, "pointer": to_screen(cam, (x0 + x1) / 2, y), "pointer_down": True}, {"frames": 10},
                  {"frames": 1, "pointer_down": False}, {"frames": 5}]
    return steps + [{"frames": 10}]


def walk_to_scaling(start_game=True):
    steps = []
    if start_game:
        steps += [{"frames": 30}, {"frames": 1, "click": "Main Menu/Panel/Start Button"}, {"frames": 30}]
    return steps + [{"frames": 42, "hold": ["A"]}, {"frames": 5}, {"frames": 1, "press": ["E"]}, {"frames": 2}]


DONE = [{"frames": 1, "click": "Scaling UI/Done Button"}, {"frames": 3}]
RETURN = DONE + [{"frames": 1, "click": "Scaling UI/ConfirmUI(Clone)/Window/Return Button"}, {"frames": 30}]
NEXT = DONE + [{"frames": 1, "click": "Scaling UI/ConfirmUI(Clone)/Window/Next Fish Button"}, {"frames": 2}]


def write(name, steps):
    with open(os.path.join(HERE, name), "w") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(s) for s in steps) + "\n]\n")


def main():
    # One sardine scraped at 480 px/s (the butter knife allows 900), finished on the boat;
    # and the same run stopped with the dialog open, to read what was collected.
    write("scale_one_fish.json", walk_to_scaling() + scrape("Sardine", 8) + RETURN)
    write("scale_one_fish_done.json", walk_to_scaling() + scrape("Sardine", 8) + DONE)
    # A sardine, then Next Fish, then a mackerel, then back to the boat.
    write("scale_two_fish.json", walk_to_scaling() + scrape("Sardine", 8) + NEXT + scrape("Mackerel", 8) + RETURN)
    # The same two fish, but the run ends on the second fish, before anything is saved.
    write("scale_two_fish_stopped.json", walk_to_scaling() + scrape("Sardine", 8) + NEXT + scrape("Mackerel", 8))
    # The same sardine finished from the keyboard: Return presses Done, then the dialog's
    # default (back to the boat).
    write("scale_one_fish_keys.json", walk_to_scaling() + scrape("Sardine", 8) +
          [{"frames": 1, "press": ["Return"]}, {"frames": 3}, {"frames": 1, "press": ["Return"]}, {"frames": 30}])
    # A finger put down on each row of a sardine, without swiping.
    write("scale_touches.json", walk_to_scaling() + touches("Sardine"))
    # One sardine swiped at 2400 px/s: cracked scales, less value.
    write("scale_too_fast.json", walk_to_scaling() + scrape("Sardine", 40) + RETURN)
    write("scale_too_fast_done.json", walk_to_scaling() + scrape("Sardine", 40) + DONE)


if __name__ == "__main__":
    main()
