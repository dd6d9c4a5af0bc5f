// Serves the browser build on 127.0.0.1 only: node scripts/web-serve.mjs DIR [PORT].
// A busy port gives way to the next free one; the address is printed once listening.
// Files go out gzip-compressed when the browser takes it (cached in memory).
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
import { gzipSync } from "node:zlib";

const root = resolve(process.argv[2] || "build-web");
let port = Number(process.argv[3] ?? 8080);  // 0: any free port
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
  ".json": "application/json", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".css": "text/css", ".png": "image/png", ".svg": "image/svg+xml",
};
const compressed = new Map();  // path -> {mtime, body}

async function send(req, res) {
  const url = new URL(req.url, "http://127.0.0.1");
  let path = normalize(join(root, decodeURIComponent(url.pathname)));
  if (!path.startsWith(root)) { res.writeHead(403).end(); return; }
  try {
    let info = await stat(path);
    if (info.isDirectory()) { path = join(path, "index.html"); info = await stat(path); }
    const headers = { "Content-Type": types[extname(path)] || "application/octet-stream", "Cache-Control": "no-cache" };
    let body = await readFile(path);
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      let entry = compressed.get(path);
      if (!entry || entry.mtime !== info.mtimeMs) compressed.set(path, (entry = { mtime: info.mtimeMs, body: gzipSync(body) }));
      body = entry.body;
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  } catch {
    res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
  }
}

const server = createServer((req, res) => { send(req, res).catch(() => res.destroy()); });
server.on("error", (e) => {
  if (e.code === "EADDRINUSE" && port > 0 && port < 65535) { port++; server.listen(port, "127.0.0.1"); return; }
  console.error("web-serve:", e.message);
  process.exit(1);
});
server.on("listening", () => console.log(`Fish Galley is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`));
server.listen(port, "127.0.0.1");
