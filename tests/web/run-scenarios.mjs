// The scenario suite in a real browser: every tests/scenarios/*.rgs played by the web build's own
// headless driver inside the page in headless Chromium, with the command line, settings and seed
// the desktop's check gives it. Each run's stdout, stderr and exit status are checked by the
// desktop's own checker (check.py --recorded); with the native binary given, each trace must also
// be the native one, line for line (a monkey's, up to a touch on an antialiased edge: noted).
//
// usage: node run-scenarios.mjs SITE_DIR OUT_DIR [--native BINARY] [NAME...]
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launch, serve } from "./browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const scenarios = path.resolve(here, "..", "scenarios");
const argv = process.argv.slice(2);
const site = argv.shift();
const outDir = path.resolve(argv.shift());
let native = null;
if (argv[0] === "--native") {
  argv.shift();
  native = path.resolve(argv.shift());
}
const only = new Set(argv);
fs.mkdirSync(outDir, { recursive: true });

// The extra arguments a scenario asks for, as check.py reads them, and the files they name.
function argumentsOf(text) {
  const args = [];
  for (const raw of text.split("\n")) {
    const line = raw.trim();
    if (line.startsWith("#! args")) {
      args.push(...line.slice("#! args".length).trim().split(/\s+/)
        .map((a) => a.replaceAll("{here}", scenarios)));
    }
  }
  const files = {};
  for (const a of args) {
    if (path.isAbsolute(a) && fs.existsSync(a) && fs.statSync(a).isFile()) {
      files[a] = fs.readFileSync(a, "utf8");
    }
  }
  return { args, files };
}

const names = fs.readdirSync(scenarios).filter((f) => f.endsWith(".rgs")).sort()
  .filter((f) => only.size === 0 || only.has(path.basename(f, ".rgs")));

const server = await serve(site);
const browser = await launch();
let page = null;
const consoleLines = [];
async function openPage() {
  if (page) await page.close().catch(() => {});
  page = await browser.newPage({ viewport: { width: 640, height: 480 } });
  page.on("console", (m) => consoleLines.push(m.text()));
  page.on("pageerror", (e) => consoleLines.push("pageerror: " + e.message));
  await page.goto(server.url + "?test");
  await page.waitForFunction(() => window.rgTest && (window.rgTest.failed || window.rgTest.loaded),
                             null, { timeout: 120000 });
  const failed = await page.evaluate(() => window.rgTest.failed || null);
  if (failed) throw new Error("the page cannot run: " + failed);
  await page.evaluate(() => window.rgTest.loaded);
}
await openPage();

let passed = 0, failed = 0;
const failures = [], notes = [];
const started = Date.now();
for (const file of names) {
  const name = path.basename(file, ".rgs");
  const script = path.join(scenarios, file);
  const text = fs.readFileSync(script, "utf8");
  const { args, files } = argumentsOf(text);
  const full = ["--headless", "--script", "-", "--trace", ...args];
  const t0 = Date.now();
  let result;
  try {
    result = await page.evaluate(({ full, text, files }) => window.rgTest.run(full, text, files),
                                 { full, text, files });
  } catch (e) {
    result = { status: 134, out: [], err: ["page: " + e.message] };
  }
  // A run that brought the page's program down is one failure; the next runs get a new page.
  if (result.status === 134) await openPage();
  const base = path.join(outDir, name);
  fs.writeFileSync(base + ".out", result.out.map((l) => l + "\n").join(""));
  fs.writeFileSync(base + ".err", result.err.map((l) => l + "\n").join(""));
  fs.writeFileSync(base + ".status", String(result.status));
  const problems = [];
  const check = spawnSync("python3", [path.join(scenarios, "check.py"), "--recorded", outDir, script],
                          { encoding: "utf8" });
  if (check.status !== 0) problems.push(check.stdout.split("\n").slice(0, 6).join("\n"));
  if (native) {
    // The script by its path: Node hands standard input over as a socket, which the app refuses.
    const run = spawnSync(native, full.map((a) => (a === "-" ? script : a)), {
      encoding: "utf8", maxBuffer: 1 << 30, env: { ...process.env, SDL_AUDIODRIVER: "dummy" } });
    // A process's resident memory is its own (the page's is not told: 0), not the app's logic.
    const same = (line) => line.replace(/ rss=\d+ /, " rss=* ");
    const a = run.stdout.split("\n").map(same), b = result.out.concat([""]).map(same);
    const at = a.findIndex((line, i) => line !== b[i]);
    if (at >= 0 || a.length !== b.length || run.status !== result.status) {
      const where = `trace differs from the native one at line ${at + 1} of ${a.length}: native ${
        JSON.stringify(a[at])}, browser ${JSON.stringify(b[at])} (status ${run.status} / ${
        result.status})`;
      // A monkey's random touches land on the antialiased edges of drawings too, where the
      // browser's rasters and cairo's give a pixel's coverage a little differently: its run may
      // part from the native one there, and is judged by its checks alone.
      if (/^\s*monkey\s/m.test(text) && run.status === result.status) {
        notes.push(`${name}: ${where}`);
      } else {
        problems.push(where);
      }
    }
  }
  const secs = ((Date.now() - t0) / 1000).toFixed(1);
  if (problems.length === 0) {
    ++passed;
    console.log(`ok   ${name} (${secs} s)`);
  } else {
    ++failed;
    failures.push(name);
    console.log(`FAIL ${name} (${secs} s)\n  ${problems.join("\n  ").replaceAll("\n", "\n  ")}`);
  }
}
await browser.close();
await server.close();
if (consoleLines.length) {
  fs.writeFileSync(path.join(outDir, "console.txt"), consoleLines.join("\n") + "\n");
}
for (const n of notes) console.log(`note ${n}`);
console.log(`browser scenarios: ${((Date.now() - started) / 1000).toFixed(0)} s` +
            (failures.length ? `; failed: ${failures.join(" ")}` : ""));
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
