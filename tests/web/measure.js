// Measures the web build against its goals and prints the figures:
//  - first visit: everything the page fetches, as gzip (goal <= 1.5 MB), as Brotli where the
//    browser takes it, and from a plain server that compresses nothing (goal <= 2.0 MB);
//  - the first visit on a 4G profile (9 Mbps, 60 ms, CDP throttling): first frame (< 1.6 s)
//    and ready screen (< 2.5 s);
//  - repeat visit: what still comes from the network once the service worker holds the game
//    (goal: the page alone);
//  - navigation to the first drawn frame and to the ready screen on screen, on localhost in
//    headless Chromium, first visit (< 1.2 s) and repeat (< 0.7 s);
//  - race frame times (median, p95) of one autoplayed level in headless Chromium (software
//    WebGL), next to the native build's at the same size, measured in the same run;
//  - the playable ad (build/playable): its size (< 3 MB), first frame from file:// (< 1.0 s),
//    its network requests (0) and console warnings or errors (0);
//  - the wasm heap over a 20-level headless autoplay under node (goal: flat, < 64 MB;
//    MEASURE_SKIP_HEAP=1 leaves it out).
//   node tests/web/measure.js [build/web] [build/release/monoride] [build/web-cmake/monoride.js]
"use strict";
const { execFileSync, spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { launch, PHONE } = require("./browser");
const { serve } = require("./server");

const root = path.join(__dirname, "..", "..");
const folder = path.resolve(process.argv[2] || path.join(root, "build", "web"));
const native = path.resolve(process.argv[3] || path.join(root, "build", "release", "monoride"));
const nodeBuild = path.resolve(process.argv[4] || path.join(root, "build", "web-cmake", "monoride.js"));
const MB = 1024 * 1024;
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const mb = (n) => `${(n / MB).toFixed(2)} MB`;

async function milestones(page) {
  await page.waitForFunction(() => performance.getEntriesByName("monoride-ready").length > 0, null, { timeout: 60000 });
  return page.evaluate(() => ({
    firstFrame: performance.getEntriesByName("monoride-first-frame")[0].startTime,
    ready: performance.getEntriesByName("monoride-ready")[0].startTime,
  }));
}

async function visits(context, url, log) {
  const page = await context.newPage();
  log.length = 0;
  await page.goto(url + "index.html");
  const first = await milestones(page);
  const firstFetched = log.filter((r) => r.status === 200);
  await page.evaluate(() => navigator.serviceWorker.ready);
  // Let the worker finish caching (it fetched its own copies, which are not the page's).
  await page.waitForFunction(async () => (await caches.keys()).length > 0 &&
    (await (await caches.open((await caches.keys())[0])).keys()).length >= 8, null, { timeout: 30000 });
  await page.close();
  log.length = 0;
  const again = await context.newPage();
  await again.goto(url + "index.html");
  const repeat = await milestones(again);
  const repeatFetched = log.filter((r) => r.status === 200).map((r) => r.path);
  await again.close();
  return { first, firstFetched, repeat, repeatFetched };
}

async function browserFrames(context, url) {
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  const args = encodeURIComponent("--autoplay --levels 1 --seed 7 --frame-stats");
  await page.goto(`${url}index.html?args=${args}`);
  await page.waitForFunction(() => window.Module && window.Module.exited === true, null, { timeout: 180000 });
  const heap = await page.evaluate(() => window.Module._sbrk(0));
  await page.close();
  const stats = lines.map((l) => { try { return JSON.parse(l); } catch (e) { return null; } })
    .find((j) => j && j.race);
  return { stats, heap };
}

function nativeFrames() {
  if (!fs.existsSync(native)) return null;
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "monoride-measure-"));
  const size = `${Math.round(PHONE.viewport.width * PHONE.deviceScaleFactor)}x${Math.round(PHONE.viewport.height * PHONE.deviceScaleFactor)}`;
  try {
    const run = spawnSync(native, ["--autoplay", "--levels", "1", "--seed", "7", "--frame-stats",
      "--window-size", size, "--data-dir", data], {
      env: { ...process.env, SDL_VIDEODRIVER: process.env.DISPLAY ? process.env.SDL_VIDEODRIVER || "" : "offscreen" },
      stdio: ["ignore", "ignore", "pipe"], encoding: "utf8" });
    const stats = (run.stderr || "").split("\n").map((l) => { try { return JSON.parse(l); } catch (e) { return null; } })
      .find((j) => j && j.race);
    return stats || { error: `exit ${run.status}: ${(run.stderr || "").trim().split("\n").pop()}` };
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

// The node build with a Module of ours: at the end of every report line it writes, the heap's
// high-water mark (the top of the heap, which never comes down).
function nodeHeap(levels) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "monoride-heap-"));
  const script = path.join(data, "run.js");
  fs.writeFileSync(script, `
    const samples = [];
    const fs = require("fs");
    const write = fs.writeSync;
    fs.writeSync = function (fd, buffer, offset, length, ...rest) {
      const written = write.call(this, fd, buffer, offset, length, ...rest);
      if (fd === 1 && typeof buffer !== "string" &&
          Buffer.from(buffer.buffer, buffer.byteOffset + (offset || 0), written).includes(10)) {
        samples.push(Module._sbrk(0));
      }
      return written;
    };
    globalThis.Module = {
      arguments: ["--headless", "--autoplay", "--levels", "${levels}", "--seed", "7", "--report", "-",
        "--data-dir", ${JSON.stringify(path.join(data, "save"))}],
      onExit: () => { process.stderr.write("heap " + JSON.stringify({ samples, memory: Module.HEAP8.length }) + "\\n"); },
    };
    // Run in the global scope, so that the build's "var Module" is ours.
    const file = ${JSON.stringify(nodeBuild)};
    globalThis.require = require;
    globalThis.__filename = file;
    globalThis.__dirname = require("path").dirname(file);
    require("vm").runInThisContext(fs.readFileSync(file, "utf8"), { filename: file });
  `);
  const run = spawnSync(process.execPath, ["--no-experimental-fetch", script], { encoding: "utf8", maxBuffer: 1 << 26 });
  fs.rmSync(data, { recursive: true, force: true });
  const line = (run.stderr || "").split("\n").filter((l) => l.startsWith("heap ")).pop();
  if (!line) throw new Error(`the node build did not finish: ${(run.stderr || "").slice(0, 600)}`);
  return JSON.parse(line.slice(5));
}

