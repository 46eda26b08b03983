#!/usr/bin/env python3
"""Packs the web build into one HTML file, the playable ad: the page, the game's script,
wasm and data inlined (gzip, base64), so that it makes no request at all and needs no storage.
The player rides the first LEVELS levels; then an end card ("Keep riding!") offers the store
button, which opens STORE_URL through the ad container (mraid.open) where there is one and
window.open elsewhere. Where an MRAID container is present the game starts once the container
is ready and the ad is on screen, and pauses while it is not.
The data keeps only the level templates those levels play (and the one after, which is made
when the last is continued): the other templates' bytes are blanked in place, so that the
package keeps its layout and packs to almost nothing. The templates are asked of the game
itself (GAME, the node build of the command line: --print-level-sequence).
Usage: scripts/web-playable.py WEB_FOLDER OUT_FILE STORE_URL [LEVELS [GAME]]"""
import base64
import gzip
import html
import json
import os
import re
import subprocess
import sys

folder, out, store_url = sys.argv[1:4]
levels = int(sys.argv[4]) if len(sys.argv) > 4 else 2
game = sys.argv[5] if len(sys.argv) > 5 else None
if levels < 1:
    sys.exit("web-playable: LEVELS must be 1 or more")
if not re.match(r"^https?://[^\s\"'<>]+$", store_url):
    sys.exit(f"web-playable: the store address must be an http(s) URL, not {store_url!r}")

page = open(os.path.join(folder, "index.html"), encoding="utf-8").read()
# The manifest and icons are the installed page's: an ad asks for nothing.
page = re.sub(r"<!--monoride:head-->.*?<!--/monoride:head-->", "", page, flags=re.S)

def played_templates():
    """The level template files the first levels (and the next one) play."""
    run = subprocess.run(["node", "--no-experimental-fetch", game, "--print-level-sequence", f"1-{levels + 1}"],
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"web-playable: {game} --print-level-sequence failed: {run.stderr.strip()}")
    names = {line.split()[1] for line in run.stdout.splitlines() if len(line.split()) == 2}
    if len(names) < 1:
        sys.exit(f"web-playable: {game} named no level templates: {run.stdout!r}")
    return {f"/assets/levels/{name}.json" for name in names}


def cut_data(script, data):
    """The data package with every level template but the played ones blanked (as '{}' and
    spaces: still JSON, and never read)."""
    kept = played_templates()
    files = re.findall(r'\{"filename":\s*"(/assets/levels/[^"]+\.json)",\s*"start":\s*(\d+),\s*"end":\s*(\d+)', script)
    if not files:
        sys.exit(f"web-playable: {folder}/monoride.js lists no level templates in its data")
    missing = kept - {name for name, _, _ in files}
    if missing:
        sys.exit(f"web-playable: the data has no {', '.join(sorted(missing))}")
    data = bytearray(data)
    for name, start, end in files:
        start, end = int(start), int(end)
        if name not in kept and end - start >= 2:
            data[start:end] = b"{}" + b" " * (end - start - 2)
    return bytes(data)


script = open(os.path.join(folder, "monoride.js"), encoding="utf-8").read()
files = []
for name in ("monoride.js", "monoride.wasm", "monoride.data"):
    raw = open(os.path.join(folder, name), "rb").read()
    if name == "monoride.data" and game:
        raw = cut_data(script, raw)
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
