// The service worker: keeps one whole build of the game in a cache of its own, so that a
// later visit starts from the cache and plays with no network. The build step
// (scripts/web-offline.mjs) fills in the build's name and its files' SHA-256.
//
// A new build installs beside the old one and takes over only when no page of the old one
// is still loading (the browser's rule, or a page that has all it needs says so): a page
// is always served by one build, never a mix. Files are checked against their hashes, so
// a build that changes on the server while it is being kept is not kept.
"use strict";
const BUILD = "@BUILD@";
const FILES = { /* @FILES@ */ };
const PREFIX = "fishgalley-";
const CACHE = PREFIX + BUILD;

function hex(buffer) {
  return [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, "0")).join("");
}

async function keepBuild() {
  const cache = await caches.open(CACHE);
  try {
    for (const [name, hash] of Object.entries(FILES)) {
      if (await cache.match(name)) continue;  // kept by an install that stopped half-way
      // Revalidated with the server: a body already in the browser's HTTP cache costs a 304.
      const response = await fetch(name, { cache: "no-cache" });
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      const body = await response.arrayBuffer();
      if (hex(await crypto.subtle.digest("SHA-256", body)) !== hash)
        throw new Error(`${name} is not the one of build ${BUILD} (the server has another build now)`);
      await cache.put(name, new Response(body, { headers: { "Content-Type": response.headers.get("Content-Type") || "" } }));
    }
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

self.addEventListener("install", (event) => event.waitUntil(keepBuild()));

self.addEventListener("activate", (event) => event.waitUntil((async () => {
  for (const name of await caches.keys())
    if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
})()));

// A page whose game runs (it has loaded all it needs) asks a waiting build to take over;
// with another page open, which may still be loading, the browser's own rule waits.
self.addEventListener("message", (event) => {
  if (event.data !== "take-over") return;
  event.waitUntil(self.clients.matchAll({ type: "window", includeUncontrolled: true }).then((pages) => {
    if (pages.length <= 1) return self.skipWaiting();
  }));
});

function keptName(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  return Object.hasOwn(FILES, name) ? name : null;
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const name = keptName(new URL(event.request.url));
  if (!name) return;  // not part of the build (the tests' input scripts): the network's
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name))
    .then((kept) => kept || fetch(event.request)));
});
