#!/usr/bin/env bash
# Makes the game's sounds again: tools/make_sounds synthesises them as WAV, and oggenc
# (vorbis-tools) writes them into assets/sounds/ as Ogg Vorbis, which both the desktop and
# the browser build play. The same run writes the same files (a fixed seed and serial).
#   scripts/make-sounds.sh [QUALITY]   Vorbis quality -1..10 (default 4: the knife's swish keeps its hiss)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
quality="${1:-4}"
list="$(mktemp)"; echo vorbis-tools >"$list"
bash "$root/scripts/install-deps.sh" "$list"; rm -f "$list"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target make_sounds -j4 >/dev/null
wavs="$(mktemp -d)"
trap 'rm -rf "$wavs"' EXIT
"$root/build/make_sounds" "$wavs" >/dev/null
rm -f "$root"/assets/sounds/*.wav "$root"/assets/sounds/*.ogg
for wav in "$wavs"/*.wav; do
    name="$(basename "$wav" .wav)"
    oggenc -Q -q "$quality" --serial 1 -o "$root/assets/sounds/$name.ogg" "$wav"
done
echo "wrote $(ls "$root"/assets/sounds/*.ogg | wc -l) sounds ($(cat "$root"/assets/sounds/*.ogg | wc -c) bytes) into assets/sounds/"
