// Start to first frame of one or more builds of the site, side by side in one headless Chromium
// run, against a blank page's first WebGL frame in the same run: each repeat opens the blank page
// and then every site in turn, in a fresh context, so the machine's load falls on all alike.
// Prints the medians, each one's ratio to the floor, and each site's phases (ms from the
// navigation, medians).
//
// usage: node bench/web/start.mjs REPEATS SITE_DIR [SITE_DIR...]
import path from "node:path";
import { launch, serve } from "../../tests/web/browser.mjs";

const repeats = Number(process.argv[2] || 9);
const sites = process.argv.slice(3).map((s) => path.resolve(s));
if (!sites.length) {
  console.error("usage: node bench/web/start.mjs REPEATS SITE_DIR [SITE_DIR...]");
  process.exit(2);
}
const viewport = { width: 1024, height: 768 };
const blank = `<!doctype html><html><body style="margin:0;overflow:hidden">
<canvas id="c" style="width:100vw;height:100vh;display:block"></canvas><script>
const c = document.getElementById("c");
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext("webgl2");
gl.clearColor(0.2, 0.5, 0.9, 1); gl.clear(gl.COLOR_BUFFER_BIT);
requestAnimationFrame(() => { window.firstFrame = performance.now(); });
</script></body></html>`;
const blankHook = (p, res) => {
  if (p !== "/blank.html") return false;
  res.writeHead(200, { "Content-Type": "text/html", "Cache-Control": "no-cache" });
  res.end(blank);
  return true;
};
const servers = await Promise.all(sites.map((s) => serve(s, blankHook)));
const median = (a) => {
  const s = [...a].filter((v) => typeof v === "number").sort((x, y) => x - y);
  if (!s.length) return NaN;
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const browser = await launch();
const floor = [];
const runs = sites.map(() => []);
for (let i = 0; i < repeats; ++i) {
  const b = await browser.newContext({ viewport });
  const bp = await b.newPage();
  await bp.goto(servers[0].url + "blank.html");
  await bp.waitForFunction(() => window.firstFrame);
  floor.push(await bp.evaluate(() => window.firstFrame));
  await b.close();
  for (let k = 0; k < sites.length; ++k) {
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    await page.goto(servers[k].url + "?nosw&nofullscreen");
    await page.waitForFunction(() => window.rgTiming && window.rgTiming.firstFrame, null,
                               { timeout: 60000 });
    runs[k].push(await page.evaluate(() => window.rgTiming));
    await context.close();
  }
}
await browser.close();
await Promise.all(servers.map((s) => s.close()));

const f = median(floor);
const fmt = (v) => (Number.isFinite(v) ? v.toFixed(0) : "-");
console.log(`blank WebGL page's first frame: ${fmt(f)} ms (samples ${floor.map(fmt).join(" ")})`);
for (let k = 0; k < sites.length; ++k) {
  const first = runs[k].map((t) => t.firstFrame);
  const m = median(first);
  const keys = [...new Set(runs[k].flatMap((t) => Object.keys(t)))]
    .filter((key) => typeof runs[k][0][key] === "number" && key !== "arrivedAtFirstFrame");
  const phases = keys.map((key) => [key, median(runs[k].map((t) => t[key]))])
    .sort((a, b) => a[1] - b[1]).map(([key, v]) => `${key} ${fmt(v)}`).join(", ");
  console.log(`${path.relative(process.cwd(), sites[k])}: first frame ${fmt(m)} ms, ${
    (m / f).toFixed(2)} x the floor (samples ${first.map(fmt).join(" ")})`);
  console.log(`  phases: ${phases}`);
}
