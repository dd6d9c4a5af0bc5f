#!/usr/bin/env bash
# Window pictures of the deeper seas' fish for docs/screenshots/: each new kind on the
# scaling board (four in English, four in Chinese) and the collection in both languages,
# once with every kind caught and once with the shallow and middle kinds but the rare
# angelfish, where the cards say what is missing and where it lives. Runs the game in a
# real window on the X display in $DISPLAY; start a private one first:
#   Xvfb :141 -screen 0 1280x720x24 &  DISPLAY=:141 bash scripts/fish_screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
: "${DISPLAY:?run under an X display of your own, e.g. Xvfb :141}"
game=build/fishgalley
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# fresh NAME: a save with the first-time hints marked as seen, so the pictures show the game alone.
fresh() {
    local save="$work/$1"
    for hint in Walk FishingZone ScalingZone FeedingZone Dive Scaling Feeding Shop; do
        "$game" save --save-dir "$save" set "Hints.$hint" --int 1 >/dev/null
    done
    echo "$save"
}

# shot NAME LANG SAVE SCRIPT FRAMES: one window picture.
shot() {
    "$game" --ads off --lang "$2" --save-dir "$3" --script "$4" --frames "$5" --screenshot "$out/$1.png" \
        >/dev/null 2>&1
    echo "$out/$1.png"
}

board() {  # board FISH LANG
    local save
    save=$(fresh "board_$1_$2")
    "$game" save --save-dir "$save" set-list Player.unscaledFish "$1" >/dev/null
    shot "board_${1,,}_${2,,}" "$2" "$save" docs/screenshots/scaling_board.json 240
}
for fish in Clownfish Grouper Barracuda Coelacanth; do board "$fish" EN; done
for fish in Pufferfish Angelfish Lanternfish Anglerfish; do board "$fish" CN; done

# caught KIND COUNT BEST: a kind in the collection, caught COUNT times, the best scaled worth BEST.
caught() {
    "$game" save --save-dir "$save" set "Collection.$1.caught" --int "$2" >/dev/null
    "$game" save --save-dir "$save" set "Collection.$1.best" --int "$3" >/dev/null
}
halfway() {
    caught Sardine 41 18; caught Mackerel 37 28; caught Pufferfish 12 32; caught Clownfish 3 48
    caught Snapper 20 54; caught Salmon 18 72; caught Grouper 9 96
}
for lang in EN CN; do
    save=$(fresh "half_$lang")
    halfway
    shot "collection_halfway_${lang,,}" "$lang" "$save" docs/screenshots/collection.json 120
    save=$(fresh "full_$lang")
    halfway
    caught Angelfish 2 108; caught Tuna 6 126; caught Barracuda 5 147; caught Swordfish 4 192; caught Lanternfish 7 200
    caught Anglerfish 5 280; caught Coelacanth 1 360
    shot "collection_full_${lang,,}" "$lang" "$save" docs/screenshots/collection.json 120
done
