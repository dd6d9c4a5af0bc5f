#!/usr/bin/env bash
# The browser build, tested as a player meets it: builds it (scripts/web.sh), serves it on
# 127.0.0.1, plays it in Debian's headless chromium through puppeteer-core
# (tests/web/drive_page.mjs: the menu, a click, a tap, a scripted dive and purchase, a
# second tab on the same save, a phone held upright, a restart of the browser on the same
# profile; tests/web/offline_run.mjs: the bytes on the wire, the first frame on loopback and
# on a 30 Mbit/s link, a second visit from the service worker's cache, a start with the
# server gone, a new build replacing the kept one; tests/web/phone_run.mjs: the whole loop
# by touch alone on an emulated phone), then checks the screenshots with the
# window tests' picture helpers (the WebPage tests of build/tests/fishgalley_tests).
# It also plays the whole-loop and first-run scripts on the desktop and in the browser and
# fails where the two dumps differ (tests/web/same_dump.mjs), and checks in a headed
# Chromium on a private Xvfb that the sound waits for the first click (tests/web/autoplay.mjs).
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
cp "$root/tests/e2e/whole_loop.json" "$root/build-web/test/whole_loop.json"
results="$root/build-web/test-results"
rm -rf "$results" && mkdir -p "$results"

server_log="$results/server.log"
node "$root/scripts/web-serve.mjs" "$root/build-web" 0 >"$server_log" 2>&1 &
server=$!
display_server=""
trap 'kill "$server" $display_server 2>/dev/null || true' EXIT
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
node "$root/tests/web/phone_run.mjs" "$address" "$results"
FG_WEB_SHOTS="$results" "$root/build/tests/fishgalley_tests" --gtest_filter='WebPage*' --gtest_brief=1

echo "the same scripts on the desktop and in the browser"
node "$root/tests/web/same_dump.mjs" "$address" "$results" "$root/build/fishgalley" \
    "$root/tests/e2e/whole_loop.json" "$root/tests/e2e/first_run.json"

# The autoplay rule only holds in a headed browser: on a display of its own, the first free
# number from 160.
for n in $(seq 160 400); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$results/xvfb.log" 2>&1 &
display_server=$!
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$n" ] || { cat "$results/xvfb.log" >&2; echo "error: Xvfb did not start on :$n" >&2; exit 1; }
echo "the autoplay rule, in a headed chromium on :$n"
DISPLAY=":$n" node "$root/tests/web/autoplay.mjs" "$address" "$results"

echo "browser tests done in $(( $(date +%s) - started )) s; screenshots and figures in $results"
