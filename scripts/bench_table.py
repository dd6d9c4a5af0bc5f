#!/usr/bin/env python3
"""Prints the table of scripts/bench.sh from the benchmarks' JSON files in a folder.

Each figure is the median over the repetitions of one run; a ratio divides two medians
measured in the same program run (the same flags, the same core, interleaved repetitions).
"""
import json
import pathlib
import statistics
import sys

UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def load(folder):
    runs = {}
    for path in sorted(pathlib.Path(folder).glob("*.json")):
        for b in json.loads(path.read_text()).get("benchmarks", []):
            if b.get("run_type") != "iteration" or b.get("error_occurred"):
                continue
            runs.setdefault(b["run_name"], []).append(b)
    return runs


# Seconds per unit of the counters the benchmarks report (per_fish is in seconds already).
COUNTER_UNIT = {"ns_per_component": 1e-9, "ns_per_resume": 1e-9, "p99_us": 1e-6, "per_fish": 1.0}


def median(runs, name, field):
    """Median over the repetitions of `name` in seconds: 'cpu' is the CPU time, anything
    else a user counter."""
    rows = runs.get(name)
    if not rows:
        return None
    if field == "cpu":
        values = [r["cpu_time"] * UNIT[r.get("time_unit", "ns")] for r in rows]
    else:
        values = [r[field] * COUNTER_UNIT[field] for r in rows if field in r]
    return statistics.median(values) if values else None


def show(seconds_or_count, unit):
    if seconds_or_count is None:
        return "missing"
    if unit == "ms":
        return f"{seconds_or_count * 1e3:.3f} ms"
    if unit == "us":
        return f"{seconds_or_count * 1e6:.1f} us"
    if unit == "ns":
        return f"{seconds_or_count * 1e9:.2f} ns"
    return f"{seconds_or_count:.1f} {unit}"


def main(folder):
    runs = load(folder)
    rows = []  # figure, ours, floor, ratio, goal, met

    def absolute(figure, name, field, unit, goal, limit, scale=1.0):
        ours = median(runs, name, field)
        ours = None if ours is None else ours * scale
        met = ours is not None and ours <= limit
        rows.append((figure, show(ours, unit), "-", "-", goal, met))

    def against(figure, name, floor_name, field, unit, floor_label, limit):
        ours, floor = median(runs, name, field), median(runs, floor_name, field)
        ratio = ours / floor if ours and floor else None
        met = ratio is not None and ratio <= limit
        rows.append((figure, show(ours, unit), f"{show(floor, unit)} ({floor_label})",
                     "missing" if ratio is None else f"{ratio:.2f}x", f"<= {limit:g}x", met))

    absolute("sea, 2,000 fish, a frame", "BM_SeaFrame/2000", "cpu", "ms", "<= 0.7 ms", 0.7e-3)
    absolute("draw list, 2,000 sprites + 200 labels", "BM_BuildDrawList/2000/200", "cpu", "us", "<= 120 us", 120e-6)
    for n in ("1000", "100000"):
        against(f"frame step per component, {int(n):,}", f"BM_FrameStepPerComponent/{n}", f"BM_VirtualCallFloor/{n}",
                "ns_per_component", "ns", "virtual call", 2.0)
    for n in ("1000", "10000"):
        against(f"routine resume, {int(n):,} routines", f"BM_RoutineResume/{n}", f"BM_CoroutineResumeFloor/{n}",
                "ns_per_resume", "ns", "bare coroutine", 2.0)
    against("ray cast", "BM_RaycastLayer/1", "BM_RaycastBareBox2D", "cpu", "ns", "raw Box2D", 1.0)
    absolute("inventory + stats save, p99", "BM_InventoryAndStatsSave", "p99_us", "us", "<= 100 us", 100e-6)
    small, large = median(runs, "BM_SeaFrame/250", "per_fish"), median(runs, "BM_SeaFrame/16000", "per_fish")
    growth = large / small if small and large else None
    rows.append(("sea cost per fish, 250 -> 16,000 fish", f"{show(small, 'ns')} -> {show(large, 'ns')}", "-",
                 "missing" if growth is None else f"{growth:.2f}x", "<= 1.2x", growth is not None and growth <= 1.2))

    small, large = median(runs, "BM_StoreAndReadFishList/250", "per_fish"), median(runs, "BM_StoreAndReadFishList/16000", "per_fish")
    growth = large / small if small and large else None
    rows.append(("fish list stored and read, cost per fish, 250 -> 16,000", f"{show(small, 'ns')} -> {show(large, 'ns')}", "-",
                 "missing" if growth is None else f"{growth:.2f}x", "<= 1.2x", growth is not None and growth <= 1.2))

    header = ("figure", "ours", "floor", "ratio", "goal", "met")
    table = [header] + [(f, o, fl, r, g, "yes" if m else "NO") for f, o, fl, r, g, m in rows]
    widths = [max(len(row[i]) for row in table) for i in range(len(header))]
    for i, row in enumerate(table):
        print("| " + " | ".join(cell.ljust(widths[k]) for k, cell in enumerate(row)) + " |")
        if i == 0:
            print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    return 0 if all(m for *_, m in rows) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
