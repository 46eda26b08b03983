// The playable ad (one HTML file) in headless Chromium, with the network cut and storage
// blocked, opened from a file, alone and inside an ad network's iframe, with and without an
// MRAID container: it makes no request, waits for the container, plays its level by touch,
// ends on the end card, and the card's button opens the store through the container when
// there is one. A one-level playable is packed for the test from the same build.
//   node tests/web/playable-test.js [build/web]     (screenshots go to build/web-test/)
"use strict";
const assert = require("assert");
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { launch } = require("./browser");

const folder = path.resolve(process.argv[2] || path.join(__dirname, "..", "..", "build", "web"));
const shots = path.join(folder, "..", "web-test");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "monoride-playable-"));
const STORE = "https://monoride.example/store?from=test";
const TIMEOUT = 120000;
const WON = 2;

// Blocks storage as a strict ad container or a private window does: touching it throws.
function blockStorage() {
  for (const name of ["indexedDB", "localStorage", "sessionStorage", "caches"]) {
    Object.defineProperty(window, name, {
      configurable: true,
      get() { throw new DOMException(`${name} is blocked`, "SecurityError"); },
    });
  }
}

// A fake MRAID container: "loading" until the test says ready, then not on screen until the
// test says so; records what the ad asks of it.
function fakeMraid() {
  const listeners = {};
  let state = "loading";
  let viewable = false;
  window.mraidCalls = [];
  window.mraid = {
    getState: () => state,
    isViewable: () => viewable,
    addEventListener: (name, f) => { (listeners[name] = listeners[name] || []).push(f); },
    removeEventListener: (name, f) => { listeners[name] = (listeners[name] || []).filter((g) => g !== f); },
    open: (url) => window.mraidCalls.push(["open", url]),
  };
  const fire = (name, ...args) => (listeners[name] || []).slice().forEach((f) => f(...args));
  window.mraidControl = {
    ready() { state = "default"; fire("ready"); },
    show(yes) { viewable = yes; fire("viewableChange", yes); },
  };
}

// The frame the ad runs in: the page itself, or the iframe of the wrapper page.
async function adFrame(page, framed) {
  if (!framed) return page.mainFrame();
  const handle = await page.waitForSelector("iframe");
  return handle.contentFrame();
}

function status(frame) {
  return frame.evaluate(() => (window.Module && window.Module.monorideStatus ? window.Module.monorideStatus() : { running: false }));
}

