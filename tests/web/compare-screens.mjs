// Pictures of every screen, natively and in the browser, from one script (screens.rgs) and seed,
// compared pixel by pixel. Both are drawn by the same renderer from the same display tree; what
// differs is the rasterizer (librsvg and cairo, or the browser's) and the GPU (Mesa's, or
// Chromium's WebGL on its own). A picture passes when
//   - its mean difference is under MEAN (in levels of 255, over every channel), and
//   - under SHARE of its pixels differ by more than FAR levels in any channel
// (edges antialiased differently differ by a few levels; a missing or misplaced drawing by far
// more, over a large share).
//
// usage: node compare-screens.mjs SITE_DIR NATIVE_BINARY OUT_DIR
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launch, serve } from "./browser.mjs";

export const MEAN = 2.0;
export const FAR = 64;
export const SHARE = 0.01;
export const HITS = 0.99;

const here = path.dirname(fileURLToPath(import.meta.url));
const [site, nativeBinary, outArg] = process.argv.slice(2);
const out = path.resolve(outArg);
const script = path.join(here, "screens.rgs");
const size = "1024x768";
const args = ["--headless", "--script", "-", "--trace", "--size", size];
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(path.join(out, "native"), { recursive: true });
fs.mkdirSync(path.join(out, "browser"), { recursive: true });
const text = fs.readFileSync(script, "utf8");

// The script by its path: Node hands standard input over as a socket, which the app refuses.
const nativeArgs = args.map((a) => (a === "-" ? script : a));
const native = spawnSync(path.resolve(nativeBinary), nativeArgs, {
  encoding: "utf8", cwd: path.join(out, "native"),
  env: { ...process.env, SDL_AUDIODRIVER: "dummy" },
});
if (native.status !== 0) {
  console.log(`FAIL the native run: status ${native.status}\n${native.stderr}`);
  process.exit(1);
}

const server = await serve(site);
const browser = await launch();
const page = await browser.newPage({ viewport: { width: 640, height: 480 } });
await page.goto(server.url + "?test");
await page.waitForFunction(() => window.rgTest && window.rgTest.loaded, null, { timeout: 120000 });
await page.evaluate(() => window.rgTest.loaded);
const result = await page.evaluate(({ args, text }) => window.rgTest.run(args, text, {}),
                                   { args, text });
let failed = 0, passed = 0;
if (result.status !== 0) {
  console.log(`FAIL the browser run: status ${result.status}\n${result.err.join("\n")}`);
  failed++;
}
if (result.out.join("\n") + "\n" !== native.stdout) {
  console.log("FAIL the browser's trace of the tour is not the native one");
  failed++;
}
const names = fs.readdirSync(path.join(out, "native")).filter((f) => f.endsWith(".png")).sort();
for (const name of names) {
  const shot = result.pictures[name];
  if (!shot) {
    console.log(`FAIL ${name}: the browser took no such picture`);
    failed++;
    continue;
  }
  fs.writeFileSync(path.join(out, "browser", name), Buffer.from(shot.split(",")[1], "base64"));
  const m = await compare(page, name, shot);
  if (!m.size) {
    console.log(`FAIL ${name}: the pictures' sizes differ`);
    failed++;
    continue;
  }
  fs.writeFileSync(path.join(out, "diff-" + name), Buffer.from(m.diff.split(",")[1], "base64"));
  const ok = passes(m);
  console.log(`${ok ? "ok  " : "FAIL"} ${name}: ${describe(m)}`);
  if (ok) ++passed;
  else ++failed;
}

// The text in the art is drawn in the font embedded in it: without it the same comparison fails,
// so the pictures above show that the text renders as the desktop's.
{
  const plain = await browser.newPage({ viewport: { width: 640, height: 480 } });
  await plain.goto(server.url + "?test&otherfont");
  await plain.waitForFunction(() => window.rgTest && window.rgTest.loaded, null,
                              { timeout: 120000 });
  await plain.evaluate(() => window.rgTest.loaded);
  const menu = "wait 30\nscreenshot 01-menu.png\n";
  const r = await plain.evaluate(({ args, menu }) => window.rgTest.run(args, menu, {}),
                                 { args, menu });
  const m = r.pictures["01-menu.png"] && (await compare(page, "01-menu.png", r.pictures["01-menu.png"]));
  if (m && m.size && !passes(m)) {
    console.log(`ok   the menu without the embedded fonts fails the comparison: ${describe(m)}`);
    ++passed;
  } else {
    console.log("FAIL the menu drawn without the embedded fonts passes: the comparison is blind " +
                "to the text's font" + (m ? ": " + describe(m) : ""));
    ++failed;
  }
  await plain.close();
}

