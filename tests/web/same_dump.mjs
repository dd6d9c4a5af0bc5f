// The same seed and input script must give the same game in the browser as on the desktop:
//   node same_dump.mjs URL OUT_DIR GAME SCRIPT...
// Plays each SCRIPT (an input script, also served as URL/test/<its file name>) headless with
// the desktop build GAME on a fresh save, and in headless Chromium on a fresh profile, both
// in Chinese with the default seed, then compares the two state dumps field by field.
// Exits non-zero naming the first field that differs. Both dumps go to OUT_DIR
// (<script>.desktop.json, <script>.browser.json). CHROMIUM may name the browser.
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import puppeteer from "puppeteer-core";
import { browserPath, chromiumArgs } from "./page_helpers.mjs";

const [base, out, game, ...scripts] = process.argv.slice(2);
if (!base || !out || !game || scripts.length === 0) {
  console.error("usage: node same_dump.mjs URL OUT_DIR GAME SCRIPT...");
  process.exit(2);
}
mkdirSync(out, { recursive: true });
const timeout = 300_000;

function playOnDesktop(script) {
  const save = mkdtempSync(join(tmpdir(), "fishgalley-same-dump-"));
  try {
    const text = execFileSync(game, ["--headless", "--script", script, "--save-dir", join(save, "save"), "--lang", "CN"],
                              { maxBuffer: 64 << 20, stdio: ["ignore", "pipe", "inherit"] }).toString();
    return JSON.parse(text);
  } finally {
    rmSync(save, { recursive: true, force: true });
  }
}

async function playInBrowser(script) {
  const profile = mkdtempSync(join(tmpdir(), "fishgalley-profile-"));
  const args = chromiumArgs("zh-CN");
  const browser = await puppeteer.launch({ executablePath: browserPath, headless: true, userDataDir: profile, args,
                                           defaultViewport: { width: 1280, height: 720 }, protocolTimeout: timeout });
  try {
    const page = await browser.newPage();
    page.setDefaultTimeout(timeout);
    page.on("pageerror", (e) => console.error("  page error:", e.message));
    await page.goto(`${base}?lang=CN&script=test/${basename(script)}`, { waitUntil: "load" });
    await page.waitForFunction(() => window.fgPage && (window.fgPage.ended || window.fgPage.error));
    const { ended, error } = await page.evaluate(() => ({ ended: window.fgPage.ended, error: window.fgPage.error }));
    if (error) throw new Error(`${basename(script)}: the page failed: ${error}`);
    if (ended.code !== 0) throw new Error(`${basename(script)}: the game exited with code ${ended.code}`);
    return JSON.parse(ended.dump);
  } finally {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  }
}

// The path and both values of the first difference (objects key by key in the desktop's
// order, then keys only the browser has; arrays item by item), or null.
function firstDifference(desktop, browser, path = "") {
  if (Array.isArray(desktop) && Array.isArray(browser)) {
    for (let i = 0; i < Math.max(desktop.length, browser.length); i++) {
      if (i >= desktop.length || i >= browser.length)
        return { path: `${path}.length`, desktop: desktop.length, browser: browser.length };
      const d = firstDifference(desktop[i], browser[i], `${path}[${i}]`);
      if (d) return d;
    }
    return null;
  }
  const isObject = (v) => v !== null && typeof v === "object" && !Array.isArray(v);
  if (isObject(desktop) && isObject(browser)) {
    for (const key of [...Object.keys(desktop), ...Object.keys(browser).filter((k) => !(k in desktop))]) {
      const where = path ? `${path}.${key}` : key;
      if (!(key in browser)) return { path: where, desktop: desktop[key], browser: "(missing)" };
      if (!(key in desktop)) return { path: where, desktop: "(missing)", browser: browser[key] };
      const d = firstDifference(desktop[key], browser[key], where);
      if (d) return d;
    }
    return null;
  }
  return Object.is(desktop, browser) ? null : { path: path || "(the dump)", desktop, browser };
}

const short = (v) => { const t = JSON.stringify(v); return t.length > 300 ? t.slice(0, 300) + "…" : t; };
let failed = false;
for (const script of scripts) {
  const name = basename(script, ".json");
  const began = Date.now();
  const desktop = playOnDesktop(script);
  const browser = await playInBrowser(script);
  writeFileSync(join(out, `${name}.desktop.json`), JSON.stringify(desktop, null, 1) + "\n");
  writeFileSync(join(out, `${name}.browser.json`), JSON.stringify(browser, null, 1) + "\n");
  const d = firstDifference(desktop, browser);
  if (d) {
    failed = true;
    console.error(`FAILED: ${name}: the browser's dump differs from the desktop's first at ${d.path}:\n` +
                  `  desktop ${short(d.desktop)}\n  browser ${short(d.browser)}`);
  } else {
    console.log(`  ok ${name}: the same dump in the browser as on the desktop (${((Date.now() - began) / 1000).toFixed(1)} s)`);
  }
}
process.exitCode = failed ? 1 : 0;
