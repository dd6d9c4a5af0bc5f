// The browser build as an installed app: what goes over the wire, how soon the menu is
// drawn, and a second visit that starts from the service worker's cache even with the
// server gone.
//   node offline_run.mjs BUILD_DIR OUT_DIR
// Serves BUILD_DIR itself (scripts/web-serve.mjs) so that it can stop the server. OUT_DIR
// receives offline-menu-en.png and offline.json (the figures). Exits non-zero on the first
// failed step, naming it. CHROMIUM may name the browser (default: chromium on PATH).
import { execFileSync, spawn } from "node:child_process";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { browserPath, check, chromiumArgs, step } from "./page_helpers.mjs";

const [buildDir, out] = process.argv.slice(2).map((p) => p && resolve(p));
if (!buildDir || !out) {
  console.error("usage: node offline_run.mjs BUILD_DIR OUT_DIR");
  process.exit(2);
}
const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
mkdirSync(out, { recursive: true });
const scratch = mkdtempSync(join(tmpdir(), "fishgalley-offline-"));
const figures = {};
const timeout = 120_000;
// The slow link of the figures: 30 Mbit/s each way, 20 ms each request.
const slowLink = { offline: false, latency: 20, downloadThroughput: (30e6 / 8), uploadThroughput: (30e6 / 8) };

// The page server on a free port; resolves to {address, stop()}.
function serve(dir, port = 0) {
  return new Promise((done, fail) => {
    const server = spawn(process.execPath, [join(repo, "scripts/web-serve.mjs"), dir, String(port)], { stdio: ["ignore", "pipe", "inherit"] });
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (m) done({ address: m[0], stop: () => new Promise((gone) => { server.once("exit", gone); server.kill(); }) });
    });
    server.once("exit", (code) => fail(new Error(`the page server stopped (${code}): ${text}`)));
  });
}

async function launch(profile) {
  const args = chromiumArgs("en-US");
  return puppeteer.launch({ executablePath: browserPath, headless: true, userDataDir: join(scratch, profile), args,
                            defaultViewport: { width: 1280, height: 720 }, protocolTimeout: timeout });
}

// Opens URL in a new tab and waits for the first frame; returns the page, its first-frame
// time, and every response with the bytes it took on the wire and where it came from.
async function visit(browser, url, link) {
  const page = await browser.newPage();
  page.setDefaultTimeout(timeout);
  page.on("pageerror", (e) => console.error("  page error:", e.message));
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  if (link) await cdp.send("Network.emulateNetworkConditions", link);
  const responses = new Map();
  cdp.on("Network.responseReceived", ({ requestId, response }) =>
    responses.set(requestId, { url: response.url, status: response.status, fromServiceWorker: response.fromServiceWorker,
                               encoding: response.headers["content-encoding"] || response.headers["Content-Encoding"] || "",
                               wire: 0 }));
  cdp.on("Network.loadingFinished", ({ requestId, encodedDataLength }) => {
    const r = responses.get(requestId);
    if (r) r.wire = encodedDataLength;
  });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.fgPage && (window.fgPage.firstFrameMs !== null || window.fgPage.error));
  const { firstFrameMs, error } = await page.evaluate(() => ({ firstFrameMs: window.fgPage.firstFrameMs, error: window.fgPage.error }));
  check(!error, `${url}: the page failed: ${error}`);
  return { page, firstFrameMs: Math.round(firstFrameMs), responses: [...responses.values()] };
}

const fileName = (url) => new URL(url).pathname.replace(/^\//, "") || "index.html";

// The files of the build that the service worker keeps, and the build's name (sw.js).
function keptBuild(dir) {
  const worker = readFileSync(join(dir, "sw.js"), "utf8");
  const build = /const BUILD = "([0-9a-f]+)";/.exec(worker)?.[1];
  const files = JSON.parse(/const FILES = (\{[^}]*\});/.exec(worker)?.[1] || "{}");
  check(build && Object.keys(files).length > 0, `${dir}/sw.js names no build or no files`);
  return { build, files: Object.keys(files) };
}

// Waits until the page's origin keeps exactly the cache of `build`, with all its files.
async function waitForKept(page, build, files) {
  await page.waitForFunction(async (name, count) => {
    const names = (await caches.keys()).filter((n) => n.startsWith("fishgalley-"));
    return names.length === 1 && names[0] === name && (await (await caches.open(name)).keys()).length === count;
  }, { polling: 200 }, "fishgalley-" + build, files.length);
}

// The save folder as the page sees it: name -> modification time (ms).
const saveTimes = (page) => page.evaluate(() => Object.fromEntries(Module.FS.readdir("/saves")
  .filter((n) => n !== "." && n !== "..").map((n) => [n, Module.FS.stat("/saves/" + n).mtime.getTime()])));

