// Plays the browser build in headless Chromium, as a player would, and keeps what it saw:
//   node drive_page.mjs URL OUT_DIR
// URL serves build-web/ (with test/first_run.json and test/restored.json beside it).
// OUT_DIR receives the screenshots (menu-en.png, menu-cn.png, letterbox.png, play-cn.png, back-cn.png,
// second-tab-cn.png, portrait-cn.png)
// and results.json (the figures and both state dumps). Exits non-zero on the first
// failed step, naming it. CHROMIUM may name the browser (default: chromium on PATH).
import { mkdirSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { browserPath, check, chromiumArgs, load, runDriver, step, waitFrames } from "./page_helpers.mjs";

const [base, out] = process.argv.slice(2);
if (!base || !out) {
  console.error("usage: node drive_page.mjs URL OUT_DIR");
  process.exit(2);
}
mkdirSync(out, { recursive: true });
const profile = mkdtempSync(join(tmpdir(), "fishgalley-profile-"));
const results = {};
const timeout = 120_000;

async function launch(language) {
  const args = chromiumArgs(language, ["--autoplay-policy=user-gesture-required"]);
  return puppeteer.launch({ executablePath: browserPath, headless: true, userDataDir: profile, args,
                            defaultViewport: { width: 1280, height: 720, hasTouch: true }, protocolTimeout: timeout });
}

async function openPage(browser) {
  const page = await browser.newPage();
  page.setDefaultTimeout(timeout);
  page.on("console", (m) => { if (m.type() === "error") console.error("  page:", m.text()); });
  page.on("pageerror", (e) => console.error("  page error:", e.message));
  // Every audio context the page makes, to see whether sound is running.
  await page.evaluateOnNewDocument(() => {
    const Original = window.AudioContext || window.webkitAudioContext;
    if (!Original) return;
    window.__audioContexts = [];
    window.AudioContext = window.webkitAudioContext = class extends Original {
      constructor(...a) { super(...a); window.__audioContexts.push(this); }
    };
  });
  return page;
}

async function shot(page, name) {
  const canvas = await page.$("#canvas");
  await canvas.screenshot({ path: join(out, name) });
}

async function endedRun(page, query) {
  await page.goto(base + query, { waitUntil: "load" });
  await page.waitForFunction(() => window.fgPage && (window.fgPage.ended || window.fgPage.error), { timeout: 300_000 });
  const { ended, error } = await page.evaluate(() => ({ ended: window.fgPage.ended, error: window.fgPage.error }));
  check(!error, `${query}: the page failed: ${error}`);
  check(ended.code === 0, `${query}: the game exited with code ${ended.code}`);
  return JSON.parse(ended.dump);
}

let browser;
await runDriver({ file: join(out, "results.json"), results, profile, browser: () => browser, print: true }, async () => {
  browser = await launch("en-US");
  let page = await openPage(browser);

  await step("a first visit takes the browser's language (English) and draws the menu", async () => {
    await load(page, base);
    results.loadToFirstFrameMs = await page.evaluate(() => window.fgPage.firstFrameMs);
    results.firstVisitLanguage = await page.evaluate(() => window.fgPage.language);
    check(results.firstVisitLanguage === "EN", `the page chose ${results.firstVisitLanguage} for an English browser`);
    await waitFrames(page, 60);
    await shot(page, "menu-en.png");
  });

  await step("?lang=CN draws the menu in Chinese; frame times measured", async () => {
    await load(page, base + "?lang=CN");
    await waitFrames(page, 60);
    await shot(page, "menu-cn.png");
    const before = await page.evaluate(() => window.fgPage.frameStartMs.length);
    await waitFrames(page, 180);
    const stats = await page.evaluate(() => ({ starts: window.fgPage.frameStartMs.slice(-180),
                                               work: window.fgPage.frameWorkMs.slice(-180) }));
    check(before > 0 && stats.starts.length === 180, "frame figures missing");
    const gaps = stats.starts.slice(1).map((t, i) => t - stats.starts[i]);
    const sorted = (a) => [...a].sort((x, y) => x - y);
    results.frameIntervalMs = { mean: gaps.reduce((a, b) => a + b, 0) / gaps.length, p95: sorted(gaps)[Math.floor(gaps.length * 0.95)] };
    results.frameWorkMs = { mean: stats.work.reduce((a, b) => a + b, 0) / stats.work.length, p95: sorted(stats.work)[Math.floor(stats.work.length * 0.95)] };
    results.audioBeforeGesture = await page.evaluate(() => (window.__audioContexts || []).map((c) => c.state));
  });

  await step("in a square window the picture is letterboxed at 16:9, and a mouse click on its start button starts the game and the sound", async () => {
    await page.setViewport({ width: 1000, height: 1000, hasTouch: true });
    await waitFrames(page, 10);
    const box = await page.evaluate(() => { const r = document.getElementById("canvas").getBoundingClientRect();
                                            return { x: r.x, y: r.y, width: r.width, height: r.height }; });
    check(Math.abs(box.width - 1000) < 1 && Math.abs(box.height - 562.5) < 1 && Math.abs(box.y - 218.75) < 1,
          `the canvas is not letterboxed at 16:9: ${JSON.stringify(box)}`);
    await page.screenshot({ path: join(out, "letterbox.png") });
    // The start button's middle (640, 340 of 1280x720), scaled into the letterboxed canvas.
    await page.mouse.click(box.x + (640 * box.width) / 1280, box.y + (340 * box.height) / 720);
    await waitFrames(page, 60);
    await page.setViewport({ width: 1280, height: 720, hasTouch: true });
    await waitFrames(page, 30);
    await shot(page, "play-cn.png");
    results.audioAfterGesture = await page.evaluate(() => (window.__audioContexts || []).map((c) => c.state));
    check(results.audioAfterGesture.includes("running"), `no running audio after the click: ${results.audioAfterGesture}`);
  });

  await step("a finger on the exit button goes back to the menu", async () => {
    await page.touchscreen.tap(978, 48);
    await waitFrames(page, 90);
    await shot(page, "back-cn.png");
  });

  let dive;
  await step("a scripted dive, a rewarded video and a purchase", async () => {
    dive = await endedRun(page, "?script=test/first_run.json");
    results.dive = { money: dive.money, hook: dive.hook, rod: dive.rod, knife: dive.knife, unscaled: dive.unscaled, scene: dive.scene };
    check(dive.hook === "IronHook", `the hook bought is ${dive.hook}, not IronHook`);
    check(dive.money === 220, `money after the purchase is ${dive.money}, not 220 (10 + 300 - 90)`);
    check(dive.unscaled.length >= 1, "the dive caught no fish");
    results.savesStored = await page.evaluate(() => window.fgPage.saves);
  });

  await step("a second tab on the same save says the game is open elsewhere, and neither plays nor writes until the first closes", async () => {
    await load(page, base);
    const second = await openPage(browser);
    await second.goto(base, { waitUntil: "load" });
    await second.waitForFunction(() => window.fgPage && (window.fgPage.waitingForSave || window.fgPage.firstFrameMs !== null));
    // The first tab keeps playing meanwhile (in front: a hidden tab draws no frames); the
    // second must stay still.
    await page.bringToFront();
    await waitFrames(page, 60);
    const waiting = await second.evaluate(() => ({ waiting: window.fgPage.waitingForSave, frames: window.fgPage.frames,
                                                   saves: window.fgPage.saves, text: document.getElementById("status").textContent,
                                                   shown: !document.getElementById("loading").classList.contains("hidden") }));
    check(waiting.waiting && waiting.shown, `the second tab does not say the game is open elsewhere: ${JSON.stringify(waiting)}`);
    check(waiting.frames === 0 && waiting.saves === 0, `the second tab ran or wrote while the first held the save: ${JSON.stringify(waiting)}`);
    check(waiting.text.includes("另一个标签页"), `the second tab's message is not in the player's language (Chinese): ${waiting.text}`);
    await second.screenshot({ path: join(out, "second-tab-cn.png") });
    await page.close();
    await second.bringToFront();
    await second.waitForFunction(() => window.fgPage.firstFrameMs !== null || window.fgPage.error);
    check(!(await second.evaluate(() => window.fgPage.error)), "the second tab failed once the first closed");
    page = second;
  });

  await step("a phone held upright shows the turn message over the game; turned sideways it plays", async () => {
    const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const turnShown = () => page.evaluate(() => { const turn = document.getElementById("turn"); const r = turn.getBoundingClientRect();
                                                  return { display: getComputedStyle(turn).display, width: r.width, height: r.height,
                                                           text: turn.textContent.trim() }; });
    await page.setViewport(phone);
    await waitFrames(page, 10);
    const upright = await turnShown();
    check(upright.display !== "none" && upright.width >= 389 && upright.height >= 843, `no turn message in portrait: ${JSON.stringify(upright)}`);
    check(upright.text.includes("横过来"), `the turn message is not in the player's language (Chinese): ${upright.text}`);
    await page.screenshot({ path: join(out, "portrait-cn.png") });
    await page.setViewport({ ...phone, width: 844, height: 390 });
    await waitFrames(page, 10);
    const sideways = await turnShown();
    check(sideways.display === "none", `the turn message stays in landscape: ${JSON.stringify(sideways)}`);
    await page.setViewport({ width: 1280, height: 720, hasTouch: true });
  });

  await browser.close();

  await step("after the browser is started again on the same profile, the purchase is still there", async () => {
    browser = await launch("en-US");
    page = await openPage(browser);
    const again = await endedRun(page, "?script=test/restored.json");
    results.restored = { money: again.money, hook: again.hook, unscaled: again.unscaled };
    check(again.hook === "IronHook", `the restored hook is ${again.hook}`);
    check(again.money === 220, `the restored money is ${again.money}`);
    check(JSON.stringify(again.unscaled) === JSON.stringify(dive.unscaled), "the caught fish were not restored");
    results.storedLanguage = await page.evaluate(() => window.fgPage.language);
    check(results.storedLanguage === "CN", `the language chosen before (CN) was not kept: ${results.storedLanguage}`);
  });
});
