#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (the whole game instrumented, with
# AddressSanitizer and UndefinedBehaviorSanitizer) into build-fuzz/ and runs them.
#
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]   one target, in the foreground
#   scripts/fuzz.sh all SECONDS [libFuzzer options...]      every target, FG_FUZZ_PARALLEL
#                                                           (default 4) at a time, each
#                                                           logging to build-fuzz/logs/TARGET.log
#
# TARGET: stored_list, lenient_json, xml_table, content_file, input_script, animation_clip,
# stored_values or played_script. The corpus grows in build-fuzz/corpus/TARGET, seeded from
# the assets and the tests; a crash input is written to build-fuzz/findings/ and belongs in
# tests/fuzz/fuzz_regressions_test.cpp once fixed. FG_JOBS sets the build's parallel jobs
# (default: every core).
#
# Time budget per input: an input that runs longer than its target's -timeout below is a
# finding (libFuzzer stops with "timeout"), and inputs slower than a fifth of that are
# reported as slow units. The JSON readers' targets also time reading a lengthened form of
# some inputs (tests/fuzz/fuzz_reading_budget.h), which catches reading that grows faster
# than the text long before an input is large enough to reach the timeout.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
targets="stored_list lenient_json xml_table content_file input_script animation_clip stored_values played_script"
if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
    echo "usage: scripts/fuzz.sh TARGET|all SECONDS [libFuzzer options...]   (TARGET: $targets)" >&2
    exit 2
fi
name="${1#fuzz_}"
seconds="$2"
shift 2
if [ "$name" != all ]; then
    case " $targets " in *" $name "*) ;; *) echo "fuzz.sh: unknown target '$name' (one of: $targets)" >&2; exit 2 ;; esac
fi

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/install-deps.sh" "$root/scripts/fuzz-packages.txt"

build="$root/build-fuzz"
sanitizers="address,undefined"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" -DFG_BUILD_BENCH=OFF -DFG_BUILD_FUZZ=ON >/dev/null
if [ "$name" = all ]; then
    cmake --build "$build" -j"${FG_JOBS:-$(nproc)}" --target $(printf 'fuzz_%s ' $targets)
else
    cmake --build "$build" -j"${FG_JOBS:-$(nproc)}" --target "fuzz_$name"
fi

# Seconds one input may take: a reader's input with its reading-time check (up to 54
# readings of 32 to 128 KB under the sanitizers) or a game run of up to 900 frames.
timeout_of() {
    case "$1" in
        stored_values | played_script) echo 60 ;;
        content_file | animation_clip) echo 30 ;;
        *) echo 20 ;;
    esac
}

# Seeds: what the game reads of this kind, from the tree.
seed() {
    local target="$1" seeds="$build/seeds/$1"
    rm -rf "$seeds"
    mkdir -p "$seeds" "$build/corpus/$target" "$build/findings"
    copy() { local i=0; for f in "$@"; do cp "$f" "$seeds/$((i++))-$(basename "$f")"; done; }
    case "$target" in
        stored_list) copy "$root"/tests/fuzz/seeds/stored_list/* ;;
        lenient_json) copy $(find "$root/assets" -name '*.json' -size -64k) "$root"/tests/fuzz/seeds/lenient_json/* ;;
        xml_table) copy "$root/assets/resources/Localizing.xml" "$root"/tests/fuzz/seeds/xml_table/* ;;
        content_file) copy $(find "$root/assets/scenes" "$root/assets/templates" "$root/assets/records" -name '*.json' -size -64k) ;;
        input_script) copy "$root"/tests/e2e/*.json "$root"/tests/fishing/*.json "$root"/tests/fuzz/seeds/played_script/* ;;
        animation_clip) copy $(find "$root/assets/animations" -name '*.json') "$root"/tests/fuzz/seeds/animation_clip/* ;;
        stored_values) copy "$root"/tests/fuzz/seeds/stored_values/* ;;
        played_script) copy "$root"/tests/fuzz/seeds/played_script/* ;;
    esac
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The words libFuzzer splices into the inputs (tests/fuzz/dict/).
dict_of() {
    case "$1" in
        input_script | played_script) echo script ;;
        animation_clip | stored_values) echo "$1" ;;
    esac
}

# Runs one target for `seconds`, with its dictionary when it has one.
run() {
    local target="$1"
    shift
    local budget dict=() words
    budget="$(timeout_of "$target")"
    words="$(dict_of "$target")"
    [ -n "$words" ] && dict=(-dict="$root/tests/fuzz/dict/$words.dict")
    seed "$target"
    "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout="$budget" \
        -report_slow_units="$((budget / 5))" -rss_limit_mb=4096 -print_final_stats=1 "${dict[@]}" \
        -artifact_prefix="$build/findings/$target-" "$@" "$build/corpus/$target" "$build/seeds/$target"
}

if [ "$name" != all ]; then
    run "$name" "$@"
    exit
fi

# Every target, a few at a time; the summary says which stopped on a finding.
mkdir -p "$build/logs"
parallel="${FG_FUZZ_PARALLEL:-4}"
for target in $targets; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
    echo "fuzzing $target for ${seconds}s (log: build-fuzz/logs/$target.log)"
    rm -f "$build/logs/$target.rc"
    (if run "$target" "$@" >"$build/logs/$target.log" 2>&1; then echo 0; else echo $?; fi >"$build/logs/$target.rc") &
done
wait
status=0
for target in $targets; do
    rc="$(cat "$build/logs/$target.rc" 2>/dev/null || echo '?')"
    if [ "$rc" = 0 ]; then result="no finding"; else result="FINDING (exit $rc)"; status=1; fi
    stats="$(grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$build/logs/$target.log" |
        sed 's/^stat:://' | tr '\n' ' ')"
    echo "$target: $result; $stats"
done
exit $status
