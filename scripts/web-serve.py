#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1 the way a real host would: each file's precompressed
copy (FILE.br, else FILE.gz) with its Content-Encoding when the browser takes it, the right
content types (the wasm streams only as application/wasm), and a fresh check on every visit.
Usage: scripts/web-serve.py FOLDER [PORT]"""
import functools
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm", ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json", ".png": "image/png",
    ".json": "application/json", ".gz": "application/gzip", ".br": "application/octet-stream",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "not found")
            return None
        accepted = [part.split(";")[0].strip()
                    for part in self.headers.get("Accept-Encoding", "").split(",")]
        sent, encoding = path, None
        for name, suffix in (("br", ".br"), ("gzip", ".gz")):
            if (name in accepted and not path.endswith((".gz", ".br"))
                    and os.path.isfile(path + suffix)):
                sent, encoding = path + suffix, name
                break
        stat = os.stat(sent)
        tag = '"%x-%x%s"' % (stat.st_size, int(stat.st_mtime * 1000), encoding or "")
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return None
        body = open(sent, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        return body

    def log_message(self, format, *args):
        pass


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8018
    handler = functools.partial(Handler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        sys.exit(f"web-play: cannot serve on port {port}: {error.strerror}")
    print(f"Monoride is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops it)",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
