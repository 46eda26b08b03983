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
    return M && M.monorideStatus ? M.monorideStatus() : null;
  });
}

// Waits until the game's status passes the check (evaluated in the page, once a frame).
async function until(page, check, what) {
  try {
    await page.waitForFunction((source) => {
      const M = window.Module;
      if (!M || !M.monorideStatus) return false;
      const s = M.monorideStatus();
      if (!s.running) return false;
      return new Function("s", "return (" + source + ");")(s);
    }, check, { timeout: TIMEOUT, polling: "raf" });
  } catch (error) {
    throw new Error(`timed out waiting for ${what} (${check}); last status ${JSON.stringify(await status(page))}`);
  }
  return status(page);
}

// Every console line, and every warning or error apart (normal play has none).
async function open(context, url, log, complaints) {
  const page = await context.newPage();
  // Asks for the game's status from the page's first moment on: that is always safe (a throw
  // would be a page error).
  await page.addInitScript(() => {
    const timer = setInterval(() => {
      const M = window.Module;
      if (M && M._monoride_status) M._monoride_status();
      if (M && M.calledRun) clearInterval(timer);
    }, 1);
  });
  page.on("console", (m) => {
    log.push(m.text());
    if (complaints && ["warning", "error"].includes(m.type())) complaints.push(`${m.type()}: ${m.text()}`);
  });
  page.on("pageerror", (e) => {
    log.push("page error: " + e.message);
    if (complaints) complaints.push("page error: " + e.message);
  });
  await page.goto(url);
  return page;
}

const tests = [];
function test(name, body) { tests.push({ name, body }); }

test("the page loads, fills the phone's screen and waits for the first touch", async (ctx) => {
  const page = await open(ctx.context, ctx.url + "index.html", ctx.log, ctx.complaints);
  ctx.page = page;
  const s = await until(page, `s.ready && s.frames > 2`, "the ready screen");
  // The page's loading screen covered the start-up scene: the ready mark came after the first
  // frame, once the level waited for its first touch, and the splash's minimum time was not
  // added on top of loading.
  const marks = await page.evaluate(() => ["monoride-first-frame", "monoride-ready"].map((n) => performance.getEntriesByName(n)[0].startTime));
  assert.ok(marks[0] <= marks[1], `marks ${marks}`);
  assert.strictEqual(s.state, STATE.NotPlaying);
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
  // The sound waits for a real user activation, as phones want (headless Chromium counts the
  // page as touched already, so the sound is stopped here as a phone would have it).
  await page.evaluate(() => window.Module.audioContext.suspend());
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(x0, y0) });
  await page.waitForTimeout(200);
  assert.strictEqual(await page.evaluate(() => window.Module.audioContext.state), "suspended",
    "the sound started with the finger's touch, which phones do not count as an activation");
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
  // Lifting the finger is the phone's user activation: the sound starts with it.
  await page.waitForFunction(() => window.Module.audioContext && window.Module.audioContext.state === "running",
    null, { timeout: 10000 }).catch(async () => {
    throw new Error(`the sound did not start after a tap: ${await page.evaluate(() => window.Module.audioContext && window.Module.audioContext.state)}`);
  });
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

