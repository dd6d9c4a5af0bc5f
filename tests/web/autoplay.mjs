// The sound waits for the player: before the first click every audio context of the page is
// suspended, and the click starts it.
//   node autoplay.mjs URL OUT_DIR
// Runs a headed Chromium on the X display in DISPLAY (scripts/test-web.sh starts a private
// Xvfb for it) with the browser's own autoplay rule in force: headless Chromium runs audio
// contexts without a gesture, so a check there passes whatever the page does. The page's
// state is read with Runtime.evaluate and userGesture false (puppeteer's evaluate counts as a
// user activation, which would resume the sound itself), and the click is a real input
// event (Input.dispatchMouseEvent). Writes autoplay.json to OUT_DIR; exits non-zero naming
// the failed check. CHROMIUM may name the browser.
import { mkdirSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { browserPath, check, chromiumArgs, runDriver } from "./page_helpers.mjs";

const [base, out] = process.argv.slice(2);
if (!base || !out) {
  console.error("usage: node autoplay.mjs URL OUT_DIR");
  process.exit(2);
}
if (!process.env.DISPLAY) {
  console.error("autoplay.mjs: no DISPLAY: the autoplay rule needs a headed browser (start an Xvfb)");
  process.exit(2);
}
mkdirSync(out, { recursive: true });
const profile = mkdtempSync(join(tmpdir(), "fishgalley-autoplay-"));
const results = {};
const limitMs = 120_000;

// Every audio context the page makes, listed where a script without a gesture can read it.
const recordContexts = `(() => {
  const Original = window.AudioContext || window.webkitAudioContext;
  if (!Original) return;
  window.__audioContexts = [];
  window.AudioContext = window.webkitAudioContext = class extends Original {
    constructor(...a) { super(...a); window.__audioContexts.push(this); }
  };
})()`;

let browser;
await runDriver({ file: join(out, "autoplay.json"), results, profile, browser: () => browser }, async () => {
  // No --autoplay-policy flag: the browser's default rule (a user activation first) holds.
  const args = chromiumArgs("en-US", ["--window-size=1280,800", "--window-position=0,0"]);
  browser = await puppeteer.launch({ executablePath: browserPath, headless: false, userDataDir: profile, args,
                                     defaultViewport: { width: 1280, height: 720 }, protocolTimeout: limitMs });
  const page = (await browser.pages())[0] || (await browser.newPage());
  page.on("pageerror", (e) => console.error("  page error:", e.message));
  const cdp = await page.createCDPSession();
  await cdp.send("Page.enable");
  await cdp.send("Runtime.enable");
  await cdp.send("Page.addScriptToEvaluateOnNewDocument", { source: recordContexts });

  // Reads a value from the page as a script of its own would: no user activation.
  const read = async (expression) => {
    const r = await cdp.send("Runtime.evaluate", { expression, returnByValue: true, userGesture: false });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
    return r.result.value;
  };
  const untilTrue = async (expression, what) => {
    const began = Date.now();
    for (;;) {
      const value = await read(expression);
      if (value) return value;
      check(Date.now() - began < limitMs, `${what} (still ${JSON.stringify(value)})`);
      await new Promise((r) => setTimeout(r, 100));
    }
  };
  const contextStates = () => read("(window.__audioContexts || []).map((c) => c.state)");
  const frames = () => read("window.fgPage ? window.fgPage.frames : 0");

  await cdp.send("Page.navigate", { url: base });
  await untilTrue("window.fgPage && (window.fgPage.firstFrameMs !== null || window.fgPage.error !== null)",
                  "the menu was never drawn");
  check(!(await read("window.fgPage.error")), `the page failed: ${await read("window.fgPage.error")}`);
  check(!(await read("navigator.userActivation.hasBeenActive")), "the page counts as activated before any input");
  // Long enough on the menu for its music to have been asked to play.
  const shownAt = await frames();
  await untilTrue(`window.fgPage.frames >= ${shownAt + 120}`, "the menu stopped drawing");
  results.beforeClick = await contextStates();
  check(results.beforeClick.length > 0, "the page made no audio context");
  check(results.beforeClick.every((s) => s === "suspended"),
        `sound runs before the player's first gesture: ${JSON.stringify(results.beforeClick)}`);

  // A real click on the canvas (away from the menu's buttons: any first input starts sound).
  const box = await read(`(() => { const r = document.getElementById("canvas").getBoundingClientRect();
                                   return { x: r.x, y: r.y, width: r.width, height: r.height }; })()`);
  const at = { x: Math.round(box.x + box.width * 0.1), y: Math.round(box.y + box.height * 0.9) };
  await cdp.send("Input.dispatchMouseEvent", { type: "mouseMoved", ...at });
  await cdp.send("Input.dispatchMouseEvent", { type: "mousePressed", ...at, button: "left", buttons: 1, clickCount: 1 });
  await cdp.send("Input.dispatchMouseEvent", { type: "mouseReleased", ...at, button: "left", buttons: 0, clickCount: 1 });
  check(await read("navigator.userActivation.hasBeenActive"), "the click did not count as the player's gesture");
  await untilTrue("(window.__audioContexts || []).some((c) => c.state === 'running')",
                  "no audio context runs after the first click");
  results.afterClick = await contextStates();
  console.log(`  ok the sound is suspended before the first click (${JSON.stringify(results.beforeClick)}) ` +
              `and runs after it (${JSON.stringify(results.afterClick)})`);
});
