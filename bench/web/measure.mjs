// The web app measured side by side with its floors, in one run of one headless Chromium build
// (median of repeats: the machine is shared):
//   - start to first frame: the app's first whole frame against a blank page's first WebGL frame;
//   - frames a second on the menu, the garage and a puzzle board with a piece dragged, against a
//     page that only clears its canvas each frame;
//   - what the first screen downloads (the program, the page and the first screen's assets),
//     compressed as a server would send it;
//   - memory of the page's processes (renderer and GPU) against the blank page's.
//
// usage: node bench/web/measure.mjs SITE_DIR [REPEATS]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { launch, serve } from "../../tests/web/browser.mjs";

const site = path.resolve(process.argv[2]);
const repeats = Number(process.argv[3] || 5);
const viewport = { width: 1024, height: 768 };

// The floors: a blank page with a WebGL 2 canvas, drawing one frame or clearing every frame.
const blank = `<!doctype html><html><body style="margin:0;overflow:hidden">
<canvas id="c" style="width:100vw;height:100vh;display:block"></canvas><script>
const c = document.getElementById("c");
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext("webgl2");
let n = 0;
function frame() {
  gl.clearColor(0.2, 0.5, 0.9, 1); gl.clear(gl.COLOR_BUFFER_BIT);
  if (++n === 1) requestAnimationFrame(() => { window.firstFrame = performance.now(); });
  if (location.search.includes("loop")) requestAnimationFrame(frame);
}
frame();
</script></body></html>`;

let log = [];
const server = await serve(site, (p, res) => {
  log.push({ path: p, at: Date.now() });
  if (p !== "/blank.html") return false;
  res.writeHead(200, { "Content-Type": "text/html", "Cache-Control": "no-cache" });
  res.end(blank);
  return true;
});
const median = (a) => {
  const s = [...a].sort((x, y) => x - y);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

async function fresh(browser) {
  const context = await browser.newContext({ viewport });
  return { context, page: await context.newPage() };
}
async function appOpen(browser) {
  const o = await fresh(browser);
  await o.page.goto(server.url + "?nosw&nofullscreen");
  await o.page.waitForFunction(() => window.rgTiming && window.rgTiming.firstFrame, null,
                               { timeout: 60000 });
  return o;
}
// Frames the page shows in `seconds`, while `busy` runs (a finger dragging).
async function fps(page, seconds, busy = null) {
  const counting = page.evaluate((s) => new Promise((resolve) => {
    let n = 0;
    const start = performance.now();
    const count = (t) => {
      if (t - start >= s * 1000) resolve((n * 1000) / (t - start));
      else {
        ++n;
        requestAnimationFrame(count);
      }
    };
    requestAnimationFrame(count);
  }), seconds);
  if (busy) await busy(seconds);
  return counting;
}

const browser = await launch();
const rows = [];

// ---- Start to first frame ------------------------------------------------------------------------
const appStart = [], blankStart = [];
const phases = { start: [], runtime: [], symbols: [], started: [] };
for (let i = 0; i < repeats; ++i) {
  const b = await fresh(browser);
  await b.page.goto(server.url + "blank.html");
  await b.page.waitForFunction(() => window.firstFrame);
  blankStart.push(await b.page.evaluate(() => window.firstFrame));
  await b.context.close();
  log = [];
  const a = await appOpen(browser);
  const timing = await a.page.evaluate(() => window.rgTiming);
  appStart.push(timing.firstFrame);
  for (const k of Object.keys(phases)) phases[k].push(timing[k]);
  if (i === 0) {
    // What the first screen downloaded: every request before its first frame.
    const t = await a.page.evaluate(() => performance.timeOrigin + window.rgTiming.firstFrame);
    var firstLog = log.filter((r) => r.at <= t);
  }
  await a.context.close();
}
rows.push(["start to first frame (ms)", median(appStart), median(blankStart),
           median(appStart) / median(blankStart), "at most 2"]);

// ---- Frames a second -------------------------------------------------------------------------------
const floorFps = [], menuFps = [], garageFps = [], boardFps = [];
for (let i = 0; i < repeats; ++i) {
  const b = await fresh(browser);
  await b.page.goto(server.url + "blank.html?loop");
  await b.page.waitForTimeout(500);
  floorFps.push(await fps(b.page, 3));
  await b.context.close();

  const a = await appOpen(browser);
  const p = a.page;
  const click = (x, y) => p.mouse.click(x / 2, y / 2);
  await p.waitForTimeout(1000);
  menuFps.push(await fps(p, 3));
  await click(1024, 980);
  await p.waitForTimeout(2200);
  await click(470, 720);
  await p.waitForTimeout(5500);
  await click(1640, 114);  // the fire engine comes in and parks
  await p.waitForTimeout(11000);
  garageFps.push(await fps(p, 3));
  await a.context.close();

  const c = await appOpen(browser);
  const q = c.page;
  const tap = (x, y) => q.mouse.click(x / 2, y / 2);
  await tap(1024, 980);
  await q.waitForTimeout(2200);
  await tap(1607, 720);
  await q.waitForTimeout(1500);
  await tap(263, 567);
  await q.waitForTimeout(2500);
  await q.mouse.move(130 / 2, 858 / 2);
  await q.mouse.down();
  boardFps.push(await fps(q, 3, async (s) => {
    const end = Date.now() + s * 1000;
    for (let k = 0; Date.now() < end; ++k) {
      const a = k / 20;
      await q.mouse.move((900 + 400 * Math.cos(a)) / 2, (700 + 300 * Math.sin(a)) / 2);
      await q.waitForTimeout(8);
    }
  }));
  await q.mouse.up();
  await c.context.close();
}
const floor = median(floorFps);
rows.push(["frames a second, menu", median(menuFps), floor, median(menuFps) / floor, "at least 0.95"]);
rows.push(["frames a second, garage", median(garageFps), floor, median(garageFps) / floor,
           "at least 0.95"]);
rows.push(["frames a second, board dragged", median(boardFps), floor, median(boardFps) / floor,
           "at least 0.95"]);

// ---- Download of the first screen -------------------------------------------------------------------
let raw = 0, packed = 0;
const kinds = {};
for (const r of firstLog) {
  const rel = decodeURIComponent(r.path === "/" ? "/index.html" : r.path);
  const file = path.join(site, rel);
  if (!fs.existsSync(file) || !fs.statSync(file).isFile()) continue;
  const data = fs.readFileSync(file);
  const gz = zlib.gzipSync(data, { level: 9 }).length;
  const size = Math.min(gz, data.length);  // a server sends MP3s as they are
  raw += data.length;
  packed += size;
  const kind = rel.endsWith(".wasm") ? "wasm" : rel.endsWith(".js") ? "script" :
               rel.startsWith("/assets/") ? rel.split("/")[2] : "page";
  kinds[kind] = (kinds[kind] || 0) + size;
}
const allAssets = fs.readdirSync(path.join(site, "assets"), { recursive: true })
  .map((f) => path.join(site, "assets", f)).filter((f) => fs.statSync(f).isFile())
  .reduce((n, f) => n + fs.statSync(f).size, 0);

// ---- Memory ----------------------------------------------------------------------------------------
// The memory of the browser's processes of one kind, found by a mark on the browser's command line.
function processMemory(mark) {
  const ps = execFileSync("ps", ["-eo", "pid=,ppid=,rss=,args="]).toString().trim().split("\n")
    .map((l) => l.trim().match(/^(\d+)\s+(\d+)\s+(\d+)\s+(.*)$/)).filter(Boolean)
    .map((m) => ({ pid: +m[1], ppid: +m[2], rss: +m[3], args: m[4] }));
  const root = ps.find((p) => p.args.includes(mark) && !p.args.includes("--type="));
  const inTree = new Set(root ? [root.pid] : []);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of ps) {
      if (!inTree.has(p.pid) && inTree.has(p.ppid)) {
        inTree.add(p.pid);
        grew = true;
      }
    }
  }
  const of = (type) => ps.filter((p) => inTree.has(p.pid) && p.args.includes("--type=" + type))
    .reduce((n, p) => n + p.rss, 0);
  return { renderer: of("renderer"), gpu: of("gpu-process") };
}
const appMem = [], blankMem = [];
for (let i = 0; i < Math.min(3, repeats); ++i) {
  for (const which of ["blank", "app"]) {
    const mark = `--rg-measure-${process.pid}-${i}-${which}`;
    const own = await launch([mark]);
    const ctx = await own.newContext({ viewport });
    const page = await ctx.newPage();
    if (which === "blank") {
      await page.goto(server.url + "blank.html?loop");
    } else {
      await page.goto(server.url + "?nosw&nofullscreen");
      await page.waitForFunction(() => window.rgTiming && window.rgTiming.assets, null,
                                 { timeout: 60000 });
    }
    await page.waitForTimeout(3000);
    const m = processMemory(mark);
    (which === "app" ? appMem : blankMem).push((m.renderer + m.gpu) / 1024);
    await own.close();
  }
}