test("normal play leaves no warning or error in the console", async (ctx) => {
  assert.deepStrictEqual(ctx.complaints, []);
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
  // A tap on the loading screen: phones vibrate only after the player has touched the page.
  await page.touchscreen.tap(20, 20);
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

test("the HUD keeps inside the screen's safe area, in portrait and in landscape", async (ctx) => {
  const page = await open(ctx.context, ctx.url + "index.html", ctx.log, ctx.complaints);
  const cdp = await page.context().newCDPSession(page);
  const dpr = PHONE.deviceScaleFactor;
  const full = await until(page, "s.ready && s.panels", "the ready screen");
  assert.deepStrictEqual(full.safeArea, [0, 0, 0, 0]);
  // A notch at the top and the home bar below (CSS pixels, as the browser reports them).
  const cases = [
    { insets: { top: 47, left: 0, right: 0, bottom: 34 }, size: PHONE.viewport },
    { insets: { top: 0, left: 47, right: 47, bottom: 21 }, size: { width: PHONE.viewport.height, height: PHONE.viewport.width } },
  ];
  for (const c of cases) {
    await page.setViewportSize(c.size);
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: c.insets });
    const w = Math.round(c.size.width * dpr);
    const h = Math.round(c.size.height * dpr);
    const want = [c.insets.left, c.insets.bottom, c.insets.right, c.insets.top].map((v) => v * dpr);
    const s = await until(page, `Math.abs(s.screen[0] - ${w}) <= 1 && ${JSON.stringify(want)}.every((v, i) => Math.abs(s.safeArea[i] - v) < 1.5)`,
      `the game to take the insets ${JSON.stringify(c.insets)}`);
    // The frame after, laid out inside them.
    const laid = await until(page, `s.frames > ${s.frames + 1}`, "a frame laid out inside the insets");
    const [left, bottom, right, top] = laid.panels;
    const tolerance = 2;
    assert.ok(Math.abs(left - want[0]) <= tolerance && Math.abs(bottom - want[1]) <= tolerance, `panels ${laid.panels}, insets ${want}`);
    assert.ok(Math.abs(w - right - want[2]) <= tolerance && Math.abs(h - top - want[3]) <= tolerance, `panels ${laid.panels}, insets ${want}`);
    await page.screenshot({ path: path.join(shots, `safe-area-${c.size.width}x${c.size.height}.png`) });
  }
  await page.close();
});

test("a link honours only what cannot change progress or run away, and says so on the page", async (ctx) => {
  // As from a link: the page's own name, not this machine's.
  const linked = ctx.url.replace("127.0.0.1", "monoride.test");
  const cases = [
    { args: "--level 1", text: "--level cannot be set from a link" },
    { args: "--print-level-sequence 1-1000000", text: "--print-level-sequence cannot be set from a link" },
    { args: "--exit-after ready", text: "--exit-after cannot be set from a link" },
    { args: "--levels 100000 --autoplay", text: "--levels from a link goes up to 100" },
    { args: "--bogus", text: "unknown flag '--bogus'" },
    { args: "--level 0", text: "invalid value '0' for --level" },
    { args: "--help", text: "--autoplay" },
  ];
  const page = await ctx.context.newPage();
  for (const c of cases) {
    await page.goto(`${linked}index.html?args=${encodeURIComponent(c.args)}`);
    await page.waitForSelector("#message:not([hidden])", { timeout: TIMEOUT });
    const shown = await page.evaluate(() => ({
      text: document.getElementById("message-text").textContent,
      back: document.getElementById("message-back").getAttribute("href"),
      visible: getComputedStyle(document.getElementById("message")).display !== "none",
    }));
    assert.ok(shown.visible && shown.text.includes(c.text), `${c.args}: ${JSON.stringify(shown)}`);
    assert.ok(!shown.back.includes("args"), `the way back keeps the flags: ${shown.back}`);
  }
  await page.screenshot({ path: path.join(shots, "link-message.png") });
  // The way back is the game, and the refused --level changed nothing saved.
  await page.click("#message-back");
  const s = await until(page, "s.ready", "the game after the way back");
  assert.strictEqual(s.savedLevel, 0, `saved level ${s.savedLevel}`);
  await page.close();
});

