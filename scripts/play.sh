#!/usr/bin/env bash
# Builds the game and starts it; arguments go to the game (see README).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh" --target fishgalley
exec "$root/build/fishgalley" "$@"
