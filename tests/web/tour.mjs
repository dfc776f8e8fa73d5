// The app as a child meets it in a browser: real mouse and touch input on the page, in real time,
// through every screen, with a picture of each to look at; the canvas is checked to be as sharp
// as the screen's pixel ratio, to follow a rotation, and Back to reach the app.
//
// usage: node tour.mjs SITE_DIR OUT_DIR
import fs from "node:fs";
import path from "node:path";
import { launch, serve } from "./browser.mjs";

const [site, outArg] = process.argv.slice(2);
const out = path.resolve(outArg);
fs.mkdirSync(out, { recursive: true });
let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) ++passed;
  else ++failed;
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
}

const server = await serve(site);
const browser = await launch();
const context = await browser.newContext({ viewport: { width: 1024, height: 768 },
                                          deviceScaleFactor: 2, hasTouch: true });
const page = await context.newPage();
const errors = [];
page.on("pageerror", (e) => errors.push(e.message));
await page.goto(server.url + "?nosw&nofullscreen");
await page.waitForFunction(() => window.rgTiming && window.rgTiming.firstFrame, null,
                           { timeout: 30000 });
const canvas = await page.evaluate(() => [document.getElementById("canvas").width,
                                          document.getElementById("canvas").height]);
check(canvas[0] === 2048 && canvas[1] === 1536,
      `the canvas has the screen's pixels at ratio 2: ${canvas.join("x")}`);

// The first screen's drawings are fetched and decoded while the program compiles, from the build's
// list of what that screen may show: every drawing the first frame opened must be on it (one
// missing would be fetched only when asked, after the launch, and hold the first frame).
const first = await page.evaluate(async () => {
  const files = (await (await fetch("files.json")).json()).files.filter((e) => e.path.endsWith(".svg"));
  const opened = new Set(Module.rgDocs ? Module.rgDocs.values() : []);
  const drawn = files.filter((e) => opened.has(Module.rgArt.get("/assets/" + e.path).id));
  return { listed: files.filter((e) => e.first > 0).length, drawn: drawn.length,
           off: drawn.filter((e) => !(e.first > 0)).map((e) => e.path) };
});
check(first.drawn > 0 && first.off.length === 0,
      `the first frame's ${first.drawn} drawings are all on the build's first-screen list (${
        first.listed}): ${JSON.stringify(first.off)}`);

// Stage units (2048 x 1536) to the page's points: the stage fills 1024 x 768.
const at = (x, y) => [x / 2, y / 2];
const shot = async (name) => page.screenshot({ path: path.join(out, name) });
const tap = async (x, y) => page.touchscreen.tap(...at(x, y));
const wait = (s) => page.waitForTimeout(s * 1000);

await wait(0.5);
await shot("01-menu.png");
await tap(1024, 980);  // Start
await wait(2.2);
await page.mouse.click(...at(470, 720));  // the garage, with the mouse
await wait(5.5);
await shot("02-garage.png");
await tap(1640, 114);  // the fire engine
await wait(11);
await shot("03-fire-engine.png");
await tap(628, 899);  // a shutter rolls up
await wait(8);
await shot("04-shutter.png");
await page.mouse.move(...at(1450, 1004));
await page.mouse.down();  // the throttle held
await wait(2.5);
await shot("05-throttle-held.png");
await page.mouse.up();
await wait(2);
await shot("06-throttle-released.png");
// The page hidden (another tab, a locked screen) sends the app to the background at once (the
// browser then stops the page's frames): from the garage it returns to the menu.
const hide = (hidden) => page.evaluate((h) => {
  Object.defineProperty(document, "hidden", { value: h, configurable: true });
  Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible",
                                                       configurable: true });
  document.dispatchEvent(new Event("visibilitychange"));
}, hidden);
const inGarage = (await page.evaluate(() => window.rgStats())).screen;
await hide(true);
const hidden = (await page.evaluate(() => window.rgStats())).screen;
await wait(0.5);
await hide(false);
await wait(1.5);
const back = await page.evaluate(() => window.rgStats());
check(inGarage === 2 && hidden === 1 && back.screen === 1,
      `hidden in the garage (screen ${inGarage}), the app is on the menu at once (screen ${
      hidden}) and when shown again (screen ${back.screen})`);
// The browser's Back is the hardware Back, which leaves the app from every screen.
await page.goBack().catch(() => {});
await wait(2);
check(!page.url().startsWith(server.url), "the browser's Back leaves the app: " + page.url());
await context.close();

