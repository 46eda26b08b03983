// A small static server for the web build: the right content types (wasm streams only as
// application/wasm), gzip as a real server sends it, no caching surprises. It counts what it
// sends, so the measuring script can tell what a visit fetched.
//   node tests/web/server.js [FOLDER] [PORT]      (prints the address to open)
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".json": "application/json",
};

// Starts serving folder on 127.0.0.1:port (0: any free port); resolves to
// { url, server, log } where log lists every response: { path, bytes, status }.
function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const gzipped = new Map();
  const log = [];
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found");
      log.push({ path: name, bytes: 0, status: 404 });
      return;
    }
    const type = TYPES[path.extname(file)] || "application/octet-stream";
    const stat = fs.statSync(file);
    // Asked again with the tag of what the browser holds: 304 and no body, as real servers do.
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = { "Content-Type": type, "Cache-Control": "no-cache", ETag: etag };
    if (req.headers["if-none-match"] === etag) {
      res.writeHead(304, headers);
      res.end();
      log.push({ path: name, bytes: 0, status: 304 });
      return;
    }
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "") && type !== "image/png") {
      const key = file + ":" + stat.mtimeMs + ":" + stat.size;
      if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(body, { level: 9 }));
      body = gzipped.get(key);
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
    log.push({ path: name, bytes: body.length, status: 200 });
  });
  // Compressed before the first visit, as a server with precompressed files would: the test
  // of a first visit should not time gzip itself.
  for (const name of fs.readdirSync(root)) {
    const file = path.join(root, name);
    const stat = fs.statSync(file);
    if (stat.isFile() && path.extname(file) !== ".png") {
      gzipped.set(file + ":" + stat.mtimeMs + ":" + stat.size, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
    }
  }
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, server, log });
    });
  });
}

module.exports = { serve };

if (require.main === module) {
  const folder = process.argv[2] || path.join(__dirname, "..", "..", "build", "web");
  const port = Number(process.argv[3] || 8018);
  serve(folder, port).then(({ url }) => {
    console.log(`Monoride is served at ${url} (Ctrl+C stops it)`);
  }, (error) => {
    console.error(`web-play: cannot serve on port ${port}: ${error.message}`);
    process.exit(1);
  });
}
