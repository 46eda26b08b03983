// A small static server for the web build: the right content types (wasm streams only as
// application/wasm), the build's precompressed files as `make web-play` sends them, no
// caching surprises. It counts what it
// sends, so the measuring script can tell what a visit fetched.
//   node tests/web/server.js [FOLDER] [PORT]      (prints the address to open)
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".json": "application/json",
  ".gz": "application/gzip", ".br": "application/octet-stream",
};

// Starts serving folder on 127.0.0.1:port (0: any free port); resolves to
// { url, server, log } where log lists every response: { path, bytes, status }.
// Each file goes out as its precompressed copy (FILE.br, else FILE.gz) when the browser takes
// that encoding, as `make web-play` sends them; { plain: true } sends every file as it is.
// { encodings: ["gzip"] } limits the encodings offered.
function serve(folder, port = 0, { plain = false, encodings = ["br", "gzip"] } = {}) {
  const root = path.resolve(folder);
  const log = [];
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found");
      log.push({ path: name, bytes: 0, status: 404 });
      return;
    }
    const type = TYPES[path.extname(file)] || "application/octet-stream";
    const accepted = (req.headers["accept-encoding"] || "").split(",").map((e) => e.split(";")[0].trim());
    let sent = file;
    let encoding = null;
    for (const [name, suffix] of plain || /\.(gz|br)$/.test(file) ? [] : [["br", ".br"], ["gzip", ".gz"]].filter(([n]) => encodings.includes(n))) {
      if (accepted.includes(name) && fs.existsSync(file + suffix)) {
        sent = file + suffix;
        encoding = name;
        break;
      }
    }
    const stat = fs.statSync(sent);
    // Asked again with the tag of what the browser holds: 304 and no body, as real servers do.
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding || ""}"`;
    const headers = { "Content-Type": type, "Cache-Control": "no-cache", ETag: etag, Vary: "Accept-Encoding" };
    if (req.headers["if-none-match"] === etag) {
      res.writeHead(304, headers);
      res.end();
      log.push({ path: name, bytes: 0, status: 304 });
      return;
    }
    const body = fs.readFileSync(sent);
    if (encoding) headers["Content-Encoding"] = encoding;
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
    log.push({ path: name, bytes: body.length, status: 200, encoding });
  });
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
