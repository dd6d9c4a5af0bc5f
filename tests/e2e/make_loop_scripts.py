#!/usr/bin/env python3
"""Writes the whole-loop end-to-end scripts: a new player, from a fresh save, presses
Return on the menu, dives twice, scrapes the three fish caught with pointer drags (the rows
come from the fish bodies, as in make_scaling_scripts.py), returns to the boat, feeds the
first customer until it pays; then walks back to the fishing zone, dives twice more,
scrapes those fish, feeds the second customer until she pays, and buys the Iron Hook
in the shop with the two pays:

    python3 tests/e2e/make_loop_scripts.py

The dives are steered by fixed key holds; with the game's default seed (1) the first two
catch a Mackerel and a Sardine, then another Sardine; the next two a Clownfish (the rare
one of the shallows) and two Mackerels. When fish, the sea or the gear change, run
whole_loop_caught.json (and whole_loop_second_catch.json) and adjust DIVES (and
SECOND_DIVES) until they catch what CATCH (and SECOND_CATCH) say again."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_scaling_scripts import NEXT, RETURN, scrape, write  # noqa: E402

CATCH = ["Mackerel", "Sardine", "Sardine"]  # what the dives below catch, oldest first
SECOND_CATCH = ["Clownfish", "Mackerel", "Mackerel"]  # and the two dives after the first pay
SCRAPE_SPEED = 8  # pointer pixels a frame: 480 px/s, below the butter knife's 900
FEED_LOCK = 210  # frames between two feedings: the throw's release, the 1-second flight, 2 s of eating and a little more

START = [{"frames": 30}, {"frames": 1, "press": ["Return"]}, {"frames": 30}]
# From the start (x 2) to the fishing zone; each dive is E, a wait, a steering hold, and
# enough frames for the 12-second dive and the hook's return.
TO_FISHING = [{"frames": 50, "hold": ["D"]}, {"frames": 5}]
DIVES = [
    [{"frames": 1, "press": ["E"]}, {"frames": 20}, {"frames": 30, "hold": ["D"]}, {"frames": 900}],
    [{"frames": 1, "press": ["E"]}, {"frames": 20}, {"frames": 1000}],
]
# From the feeding zone (x -11) back to the fishing zone, then two more dives.
BACK_TO_FISHING = [{"frames": 175, "hold": ["D"]}, {"frames": 5}]
SECOND_DIVES = [
    [{"frames": 1, "press": ["E"]}, {"frames": 20}, {"frames": 15, "hold": ["D"]}, {"frames": 1000}],
    [{"frames": 1, "press": ["E"]}, {"frames": 20}, {"frames": 15, "hold": ["A"]}, {"frames": 1000}],
]
# From the fishing zone (x 6.2) to the middle of the scaling zone (x -1.5),
# at 5 units a second.
TO_SCALING = [{"frames": 92, "hold": ["A"]}, {"frames": 5}, {"frames": 1, "press": ["E"]}, {"frames": 2}]
# From the fresh deck (x 2) to the feeding zone.
TO_FEEDING = [{"frames": 120, "hold": ["A"]}, {"frames": 20}]
# The shop's hook panel sells the next hook: the Iron Hook for a player with the lure.
# The customer who paid last rows off and the next one rows in first.
BUY_HOOK = [{"frames": 1, "click": "In-Game Panel/Shop Button"}, {"frames": 30},
            {"frames": 1, "click": "Shop Menu/Window/Hook Panel/Buy Button"}, {"frames": 30},
            {"frames": 1, "click": "Shop Menu/Window/Close Button"}, {"frames": 30}]


def feed(times):
    """E at the feeding zone `times` times, each after the last feeding's lock."""
    steps = []
    for _ in range(times):
        steps += [{"frames": 1, "press": ["E"]}, {"frames": FEED_LOCK}]
    return steps


def scale_catch(catch):
    steps = TO_SCALING[:]
    for i, fish in enumerate(catch):
        steps += scrape(fish, SCRAPE_SPEED) + (RETURN if i == len(catch) - 1 else NEXT)
    return steps


def main():
    caught = START + TO_FISHING + [s for dive in DIVES for s in dive]
    fed = caught + scale_catch(CATCH) + TO_FEEDING + feed(len(CATCH))
    write("whole_loop_caught.json", caught)
    # Back on the boat with the three fish scraped clean, before any feeding.
    write("whole_loop_scaled.json", caught + scale_catch(CATCH))
    # Ends right after the last feeding's lock, when the satisfied customer has paid and rows off.
    write("whole_loop_paid.json", fed)
    # Back at sea while the second customer waits: what the two more dives caught.
    second_caught = fed + BACK_TO_FISHING + [s for dive in SECOND_DIVES for s in dive]
    write("whole_loop_second_catch.json", second_caught)
    # The second catch scraped and fed until she pays, then, once the third customer stands
    # by the boat, the hook bought.
    write("whole_loop.json", second_caught + scale_catch(SECOND_CATCH) + TO_FEEDING + feed(len(SECOND_CATCH)) +
          [{"frames": 420}] + BUY_HOOK)


if __name__ == "__main__":
    main()
