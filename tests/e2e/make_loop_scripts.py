#!/usr/bin/env python3
"""Writes the whole-loop end-to-end scripts: a new player, from a fresh save, presses
Return on the menu, dives twice, scrapes the three fish caught with pointer drags (the rows
come from the fish bodies, as in make_scaling_scripts.py), returns to the boat, feeds the
first customer until it pays, and buys the Iron Hook in the shop:

    python3 tests/e2e/make_loop_scripts.py

The dives are steered by fixed key holds; with the game's default seed (1) they catch a
Sardine and a Mackerel, then another Mackerel. When fish, the sea or the gear change, run
whole_loop_caught.json and adjust DIVES until they catch at least three fish again."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_scaling_scripts import NEXT, RETURN, scrape, write  # noqa: E402

CATCH = ["Mackerel", "Sardine", "Mackerel"]  # what the dives below catch, oldest first
SCRAPE_SPEED = 8  # pointer pixels a frame: 480 px/s, below the butter knife's 900
FEED_LOCK = 210  # frames between two feedings: the throw's release, the 1-second flight, 2 s of eating and a little more

START = [{"frames": 30}, {"frames": 1, "press": ["Return"]}, {"frames": 30}]
# From the start (x 2) to the fishing zone; each dive is E, a wait, a steering hold, and
# enough frames for the 12-second dive and the hook's return.
TO_FISHING = [{"frames": 50, "hold": ["D"]}, {"frames": 5}]
DIVES = [
    [{"frames": 1, "press": ["E"]}, {"frames": 20}, {"frames": 30, "hold": ["D"]}, {"frames": 900}],
    [{"frames": 1, "press": ["E"]}, {"frames": 20}, {"frames": 35, "hold": ["A"]}, {"frames": 1000}],
]
# From the fishing zone (x 6.2) to the middle of the scaling zone (x -1.5),
# at 5 units a second.
TO_SCALING = [{"frames": 92, "hold": ["A"]}, {"frames": 5}, {"frames": 1, "press": ["E"]}, {"frames": 2}]
# From the fresh deck (x 2) to the feeding zone.
TO_FEEDING = [{"frames": 120, "hold": ["A"]}, {"frames": 20}]
# The shop's hook panel sells the next hook: the Iron Hook for a player with the lure.
BUY_HOOK = [{"frames": 1, "click": "In-Game Panel/Shop Button"}, {"frames": 30},
            {"frames": 1, "click": "Shop Menu/Window/Hook Panel/Buy Button"}, {"frames": 30},
            {"frames": 1, "click": "Shop Menu/Window/Close Button"}, {"frames": 30}]


def feed(times):
    """E at the feeding zone `times` times, each after the last feeding's lock."""
    steps = []
    for _ in range(times):
        steps += [{"frames": 1, "press": ["E"]}, {"frames": FEED_LOCK}]
    return steps


def scale_catch():
    steps = TO_SCALING[:]
    for i, fish in enumerate(CATCH):
        steps += scrape(fish, SCRAPE_SPEED) + (RETURN if i == len(CATCH) - 1 else NEXT)
    return steps


def main():
    caught = START + TO_FISHING + [s for dive in DIVES for s in dive]
    fed = caught + scale_catch() + TO_FEEDING + feed(len(CATCH))
    write("whole_loop_caught.json", caught)
    # Back on the boat with the three fish scraped clean, before any feeding.
    write("whole_loop_scaled.json", caught + scale_catch())
    # Ends right after the last feeding's lock, when the satisfied customer has paid and rows off.
    write("whole_loop_paid.json", fed)
    # Goes on until the next customer stands by the boat, then buys the hook.
    write("whole_loop.json", fed + [{"frames": 420}] + BUY_HOOK)


if __name__ == "__main__":
    main()
