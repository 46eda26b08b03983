// The web build in headless Chromium on a phone's touch screen (412 x 915 at a pixel ratio of
// 2.6): the page loads and fills the screen, the first touch starts the level, holding rides,
// a drag changes lane, a hidden page pauses and resumes, an autoplayed level prints its
// report line and vibrates the phone, the saved level survives a reload, the game starts
// offline after the first visit, and landscape works too. Every wait is on the game's own
// state.
//   node tests/web/browser-test.js [build/web]     (screenshots go to build/web-test/)
"use strict";
const assert = require("assert");
const fs = require("fs");
const path = require("path");
const { launch, PHONE } = require("./browser");
const { serve } = require("./server");

const folder = path.resolve(process.argv[2] || path.join(__dirname, "..", "..", "build", "web"));
const shots = path.join(folder, "..", "web-test");
const STATE = { Playing: 0, Paused: 1, Won: 2, Lost: 3, NotPlaying: 4 };
const TIMEOUT = 60000;

function status(page) {
  return page.evaluate(() => {
    const M = window.Module;
    return M && M._monoride_status ? JSON.parse(M.UTF8ToString(M._monoride_status())) : null;
  });
}

// Waits until the game's status passes the check (evaluated in the page, once a frame).
async function until(page, check, what) {
  try {
    await page.waitForFunction((source) => {
      const M = window.Module;
      if (!M || !M._monoride_status) return false;
      const s = JSON.parse(M.UTF8ToString(M._monoride_status()));
      return new Function("s", "return (" + source + ");")(s);
    }, check, { timeout: TIMEOUT, polling: "raf" });
  } catch (error) {
    throw new Error(`timed out waiting for ${what} (${check}); last status ${JSON.stringify(await status(page))}`);
  }
  return status(page);
}

async function open(context, url, log) {
  const page = await context.newPage();
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  await page.goto(url);
  return page;
}

const tests = [];
function test(name, body) { tests.push({ name, body }); }

test("the page loads, fills the phone's screen and waits for the first touch", async (ctx) => {
  const page = await open(ctx.context, ctx.url + "index.html", ctx.log);
  ctx.page = page;
  const s = await until(page, `s.state == ${STATE.NotPlaying} && s.frames > 2`, "the ready screen");
  const box = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height, width: c.width, height: c.height,
      scrollW: document.documentElement.scrollWidth, scrollH: document.documentElement.scrollHeight,
      loadingHidden: document.getElementById("loading").classList.contains("done") };
  });
  assert.deepStrictEqual([box.x, box.y, box.w, box.h], [0, 0, PHONE.viewport.width, PHONE.viewport.height]);
  // Drawn at the device's pixel ratio, and the game lays itself out for that drawable.
  assert.ok(Math.abs(box.width - PHONE.viewport.width * PHONE.deviceScaleFactor) <= 1, `canvas width ${box.width}`);
  assert.ok(Math.abs(box.height - PHONE.viewport.height * PHONE.deviceScaleFactor) <= 1, `canvas height ${box.height}`);
  assert.deepStrictEqual(s.screen, [box.width, box.height]);
  // A CSS pixel of a touch screen is about 1/160 inch.
  assert.ok(Math.abs(s.dpi - 160 * PHONE.deviceScaleFactor) < 1, `density ${s.dpi}`);
  assert.ok(box.scrollW <= PHONE.viewport.width && box.scrollH <= PHONE.viewport.height, "the page scrolls");
  assert.ok(box.loadingHidden, "the loading screen is still shown");
  await page.screenshot({ path: path.join(shots, "portrait.png") });
});

test("touching starts the level, holding rides and a drag changes lane", async (ctx) => {
  const page = ctx.page;
  const cdp = await page.context().newCDPSession(page);
  const at = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  const x0 = PHONE.viewport.width / 2;
  const y0 = PHONE.viewport.height * 0.7;
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(x0, y0) });
  const riding = await until(page, `s.state == ${STATE.Playing} && s.player && s.player.speed > 0`, "the level to start and the rider to move");
  const start = riding.player;
  const moved = await until(page, `s.player.z > ${start.z + 1}`, "the rider to ride on while the finger is held");
  // Drag a third of the screen to the right, a few steps a frame apart.
  let x = x0;
  for (let i = 0; i < 12; ++i) {
    x += PHONE.viewport.width / 36;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(x, y0) });
    await page.evaluate(() => new Promise(requestAnimationFrame));
  }
  const steered = await until(page, `s.player.x > ${moved.player.x + 0.5}`, "the rider to move right after a drag right");
  assert.strictEqual(steered.state, STATE.Playing);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.screenshot({ path: path.join(shots, "riding.png") });
});

test("a hidden page pauses the game and showing it again goes on with the level", async (ctx) => {
  const page = ctx.page;
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  assert.strictEqual((await status(page)).state, STATE.Playing, "the level should still be on");
  await setHidden(true);
  const paused = await status(page);
  assert.strictEqual(paused.hidden, true);
  for (let i = 0; i < 10; ++i) await page.evaluate(() => new Promise(requestAnimationFrame));
  const still = await status(page);
  assert.strictEqual(still.frames, paused.frames, "frames ran while the page was hidden");
  await setHidden(false);
  const resumed = await until(page, `!s.hidden && s.frames > ${still.frames + 5}`, "frames after the page was shown");
  assert.strictEqual(resumed.state, STATE.Playing, "the level goes on after the page is shown");
  assert.strictEqual(resumed.level, still.level);
  await page.close();
});

