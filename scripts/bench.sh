#!/usr/bin/env bash
# Builds, runs every benchmark of bench/ with repetitions pinned to one core, and prints
# one table of the figures with goals: ours, the floor (a plain virtual call, a bare
# coroutine resume or raw Box2D, measured in the same run), the ratio and the goal.
# Exits 1 when a goal is missed. Each program's own output stays in the folder it names.
#   scripts/bench.sh                   5 repetitions on the last core
#   FG_BENCH_REPS=N FG_BENCH_CPU=C     other repetitions or core; FG_BENCH_MIN_TIME=S seconds a repetition
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
reps="${FG_BENCH_REPS:-5}"
cpu="${FG_BENCH_CPU:-$(( $(nproc) - 1 ))}"
min_time="${FG_BENCH_MIN_TIME:-0.2}"

bash "$root/scripts/build.sh" >/dev/null
out="$(mktemp -d "${TMPDIR:-/tmp}/fg_bench_XXXXXX")"
for program in "$root"/build/bench/*_bench; do
    name="$(basename "$program")"
    echo "running $name" >&2
    # Interleaved repetitions: a benchmark and its floor take turns, so drift hits both.
    if ! taskset -c "$cpu" "$program" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
        --benchmark_min_time="$min_time" --benchmark_out_format=json --benchmark_out="$out/$name.json" \
        >"$out/$name.txt" 2>&1; then
        echo "error: $name failed; its output:" >&2
        cat "$out/$name.txt" >&2
        exit 1
    fi
done
echo "each program's output: $out" >&2
python3 "$root/scripts/bench_table.py" "$out"
