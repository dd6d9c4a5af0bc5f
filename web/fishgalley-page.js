// The page around the game: the loading bar, the language, the save folder in the browser's
// storage (IndexedDB), fullscreen, the service worker that keeps the build for offline
// visits (sw.js), and the figures the browser tests read (window.fgPage).
//
// Address parameters:
//   ?lang=CN|EN       the language; kept for later visits (else the browser's language)
//   ?script=URL       replay an input script (see README) at fixed frame times; its state
//                     dump lands in window.fgPage.dump when the run ends
"use strict";
(function () {
  const SAVE_DIR = "/saves";
  const LANG_KEY = "fishgalley.lang";
  const SAVE_LOCK = "fishgalley-save:" + SAVE_DIR;
  const params = new URLSearchParams(location.search);
  const page = (window.fgPage = {
    language: null,       // CN or EN, as chosen below
    firstFrameMs: null,   // performance.now() when the first frame had been drawn
    frames: 0,            // frames stepped so far
    frameWorkMs: [],      // the time of the last 600 frame steps (update, draw)
    frameStartMs: [],     // when the last 600 frame steps began
    saves: 0,             // finished writes of the save folder to IndexedDB
    saveError: null,
    waitingForSave: false, // another tab holds this save; nothing runs here until it closes
    output: [],           // the game's standard output, line by line
    ended: null,          // {code, dump} once a run has ended and its save is stored
    error: null,
  });

  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas");
  const fill = $("fill");
  const status = $("status");

  function pickLanguage() {
    const asked = (params.get("lang") || "").toUpperCase();
    if (asked === "CN" || asked === "EN") {
      try { localStorage.setItem(LANG_KEY, asked); } catch (e) { /* private mode: not kept */ }
      return asked;
    }
    let stored = null;
    try { stored = localStorage.getItem(LANG_KEY); } catch (e) { /* no storage */ }
    if (stored === "CN" || stored === "EN") return stored;
    const wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    return wanted.some((l) => /^zh\b/i.test(l)) ? "CN" : "EN";
  }
  const language = (page.language = pickLanguage());
  document.documentElement.lang = language === "CN" ? "zh" : "en";
  // A touch screen (or the first touch seen) marks the page as a phone's or a tablet's.
  const markTouch = () => document.documentElement.classList.add("touch");
  if (navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches) markTouch();
  window.addEventListener("touchstart", markTouch, { capture: true, passive: true, once: true });
  $("turn-text").textContent = language === "CN" ? "请把手机横过来玩" : "Turn the phone sideways to play";

  function showError(text) {
    page.error = text;
    $("loading").classList.remove("hidden");
    $("bar").classList.add("hidden");
    status.textContent = text;
  }

  // The save folder is written to IndexedDB whenever a file in it changed: the game
  // commits at the end of a frame, so this runs right after that frame.
  let saveSignature = "";
  let syncing = false;
  let syncAgain = false;
  function folderSignature() {
    const FS = Module.FS;
    return FS.readdir(SAVE_DIR).filter((n) => n !== "." && n !== "..").map((n) => {
      const st = FS.stat(SAVE_DIR + "/" + n);
      return n + ":" + st.size + ":" + st.mtime.getTime();
    }).join("|");
  }
  function storeSaves(done) {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) { page.saveError = String(err); console.error("fishgalley: the save was not stored:", err); }
      else page.saves++;
      if (syncAgain) { syncAgain = false; storeSaves(done); }
      else if (done) done();
    });
  }
  function storeIfChanged(done) {
    const now = folderSignature();
    if (now === saveSignature) { if (done) done(); return; }
    saveSignature = now;
    storeSaves(done);
  }

  // One game per save, as on the desktop: the tab holds the save's lock for as long as it
  // lives, and a second tab reads nothing, plays nothing and writes nothing until it gets it.
  function holdSaveLock(granted) {
    if (!navigator.locks) { console.warn("fishgalley: this browser has no Web Locks; tabs are not kept apart"); granted(); return; }
    let waiting = false;
    const asked = navigator.locks.request(SAVE_LOCK, { ifAvailable: true }, (lock) => {
      if (lock) { granted(); return new Promise(() => {}); }
      waiting = true;
      return null;
    });
    asked.then(() => {
      if (!waiting) return;
      page.waitingForSave = true;
      status.textContent = language === "CN" ? "游戏已在另一个标签页中打开。关闭那个标签页后，这里会继续。"
                                             : "The game is open in another tab. It continues here once that tab is closed.";
      $("bar").classList.add("hidden");
      navigator.locks.request(SAVE_LOCK, () => {
        page.waitingForSave = false;
        status.textContent = language === "CN" ? "加载中…" : "Loading…";
        $("bar").classList.remove("hidden");
        granted();
        return new Promise(() => {});
      });
    }, (e) => {
      // No lock to be had here (a page without an origin): play rather than wait forever.
      console.warn("fishgalley: the save's lock cannot be taken:", e);
      granted();
    });
  }

  function loadSaves() {
    const FS = Module.FS;
    Module.addRunDependency("fishgalley-saves");
    FS.mkdir(SAVE_DIR);
    FS.mount(FS.filesystems.IDBFS, {}, SAVE_DIR);
    holdSaveLock(() => FS.syncfs(true, (err) => {
      if (err) { page.saveError = String(err); console.error("fishgalley: the stored save cannot be read:", err); }
      saveSignature = folderSignature();
      Module.removeRunDependency("fishgalley-saves");
    }));
  }

  async function loadScript() {
    const url = params.get("script");
    if (!url) return;
    Module.addRunDependency("fishgalley-script");
    try {
      const response = await fetch(url);
      if (!response.ok) throw new Error(url + ": " + response.status);
      Module.FS.writeFile("/script.json", await response.text());
      Module.arguments.push("--script", "/script.json");
      Module.removeRunDependency("fishgalley-script");
    } catch (e) {
      showError("the input script cannot be loaded: " + e.message);
    }
  }

  let frameBegan = 0;
  window.Module = {
    canvas,
    arguments: ["--lang", language, "--assets", "/assets", "--font", "/fonts/ui.ttf", "--save-dir", SAVE_DIR],
    preRun: [loadSaves, loadScript],
    print: (text) => { page.output.push(text); },
    printErr: (text) => {
      console.error(text);
      if (/^fishgalley: /.test(text)) showError(text);
    },
    // "Downloading data... (12345/67890)" while the content comes in.
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) fill.style.width = Math.min(100, (100 * Number(m[1])) / Math.max(1, Number(m[2]))) + "%";
      if (!page.error && !page.waitingForSave) status.textContent = text ? (language === "CN" ? "加载中…" : "Loading…") : "";
    },
    monitorRunDependencies: () => {},
    preMainLoop: () => { frameBegan = performance.now(); },
    postMainLoop: () => {
      const now = performance.now();
      page.frames++;
      page.frameWorkMs.push(now - frameBegan);
      page.frameStartMs.push(frameBegan);
      if (page.frameWorkMs.length > 600) { page.frameWorkMs.shift(); page.frameStartMs.shift(); }
      if (page.firstFrameMs === null) {
        page.firstFrameMs = now;
        fill.style.width = "100%";
        $("loading").classList.add("hidden");
        $("fullscreen").classList.remove("hidden");
        canvas.focus();
        keepForOffline();
      }
      storeIfChanged();
    },
    onGameEnded: (code) => {
      // The world has shut down and made its last commit: store it, then tell.
      storeIfChanged(() => {
        page.ended = { code, dump: page.output.join("\n") };
        if (!params.get("script")) showError(language === "CN" ? "游戏已结束，刷新页面再玩" : "The game has ended; reload to play again");
      });
    },
    onAbort: (what) => showError("the game stopped: " + what),
  };

  // Once the game runs, everything it needs has been loaded: the service worker may keep
  // the build now (mostly from the HTTP cache), and a newer build waiting to take over may.
  function keepForOffline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js").then((registration) => {
      const offer = () => { if (registration.waiting) registration.waiting.postMessage("take-over"); };
      // A new build may be installing already (the browser looks for one on every visit).
      const watch = (coming) => {
        if (coming) coming.addEventListener("statechange", () => { if (coming.state === "installed") offer(); });
      };
      offer();
      watch(registration.installing);
      registration.addEventListener("updatefound", () => watch(registration.installing));
    }, (e) => console.warn("fishgalley: no offline copy of the game:", e));
    // The save and the kept build should outlive storage pressure where the browser agrees.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }

  // The browser may throw away storage that was not written out when the tab goes away.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden" && Module.FS && saveSignature) storeIfChanged();
  });

  // Fullscreen on the whole page, so the letterbox keeps the picture at 16:9.
  const fullscreenButton = $("fullscreen");
  fullscreenButton.addEventListener("click", () => {
    const root = document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (root.requestFullscreen) root.requestFullscreen().catch(() => {});
    else if (root.webkitRequestFullscreen) root.webkitRequestFullscreen();
    canvas.focus();
  });
  // A press on the button is not the game's.
  for (const type of ["mousedown", "mouseup", "touchstart", "touchend", "pointerdown"])
    fullscreenButton.addEventListener(type, (e) => e.stopPropagation());

  if (!window.WebAssembly) showError("this browser cannot run WebAssembly");
  status.textContent = language === "CN" ? "加载中…" : "Loading…";
})();
