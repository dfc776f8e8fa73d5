// A look at the app in the browser: opens the page and takes a picture after a few seconds.
// usage: node look.mjs SITE_DIR OUT.png [WxH] [seconds]
import { launch, serve } from "./browser.mjs";

const [site, out, size = "1024x768", secs = "4"] = process.argv.slice(2);
const [w, h] = size.split("x").map(Number);
const server = await serve(site);
const browser = await launch();
const page = await browser.newPage({ viewport: { width: w, height: h } });
page.on("console", (m) => console.log("console:", m.text()));
page.on("pageerror", (e) => console.log("pageerror:", e.message));
await page.goto(server.url + "?nosw");
await page.waitForTimeout(Number(secs) * 1000);
await page.screenshot({ path: out });
console.log(JSON.stringify(await page.evaluate(() => window.rgTiming)));
await browser.close();
await server.close();
