// Plays the browser build on an emulated phone by touch alone, as a player holding one would:
//   node phone_run.mjs URL OUT_DIR
// A landscape phone (844x390 CSS pixels at pixel ratio 3, touch only), the game's own page
// with no script, on a fresh profile; every input is a touch event sent through the DevTools
// protocol (Input.dispatchTouchEvent), never a mouse or a key. From the menu, a tap on start,
// a walk to the fishing zone on the on-screen keys, two dives steered with them while a
// second finger rests on the sea, a walk to the scaling zone, a finger scraping the fish, Done
// and back to the boat, a walk to the customer and a feeding, then the shop: a rewarded video
// and the Iron Hook bought. The save is then read back by a scripted run on the same profile.
// The phone's menu is also drawn in both orientations and both languages.
// OUT_DIR receives phone-*.png and phone-results.json. URL serves build-web/ with
// test/restored.json beside it. Exits non-zero on the first failed step, naming it.
import { mkdirSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { browserPath, check, chromiumArgs, load, runDriver, step, waitFrames } from "./page_helpers.mjs";

const [base, out] = process.argv.slice(2);
if (!base || !out) {
  console.error("usage: node phone_run.mjs URL OUT_DIR");
  process.exit(2);
}
mkdirSync(join(out, "small"), { recursive: true });
const profile = mkdtempSync(join(tmpdir(), "fishgalley-phone-"));
const results = {};
const timeout = 120_000;
const landscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const portrait = { ...landscape, width: 390, height: 844 };

// Where things are on the game's 1280x720 reference screen (origin top left): the centres
// that tests/e2e/make_touch_scripts.py works out from the templates.
const at = {
  start: [640, 316], left: [84, 636], right: [224, 636], use: [1188, 628], shop: [1174, 48],
  shopVideo: [262, 604], buyHook: [308, 496], shopClose: [1056, 118], done: [1146, 654], backToBoat: [395, 435],
  sea: [900, 420],  // an empty stretch of sea for a resting finger
};
// The fish on the scaling board lies within this box; a finger sweeps it row by row.
const board = { x0: 360, x1: 860, y0: 260, y1: 540, rowGap: 40, stride: 15 };

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The game's own time: the page records when each frame began, and each frame moves the
// game on by the time since the last one (at most a third of a second). On a slow emulated
// phone frames come at 10 a second or fewer, so holds and waits count game time, not the
// wall clock's, to walk as far as a player holding a key for that long would.
class GameClock {
  constructor(page) { this.page = page; }
  async mark() {
    this.last = await this.page.evaluate(() => ({ frame: window.fgPage.frames, start: window.fgPage.frameStartMs.at(-1) }));
    this.elapsed = 0;
    this.lastStep = 0;
  }
  async advance() {
    const { frame, starts } = await this.page.evaluate((since) => ({
      frame: window.fgPage.frames, starts: window.fgPage.frameStartMs.slice(-(window.fgPage.frames - since) - 1) }), this.last.frame);
    if (frame === this.last.frame) return;
    let previous = this.last.start;
    for (const start of starts.slice(1)) {
      this.lastStep = Math.min((start - previous) / 1000, 1 / 3);
      this.elapsed += this.lastStep;
      previous = start;
    }
    this.last = { frame, start: previous };
  }
  // Waits until `seconds` of game time from the mark, less half a frame (the next one ends it).
  async until(seconds) {
    for (;;) {
      await this.advance();
      if (this.elapsed >= seconds - this.lastStep / 2) return;
      await sleep(15);
    }
  }
  async wait(seconds) {
    await this.mark();
    await this.until(seconds);
  }
}

// The fingers on the screen, by id, moved together: each change is one touch event of the
// whole set, which the browser turns into the start, move and end of single fingers.
class Fingers {
  constructor(cdp, canvas, clock) {
    this.cdp = cdp;
    this.canvas = canvas;
    this.clock = clock;
    this.down = new Map();
  }
  point(id, [x, y]) {
    const c = this.canvas;
    return { id, x: c.x + (x * c.width) / 1280, y: c.y + (y * c.height) / 720, radiusX: 12, radiusY: 12 };
  }
  async send(type, fingers) {
    await this.cdp.send("Input.dispatchTouchEvent",
                        { type, touchPoints: [...fingers].map(([id, p]) => this.point(id, p)) });
  }
  // `wanted`: {id: [x, y]} of every finger that is to be down afterwards.
  async set(wanted) {
    const next = new Map(Object.entries(wanted).map(([id, p]) => [Number(id), p]));
    const staying = new Map([...this.down].filter(([id]) => next.has(id)));
    // A finger lifts when a move or start leaves it out; with none staying, the set ends.
    if (staying.size < this.down.size) await (staying.size ? this.send("touchMove", staying) : this.send("touchEnd", []));
    if ([...next.keys()].some((id) => !staying.has(id))) await this.send("touchStart", next);
    else if (next.size) await this.send("touchMove", next);
    this.down = next;
  }
  // Down for a frame or two, as a quick tap is.
  async tap(place) {
    await this.set({ 0: place });
    await this.clock.wait(0.05);
    await this.set({});
  }
  // Finger 0 on `place` for `seconds` of game time, with the `extra` fingers down throughout.
  async hold(place, seconds, extra = {}) {
    await this.set({ ...extra, 0: place });
    await this.clock.wait(seconds);
    await this.set(extra);
  }
}

async function launch(language) {
  const args = chromiumArgs(language);
  return puppeteer.launch({ executablePath: browserPath, headless: true, userDataDir: profile, args,
                            defaultViewport: landscape, protocolTimeout: timeout });
}

async function openPage(browser) {
  const page = await browser.newPage();
  page.setDefaultTimeout(timeout);
  page.on("console", (m) => { if (m.type() === "error") console.error("  page:", m.text()); });
  page.on("pageerror", (e) => console.error("  page error:", e.message));
  // Every touch and mouse event the page gets, to prove the run was touch alone.
  await page.evaluateOnNewDocument(() => {
    window.__events = { touch: 0, mouse: 0 };
    for (const t of ["touchstart", "touchmove", "touchend"]) addEventListener(t, () => window.__events.touch++, true);
    for (const t of ["mousedown", "mouseup", "mousemove", "click"]) addEventListener(t, () => window.__events.mouse++, true);
  });
  return page;
}

async function canvasBox(page) {
  return page.evaluate(() => { const r = document.getElementById("canvas").getBoundingClientRect();
                               return { x: r.x, y: r.y, width: r.width, height: r.height }; });
}

// The page as the phone shows it, at its full pixel ratio, and a copy at half that size in
// OUT_DIR/small/ (the pictures kept in docs/screenshots/phone/).
async function shot(page, name) {
  await waitFrames(page, 3);
  await page.screenshot({ path: join(out, name) });
  const { width, height } = page.viewport();
  await page.screenshot({ path: join(out, "small", name), clip: { x: 0, y: 0, width, height, scale: 0.5 } });
}

let browser;
await runDriver({ file: join(out, "phone-results.json"), results, profile, browser: () => browser, print: true }, async () => {
  browser = await launch("en-US");
  let page = await openPage(browser);

  for (const language of ["EN", "CN"]) {
    const lower = language.toLowerCase();
    await step(`the phone's menu in ${language}, held sideways and upright`, async () => {
      await page.setViewport(landscape);
      await load(page, base + `?lang=${language}`);
      await waitFrames(page, 60);
      const box = await canvasBox(page);
      check(Math.abs(box.height - 390) < 1 && Math.abs(box.width - (390 * 16) / 9) < 1,
            `the game does not fill the phone's height at 16:9: ${JSON.stringify(box)}`);
      await shot(page, `phone-menu-${lower}.png`);
      await page.setViewport(portrait);
      await waitFrames(page, 10);
      // The page marks itself a touch page from the emulated touch screen and asks to turn.
      const turn = await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
      check(turn !== "none", `no turn message on the upright phone (${language})`);
      await shot(page, `phone-portrait-${lower}.png`);
      await page.setViewport(landscape);
    });
  }

  // The loop, in English, on a fresh save.
  await page.setViewport(landscape);
  await load(page, base + "?lang=EN");
  await waitFrames(page, 30);
  const cdp = await page.createCDPSession();
  const clock = new GameClock(page);
  const fingers = new Fingers(cdp, await canvasBox(page), clock);
  results.canvas = fingers.canvas;
  // The on-screen keys are 120 (walk, steer) and 136 (use) of the 720 reference pixels tall.
  const cssPerReference = fingers.canvas.height / 720;
  results.keySizeCss = { walk: 120 * cssPerReference, use: 136 * cssPerReference };

  // The save as a scripted run reads it back (the page's own test hook; not an input).
  async function savedState() {
    await clock.wait(0.3);  // the last frame's write reaches the browser's storage
    await page.goto(base + "?script=test/restored.json", { waitUntil: "load" });
    await page.waitForFunction(() => window.fgPage && (window.fgPage.ended || window.fgPage.error), { timeout: 300_000 });
    const { ended, error } = await page.evaluate(() => ({ ended: window.fgPage.ended, error: window.fgPage.error }));
    check(!error && ended.code === 0, `the scripted run failed: ${error || ended.code}`);
    return JSON.parse(ended.dump);
  }
  async function startFromMenu() {
    await load(page, base + "?lang=EN");
    await waitFrames(page, 30);
    await fingers.tap(at.start);
    await clock.wait(1);
  }

  await step("a tap on start starts the game, and the first touch brings the on-screen keys", async () => {
    await shot(page, "phone-before-touch.png");
    await fingers.tap(at.start);
    await clock.wait(1);
    await shot(page, "phone-deck.png");
  });

  // The cook starts at x 2 and walks 5 units a second; the zones are 3.2 wide for him
  // (fishing at x 6, scaling at -1.5, feeding at -8).
  let caught = [], hungerBefore = null;
  for (let round = 1; round <= 3 && caught.length === 0; round++) {
    if (round > 1) await startFromMenu();
    await step(`round ${round}: the right key walks the cook to the fishing zone`, async () => {
      await fingers.hold(at.right, 0.8);
      await clock.wait(0.3);
    });
    for (const n of [1, 2]) {
      await step(`dive ${n}: the use key drops the hook, steered with one finger while another rests on the sea`, async () => {
        await fingers.tap(at.use);
        await clock.wait(0.25);
        await fingers.set({ 1: at.sea });
        await clock.wait(0.1);
        await fingers.hold(n === 1 ? at.right : at.left, 0.15, { 1: at.sea });
        await clock.wait(0.4);
        await fingers.hold(n === 1 ? at.left : at.right, 0.15, { 1: at.sea });
        await fingers.set({});
        await clock.wait(2);
        if (n === 1 && round === 1) await shot(page, "phone-dive.png");
        await clock.wait(13.5);
      });
    }
    // Dives at a phone's frame rate may come back empty; a player dives again.
    const state = await savedState();
    caught = state.unscaled;
    hungerBefore = state.customer.hunger;
    console.log(`  round ${round} caught ${JSON.stringify(caught)}`);
  }
  check(caught.length > 0, "three rounds of two dives caught nothing");
  results.caught = caught;
  results.hungerBefore = hungerBefore;

  await step("back in the game, the left key walks to the scaling zone and the use key opens the board", async () => {
    await startFromMenu();
    await fingers.hold(at.left, 0.7);
    await clock.wait(0.1);
    await fingers.tap(at.use);
    await clock.wait(2);  // the scales take no knife for their first moments
  });

  await step("a finger scrapes the fish row by row, left to right, then Done and back to the boat", async () => {
    for (let y = board.y0; y <= board.y1; y += board.rowGap) {
      // Each row a new stroke: a finger put down measures no speed.
      await fingers.set({ 0: [board.x0, y] });
      await clock.wait(0.2);
      for (let x = board.x0; x <= board.x1; x += board.stride) {
        await fingers.set({ 0: [x, y] });
        await clock.wait(0.001);  // a frame
      }
      await fingers.set({});
      await clock.wait(0.1);
    }
    await shot(page, "phone-scaling.png");
    await fingers.tap(at.done);
    await clock.wait(0.5);
    await fingers.tap(at.backToBoat);
    await clock.wait(1.5);
  });

  await step("the left key walks to the customer and the use key feeds it", async () => {
    await fingers.hold(at.left, 2);
    await clock.wait(0.3);
    await fingers.tap(at.use);
    await clock.wait(1.2);
    await shot(page, "phone-fed.png");
    await clock.wait(2.5);
  });

  await step("in the shop, a rewarded video and the Iron Hook bought", async () => {
    await fingers.tap(at.shop);
    await clock.wait(0.8);
    await fingers.tap(at.shopVideo);
    await clock.wait(6);
    await fingers.tap(at.buyHook);
    await clock.wait(0.8);
    await shot(page, "phone-shop.png");
    await fingers.tap(at.shopClose);
    await clock.wait(0.8);
  });

  results.events = await page.evaluate(() => window.__events);
  check(results.events.mouse === 0 && results.events.touch > 100, `not touch alone: ${JSON.stringify(results.events)}`);

  await step("the save, read back, holds the purchase, the scraped fish and the feeding", async () => {
    const dump = await savedState();
    results.saved = { money: dump.money, hook: dump.hook, unscaled: dump.unscaled, scaled: dump.scaled, customer: dump.customer };
    check(dump.hook === "IronHook", `the hook is ${dump.hook}, not the Iron Hook bought`);
    // 10 to start, 300 from the video, less the hook's price.
    check(dump.money > 10 && dump.money < 310, `money ${dump.money}: the video's pay and the hook's price are not both there`);
    check(dump.unscaled.length === caught.length - 1, `the first fish was not scraped: ${JSON.stringify(dump.unscaled)}`);
    check(dump.scaled.length === 0, `the scraped fish was not fed: ${JSON.stringify(dump.scaled)}`);
    check(dump.customer.index > 0 || dump.customer.hunger < hungerBefore,
          `the customer ate nothing: ${JSON.stringify(dump.customer)}, hunger ${hungerBefore} before`);
  });
});
