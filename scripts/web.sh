#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the libraries once (cached
# outside the tree, scripts/web-deps.sh), builds the game into build-web/ and serves it on
# 127.0.0.1 with the address printed.
#   scripts/web.sh [--debug] [--no-serve] [--port N]
#   --debug     unoptimised, with assertions and debug info (the same project, other flags)
#   --no-serve  build only
#   FG_WEB_CACHE, FG_WEB_JOBS: see scripts/web-deps.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_type=Release
serve=1
port="${FG_WEB_PORT:-8080}"
while [ $# -gt 0 ]; do
    case "$1" in
        --debug) build_type=Debug ;;
        --no-serve) serve=0 ;;
        --port) port="$2"; shift ;;
        -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
    shift
done

bash "$root/scripts/install-deps.sh" "$root/scripts/web-packages.txt"
bash "$root/scripts/web-sources.sh"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

prefix="$(bash "$root/scripts/web-deps.sh" | tail -n 1)"
emcmake cmake -S "$root" -B "$root/build-web" -DCMAKE_BUILD_TYPE="$build_type" -DFG_WEB_PREFIX="$prefix" >/dev/null
cmake --build "$root/build-web" -j"${FG_WEB_JOBS:-4}"

[ "$serve" -eq 1 ] || exit 0
exec node "$root/scripts/web-serve.mjs" "$root/build-web" "$port"
