// Serves the browser build on 127.0.0.1 only: node scripts/web-serve.mjs DIR [PORT].
// A busy port gives way to the next free one; the address is printed once listening.
// Every answer carries validators (an ETag from the file's content and Last-Modified) and
// asks the browser to check them (no-cache): an unchanged file costs a 304 and no body.
// Files go out compressed when the browser takes it: FILE.br or FILE.gz where the build
// made them (scripts/web-offline.mjs), else gzip made here (kept in memory).
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
import { gzipSync } from "node:zlib";

const root = resolve(process.argv[2] || "build-web");
let port = Number(process.argv[3] ?? 8080);  // 0: any free port
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
  ".json": "application/json", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".css": "text/css", ".png": "image/png", ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json",
};
// path -> {key (mtime and size), tag, variants: {br, gzip} -> body}
const known = new Map();

async function describe(path, info) {
  const key = `${info.mtimeMs}:${info.size}`;
  let entry = known.get(path);
  if (entry && entry.key === key) return entry;
  const body = await readFile(path);
  entry = { key, body, tag: createHash("sha256").update(body).digest("base64url").slice(0, 22), variants: {} };
  known.set(path, entry);
  return entry;
}

// The body in the best encoding the browser takes: [body, encoding or ""].
async function encoded(path, entry, accepted) {
  for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (!new RegExp(`\\b${encoding}\\b`).test(accepted)) continue;
    if (!(encoding in entry.variants)) {
      // A precompressed file counts only when it is newer than the file itself.
      const packed = await stat(path + suffix).catch(() => null);
      const source = await stat(path);
      if (packed && packed.mtimeMs >= source.mtimeMs) entry.variants[encoding] = await readFile(path + suffix);
      else if (encoding === "gzip") entry.variants[encoding] = gzipSync(entry.body);
      else continue;
    }
    return [entry.variants[encoding], encoding];
  }
  return [entry.body, ""];
}

function unchanged(req, tag, modified) {
  const match = req.headers["if-none-match"];
  if (match !== undefined) return match.split(",").some((t) => t.trim().replace(/^W\//, "").startsWith(`"${tag}`));
  const since = Date.parse(req.headers["if-modified-since"] || "");
  return !Number.isNaN(since) && Math.floor(modified / 1000) * 1000 <= since;
}

async function send(req, res) {
  const url = new URL(req.url, "http://127.0.0.1");
  let path = normalize(join(root, decodeURIComponent(url.pathname)));
  if (!path.startsWith(root)) { res.writeHead(403).end(); return; }
  try {
    let info = await stat(path);
    if (info.isDirectory()) { path = join(path, "index.html"); info = await stat(path); }
    const entry = await describe(path, info);
    const [body, encoding] = await encoded(path, entry, req.headers["accept-encoding"] || "");
    // One tag per file and encoding: a cache never takes one encoding's body for another's.
    const tag = encoding ? `${entry.tag}-${encoding}` : entry.tag;
    const headers = { "Content-Type": types[extname(path)] || "application/octet-stream", "Cache-Control": "no-cache",
                      "ETag": `"${tag}"`, "Last-Modified": new Date(info.mtimeMs).toUTCString(), "Vary": "Accept-Encoding" };
    if (unchanged(req, entry.tag, info.mtimeMs)) { res.writeHead(304, headers).end(); return; }
    if (encoding) headers["Content-Encoding"] = encoding;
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
