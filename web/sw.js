// Offline play: the game's files are kept in a cache named after this build. The page is
// asked from the network first, so a new build is found on the next visit: it asks for its
// own files by their version, which the old cache does not hold. Everything else comes from
// the cache.
const VERSION = "@VERSION@";
const CACHE = "monoride-" + VERSION;
const FILES = ["./", "index.html", "monoride.js?v=" + VERSION, "monoride.wasm?v=" + VERSION,
  "monoride.data?v=" + VERSION, "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(
    keys.filter((key) => key.startsWith("monoride-") && key !== CACHE).map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  if (request.mode === "navigate") {
    // The cached page is the one that goes with the cached files: it stays as installed.
    event.respondWith(fetch(request).catch(() => caches.match("index.html", { cacheName: CACHE })));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE }).then((hit) => hit || fetch(request)));
});