// A puzzle piece dragged with a finger, and a region painted, in a new visit.
{
  const visit = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  const p = await visit.newPage();
  p.on("pageerror", (e) => errors.push(e.message));
  await p.goto(server.url + "?nosw&nofullscreen");
  await p.waitForFunction(() => window.rgTiming && window.rgTiming.firstFrame, null,
                          { timeout: 30000 });
  const click = (x, y) => p.mouse.click(x / 2, y / 2);
  await click(1024, 980);
  await p.waitForTimeout(2200);
  await click(1607, 720);  // the puzzles
  await p.waitForTimeout(1500);
  await click(263, 567);  // the first picture
  await p.waitForTimeout(1500);
  await p.mouse.move(130 / 2, 858 / 2);
  await p.mouse.down();
  for (let i = 1; i <= 20; ++i) {
    await p.mouse.move((130 + (560 - 130) * i / 20) / 2, (858 + (300 - 858) * i / 20) / 2);
    await p.waitForTimeout(16);
  }
  await p.waitForTimeout(300);
  await p.screenshot({ path: path.join(out, "07-piece-dragged.png") });
  await p.mouse.up();
  await visit.close();
  const again = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  const q = await again.newPage();
  q.on("pageerror", (e) => errors.push(e.message));
  await q.goto(server.url + "?nosw&nofullscreen");
  await q.waitForFunction(() => window.rgTiming && window.rgTiming.firstFrame, null,
                          { timeout: 30000 });
  const touch = (x, y) => q.touchscreen.tap(x / 2, y / 2);
  await touch(1024, 980);
  await q.waitForTimeout(2200);
  await touch(468, 1180);  // the coloring book
  await q.waitForTimeout(1500);
  await touch(345, 415);  // the ambulance's page
  await q.waitForTimeout(1500);
  await touch(1125, 1473);  // red
  await touch(400, 700);  // its box
  await touch(1477, 1473);  // sky blue
  await touch(700, 420);  // the sky
  await q.waitForTimeout(500);
  await q.screenshot({ path: path.join(out, "07-page-painted.png") });
  await again.close();
}

// Rotation: a portrait screen letterboxes the stage, and turning back fills it again.
const phone = await browser.newContext({ viewport: { width: 768, height: 1024 }, hasTouch: true });
const p2 = await phone.newPage();
await p2.goto(server.url + "?nosw&nofullscreen");
await p2.waitForFunction(() => window.rgTiming && window.rgTiming.firstFrame, null,
                         { timeout: 30000 });
await p2.waitForTimeout(500);
await p2.screenshot({ path: path.join(out, "08-portrait.png") });
await p2.setViewportSize({ width: 1024, height: 768 });
await p2.waitForTimeout(800);
const turned = await p2.evaluate(() => [document.getElementById("canvas").width,
                                         document.getElementById("canvas").height]);
check(turned[0] === 1024 && turned[1] === 768, `the canvas follows a rotation: ${turned.join("x")}`);
await p2.screenshot({ path: path.join(out, "09-landscape-again.png") });
await phone.close();

// Sound and full screen: a browser allows them only with the first touch. Here the page's opening counts as one
// (the test's navigation), so the audio is suspended by hand first, as a user's browser leaves it.
{
  const p = await browser.newPage({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  await p.goto(server.url + "?nosw");
  await p.waitForFunction(() => window.rgTiming && window.rgTiming.firstFrame, null,
                          { timeout: 30000 });
  const before = await p.evaluate(async () => {
    const ac = window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (!ac) return "none";
    await ac.suspend();
    return ac.state;
  });
  const fullBefore = await p.evaluate(() => !!document.fullscreenElement);
  await p.touchscreen.tap(100, 600);  // an empty part of the menu
  await p.waitForTimeout(300);
  const after = await p.evaluate(() => window.Module.SDL2.audioContext.state);
  check(before === "suspended" && after === "running",
        `sound waits for the first touch, then plays: ${before}, then ${after}`);
  const fullAfter = await p.evaluate(() => !!document.fullscreenElement);
  check(!fullBefore && fullAfter, `the first touch takes the whole screen: ${fullBefore}, then ${
    fullAfter}`);
  await p.close();
}

check(errors.length === 0, "no error on the page" + (errors.length ? ": " + errors[0] : ""));
await browser.close();
await server.close();
console.log(`pictures in ${out}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
