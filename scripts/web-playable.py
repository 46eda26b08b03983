#!/usr/bin/env python3
"""Packs the web build into one HTML file, the playable ad: the page, the game's script,
wasm and data inlined (gzip, base64), so that it makes no request at all and needs no storage.
The player rides the first LEVELS levels; then an end card ("Keep riding!") offers the store
button, which opens STORE_URL through the ad container (mraid.open) where there is one and
window.open elsewhere. Where an MRAID container is present the game starts once the container
is ready and the ad is on screen, and pauses while it is not.
Usage: scripts/web-playable.py WEB_FOLDER OUT_FILE STORE_URL [LEVELS]"""
import base64
import gzip
import html
import json
import os
import re
import sys

folder, out, store_url = sys.argv[1:4]
levels = int(sys.argv[4]) if len(sys.argv) > 4 else 2
if levels < 1:
    sys.exit("web-playable: LEVELS must be 1 or more")
if not re.match(r"^https?://[^\s\"'<>]+$", store_url):
    sys.exit(f"web-playable: the store address must be an http(s) URL, not {store_url!r}")

page = open(os.path.join(folder, "index.html"), encoding="utf-8").read()
# The manifest and icons are the installed page's: an ad asks for nothing.
page = re.sub(r"<!--monoride:head-->.*?<!--/monoride:head-->", "", page, flags=re.S)

files = []
for name in ("monoride.js", "monoride.wasm", "monoride.data"):
    raw = open(os.path.join(folder, name), "rb").read()
    packed = base64.b64encode(gzip.compress(raw, 9, mtime=0)).decode("ascii")
    files.append(f'<script type="application/octet-stream" id="file:{name}">{packed}</script>')

card = """<style>
  #end-card { position: fixed; inset: 0; z-index: 3; display: flex; flex-direction: column;
    align-items: center; justify-content: center; gap: 22px; background: rgba(28, 36, 51, 0.92); }
  #end-card[hidden] { display: none; }
  #end-card h1 { margin: 0; font-size: 38px; font-weight: 800; letter-spacing: 0.03em; }
</style>
<div id="end-card" role="dialog" aria-labelledby="end-card-title" hidden>
  <h1 id="end-card-title">Keep riding!</h1>
  <button id="store-button" class="button" type="button">Get Monoride</button>
</div>"""

host = """<script>
  "use strict";
  (function () {
    const STORE_URL = %(url)s;
    const LEVELS = %(levels)d;
    const mraid = window.mraid;
    // The inlined files, unpacked as they are read.
    function open(name) {
      const text = document.getElementById("file:" + name).textContent;
      const bytes = new Uint8Array(text.length * 3 / 4 - (text.endsWith("==") ? 2 : text.endsWith("=") ? 1 : 0));
      const binary = atob(text);
      for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
      return Promise.resolve(new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"))));
    }
    // The container's go-ahead: ready, then on screen. Without a container, at once.
    function onScreen() {
      if (!mraid) return Promise.resolve();
      return new Promise(function (resolve) {
        function viewable() {
          if (mraid.isViewable()) resolve();
          else mraid.addEventListener("viewableChange", function once(yes) {
            if (!yes) return;
            mraid.removeEventListener("viewableChange", once);
            resolve();
          });
        }
        if (mraid.getState() === "loading") mraid.addEventListener("ready", viewable);
        else viewable();
      });
    }
    let ended = false;
    function pause(paused) {
      const M = window.Module;
      if (!M || !M.calledRun || ended || M.exited) return;
      M._monoride_set_off_screen(paused ? 1 : 0);
      if (M.audioContext && M.audioContext.state !== "closed") paused ? M.audioContext.suspend() : M.audioContext.resume();
    }
    function endCard() {
      if (ended) return;
      const M = window.Module;
      if (M && M.calledRun && !M.exited) M._monoride_set_off_screen(1);
      if (M && M.audioContext && M.audioContext.state !== "closed") M.audioContext.suspend();
      ended = true;
      document.getElementById("end-card").hidden = false;
    }
    document.getElementById("store-button").addEventListener("click", function () {
      if (mraid && typeof mraid.open === "function") mraid.open(STORE_URL);
      else window.open(STORE_URL, "_blank");
    });
    if (mraid) mraid.addEventListener("viewableChange", function (yes) { pause(!yes); });
    window.monorideHost = {
      open: open,
      noStorage: true,
      arguments: [],
      started: onScreen(),
      // After the last level's win screen the next level would begin: the end card instead.
      ready: function () {
        const timer = setInterval(function () {
          const s = window.Module.monorideStatus();
          if (!s.running || s.level > LEVELS) {
            clearInterval(timer);
            endCard();
          }
        }, 250);
      },
      ended: function () { endCard(); return true; },
    };
  })();
</script>""" % {"url": json.dumps(store_url), "levels": levels}

marker = '<script>\n  "use strict";\n  (function () {\n    // The game\'s files'
if marker not in page:
    sys.exit(f"web-playable: {folder}/index.html has no loader script to pack")
page = page.replace(marker, "\n".join(files) + "\n" + card + "\n" + host + "\n" + marker, 1)
os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
with open(out, "w", encoding="utf-8") as f:
    f.write(page)
print(f"playable: {out} ({os.path.getsize(out) / 1048576:.2f} MB, {levels} levels, store {html.escape(store_url)})")
