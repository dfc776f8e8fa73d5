// Rescue Garage offline: every file of the build is cached at install, under the build's version
// (files.json), and served from the cache first; a new build's worker takes over and drops the
// old cache.
"use strict";
const core = ["./", "index.html", "loader.js", "rescue-garage.js", "rescue-garage.wasm",
              "files.json", "sound-lengths.json", "manifest.webmanifest", "icon.svg",
              "fonts/rg-sans-bold.ttf", "fonts/rg-sans.ttf"];

async function version() {
  const r = await fetch("files.json", { cache: "no-store" });
  return r.json();
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const files = await version();
    const cache = await caches.open("rescue-garage-" + files.version);
    await cache.addAll(core);
    // The assets in small groups: one failing file does not lose the rest.
    const rest = files.files.map((f) => "assets/" + f.path);
    for (let i = 0; i < rest.length; i += 32) {
      await Promise.all(rest.slice(i, i + 32).map((u) => cache.add(u).catch(() => {})));
    }
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const files = await version().catch(() => null);
    if (files) {
      for (const name of await caches.keys()) {
        if (name.startsWith("rescue-garage-") && name !== "rescue-garage-" + files.version) {
          await caches.delete(name);
        }
      }
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith((async () => {
    const hit = await caches.match(event.request, { ignoreSearch: true });
    if (hit) return hit;
    return fetch(event.request);
  })());
});
