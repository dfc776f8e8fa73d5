// What the browser tests share: the built site served on localhost, and Debian's Chromium (or
// the one RG_CHROMIUM names) started headless through playwright-core.
import { createRequire } from "node:module";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const require = createRequire(import.meta.url);

function playwright() {
  const where = process.env.RG_PLAYWRIGHT_DIR;
  return require(where ? path.join(where, "node_modules", "playwright-core") : "playwright-core");
}

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".json": "application/json", ".svg": "image/svg+xml", ".mp3": "audio/mpeg",
  ".ttf": "font/ttf", ".webmanifest": "application/manifest+json", ".png": "image/png",
};

// Serves `dir` on 127.0.0.1 at a free port. `hook(url)` may answer a request itself (a fault).
export function serve(folder, hook = null) {
  const dir = path.resolve(folder);
  let bytes = 0;
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://x");
    if (hook && hook(url.pathname, res)) return;
    let file = path.join(dir, decodeURIComponent(url.pathname));
    if (!file.startsWith(dir)) {
      res.writeHead(403).end();
      return;
    }
    if (file.endsWith("/")) file = path.join(file, "index.html");
    fs.readFile(file, (e, data) => {
      if (e) {
        res.writeHead(404).end();
        return;
      }
      bytes += data.length;
      res.writeHead(200, {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
      });
      res.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((r) => server.close(r)),
        bytes: () => bytes,
      });
    });
  });
}

export function chromiumPath() {
  if (process.env.RG_CHROMIUM) return process.env.RG_CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"])
      .toString().trim();
  } catch (e) {
    throw new Error("no chromium on PATH (install Debian's chromium, or set RG_CHROMIUM)");
  }
}

// Headless Chromium with WebGL on the CPU (no GPU here), and no traffic but the page's own.
export async function launch(extra = []) {
  const { chromium } = playwright();
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--no-first-run", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      "--ignore-gpu-blocklist",
      "--autoplay-policy=no-user-gesture-required", ...extra,
    ],
  });
}
