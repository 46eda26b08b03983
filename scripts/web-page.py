#!/usr/bin/env python3
"""Fills in the web page's build facts: its version, and the size of each game file it loads
(for the loading bar). Prints the page.
Usage: scripts/web-page.py PAGE VERSION FOLDER"""
import json
import os
import re
import sys

page, version, folder = sys.argv[1:4]
text = open(page, encoding="utf-8").read()
sizes = {name: os.path.getsize(os.path.join(folder, name))
         for name in ("monoride.js", "monoride.wasm", "monoride.data")}
marked = re.compile(r"/\*monoride:files\*/.*?/\*/monoride:files\*/", re.S)
if not marked.search(text) or "@VERSION@" not in text:
    sys.exit(f"{page}: no file sizes or version to fill in")
text = marked.sub(lambda _: json.dumps(sizes), text).replace("@VERSION@", version)
sys.stdout.write(text)
