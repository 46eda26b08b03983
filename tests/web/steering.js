// How far a finger's drag steers on phones in the browser: for each phone below (CSS size and
// pixel ratio, touch screen), the web build in headless Chromium on a fresh profile (level 1),
// a finger held in the middle of the screen and then dragged, as a thumb does in about a
// quarter of a second: a third of the width to the right, back, then from the middle to the
// right edge. Prints one JSON line per phone: the density the game uses, the units the rider
// moved for the third, and whether the drag to the edge reached the border (a border jump)
// without a lift.
//   node tests/web/steering.js [build/web]
"use strict";
const path = require("path");
const { launch } = require("./browser");
const { serve } = require("./server");

const folder = path.resolve(process.argv[2] || path.join(__dirname, "..", "..", "build", "web"));
const PHONES = [
  { name: "360x800", viewport: { width: 360, height: 800 }, deviceScaleFactor: 3 },
  { name: "412x915", viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6 },
];
const BORDER = 4.5;

function status(page) {
  return page.evaluate(() => {
    const M = window.Module;
    return M && M.monorideStatus ? M.monorideStatus() : null;
  });
}

async function until(page, check, what, timeout = 60000) {
  await page.waitForFunction((source) => {
    const M = window.Module;
    if (!M || !M.monorideStatus) return false;
    const s = M.monorideStatus();
    return new Function("s", "return (" + source + ");")(s);
  }, check, { timeout, polling: "raf" }).catch(() => { throw new Error("timed out: " + what); });
  return status(page);
}

const frame = (page) => page.evaluate(() => new Promise(requestAnimationFrame));

async function measure(url, phone) {
  const { context, close } = await launch({ viewport: phone.viewport,
    deviceScaleFactor: phone.deviceScaleFactor });
  try {
    const page = await context.newPage();
    await page.goto(url + "index.html");  // a fresh profile: level 1
    const ready = await until(page, "s.ready && s.state == 4 && s.frames > 2", "the ready screen");
    const cdp = await context.newCDPSession(page);
    const W = phone.viewport.width;
    const y = phone.viewport.height * 0.7;
    const touch = (type, x) => cdp.send("Input.dispatchTouchEvent",
      { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] });
    // A drag from x0 to x1 in steps over about a quarter of a second of the game's frames.
    const drag = async (x0, x1) => {
      const steps = 15;
      for (let i = 1; i <= steps; ++i) {
        await touch("touchMove", x0 + (x1 - x0) * i / steps);
        await frame(page);
      }
    };
    const settle = async (frames) => { for (let i = 0; i < frames; ++i) await frame(page); };
    await touch("touchStart", W / 2);
    const riding = await until(page, "s.state == 0 && s.player && s.player.speed > 0", "riding");
    await settle(10);
    const before = (await status(page)).player.x;
    await drag(W / 2, W / 2 + W / 3);
    await settle(40);
    const third = (await status(page)).player.x - before;
    await drag(W / 2 + W / 3, W / 2);
    await settle(40);
    const middle = (await status(page)).player.x;
    // Middle to the edge, then the finger stays there: the rider reaches the border when it is
    // seen at +4.5 or thrown back from it (a border jump moves it 1.5 towards the middle; the
    // game's frames can be long in software drawing, so the moment itself may fall between two
    // looks).
    let widest = middle;
    let thrownBack = false;
    const look = async () => {
      const x = (await status(page)).player.x;
      thrownBack = thrownBack || (widest > 2.5 && x < widest - 1.0);
      widest = Math.max(widest, x);
    };
    for (let i = 1; i <= 15; ++i) {
      await touch("touchMove", W / 2 + (W / 2 - 1) * i / 15);
      await frame(page);
      await look();
    }
    for (let i = 0; i < 60 && !thrownBack && widest < BORDER; ++i) {
      await frame(page);
      await look();
    }
    await touch("touchEnd");
    return { phone: phone.name, pixelRatio: phone.deviceScaleFactor, screen: ready.screen,
      dpi: ready.dpi, widthInches: +(ready.screen[0] / ready.dpi).toFixed(3),
      thirdMoves: +third.toFixed(2), middleToEdgeFrom: +middle.toFixed(2),
      middleToEdgeWidestSeen: +widest.toFixed(2), borderReached: widest >= BORDER || thrownBack,
      riding: riding.state === 0 };
  } finally {
    await close();
  }
}

(async () => {
  const { url, server } = await serve(folder, 0);
  try {
    for (const phone of PHONES) console.log(JSON.stringify(await measure(url, phone)));
  } finally {
    server.close();
  }
})().catch((error) => {
  console.error(error.message || error);
  process.exit(1);
});
