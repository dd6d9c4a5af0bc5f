#!/usr/bin/env bash
# Makes the README's pictures from the game itself: headless runs of the input scripts in
# docs/screenshots/ (and two of the end-to-end runs), each drawn off-screen at one frame
# into docs/screenshots/NAME.png. Ads are off and the first-time hints marked as seen, so
# the pictures show the game alone. Builds the game first when build/fishgalley is missing.
#   bash scripts/screenshots.sh [--lang CN|EN]   (default EN)
set -euo pipefail
cd "$(dirname "$0")/.."
lang=EN
if [[ "${1:-}" == "--lang" ]]; then lang="${2:?--lang needs CN or EN}"; fi
game=build/fishgalley
if [[ ! -x "$game" ]]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j5 --target fishgalley
fi
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME SCRIPT FRAMES [KEY=FISH,FISH ...]: a fresh save (hints seen, lists seeded), one picture.
shot() {
    local name=$1 script=$2 frames=$3
    shift 3
    local save="$work/$name"
    for hint in Walk FishingZone ScalingZone FeedingZone Dive Scaling Feeding Shop; do
        "$game" save --save-dir "$save" set "Hints.$hint" --int 1 >/dev/null
    done
    for list in "$@"; do
        # shellcheck disable=SC2086
        "$game" save --save-dir "$save" set-list "${list%%=*}" ${list#*=} >/dev/null
    done
    "$game" --headless --ads off --lang "$lang" --save-dir "$save" --script "$script" --frames "$frames" \
        --screenshot "$out/$name.png" >/dev/null
    echo "$out/$name.png ($(( $(stat -c %s "$out/$name.png") / 1024 )) KB)"
}

shot menu docs/screenshots/deck.json 20
shot deck docs/screenshots/deck.json 250
shot dive tests/e2e/catch_moment.json 320
shot catch tests/e2e/catch_moment.json 212
shot scaling tests/e2e/scale_one_fish.json 420 "Player.unscaledFish=Sardine Mackerel"
shot shop docs/screenshots/shop.json 100
