#!/usr/bin/env bash
# Makes Debian's source packages reachable for apt-get source: where no deb-src entry is
# configured, adds one for the same archive and suites as the binary entries, then updates.
set -euo pipefail
apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:' && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "error: need root or sudo to add a deb-src entry" >&2; exit 1; }
    sudo_cmd=(sudo)
fi
# The security archive serves no source packages here: only the main suites are added.
added=0
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    case "$(basename "$f")" in fishgalley-src-*) continue ;; esac
    stanzas="$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
                    /(^|\n)Types:[^\n]*deb/ && /debian/ && !/security/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f")"
    [ -n "$stanzas" ] || continue
    printf '%s\n' "$stanzas" | "${sudo_cmd[@]}" tee "/etc/apt/sources.list.d/fishgalley-src-$(basename "$f")" >/dev/null
    added=1
done
if [ -f /etc/apt/sources.list ] && grep '^deb .*debian' /etc/apt/sources.list | grep -qv security; then
    grep '^deb .*debian' /etc/apt/sources.list | grep -v security | sed 's/^deb /deb-src /' |
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/fishgalley-src.list >/dev/null
    added=1
fi
[ "$added" -eq 1 ] || { echo "error: no Debian entry in /etc/apt to derive a deb-src entry from" >&2; exit 1; }
echo "added deb-src entries for Debian's source packages" >&2
"${sudo_cmd[@]}" apt-get update -q >/dev/null
apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:' ||
    { echo "error: Debian's source packages are still not found after adding deb-src entries" >&2; exit 1; }
