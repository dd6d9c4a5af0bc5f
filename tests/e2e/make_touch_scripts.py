#!/usr/bin/env python3
"""Writes touch_loop.json: the whole loop of whole_loop.json played by fingers alone, as on a
phone. Every key becomes a finger on the on-screen key that stands for it, every button
click a tap on the button, every pointer drag a finger drag; while the hook is steered a
second finger rests on the sea, so the steering finger is not the first one down:

    python3 tests/e2e/make_touch_scripts.py

The frames are those of whole_loop.json: a held key is a finger held as long, a tap lifts
in the frame the click came in (a button clicks as the finger lifts), so both runs end alike.
The positions are the centres of the objects' rectangles on the 1280x720 headless screen,
worked out from the templates' anchors (place() below); tests/web/phone_run.mjs plays the
same file with a phone's touch events."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
sys.path.insert(0, HERE)
import make_loop_scripts as loop  # noqa: E402
from make_scaling_scripts import write  # noqa: E402

TAP_FRAMES = 2  # the finger is down this long before the frame it lifts in
REST = [900, 420]  # an empty stretch of sea, below the buttons and clear of the hook


def components(o, kind):
    return next((c for c in o.get("components", []) if c.get("type") == kind), None)


def place(parent, rect):
    """A child's rectangle (x0, y0, x1, y1; reference pixels, y up) in its parent's."""
    if rect is None:
        return parent
    amin, amax = rect.get("anchorMin", [0.5, 0.5]), rect.get("anchorMax", [0.5, 0.5])
    pivot, at = rect.get("pivot", [0.5, 0.5]), rect.get("anchoredPosition", [0, 0])
    delta = rect.get("sizeDelta", [100, 100])
    x0, y0, x1, y1 = parent
    lo = [x0 + amin[0] * (x1 - x0), y0 + amin[1] * (y1 - y0)]
    hi = [x0 + amax[0] * (x1 - x0), y0 + amax[1] * (y1 - y0)]
    size = [hi[i] - lo[i] + delta[i] for i in range(2)]
    p = [lo[i] + (hi[i] - lo[i]) * pivot[i] + at[i] for i in range(2)]
    return (p[0] - size[0] * pivot[0], p[1] - size[1] * pivot[1],
            p[0] + size[0] * (1 - pivot[0]), p[1] + size[1] * (1 - pivot[1]))


def centre(file, path):
    """The screen centre (origin top left) of the object at `path` in a template or scene."""
    data = json.load(open(os.path.join(ASSETS, file)))
    names = path.split("/")
    roots = [data["object"]] if "object" in data else data["objects"]
    o = next(r for r in roots if r.get("name") == names[0])
    rect = (0.0, 0.0, 1280.0, 720.0)
    for name in names[1:]:
        o = next(c for c in o.get("children", []) if c.get("name") == name)
        rect = place(rect, components(o, "UIRect"))
    return [round((rect[0] + rect[2]) / 2, 1), round(720 - (rect[1] + rect[3]) / 2, 1)]


PANEL = "templates/hub/in_game_panel.json"
KEYS = {"A": centre(PANEL, "In-Game Panel/Ship/Left Key"), "D": centre(PANEL, "In-Game Panel/Ship/Right Key"),
        "E": centre(PANEL, "In-Game Panel/Ship/Use Key")}
# The fishing panel's steering keys sit where the deck's walking keys do.
assert centre(PANEL, "In-Game Panel/Fishing/Left Key") == KEYS["A"]
assert centre(PANEL, "In-Game Panel/Fishing/Right Key") == KEYS["D"]
BUTTONS = {
    "Main Menu/Panel/Start Button": centre("templates/hub/main_menu.json", "Main Menu/Panel/Start Button"),
    "In-Game Panel/Shop Button": centre(PANEL, "In-Game Panel/Shop Button"),
    "Scaling UI/Done Button": centre("scenes/scaling.json", "Scaling UI/Done Button"),
}
for name in ["Video Button", "Close Button", "Hook Panel/Buy Button"]:
    BUTTONS["Shop Menu/Window/" + name] = centre("templates/hub/shop_menu.json", "Shop Menu/Window/" + name)
for name in ["Return Button", "Next Fish Button"]:
    BUTTONS["Scaling UI/ConfirmUI(Clone)/Window/" + name] = centre("templates/scaling/confirm_ui.json",
                                                                  "ConfirmUI/Window/" + name)


def by_touch(steps, resting=()):
    """The same steps by fingers: keys on the on-screen keys, clicks as taps, the pointer as
    finger 0. Steps listed in `resting` (indexes) also keep finger 1 on the sea."""
    out = []
    pointer, down = None, False
    for i, s in enumerate(steps):
        s = dict(s)
        if "pointer" in s:
            pointer = s.pop("pointer")
        if "pointer_down" in s:
            down = s.pop("pointer_down")
        keys = s.pop("hold", []) + s.pop("press", [])
        if keys == ["Return"]:  # on the menu: Return presses the start button
            keys, s["click"] = [], "Main Menu/Panel/Start Button"
        click = s.pop("click", None)
        assert not s.keys() - {"frames"}, s
        if click:
            # The finger comes down in the frames before and lifts in the click's frame.
            wait = out[-1]
            assert wait.keys() == {"frames"} and wait["frames"] > TAP_FRAMES, (click, wait)
            wait["frames"] -= TAP_FRAMES
            out.append({"frames": TAP_FRAMES, "touch": [BUTTONS[click]]})
        fingers = [KEYS[k] for k in keys] or ([pointer] if down else [])
        assert len(fingers) <= 1, s
        if i in resting:
            fingers = (fingers or [None]) + [REST]
        if s["frames"] == 0:
            continue  # a zero-frame step only moved the pointer
        out.append(dict(s, touch=fingers) if fingers else s)
    return out


def main():
    # whole_loop.json's steps, as make_loop_scripts.py puts them together; finger 1 rests on
    # the sea from the wait after each E at the fishing zone to the end of its steering hold.
    steps, resting = [], set()

    def dives(list_of_dives):
        for dive in list_of_dives:
            steered = "hold" in dive[2]
            resting.update({len(steps) + 1, len(steps) + 2} if steered else set())
            steps.extend(dive)

    steps += loop.START + loop.TO_FISHING
    dives(loop.DIVES)
    steps += loop.scale_catch(loop.CATCH) + loop.TO_FEEDING + loop.feed(len(loop.CATCH)) + loop.BACK_TO_FISHING
    dives(loop.SECOND_DIVES)
    steps += (loop.scale_catch(loop.SECOND_CATCH) + loop.TO_FEEDING + loop.feed(len(loop.SECOND_CATCH)) +
              [{"frames": 420}] + loop.BUY_HOOK)
    keys = json.load(open(os.path.join(HERE, "whole_loop.json")))
    assert steps == keys, "make_loop_scripts.py builds whole_loop.json another way now: follow it here"
    write("touch_loop.json", by_touch(steps, resting))


if __name__ == "__main__":
    main()
