#!/usr/bin/env bash
# Builds everything and runs every test.
#   scripts/test.sh              the ordinary build in build/ (what CI runs)
#   scripts/test.sh --sanitize   a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer
#                                in build-sanitize/, then the whole suite under them
# FG_JOBS sets the number of parallel jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${FG_JOBS:-$(nproc)}"

if [ "${1:-}" = "--sanitize" ]; then
    bash "$root/scripts/install-deps.sh"
    cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
        -DFG_SANITIZE=ON -DFG_BUILD_BENCH=OFF >/dev/null
    cmake --build "$root/build-sanitize" -j"$jobs"
    # Child processes (the game started by the CLI tests) inherit these. Windows draw with
    # SDL's software renderer: the GL driver leaks at exit from a library it has unloaded
    # by then, which no suppression can name.
    export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
    export LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    cd "$root/build-sanitize"
    ctest --output-on-failure -j"$jobs"
    exit
fi

bash "$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure -j"$jobs"