// Hit tests: at each picture's moment, a grid of points over the stage hit-tested in both builds.
// The masks come from different rasterizers, so a point on a drawing's antialiased edge may reach
// different elements; anywhere else the two must agree.
{
  const grid = [];
  for (let y = 0; y < 24; ++y) {
    for (let x = 0; x < 32; ++x) grid.push(`hit ${(x + 0.5) * 64} ${(y + 0.5) * 64}`);
  }
  const hits = text.split("\n").map((l) => (l.startsWith("screenshot ") ? grid.join("\n") : l))
    .join("\n");
  const file = path.join(out, "hits.rgs");
  fs.writeFileSync(file, hits);
  const n = spawnSync(path.resolve(nativeBinary), ["--headless", "--script", file], {
    encoding: "utf8", maxBuffer: 1 << 28, env: { ...process.env, SDL_AUDIODRIVER: "dummy" } });
  const b = await page.evaluate((hits) => window.rgTest.run(["--headless", "--script", "-"], hits, {}),
                                hits);
  const a = n.stdout.split("\n").filter((l) => l.startsWith("hit "));
  const c = b.out.filter((l) => l.startsWith("hit "));
  const differ = a.filter((l, i) => l !== c[i]);
  const share = a.length ? 1 - differ.length / a.length : 0;
  fs.writeFileSync(path.join(out, "hits-differ.txt"),
                   a.map((l, i) => (l !== c[i] ? `native ${l} / browser ${c[i]}\n` : "")).join(""));
  const ok = a.length === c.length && a.length === 14 * grid.length && share >= HITS;
  console.log(`${ok ? "ok  " : "FAIL"} hit tests at ${a.length} points of the 14 screens agree at ` +
              `${(100 * share).toFixed(2)} % (at least ${100 * HITS} %)`);
  if (ok) ++passed;
  else ++failed;
}

function passes(m) {
  return m.mean < MEAN && m.share < SHARE;
}
function describe(m) {
  return `mean difference ${m.mean.toFixed(3)} levels, ${(100 * m.share).toFixed(3)} % of ` +
         `pixels off by more than ${FAR}`;
}

async function compare(page, name, shot) {
  const nativeUrl = "data:image/png;base64," +
                    fs.readFileSync(path.join(out, "native", name)).toString("base64");
  return page.evaluate(async ({ a, b, far }) => {
    const load = async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const ctx = c.getContext("2d");
      ctx.drawImage(img, 0, 0);
      return ctx.getImageData(0, 0, c.width, c.height);
    };
    const [x, y] = [await load(a), await load(b)];
    if (x.width !== y.width || x.height !== y.height) return { size: false };
    let sum = 0, farCount = 0;
    const diff = new ImageData(x.width, x.height);
    for (let i = 0; i < x.data.length; i += 4) {
      let most = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(x.data[i + k] - y.data[i + k]);
        sum += d;
        most = Math.max(most, d);
      }
      if (most > far) ++farCount;
      diff.data[i] = diff.data[i + 1] = diff.data[i + 2] = 255 - Math.min(255, most * 4);
      diff.data[i + 3] = 255;
    }
    const c = document.createElement("canvas");
    c.width = x.width;
    c.height = x.height;
    c.getContext("2d").putImageData(diff, 0, 0);
    const pixels = x.width * x.height;
    return { size: true, mean: sum / (pixels * 3), share: farCount / pixels,
             diff: c.toDataURL("image/png") };
  }, { a: nativeUrl, b: shot, far: FAR });
}

await browser.close();
await server.close();
console.log(`screens compared in ${out} (limits: mean < ${MEAN}, share < ${100 * SHARE} %)`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
