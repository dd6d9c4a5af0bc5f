// What the browser tests share: Debian's chromium with the flags this machine's closed
// network needs, a check that throws, timed steps, and waits on the page's own counters
// (window.fgPage: the first frame, an error, the frames drawn).
import { execFileSync } from "node:child_process";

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
