#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the libraries once (cached
# outside the tree, scripts/web-deps.sh), builds the game into build-web/ and serves it on
# 127.0.0.1 with the address printed.
#   scripts/web.sh [--debug] [--no-serve] [--port N]
#   --debug     unoptimised, with assertions and debug info, into build-web-debug/ (the
#               same project, other flags)
#   --no-serve  build only
#   FG_WEB_GAME_JOBS  compile jobs of the game's build (default 4)
#   FG_WEB_CACHE, FG_WEB_JOBS: the libraries' cache and jobs, see scripts/web-deps.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_type=Release
out=build-web
serve=1
port="${FG_WEB_PORT:-8080}"
while [ $# -gt 0 ]; do
    case "$1" in
        --debug) build_type=Debug; out=build-web-debug ;;
        --no-serve) serve=0 ;;
        --port) port="$2"; shift ;;
        -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
    shift
done

bash "$root/scripts/install-deps.sh" "$root/scripts/web-packages.txt"
bash "$root/scripts/web-sources.sh"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

prefix="$(bash "$root/scripts/web-deps.sh" | tail -n 1)"
emcmake cmake -S "$root" -B "$root/$out" -DCMAKE_BUILD_TYPE="$build_type" -DFG_WEB_PREFIX="$prefix" >/dev/null
cmake --build "$root/$out" -j"${FG_WEB_GAME_JOBS:-4}"

[ "$serve" -eq 1 ] || exit 0
exec node "$root/scripts/web-serve.mjs" "$root/$out" "$port"
