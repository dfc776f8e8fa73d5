// The page's bad input and faults, in headless Chromium: a missing drawing and sound, a broken
// drawing, downloads that fail and then succeed, a download that keeps failing behind the first
// screen, and a browser without WebGL 2.
//
// usage: node faults.mjs SITE_DIR
import { launch, serve } from "./browser.mjs";

const site = process.argv[2];
let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) ++passed;
  else ++failed;
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
}

// Opens the app with `hook` answering some requests; returns its console lines, timing and note.
async function open(browser, hook, waitFor = "firstFrame", ms = 20000) {
  const server = await serve(site, hook);
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("pageerror: " + e.message));
  await page.goto(server.url + "?nosw&nofullscreen");
  let reached = true;
  try {
    await page.waitForFunction((k) => window.rgTiming && window.rgTiming[k], waitFor,
                               { timeout: ms });
  } catch (e) {
    reached = false;
  }
  const state = await page.evaluate(() => ({
    timing: window.rgTiming,
    note: document.getElementById("note").style.display !== "none"
      ? document.getElementById("note").textContent : "",
  }));
  return { page, server, lines, reached, ...state };
}
async function close(o) {
  await o.page.close();
  await o.server.close();
}
const count = (lines, text) => lines.filter((l) => l.includes(text)).length;

const browser = await launch();

{
  // Missing on the server: the menu's logo and a sound. The app opens, each is said once.
  const o = await open(browser, (path, res) => {
    if (path.endsWith("/art/shell/logo.svg") || path.endsWith("/sound/cheer.mp3")) {
      res.writeHead(404).end();
      return true;
    }
    return false;
  });
  check(o.reached, "a missing drawing and sound: the first screen opens");
  check(count(o.lines, "art/shell/logo.svg") === 1,
        "the missing drawing is named on one console line (" + count(o.lines, "logo.svg") + ")");
  await o.page.waitForFunction(() => window.rgTiming.assets, null, { timeout: 20000 })
    .catch(() => {});
  check(count(o.lines, "sound/cheer.mp3") === 1, "the missing sound is named on one console line");
  check(!o.lines.some((l) => l.startsWith("pageerror")), "no error on the page");
  await close(o);
}

{
  // A broken drawing: blank, said once.
  const o = await open(browser, (path, res) => {
    if (path.endsWith("/art/shell/logo.svg")) {
      res.writeHead(200, { "Content-Type": "image/svg+xml" });
      res.end('<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><path d="M0');
      return true;
    }
    return false;
  });
  check(o.reached, "a broken drawing: the first screen opens");
  check(count(o.lines, "art/shell/logo.svg") === 1, "the broken drawing is named on one line");
  await close(o);
}

{
  // Downloads that fail three times, then come: retried, and the app opens as usual.
  const tries = new Map();
  const o = await open(browser, (path, res) => {
    if (!path.includes("/symbols/") && !path.endsWith("/art/shell/logo.svg")) return false;
    const n = (tries.get(path) || 0) + 1;
    tries.set(path, n);
    if (n > 3) return false;
    res.destroy();
    return true;
  }, "firstFrame", 40000);
  check(o.reached, "downloads failing three times each are retried and the app opens");
  check(o.note === "", "and no failure is left on the screen");
  await close(o);
}

{
  // A download that keeps failing behind the first screen: said on screen, the screen stays.
  const o = await open(browser, (path, res) => {
    if (!path.endsWith("/art/garage/backdrop.svg")) return false;
    res.writeHead(503).end();
    return true;
  }, "firstFrame", 30000);
  check(o.reached, "a failing background download does not hold the first screen");
  await o.page.waitForFunction(() => /cannot download/.test(
    document.getElementById("note").textContent), null, { timeout: 20000 }).catch(() => {});
  const note = await o.page.evaluate(() => document.getElementById("note").textContent);
  const shown = await o.page.evaluate(() => document.getElementById("note").style.display);
  check(shown === "block" && /cannot download/.test(note),
        "the failing download is reported on the screen: " + JSON.stringify(note));
  // The menu is still the app's screen, drawn and answering.
  const frames = await o.page.evaluate(() => new Promise((resolve) => {
    let n = 0;
    const count = () => (++n < 10 ? requestAnimationFrame(count) : resolve(n));
    requestAnimationFrame(count);
  }));
  check(frames === 10, "the page keeps drawing its frames meanwhile");
  await close(o);
}

{
  // Offline after the first load: the service worker has every file, and the app starts again
  // with no network at all.
  const server = await serve(site);
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  await page.goto(server.url + "?nofullscreen");
  await page.waitForFunction(() => window.rgTiming && window.rgTiming.firstFrame, null,
                             { timeout: 30000 });
  const files = await page.evaluate(async () => (await (await fetch("files.json")).json()).files.length);
  let cached = false;
  for (const end = Date.now() + 60000; !cached && Date.now() < end;) {
    cached = await page.evaluate(async (n) => {
      if (!navigator.serviceWorker.controller) return false;
      const names = await caches.keys();
      if (names.length !== 1) return false;
      return (await (await caches.open(names[0])).keys()).length >= n;
    }, files);
    if (!cached) await page.waitForTimeout(300);
  }
  check(cached, `the service worker has cached all ${files} assets and the program`);
  await context.setOffline(true);
  await server.close();  // and the server is gone too
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  await page.reload();
  const started = await page.waitForFunction(
    () => window.rgTiming && window.rgTiming.firstFrame && window.rgTiming.assets, null,
    { timeout: 30000 }).then(() => true, () => false);
  check(started, "offline, the app starts again and loads every asset");
  check(!lines.some((l) => /missing|cannot download/.test(l)), "with nothing missing");
  await context.close();
}

await browser.close();

{
  // No WebGL 2: a clear message instead of a blank page.
  const plain = await launch(["--disable-webgl2"]);
  const server = await serve(site);
  const page = await plain.newPage();
  await page.goto(server.url + "?nosw");
  await page.waitForTimeout(500);
  const note = await page.evaluate(() => document.getElementById("note").textContent);
  check(/WebGL 2/.test(note), "without WebGL 2 the page says so: " + JSON.stringify(note));
  await plain.close();
  await server.close();
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