async function until(frame, check, what) {
  const started = Date.now();
  for (;;) {
    const s = await status(frame);
    if (check(s)) return s;
    if (Date.now() - started > TIMEOUT) throw new Error(`timed out waiting for ${what}; last status ${JSON.stringify(s)}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function play(context, file, { framed, mraid }) {
  const page = await context.newPage();
  const requests = [];
  const complaints = [];
  page.on("request", (r) => { if (!/^(file|blob|data):/.test(r.url())) requests.push(r.url()); });
  page.on("console", (m) => { if (["warning", "error"].includes(m.type())) complaints.push(m.text()); });
  page.on("pageerror", (e) => complaints.push("page error: " + e.message));
  page.on("popup", (p) => requests.push("popup " + p.url()));
  await page.addInitScript(blockStorage);
  if (mraid) await page.addInitScript(fakeMraid);
  // window.open, where there is no container: recorded instead of opened.
  await page.addInitScript(() => { window.opened = []; window.open = (url, target) => { window.opened.push([url, target]); return null; }; });
  await page.goto("file://" + file);
  const frame = await adFrame(page, framed);
  if (mraid) {
    // Loaded, but nothing runs until the container is ready and the ad is on screen.
    await frame.waitForFunction(() => window.mraid && window.Module, null, { timeout: TIMEOUT });
    await page.waitForTimeout(500);
    assert.strictEqual(await frame.evaluate(() => !!window.Module.calledRun), false, "the game started before the container was ready");
    await frame.evaluate(() => window.mraidControl.ready());
    await page.waitForTimeout(300);
    assert.strictEqual(await frame.evaluate(() => !!window.Module.calledRun), false, "the game started off screen");
    await frame.evaluate(() => window.mraidControl.show(true));
  }
  const ready = await until(frame, (s) => s.running && s.ready, "the ready screen");
  assert.strictEqual(ready.level, 1);
  if (mraid) {
    // Off screen the game pauses, and goes on when shown again.
    await frame.evaluate(() => window.mraidControl.show(false));
    const a = await status(frame);
    await page.waitForTimeout(300);
    const b = await status(frame);
    assert.strictEqual(b.frames, a.frames, "frames ran while the ad was off screen");
    await frame.evaluate(() => window.mraidControl.show(true));
    await until(frame, (s) => s.frames > b.frames + 2, "frames after the ad came back on screen");
  }
  // Hold a finger on the screen to ride to the finish.
  const box = await page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
  await touch("touchStart", box.w / 2, box.h * 0.6);
  await until(frame, (s) => s.state === WON, "the win");
  await touch("touchEnd");
  // CONTINUE sits low in the middle: tap up from the bottom until the end card shows.
  for (let y = box.h * 0.92; y > box.h * 0.6; y -= box.h * 0.03) {
    if (await frame.evaluate(() => !document.getElementById("end-card").hidden)) break;
    await touch("touchStart", box.w / 2, y);
    await touch("touchEnd");
    await page.waitForTimeout(300);
  }
  await frame.waitForSelector("#end-card:not([hidden])", { timeout: 10000 });
  await page.screenshot({ path: path.join(shots, `end-card${framed ? "-framed" : ""}${mraid ? "-mraid" : ""}.png`) });
  const card = await frame.evaluate(() => document.getElementById("end-card").textContent);
  assert.ok(card.includes("Keep riding!"), card);
  await frame.click("#store-button");
  const asked = await frame.evaluate(() => ({ mraid: window.mraidCalls || null, opened: window.opened }));
  if (mraid) {
    assert.deepStrictEqual(asked.mraid, [["open", STORE]]);
    assert.deepStrictEqual(asked.opened, []);
  } else {
    assert.deepStrictEqual(asked.opened, [[STORE, "_blank"]]);
  }
  assert.deepStrictEqual(requests, [], "the playable made requests");
  assert.deepStrictEqual(complaints, [], "the console has warnings or errors");
  await page.close();
}

(async () => {
  fs.mkdirSync(shots, { recursive: true });
  const file = path.join(work, "monoride-playable.html");
  const game = path.join(folder, "..", "web-cmake", "monoride.js");
  execFileSync("/usr/bin/python3", [path.join(__dirname, "..", "..", "scripts", "web-playable.py"), folder, file, STORE, "1", game], { stdio: "inherit" });
  // One level to play, and the next one made when it is continued: only their templates ride
  // along in the ad's data (the others are blanked).
  const sequence = execFileSync("node", ["--no-experimental-fetch", game, "--print-level-sequence", "1-3"], { encoding: "utf8" })
    .trim().split("\n").map((line) => line.split(" ")[1]);
  const inlined = /id="file:monoride\.data">([^<]*)</.exec(fs.readFileSync(file, "utf8"))[1];
  const data = require("zlib").gunzipSync(Buffer.from(inlined, "base64")).toString("latin1");
  for (const [i, name] of sequence.entries()) {
    const carried = data.includes(`{"type":"Template","root":{"name":"${name}"`);
    assert.strictEqual(carried, i < 2 || sequence.indexOf(name) < 2, `level ${i + 1}'s template ${name} carried: ${carried}`);
  }
  const wrapper = path.join(work, "network.html");
  fs.writeFileSync(wrapper, `<!doctype html><title>ad</title><style>html,body{margin:0;height:100%}iframe{border:0;width:100%;height:100%}</style>` +
    `<iframe src="monoride-playable.html" sandbox="allow-scripts allow-popups"></iframe>`);
  // No network at all, and a phone's screen at a pixel ratio of 1 (software drawing is slow).
  const { context, close } = await launch({ deviceScaleFactor: 1, offline: true });
  let failed = 0;
  const cases = [
    { name: "from a file, without a container", file, framed: false, mraid: false },
    { name: "from a file, with an MRAID container", file, framed: false, mraid: true },
    { name: "inside an ad network's iframe", file: wrapper, framed: true, mraid: false },
  ];
  try {
    for (const c of cases) {
      const started = Date.now();
      try {
        await play(context, c.file, c);
        console.log(`ok   the playable ad ${c.name} (${Date.now() - started} ms)`);
      } catch (error) {
        failed += 1;
        console.log(`FAIL the playable ad ${c.name}\n     ${error.stack || error}`);
      }
    }
  } finally {
    await close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(failed ? `playable: ${failed} of ${cases.length} tests failed` : `playable: ${cases.length} tests passed`);
  process.exit(failed ? 1 : 0);
})().catch((error) => { console.error(error); process.exit(1); });