test("an autoplayed level prints its report line, and its saved level survives a reload", async (ctx) => {
  const log = [];
  // Level 3 is the first with jumps, and so with vibrations whatever the rider hits. Headless,
  // the level runs at one fixed frame per browser frame however slow software drawing is (the
  // other tests draw); the reload below draws again.
  const args = encodeURIComponent("--headless --autoplay --levels 1 --level 3 --seed 7 --report -");
  const page = await ctx.context.newPage();
  page.on("console", (m) => log.push(m.text()));
  // The phone's vibrations, as the page asks for them.
  await page.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
  });
  const reported = page.waitForEvent("console", { timeout: TIMEOUT * 3, predicate: (m) => m.text().startsWith("{") && m.text().includes("\"result\"") });
  await page.goto(`${ctx.url}index.html?args=${args}`);
  const report = JSON.parse((await reported).text());
  assert.strictEqual(report.level, 3);
  assert.ok(["win", "lose"].includes(report.result));
  // The same patterns as on the desktop (jumps, hits, the finish), played as their lengths.
  const vibrations = await page.evaluate(() => window.vibrations);
  const lengths = [20, 120, 180, 250, 30, 45, 60, 400];
  assert.ok(vibrations.length > 0, "no vibration during a whole level");
  assert.ok(vibrations.every((v) => lengths.includes(v)), `vibrations ${JSON.stringify(vibrations)}`);
  // The game quits after the level; what it wrote is then copied to IndexedDB.
  await page.waitForFunction(() => window.Module && window.Module.exited === true, null, { timeout: TIMEOUT });
  await page.evaluate(() => window.Module.dataFolderSynced());
  await page.goto(`${ctx.url}index.html`);
  const s = await until(page, `s.state == ${STATE.NotPlaying}`, "the ready screen after the reload");
  const expected = report.result === "win" ? 4 : 3;
  assert.strictEqual(s.level, expected, `level after the reload: ${JSON.stringify(s)}`);
  assert.strictEqual(s.savedLevel, expected);
  await page.close();
});

test("after the first visit the game starts with the network gone", async (ctx) => {
  const page = await open(ctx.context, ctx.url + "index.html", ctx.log);
  await until(page, `s.state == ${STATE.NotPlaying}`, "the ready screen");
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => {
    const keys = await caches.keys();
    return keys.length > 0 && (await (await caches.open(keys[0])).keys()).length >= 8;
  }, null, { timeout: TIMEOUT });
  await page.close();
  await ctx.context.setOffline(true);
  try {
    const offline = await open(ctx.context, ctx.url + "index.html", ctx.log);
    await until(offline, `s.state == ${STATE.NotPlaying} && s.frames > 2`, "the ready screen while offline");
    await offline.close();
  } finally {
    await ctx.context.setOffline(false);
  }
});

test("in landscape the page follows the rotation", async (ctx) => {
  const page = await open(ctx.context, ctx.url + "index.html", ctx.log);
  await until(page, `s.state == ${STATE.NotPlaying}`, "the ready screen");
  await page.setViewportSize({ width: PHONE.viewport.height, height: PHONE.viewport.width });
  const w = Math.round(PHONE.viewport.height * PHONE.deviceScaleFactor);
  const h = Math.round(PHONE.viewport.width * PHONE.deviceScaleFactor);
  const s = await until(page, `Math.abs(s.screen[0] - ${w}) <= 1 && Math.abs(s.screen[1] - ${h}) <= 1`, "the game to take the landscape size");
  assert.strictEqual(s.state, STATE.NotPlaying);
  await page.waitForTimeout(100);  // the frame after the resize, for the picture only
  await page.screenshot({ path: path.join(shots, "landscape.png") });
  await page.close();
});

(async () => {
  fs.mkdirSync(shots, { recursive: true });
  const { url, server } = await serve(folder);
  const { context, close } = await launch();
  const ctx = { url, context, log: [] };
  let failed = 0;
  try {
    for (const t of tests) {
      const started = Date.now();
      try {
        await t.body(ctx);
        console.log(`ok   ${t.name} (${Date.now() - started} ms)`);
      } catch (error) {
        failed += 1;
        console.log(`FAIL ${t.name}\n     ${error.stack || error}`);
        if (ctx.log.length) console.log("     page log:\n       " + ctx.log.slice(-15).join("\n       "));
      }
    }
  } finally {
    await close();
    server.close();
  }
  console.log(failed ? `web: ${failed} of ${tests.length} browser tests failed` : `web: ${tests.length} browser tests passed; screenshots in ${path.relative(process.cwd(), shots)}`);
  process.exit(failed ? 1 : 0);
})().catch((error) => { console.error(error); process.exit(1); });
