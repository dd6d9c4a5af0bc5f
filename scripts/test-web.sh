#!/usr/bin/env bash
# The browser build, tested as a player meets it: builds it (scripts/web.sh), serves it on
# 127.0.0.1, plays it in Debian's headless chromium through puppeteer-core
# (tests/web/drive_page.mjs: the menu, a click, a tap, a scripted dive and purchase, a
# second tab on the same save, a phone held upright, a restart of the browser on the same
# profile; tests/web/offline_run.mjs: the bytes on the wire, the first frame on loopback and
# on a 30 Mbit/s link, a second visit from the service worker's cache, a start with the
# server gone, a new build replacing the kept one), then checks the screenshots with the
# window tests' picture helpers (the WebPage tests of build/tests/fishgalley_tests).
# Screenshots and figures go to build-web/test-results/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
started=$(date +%s)

bash "$root/scripts/install-deps.sh" "$root/scripts/web-test-packages.txt"
if ! command -v npm >/dev/null; then
    tmp_list="$(mktemp)"; echo npm >"$tmp_list"
    bash "$root/scripts/install-deps.sh" "$tmp_list"; rm -f "$tmp_list"
fi
bash "$root/scripts/web.sh" --no-serve
# The picture checks are C++ like the window tests': the desktop test program.
bash "$root/scripts/build.sh" --target fishgalley_tests >/dev/null
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)

mkdir -p "$root/build-web/test"
cp "$root/tests/e2e/first_run.json" "$root/build-web/test/first_run.json"
cp "$root/tests/e2e/restored_menu.json" "$root/build-web/test/restored.json"
results="$root/build-web/test-results"
rm -rf "$results" && mkdir -p "$results"

server_log="$results/server.log"
node "$root/scripts/web-serve.mjs" "$root/build-web" 0 >"$server_log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
address=""
for _ in $(seq 1 100); do
    address="$(grep -o 'http://127.0.0.1:[0-9]*/' "$server_log" || true)"
    [ -n "$address" ] && break
    sleep 0.1
done
[ -n "$address" ] || { cat "$server_log" >&2; echo "error: the page server did not start" >&2; exit 1; }

echo "playing $address in headless chromium"
node "$root/tests/web/drive_page.mjs" "$address" "$results"
node "$root/tests/web/offline_run.mjs" "$root/build-web" "$results"
FG_WEB_SHOTS="$results" "$root/build/tests/fishgalley_tests" --gtest_filter='WebPage*' --gtest_brief=1

echo "browser tests done in $(( $(date +%s) - started )) s; screenshots and figures in $results"