test("a second tab says the game is open in another tab, and goes on from its progress later", async (ctx) => {
  // The first tab plays one level and quits; the second waits meanwhile, then starts from the
  // level the first one saved, not from its own older copy.
  const args = encodeURIComponent("--headless --autoplay --levels 1 --level 5 --seed 7 --report -");
  const first = await ctx.context.newPage();
  const reported = first.waitForEvent("console", { timeout: TIMEOUT * 3, predicate: (m) => m.text().startsWith("{") && m.text().includes("\"result\"") });
  await first.goto(`${ctx.url}index.html?args=${args}`);
  await first.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout: TIMEOUT });
  const waiting = async (page) => {
    await page.waitForSelector("#message:not([hidden])", { timeout: TIMEOUT });
    return page.evaluate(() => ({
      title: document.getElementById("message-title").textContent,
      back: getComputedStyle(document.getElementById("message-back")).display,
      started: !!(window.Module && window.Module.calledRun),
    }));
  };
  const second = await ctx.context.newPage();
  await second.goto(`${ctx.url}index.html`);
  const shown = await waiting(second);
  // The tab in front plays (a hidden one pauses): the first one, until it quits.
  await first.bringToFront();
  assert.strictEqual(shown.title, "Monoride is open in another tab");
  assert.strictEqual(shown.back, "none", "a way back that would only wait again");
  assert.strictEqual(shown.started, false, "the second tab started a game on the same saved data");
  await second.screenshot({ path: path.join(shots, "second-tab.png") });
  const report = JSON.parse((await reported).text());
  const expected = report.result === "win" ? 6 : 5;
  await second.bringToFront();
  const s = await until(second, "s.ready", "the second tab's game once the first one quit");
  assert.strictEqual(s.savedLevel, expected, `saved level ${JSON.stringify(s)}`);
  assert.strictEqual(s.level, expected);
  assert.strictEqual(await second.evaluate(() => document.getElementById("message").hidden), true);
  // A tab that is closed lets go too: a third one waits for the second, then takes over.
  const third = await ctx.context.newPage();
  await third.goto(`${ctx.url}index.html`);
  assert.strictEqual((await waiting(third)).started, false);
  await second.close();
  const t = await until(third, "s.ready", "the third tab's game once the second was closed");
  assert.strictEqual(t.savedLevel, expected);
  await first.close();
  await third.close();
});

test("a new build is used on the next visit", async (ctx) => {
  // A copy of the build, served on its own, then replaced by a "new" one in place.
  const site = fs.mkdtempSync(path.join(require("os").tmpdir(), "monoride-site-"));
  for (const name of fs.readdirSync(ctx.folder)) fs.copyFileSync(path.join(ctx.folder, name), path.join(site, name));
  const { url, server, log } = await serve(site, 0, { plain: true });
  try {
    const version = () => page.evaluate(() => performance.getEntriesByType("resource").map((e) => e.name).find((n) => /monoride\.wasm(\.gz)?\?v=/.test(n)));
    let page = await ctx.context.newPage();
    await page.goto(url + "index.html");
    await until(page, "s.ready", "the ready screen");
    // This server compresses nothing: the page dropped the whole files and read the build's
    // gzip copies instead.
    const fetched = log.filter((r) => r.status === 200).map((r) => r.path);
    for (const name of ["/monoride.js", "/monoride.wasm", "/monoride.data"]) {
      assert.ok(fetched.includes(name + ".gz"), `${name}: ${fetched}`);
    }
    await page.evaluate(() => navigator.serviceWorker.ready);
    const old = await version();
    await page.close();
    const deploy = (name) => {
      const file = path.join(site, name);
      fs.rmSync(file + ".gz", { force: true });
      fs.rmSync(file + ".br", { force: true });
      const text = fs.readFileSync(file, "utf8");
      const v = /const VERSION = "([0-9a-f]+)"/.exec(text);
      fs.writeFileSync(file, text.split(v[1]).join("0123456789abcdef"));
    };
    deploy("index.html");
    deploy("sw.js");
    log.length = 0;
    page = await ctx.context.newPage();
    await page.goto(url + "index.html");
    await until(page, "s.ready", "the ready screen of the new build");
    const now = await version();
    assert.ok(old && !old.includes("0123456789abcdef"), old);
    assert.ok(now.includes("v=0123456789abcdef"), `the next visit ran ${now}`);
    assert.ok(log.some((r) => r.path === "/monoride.wasm.gz" && r.status === 200), "the new build's wasm was not fetched");
    await page.close();
  } finally {
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
});

(async () => {
  fs.mkdirSync(shots, { recursive: true });
  const { url, server } = await serve(folder);
  const { context, close } = await launch();
  const ctx = { url, folder, context, log: [], complaints: [] };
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