await browser.close();
await server.close();

const fmt = (v) => (typeof v === "number" ? (Math.abs(v) >= 100 ? v.toFixed(0) : v.toFixed(2)) : v);
console.log("| figure | web app | floor | ratio | goal |");
console.log("|---|---|---|---|---|");
for (const r of rows) console.log(`| ${r.map(fmt).join(" | ")} |`);
console.log(`| download before the first frame, compressed (MB) | ${(packed / 1e6).toFixed(2)} | - | - | under 3 |`);
console.log(`| memory of the page's processes, renderer + GPU (MB) | ${median(appMem).toFixed(0)} | ${
  median(blankMem).toFixed(0)} | ${(median(appMem) / median(blankMem)).toFixed(2)} | - |`);
console.log("");
console.log(`first screen's download by kind (compressed bytes): ${JSON.stringify(kinds)}; ` +
            `uncompressed ${(raw / 1e6).toFixed(2)} MB; all assets ${(allAssets / 1e6).toFixed(2)} MB`);
console.log("start to first frame in phases (median ms from the navigation): page and loader " +
            `running ${fmt(median(phases.start))}, program compiled and running ${
            fmt(median(phases.runtime))}, symbols and music in ${fmt(median(phases.symbols))}, ` +
            `app launched ${fmt(median(phases.started))}, first screen whole and sharp ${
            fmt(median(appStart))}`);
console.log(`repeats ${repeats}; samples: start ${appStart.map(fmt)} / ${blankStart.map(fmt)}; ` +
            `fps floor ${floorFps.map(fmt)} menu ${menuFps.map(fmt)} garage ${garageFps.map(fmt)} ` +
            `board ${boardFps.map(fmt)}; memory ${appMem.map(fmt)} / ${blankMem.map(fmt)}`);