// What one first visit fetches from a server, and when its milestones come, in a fresh browser.
async function firstVisit(options, network) {
  const { url, server, log } = await serve(folder, 0, options);
  const { context, close } = await launch();
  try {
    const page = await context.newPage();
    // What reached the browser, counted as it arrived (a dropped download counts as far as
    // it came).
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    let received = 0;
    cdp.on("Network.dataReceived", (e) => { received += e.encodedDataLength; });
    if (network) await cdp.send("Network.emulateNetworkConditions", { offline: false, ...network });
    await page.goto(url + "index.html");
    const times = await milestones(page);
    const fetched = log.filter((r) => r.status === 200);
    return { times, fetched, bytes: fetched.reduce((sum, r) => sum + r.bytes, 0), received };
  } finally {
    await close();
    server.close();
  }
}

// The playable ad from a file with the network cut: its size, first frame and ready screen,
// requests and console complaints.
async function playable(file) {
  const { context, close } = await launch({ offline: true });
  try {
    const page = await context.newPage();
    const requests = [];
    const complaints = [];
    page.on("request", (r) => { if (!/^(file|blob|data):/.test(r.url())) requests.push(r.url()); });
    page.on("console", (m) => { if (["warning", "error"].includes(m.type())) complaints.push(m.text()); });
    page.on("pageerror", (e) => complaints.push(e.message));
    await page.goto("file://" + file);
    const times = await milestones(page);
    await page.waitForTimeout(1000);
    return { size: fs.statSync(file).size, times, requests, complaints };
  } finally {
    await close();
  }
}

