// Starts the machine's own Chromium, headless, through playwright-core (no browser download).
// The browser is found as $CHROMIUM, else `chromium` or `chromium-browser` on PATH.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { chromium } = require("playwright-core");

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error("no Chromium found: install the chromium package or set CHROMIUM");
}

// A phone: 412 x 915 CSS pixels at a pixel ratio of 2.6, touch screen.
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6, isMobile: true,
  hasTouch: true };

// options: what differs from the phone above (e.g. { deviceScaleFactor: 1 }).
async function launch(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "monoride-chromium-"));
  // WebGL2 in software; nothing reaches out to the network on its own.
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic", "--disable-default-apps", "--mute-audio",
    // As on a phone: sound only after the player has touched the page.
    "--autoplay-policy=document-user-activation-required",
    // A name that is not this machine's, for pages opened as from a link (it still reaches
    // only the loopback address).
    "--host-resolver-rules=MAP monoride.test 127.0.0.1",
    "--disable-renderer-backgrounding", "--disable-background-timer-throttling"];
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args, chromiumSandbox: process.getuid?.() !== 0,
    ...PHONE, ...options,
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

module.exports = { launch, PHONE };
