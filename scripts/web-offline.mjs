// The last step of the browser build: node scripts/web-offline.mjs BUILD_DIR SW_TEMPLATE
// Writes BUILD_DIR/sw.js, the service worker that keeps this build for offline visits,
// from SW_TEMPLATE with the build's files and their SHA-256 filled in (the build's name is
// a hash of those, so every new build gets a cache of its own), and packs each file as
// FILE.br and FILE.gz beside it for scripts/web-serve.mjs. Only what changed is redone.
import { createHash } from "node:crypto";
import { readFileSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const [dir, template] = process.argv.slice(2);
if (!dir || !template) {
  console.error("usage: node web-offline.mjs BUILD_DIR SW_TEMPLATE");
  process.exit(2);
}
// What a visit loads, the page first.
const files = ["index.html", "fishgalley-page.js", "fishgalley.js", "fishgalley.wasm", "fishgalley.data",
               "manifest.webmanifest", "icon-192.png", "icon-512.png"];

const mtime = (path) => { try { return statSync(path).mtimeMs; } catch { return -1; } };
function writeIfChanged(path, body) {
  try { if (readFileSync(path).equals(Buffer.from(body))) return false; } catch { /* not there yet */ }
  writeFileSync(path, body);
  return true;
}

const hashes = {};
for (const name of files) {
  const path = join(dir, name);
  let body;
  try { body = readFileSync(path); } catch { console.error(`web-offline: ${path} is missing`); process.exit(1); }
  hashes[name] = createHash("sha256").update(body).digest("hex");
  if (mtime(path + ".br") < mtime(path)) {
    writeFileSync(path + ".br", brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
                                                                     [constants.BROTLI_PARAM_SIZE_HINT]: body.length } }));
  }
  if (mtime(path + ".gz") < mtime(path)) writeFileSync(path + ".gz", gzipSync(body, { level: 9 }));
}
const build = createHash("sha256").update(files.map((n) => `${n} ${hashes[n]}\n`).join("")).digest("hex").slice(0, 16);
const worker = readFileSync(template, "utf8")
  .replace('"@BUILD@"', JSON.stringify(build))
  .replace("{ /* @FILES@ */ }", JSON.stringify(hashes, null, 2));
if (!worker.includes(build) || worker.includes("@FILES@")) {
  console.error(`web-offline: ${template} has lost its "@BUILD@" or @FILES@ marks`);
  process.exit(1);
}
if (writeIfChanged(join(dir, "sw.js"), worker)) console.log(`web-offline: sw.js keeps build ${build}`);