let browsers = [];
let server;
try {
  server = await serve(buildDir);
  const { build, files } = keptBuild(buildDir);

  await step("the server sends validators and answers an unchanged file with 304", async () => {
    const first = await fetch(server.address + "fishgalley.wasm");
    const tag = first.headers.get("etag"), modified = first.headers.get("last-modified");
    check(first.status === 200 && tag && modified, `no validators: ${first.status} ${tag} ${modified}`);
    await first.arrayBuffer();
    for (const headers of [{ "If-None-Match": tag }, { "If-Modified-Since": modified }]) {
      const again = await fetch(server.address + "fishgalley.wasm", { headers });
      const body = await again.arrayBuffer();
      check(again.status === 304 && body.byteLength === 0, `${JSON.stringify(headers)}: ${again.status}, ${body.byteLength} bytes`);
    }
    const other = await fetch(server.address + "fishgalley.wasm", { headers: { "If-None-Match": '"another"' } });
    check(other.status === 200, `a stale tag got ${other.status}`);
    await other.arrayBuffer();
  });

  const browser = await launch("loopback");
  browsers.push(browser);
  await step("a first visit on loopback: the bytes on the wire and the first menu frame; the build is kept", async () => {
    const { page, firstFrameMs, responses } = await visit(browser, server.address + "?lang=EN");
    figures.firstFrameLoopbackMs = firstFrameMs;
    figures.wireBytes = Object.fromEntries(responses.map((r) => [fileName(r.url), r.wire]));
    figures.wireTotalBytes = responses.reduce((a, r) => a + r.wire, 0);
    figures.encodings = Object.fromEntries(responses.map((r) => [fileName(r.url), r.encoding]));
    figures.builtBytes = Object.fromEntries(Object.keys(figures.wireBytes).map((name) => {
      try { return [name, readFileSync(join(buildDir, name)).length]; } catch { return [name, 0]; }
    }));
    figures.builtTotalBytes = Object.values(figures.builtBytes).reduce((a, b) => a + b, 0);
    await waitForKept(page, build, files);
    await page.close();
  });

  await step("a second visit starts from the kept build: nothing of it comes over the network", async () => {
    const { page, firstFrameMs, responses } = await visit(browser, server.address + "?lang=EN");
    figures.firstFrameSecondVisitMs = firstFrameMs;
    const fromNetwork = responses.filter((r) => files.includes(fileName(r.url)) && !r.fromServiceWorker).map((r) => fileName(r.url));
    check(fromNetwork.length === 0, `came from the network: ${fromNetwork}`);
    check(responses.filter((r) => r.fromServiceWorker).length >= 5, `too few kept files served: ${JSON.stringify(responses)}`);
    await page.close();
  });

  await step("with the server gone the game still starts, draws the menu and writes its save", async () => {
    const port = new URL(server.address).port;
    await server.stop();
    server = null;
    const { page } = await visit(browser, `http://127.0.0.1:${port}/?lang=EN`);
    await page.waitForFunction(() => window.fgPage.frames >= 60);
    await page.screenshot({ path: join(out, "offline-menu-en.png") });
    const before = await saveTimes(page);
    const stored = await page.evaluate(() => window.fgPage.saves);
    // The start button's middle: the game begins and its save changes.
    await page.mouse.click(640, 340);
    await page.waitForFunction((n) => window.fgPage.saves > n, {}, stored);
    const after = await saveTimes(page);
    check(JSON.stringify(after) !== JSON.stringify(before), `the save did not change: ${JSON.stringify(after)}`);
    check(!(await page.evaluate(() => window.fgPage.saveError)), "the save was not stored");
    await page.close();
    const again = await visit(browser, `http://127.0.0.1:${port}/?lang=EN`);
    // Nothing but this tab wrote the save since: it holds what was written offline or later.
    const kept = await saveTimes(again.page);
    const changed = Object.keys(after).filter((n) => after[n] !== before[n]);
    check(changed.every((n) => kept[n] >= after[n] - 1000),
          `the save written offline was not kept: ${JSON.stringify({ before, after, kept })}`);
    await again.page.close();
    figures.offlinePort = Number(port);
  });

  await step("a new build on the server replaces the kept one as a whole", async () => {
    const next = join(scratch, "next-build");
    mkdirSync(next);
    for (const name of [...files, "sw.js"]) cpSync(join(buildDir, name), join(next, name));
    writeFileSync(join(next, "index.html"), readFileSync(join(next, "index.html"), "utf8") + "<!-- the next build -->\n");
    execFileSync(process.execPath, [join(repo, "scripts/web-offline.mjs"), next, join(repo, "web/sw.js")]);
    const nextBuild = keptBuild(next).build;
    check(nextBuild !== build, "the changed page did not change the build's name");
    server = await serve(next, figures.offlinePort);
    check(new URL(server.address).port === String(figures.offlinePort), `the server moved to ${server.address}`);
    // This visit is still the old build's; once its game runs the new one takes over.
    const old = await visit(browser, server.address + "?lang=EN");
    check(!(await old.page.content()).includes("the next build"), "the old build's visit got the new page");
    await waitForKept(old.page, nextBuild, files);
    await old.page.close();
    const { page } = await visit(browser, server.address + "?lang=EN");
    check((await page.content()).includes("the next build"), "the next visit still runs the old build");
    await page.close();
  });
  await browser.close();

  await step("a first visit at 30 Mbit/s and 20 ms: the first menu frame", async () => {
    const slow = await launch("slow");
    browsers.push(slow);
    const { page, firstFrameMs } = await visit(slow, server.address + "?lang=EN", slowLink);
    figures.firstFrameSlowLinkMs = firstFrameMs;
    await page.close();
    await slow.close();
  });
} catch (e) {
  console.error(`FAILED: ${e.message}`);
  figures.failure = e.message;
  process.exitCode = 1;
} finally {
  writeFileSync(join(out, "offline.json"), JSON.stringify(figures, null, 2) + "\n");
  console.log(JSON.stringify(figures));
  for (const b of browsers) await b.close().catch(() => {});
  if (server) await server.stop().catch(() => {});
  rmSync(scratch, { recursive: true, force: true });
}
