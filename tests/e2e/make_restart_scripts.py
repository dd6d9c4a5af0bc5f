#!/usr/bin/env python3
"""Writes the restart end-to-end scripts: each stops at a step of the loop, and the test
plays the next one on the same save, as a player who quits and comes back would:

    python3 tests/e2e/make_restart_scripts.py

The scaling ones scrape with pointer drags (see make_scaling_scripts.py); the saves they
run on are seeded by the test."""
from make_scaling_scripts import RETURN, NEXT, WAIT_FOR_SCALES, drag_rows, rows_of, to_screen, walk_to_scaling, write

START = [{"frames": 30}, {"frames": 1, "click": "Main Menu/Panel/Start Button"}, {"frames": 30}]
# From the start of play to the feeding zone, where the first customer has rowed in by then.
TO_FEEDING = [{"frames": 120, "hold": ["A"]}, {"frames": 20}]
# E, then the throw's release, the meat's 1-second flight and 2 s of eating.
FEED = [{"frames": 1, "press": ["E"]}, {"frames": 200}]
ENGLISH = [{"frames": 1, "press": ["F1"]}, {"frames": 2},
           {"frames": 1, "click": "Settings Overlay/Settings Panel/Window/English Button"}, {"frames": 30}]


def scrape_rows(fish, pixels_per_frame, first, last, wait=WAIT_FOR_SCALES):
    """Drags once over rows first..last-1, top down, at pixels_per_frame: one stroke a row,
    from the finger going down at its left end to its lifting at the right."""
    cam, rows = rows_of(fish)
    rows = rows[first:last]
    steps = [{"frames": 1, "pointer_down": False}, {"frames": 0, "pointer": to_screen(cam, rows[0][1] - 2.5, rows[0][0])},
             {"frames": wait}]
    return steps + drag_rows(cam, rows, pixels_per_frame) + [{"frames": 10}]


def main():
    _, rows = rows_of("Sardine")
    half = len(rows) // 2
    # After scraping: a sardine scraped clean, Next Fish, the mackerel left untouched (worth
    # the least), back to the boat.
    write("restart_scraped.json", walk_to_scaling() + scrape_rows("Sardine", 8, 0, len(rows)) + NEXT + RETURN)
    # Mid-scrape: the upper half of the sardine's rows scraped, the lower ones swiped too
    # fast (cracks); the run ends there. Then the same with the language changed after it,
    # the rest scraped in the reloaded scene and the fish finished.
    mid = walk_to_scaling() + scrape_rows("Sardine", 8, 0, half) + scrape_rows("Sardine", 40, half, len(rows), 5)
    write("restart_mid_scrape.json", mid)
    write("restart_mid_scrape_english.json", mid + ENGLISH)
    write("restart_mid_scrape_finished.json",
          mid + ENGLISH + scrape_rows("Sardine", 8, half, len(rows)) + RETURN)
    # Left by the pause panel's menu instead: the sardine waits first in line, unscraped.
    write("restart_mid_scrape_menu.json",
          mid + [{"frames": 1, "press": ["P"]}, {"frames": 10},
                 {"frames": 1, "click": "Settings Overlay/Pause Panel/Window/Menu Button"}, {"frames": 30}]
          + walk_to_scaling() + [{"frames": 60}])
    # A full scaled list: the first fish finished untouched with Next Fish fills it, and
    # Return with the second puts that one back unscaled.
    write("restart_full_return.json", walk_to_scaling() + NEXT + RETURN + [{"frames": 30}])
    # Mid-customer: one feeding, and the run ends with the meat still in the air.
    write("restart_fed_once.json", START + TO_FEEDING + [{"frames": 1, "press": ["E"]}, {"frames": 30}])
    # Back after a restart: to the feeding zone, and a look at who waits there.
    write("restart_look.json", START + TO_FEEDING + [{"frames": 30}])
    write("restart_feed_again.json", START + TO_FEEDING + FEED)


if __name__ == "__main__":
    main()
