// Offline play: the game's files are kept in a cache named after this build. The page is
// asked from the network first, so a new build is found on the next visit: it asks for its
// own files by their version, which the old cache does not hold. Everything else comes from
// the cache.
const VERSION = "@VERSION@";
const CACHE = "monoride-" + VERSION;
const FILES = ["./", "index.html", "monoride.js?v=" + VERSION, "monoride.wasm?v=" + VERSION,
  "monoride.data?v=" + VERSION, "manifest.webmanifest", "icon-192.png", "icon-512.png"];

// How long a visit waits for the network's page before it starts the kept one.
const NAVIGATION_WAIT_MS = 400;

// The game's large files. A server that compresses nothing sends them whole: then their gzip
// copies (FILE.gz) are fetched instead and kept unpacked, under the files' own names.
const LARGE = ["monoride.js", "monoride.wasm", "monoride.data"];

// The body unpacked when it is gzip (a server may have unpacked it already).
async function unpacked(body) {
  const reader = body.getReader();
  const first = await reader.read();
  const head = first.done ? new Uint8Array(0) : first.value;
  const whole = new ReadableStream({
    start(controller) { if (!first.done) controller.enqueue(head); else controller.close(); },
    async pull(controller) {
      const chunk = await reader.read();
      if (chunk.done) controller.close();
      else controller.enqueue(chunk.value);
    },
  });
  return head[0] === 0x1f && head[1] === 0x8b ? whole.pipeThrough(new DecompressionStream("gzip")) : whole;
}

async function keep(cache) {
  const probe = await fetch("monoride.js?v=" + VERSION);
  if (probe.headers.get("Content-Encoding") || typeof DecompressionStream == "undefined") {
    return cache.addAll(FILES);
  }
  const small = FILES.filter((file) => !LARGE.some((name) => file.startsWith(name + "?")));
  await cache.addAll(small);
  await Promise.all(LARGE.map(async (name) => {
    const response = await fetch(name + ".gz?v=" + VERSION);
    if (!response.ok) throw new Error(name + ".gz: " + response.status);
    await cache.put(name + "?v=" + VERSION, new Response(await unpacked(response.body), {
      headers: { "Content-Type": response.headers.get("Content-Type") || "application/octet-stream", "X-Monoride-Kept": "unpacked" } }));
  }));
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then(keep).then(() => self.skipWaiting()));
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
    // The cached page is the one that goes with the cached files: it stays as installed. The
    // network's page when it comes soon (it may be a new build); when the network is slow or
    // gone, the kept one, so that a repeat visit never waits on the network.
    event.respondWith(new Promise((resolve) => {
      let answered = false;
      const answer = (response) => {
        if (!answered && response) {
          answered = true;
          resolve(response);
        }
      };
      const kept = caches.match("index.html", { cacheName: CACHE });
      const timer = setTimeout(() => kept.then(answer), NAVIGATION_WAIT_MS);
      fetch(request).then((response) => {
        clearTimeout(timer);
        answer(response);
      }, () => {
        clearTimeout(timer);
        kept.then((hit) => answer(hit || Response.error()));
      });
    }));
    return;
  }
  // A gzip copy asked for is served as the kept file (unpacked: the page reads either).
  const url = new URL(request.url);
  const kept = url.pathname.endsWith(".gz") ? url.pathname.slice(0, -3) + url.search : request;
  event.respondWith(caches.match(kept, { cacheName: CACHE }).then((hit) => hit || fetch(request)));
});
