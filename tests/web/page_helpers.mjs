// What the browser tests share: Debian's chromium with the flags this machine's closed
// network needs, a check that throws, timed steps, a driver's run from start to clean-up,
// and waits on the page's own counters (window.fgPage: the first frame, an error, the
// frames drawn).
import { execFileSync } from "node:child_process";
import { rmSync, writeFileSync } from "node:fs";

export const browserPath =
  process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();

// Chromium's arguments in LANGUAGE plus EXTRA; a root user also needs --no-sandbox.
export function chromiumArgs(language, extra = []) {
  const args = ["--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", `--lang=${language}`,
                ...extra];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return args;
}

export function check(ok, what) {
  if (!ok) throw new Error(what);
}

export async function step(what, body) {
  const began = Date.now();
  await body();
  console.log(`  ok ${what} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
}

// Opens URL and waits for the game's first frame; fails with the page's own error.
export async function load(page, url) {
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.fgPage && (window.fgPage.firstFrameMs !== null || window.fgPage.error));
  const error = await page.evaluate(() => window.fgPage.error);
  check(!error, `${url}: the page failed: ${error}`);
}

export async function waitFrames(page, n) {
  const start = await page.evaluate(() => window.fgPage.frames);
  await page.waitForFunction((t) => window.fgPage.frames >= t, {}, start + n);
}

// Runs a driver's BODY and writes RESULTS to FILE, with the failure if it stopped on one
// (which also sets the exit code; PRINT echoes them on success). Then closes the browser
// BROWSER() returns, if any, and removes the browser's PROFILE folder.
export async function runDriver({ file, results, profile, browser, print = false }, body) {
  try {
    await body();
    writeFileSync(file, JSON.stringify(results, null, 2) + "\n");
    if (print) console.log(JSON.stringify(results));
  } catch (e) {
    console.error(`FAILED: ${e.message}`);
    writeFileSync(file, JSON.stringify({ ...results, failure: e.message }, null, 2) + "\n");
    process.exitCode = 1;
  } finally {
    const opened = browser();
    if (opened) await opened.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  }
}