(async () => {
  if (process.env.MEASURE_HEAP_ONLY) {
    console.log(JSON.stringify(nodeHeap(Number(process.env.MEASURE_HEAP_ONLY) || 20).samples.map((b) => +(b / 1048576).toFixed(1))));
    return;
  }
  const results = {};
  const gzip = await firstVisit({ encodings: ["gzip"] });
  console.log(`First visit, gzip: ${mb(gzip.bytes)} fetched (goal <= 1.50 MB)`);
  for (const r of gzip.fetched) console.log(`  ${r.path.padEnd(24)} ${kb(r.bytes)}`);
  const brotli = await firstVisit({});
  console.log(`First visit, Brotli where the browser takes it: ${mb(brotli.bytes)} (${[...new Set(brotli.fetched.map((r) => r.encoding || "none"))].join(", ")})`);
  const fourG = { latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };
  const plain = await firstVisit({ plain: true }, fourG);
  console.log(`First visit, a plain server (no compression), on the 4G profile: ${mb(plain.received)} received (goal <= 2.00 MB); ` +
    `first frame ${plain.times.firstFrame.toFixed(0)} ms, ready ${plain.times.ready.toFixed(0)} ms`);
  const slow = await firstVisit({}, fourG);
  console.log(`4G profile (9 Mbps, 60 ms), first visit: first frame ${slow.times.firstFrame.toFixed(0)} ms (goal < 1600), ready ${slow.times.ready.toFixed(0)} ms (goal < 2500)`);
  results.download = { gzip: gzip.bytes, brotli: brotli.bytes, plain: plain.received };
  results.slow = slow.times;

  const { url, server, log } = await serve(folder);
  const { context, close } = await launch();
  try {
    const v = await visits(context, url, log);
    console.log(`Repeat visit fetched: ${v.repeatFetched.join(", ") || "nothing"} (goal: the page alone)`);
    console.log(`Navigation to first frame: ${v.first.firstFrame.toFixed(0)} ms first visit, ${v.repeat.firstFrame.toFixed(0)} ms repeat`);
    console.log(`Navigation to ready screen on screen: ${v.first.ready.toFixed(0)} ms first visit (goal < 1200), ${v.repeat.ready.toFixed(0)} ms repeat (goal < 700)`);
    results.repeat = v.repeatFetched;
    results.first = v.first;
    results.again = v.repeat;

    const web = await browserFrames(context, url);
    const nat = nativeFrames();
    const race = (s) => s && s.race ? `median ${s.race.median_ms.toFixed(2)} ms, p95 ${s.race.p95_ms.toFixed(2)} ms over ${s.race.frames} frames` : JSON.stringify(s);
    console.log(`Race frame time, Chromium (SwiftShader WebGL2, ${PHONE.viewport.width}x${PHONE.viewport.height} at ${PHONE.deviceScaleFactor}): ${race(web.stats)}`);
    console.log(`Race frame time, native (same size, same run): ${nat ? race(nat) : "no native build at " + native}`);
    console.log(`Wasm heap after one rendered level in Chromium: ${mb(web.heap)}`);
    results.webRace = web.stats && web.stats.race;
    results.nativeRace = nat && nat.race;
  } finally {
    await close();
    server.close();
  }
  const ad = path.join(root, "build", "playable", "monoride-playable.html");
  if (fs.existsSync(ad)) {
    const p = await playable(ad);
    console.log(`Playable ad: ${mb(p.size)} in one file (goal < 3 MB); from file://: first frame ${p.times.firstFrame.toFixed(0)} ms (goal < 1000), ready ${p.times.ready.toFixed(0)} ms; ` +
      `${p.requests.length} network requests, ${p.complaints.length} console warnings or errors${p.complaints.length ? ": " + p.complaints.join(" | ") : ""}`);
    results.playable = p;
  }
  if (!process.env.MEASURE_SKIP_HEAP) {
    const heap = nodeHeap(20);
    const s = heap.samples;
    console.log(`Wasm heap over 20 autoplayed levels (node, headless), at the end of levels 1, 5, 10, 20: ` +
      `${[0, 4, 9, 19].map((i) => mb(s[i])).join(", ")}; peak ${mb(Math.max(...s))}, wasm memory ${mb(heap.memory)} (goal: flat, < 64 MB)`);
    results.heap = heap;
  }
  fs.writeFileSync(path.join(folder, "..", "web-measure.json"), JSON.stringify(results, null, 2) + "\n");
})().catch((error) => { console.error(error); process.exit(1); });
