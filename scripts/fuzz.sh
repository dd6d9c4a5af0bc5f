#!/usr/bin/env bash
# Builds one libFuzzer target of tests/fuzz with clang (the whole game instrumented, with
# AddressSanitizer and UndefinedBehaviorSanitizer) into build-fuzz/ and runs it.
#
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#
# TARGET: stored_list, lenient_json, xml_table, content_file or input_script. The corpus
# grows in build-fuzz/corpus/TARGET, seeded from the assets and the tests; a crash input is
# written to build-fuzz/findings/ and belongs in tests/fuzz/fuzz_regressions_test.cpp once
# fixed. FG_JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
targets="stored_list lenient_json xml_table content_file input_script"
if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
    echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]   (TARGET: $targets)" >&2
    exit 2
fi
name="${1#fuzz_}"
seconds="$2"
shift 2
case " $targets " in *" $name "*) ;; *) echo "fuzz.sh: unknown target '$name' (one of: $targets)" >&2; exit 2 ;; esac
target="fuzz_$name"

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/install-deps.sh" "$root/scripts/fuzz-packages.txt"

build="$root/build-fuzz"
sanitizers="address,undefined"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" -DFG_BUILD_BENCH=OFF -DFG_BUILD_FUZZ=ON >/dev/null
cmake --build "$build" -j"${FG_JOBS:-$(nproc)}" --target "$target"

# Seeds: what the game reads of this kind, from the tree.
seeds="$build/seeds/$name"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus/$name" "$build/findings"
copy() { local i=0; for f in "$@"; do cp "$f" "$seeds/$((i++))-$(basename "$f")"; done; }
case "$name" in
    stored_list) copy "$root"/tests/fuzz/seeds/stored_list/* ;;
    lenient_json) copy $(find "$root/assets" -name '*.json' -size -64k) "$root"/tests/fuzz/seeds/lenient_json/* ;;
    xml_table) copy "$root/assets/resources/Localizing.xml" "$root"/tests/fuzz/seeds/xml_table/* ;;
    content_file) copy $(find "$root/assets/scenes" "$root/assets/templates" "$root/assets/records" -name '*.json' -size -64k) ;;
    input_script) copy "$root"/tests/e2e/*.json "$root"/tests/fishing/*.json ;;
esac

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name-" "$@" "$build/corpus/$name" "$seeds"
