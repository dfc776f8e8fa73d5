// The page's side of Rescue Garage: checks the browser, loads the assets into the app's file
// system (the first screen's first, the rest behind it), decodes the art as the browser's images,
// draws rasters and texts for the app, and passes the browser's Back, visibility and first touch
// to it. With ?test it starts no app: the scenario runner calls rgTest.run for headless scripts.
(function () {
  "use strict";
  const params = new URLSearchParams(location.search);
  const testMode = params.has("test");
  const canvas = document.getElementById("canvas");
  const note = document.getElementById("note");
  const bar = document.getElementById("progress");
  const assetsRoot = "/assets/";

  function say(text, full) {
    note.textContent = text;
    note.className = full ? "full" : "";
    note.style.display = text ? "block" : "none";
  }
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

  // ---- The browser must draw with WebGL 2 -------------------------------------------------------
  // The check makes the canvas's context itself, with the attributes the app's SDL asks for (no
  // alpha, a depth buffer, no stencil, no antialiasing), and turns on the extensions emscripten
  // turns on at once: SDL then finds the context made, and what making it costs is spent while
  // the program is still downloading and compiling rather than before the first frame.
  const glAttributes = { alpha: false, depth: true, stencil: false, antialias: false,
                         premultipliedAlpha: true, preserveDrawingBuffer: false,
                         powerPreference: "default", failIfMajorPerformanceCaveat: false };
  const gl = canvas.getContext("webgl2", glAttributes);
  if (!gl) {
    bar.style.display = "none";
    say("Rescue Garage cannot start in this browser: it needs WebGL 2, which this browser has " +
        "turned off or does not have. Try an up-to-date Chrome, Firefox, Safari or Edge.", true);
    window.rgTest = { failed: "no WebGL 2" };
    return;
  }
  const glExtensions = () => {
    for (const name of gl.getSupportedExtensions() || []) {
      if (!name.includes("lose_context") && !name.includes("debug")) gl.getExtension(name);
    }
  };

  // ---- Downloads: retried, then reported on screen without leaving the screen -------------------
  let failing = 0;
  // The file's response, or null when the server has no such file (a missing asset: blank or
  // silent, said once on the console). A failing network is retried for as long as it fails, and
  // said on screen meanwhile; the app goes on with what it has.
  async function download(url) {
    for (let attempt = 0; ; ++attempt) {
      let status = 0;
      try {
        const r = await fetch(url);
        if (r.ok) {
          if (attempt > 0 && --failing === 0) say("");
          return r;
        }
        status = r.status;
      } catch (e) {
        status = 0;
      }
      if (status === 404 || status === 410) {
        if (attempt > 0 && --failing === 0) say("");
        return null;
      }
      if (attempt === 0) ++failing;
      if (attempt >= 2) {
        say("Rescue Garage cannot download everything it needs (" + url.split("/").pop() +
            "): check the connection. It keeps trying.");
      }
      await sleep(Math.min(8000, 300 * 2 ** attempt));
    }
  }

  // ---- Art: decoded images, drawn on a canvas at the scale the app asks -------------------------
  const art = new Map();  // path under the assets -> { id, img, w, h }
  const images = [null];  // id -> that record
  const said = new Set();
  function sayOnce(line) {
    if (said.has(line)) return;
    said.add(line);
    console.warn(line);
  }
  // Every drawing is known by its size from the start (files.json), so the app lays out all its
  // symbols at launch; its image arrives later. The app asks for the ones it draws (want), and
  // those are fetched before the rest.
  let arrived = 0, asked = 0;
  let wanting = null;  // set by the loader: puts a file first in line
  function register(entry) {
    if (!entry.path.endsWith(".svg")) return;
    const record = { id: images.length, img: null, w: entry.w, h: entry.h, entry,
                     broken: !(entry.w > 0 && entry.h > 0) };
    images.push(record);
    art.set(entry.path, record);
  }
  async function decodeSvg(path, text) {
    // ?otherfont draws the art's text without its embedded font, in a font of another design (this
    // machine's default would be the same font), as a tablet without the embedding would: the
    // browser tests show that their comparison sees the difference.
    if (params.has("otherfont")) {
      text = text.replace(/<style>@font-face[^<]*<\/style>/, "")
                 .replace(/font-family="'RG Sans'"/g, 'font-family="serif"');
    }
    const record = art.get(path);
    if (!record || record.broken) {
      sayOnce("assets: the drawing " + path + " is broken; it shows blank");
      return;
    }
    const img = new Image();
    const url = URL.createObjectURL(new Blob([text], { type: "image/svg+xml" }));
    img.src = url;
    try {
      await img.decode();
    } catch (e) {
      URL.revokeObjectURL(url);
      launched.then(() => {
        sayOnce("assets: the drawing " + path + " does not decode; it shows blank");
        record.broken = true;
      });
      return;
    }
    // The decoded image keeps what it needs; the text's copy behind the URL can go.
    URL.revokeObjectURL(url);
    record.img = img;
    ++arrived;
  }

  let board = null;  // the 2D canvas rasters are drawn on, grown as needed
  function board2d(w, h) {
    if (!board || board.canvas.width < w || board.canvas.height < h) {
      const c = typeof OffscreenCanvas !== "undefined" ? new OffscreenCanvas(1, 1)
                                                        : document.createElement("canvas");
      c.width = Math.max(w, board ? board.canvas.width : 0);
      c.height = Math.max(h, board ? board.canvas.height : 0);
      board = c.getContext("2d", { willReadFrequently: true });
    }
    board.setTransform(1, 0, 0, 1, 0, 0);
    board.clearRect(0, 0, w, h);
    return board;
  }
  function readBack(ctx, w, top, bottom, out) {
    if (bottom <= top) return;
    const data = ctx.getImageData(0, top, w, bottom - top).data;
    Module.HEAPU8.set(data, out + top * w * 4);
  }

  function fontOf(pango, size) {
    const words = pango.split(/\s+/).filter(Boolean);
    const bold = words.some((w) => /^bold$/i.test(w));
    const italic = words.some((w) => /^(italic|oblique)$/i.test(w));
    return (italic ? "italic " : "") + (bold ? "bold " : "") + size + 'px "RG Sans", sans-serif';
  }
  // Lines that fit `width`, broken between words, and inside a word only where one word alone is
  // wider (as the desktop's layout wraps).
  function wrap(ctx, text, width) {
    const lines = [];
    for (const para of text.split("\n")) {
      let line = "";
      for (const word of para.split(/(\s+)/)) {
        const next = line + word;
        if (line && ctx.measureText(next).width > width && word.trim()) {
          lines.push(line.trimEnd());
          line = word;
        } else {
          line = next;
        }
        while (ctx.measureText(line).width > width && line.length > 1) {
          let cut = line.length - 1;
          while (cut > 1 && ctx.measureText(line.slice(0, cut)).width > width) --cut;
          lines.push(line.slice(0, cut));
          line = line.slice(cut);
        }
      }
      lines.push(line);
    }
    return lines;
  }

  // ---- Sounds' lengths, as the desktop decodes them ---------------------------------------------
  let lengths = {};

  // ---- The app's module -------------------------------------------------------------------------
  let out = [], err = [];
  const pictures = new Map();
  const under = (file) => (file.startsWith(assetsRoot) ? file.slice(assetsRoot.length) : file);
  let ready, hasLaunched;
  const started = new Promise((resolve) => (ready = resolve));
  // The app has read its library: a drawing found missing or broken before (one of the first
  // screen's, fetched early) is marked so only now, so that the app meets it as it did when it
  // asked for it first, and it is named on one line, the page's. The scenario runner's headless
  // runs start once everything is loaded, as before.
  const launched = testMode ? Promise.resolve() : new Promise((resolve) => (hasLaunched = resolve));
  window.Module = {
    canvas,
    noInitialRun: true,
    print: (line) => (testMode ? out.push(line) : console.log(line)),
    printErr: (line) => (testMode ? err.push(line) : console.warn(line)),
    onRuntimeInitialized: () => {
      timing.runtime = performance.now();
      ready();
    },
    rgArt: {
      get: (file) => art.get(under(file)),
      want: (record) => {
        ++asked;
        record.wanted = true;
        if (record.text !== undefined) decodeNow(record);
        else if (wanting) wanting(record.entry);
      },
      arrived: () => arrived,
      // How often the app asked for drawings not there yet, since the last call.
      takeAsked: () => {
        const n = asked;
        asked = 0;
        return n;
      },
    },
    rgArtFromText: () => 0,
    rgDrawArt(doc, w, h, scale, dx, dy, top, bottom, outPtr) {
      const id = Module.rgDocs && Module.rgDocs.get(doc);
      const a = id && images[id];
      if (!a) return 0;
      const ctx = board2d(w, h);
      ctx.save();
      ctx.beginPath();
      ctx.rect(0, top, w, bottom - top);
      ctx.clip();
      ctx.setTransform(scale, 0, 0, scale, dx, dy);
      ctx.drawImage(a.img, 0, 0, a.w, a.h);
      ctx.restore();
      readBack(ctx, w, top, bottom, outPtr);
      return 1;
    },
    rgDrawText(text, font, size, align, color, boxW, boxH, scale, pad, w, h, outPtr) {
      const ctx = board2d(w, h);
      ctx.save();
      ctx.setTransform(scale, 0, 0, scale, pad, pad);
      ctx.beginPath();
      ctx.rect(0, 0, boxW, boxH);
      ctx.clip();
      ctx.font = fontOf(font, size);
      ctx.fillStyle = "#" + color.toString(16).padStart(6, "0");
      ctx.textBaseline = "alphabetic";
      ctx.textAlign = align === "center" ? "center" : align === "right" ? "right" : "left";
      const x = align === "center" ? boxW / 2 : align === "right" ? boxW : 0;
      const m = ctx.measureText("Ág");
      const ascent = m.fontBoundingBoxAscent || size * 0.928;
      const descent = m.fontBoundingBoxDescent || size * 0.236;
      wrap(ctx, text, boxW).forEach((line, i) => {
        ctx.fillText(line, x, ascent + i * (ascent + descent));
      });
      ctx.restore();
      readBack(ctx, w, 0, h, outPtr);
      return 1;
    },
    rgSoundSeconds(file) {
      const s = lengths[under(file)];
      return typeof s === "number" ? s : -1;
    },
    rgSavePicture(file, rgba, w, h) {
      const c = document.createElement("canvas");
      c.width = w;
      c.height = h;
      const ctx = c.getContext("2d");
      const img = new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, rgba, w * h * 4), w, h);
      ctx.putImageData(img, 0, 0);
      pictures.set(file, c.toDataURL("image/png"));
      return 1;
    },
    // The app's first frame is drawn with all its art: the page shows it now.
    rgReady() {
      holdBackground = false;
      timing.firstFrame = performance.now();
      timing.arrivedAtFirstFrame = arrived;
      bar.style.display = "none";
    },
    rgLeft() {
      leaving = true;
      say("Bye!", true);
      history.go(-2);
    },
  };

  // ---- Loading ----------------------------------------------------------------------------------
  function mkdirs(FS, path) {
    const parts = path.split("/").slice(0, -1);
    let at = "";
    for (const p of parts) {
      if (!p) continue;
      at += "/" + p;
      try {
        FS.mkdir(at);
      } catch (e) {
        /* there already */
      }
    }
  }
  async function loadFile(entry) {
    const r = await download("assets/" + entry.path);
    if (!r) {
      sayOnce("assets: " + entry.path + " is missing on the server; it stays blank or silent");
      const record = art.get(entry.path);
      if (record) record.broken = true;
      return;
    }
    const bytes = new Uint8Array(await r.arrayBuffer());
    mkdirs(Module.FS, assetsRoot + entry.path);
    Module.FS.writeFile(assetsRoot + entry.path, bytes);
    if (entry.path.endsWith(".svg")) {
      const record = art.get(entry.path);
      const text = new TextDecoder().decode(bytes);
      if (!record || record.wanted || eager) {
        await decodeSvg(entry.path, text);
      } else {
        // Not asked for yet: decoded when the page is idle, so that the frames of the screen
        // shown meanwhile keep their time; or at once when the app asks for it first.
        record.text = text;
        idle.push(record);
        idleDecode();
      }
    }
  }
  let eager = testMode;  // the scenario runner waits for everything
  let holdBackground = !testMode;  // until the first screen is shown
  const idle = [];
  let idleRunning = false;
  const whenIdle = window.requestIdleCallback
    ? (f) => requestIdleCallback(f, { timeout: 1000 }) : (f) => setTimeout(() => f(null), 50);
  function idleDecode() {
    if (idleRunning || !idle.length) return;
    idleRunning = true;
    whenIdle(async (deadline) => {
      while (idle.length && (!deadline || deadline.didTimeout || deadline.timeRemaining() > 6)) {
        const record = idle.shift();
        if (record.text === undefined) continue;
        const text = record.text;
        record.text = undefined;
        await decodeSvg(record.entry.path, text);
        if (deadline && !deadline.didTimeout) break;  // one a turn: decode takes its own time
      }
      idleRunning = false;
      idleDecode();
    });
  }
  function decodeNow(record) {
    if (record.text === undefined) return;
    const text = record.text;
    record.text = undefined;
    decodeSvg(record.entry.path, text);
  }
  // Loads `list` in order with `parallel` downloads at a time; a wanted file goes first.
  function loader(list, parallel, onEach, background = false) {
    const queued = new Set(list);
    const first = [];
    wanting = (entry) => {
      if (queued.has(entry) && !first.includes(entry)) first.push(entry);
    };
    const take = () => {
      while (first.length) {
        const e = first.shift();
        if (queued.delete(e)) return e;
      }
      if (background && holdBackground) return undefined;  // the first screen's own files only, for now
      while (list.length) {
        const e = list.shift();
        if (queued.delete(e)) return e;
      }
      return null;
    };
    const worker = async () => {
      for (let e = take(); e !== null; e = take()) {
        if (e === undefined) {
          await sleep(15);
          continue;
        }
        await loadFile(e);
        onEach();
      }
    };
    return Promise.all(Array.from({ length: parallel }, worker));
  }
  let leaving = false;
  const timing = { start: performance.now() };
  window.rgTiming = timing;
  // The renderer's counts so far: frames presented, rasterizations, draw calls and milliseconds
  // rasterizing of the last frame, ticks, and the screen shown.
  window.rgStats = () => {
    const p = Module._malloc(48);
    Module._rg_web_stats(p);
    const s = Array.from(Module.HEAPF64.subarray(p >> 3, (p >> 3) + 6));
    Module._free(p);
    return { presented: s[0], rasterizations: s[1], calls: s[2], rasterMs: s[3], ticks: s[4],
             screen: s[5] };
  };

  const kFirstArtWait = 300;  // ms
  async function main() {
    const script = document.createElement("script");
    script.src = "rescue-garage.js";
    script.onerror = () => say("Rescue Garage could not load its program: reload the page.", true);
    document.body.appendChild(script);
    // The text fields' fonts, asked for now so that they come while the program compiles.
    const fonts = Promise.all([document.fonts.load('bold 40px "RG Sans"'),
                               document.fonts.load('40px "RG Sans"')]).catch(() => {
      /* the text falls back on the browser's sans-serif */
    });
    // While the program compiles: the list of files, the sounds' lengths, and the files the app
    // needs to start, fetched at once and written into its file system when it is running.
    const lists = Promise.all([download("files.json"), download("sound-lengths.json")]);
    glExtensions();
    timing.gl = performance.now();
    const [filesResponse, lengthsResponse] = await lists;
    const files = filesResponse ? await filesResponse.json() : { files: [] };
    lengths = lengthsResponse ? await lengthsResponse.json() : {};
    const list = files.files;
    list.forEach(register);
    // Before the app starts: its data (symbols, the parts' table), the music its first screen
    // plays at once, and the drawings its first screen may show (the build's list), each decoded
    // as soon as it is in. Then the drawings the screens ask for as they draw, then the sounds,
    // then the other drawings.
    const isStart = (e) => (!e.path.startsWith("art/") && !e.path.startsWith("sound/")) ||
                           e.path === "sound/muzyka.mp3";
    const firstArt = list.filter((e) => e.first > 0 && !isStart(e)).sort((a, b) => a.first - b.first);
    const before = list.filter(isStart);
    const later = list.filter((e) => !isStart(e) && !(e.first > 0));
    const after = later.filter((e) => e.path.startsWith("sound/"))
      .concat(later.filter((e) => !e.path.startsWith("sound/")));
    let done = 0;
    const fill = bar.firstElementChild;
    const step = () => (fill.style.width = (100 * ++done) / list.length + "%");
    const fetchBytes = (e) => download("assets/" + e.path).then((r) => (r ? r.arrayBuffer() : null));
    const early = new Map(before.map((e) => [e, fetchBytes(e)]));
    // The first screen's drawings: decoded as each comes, while the program compiles. The app
    // waits for them a little (below); one it asks for that is not in yet holds its first frame.
    const firstDone = firstArt.map((e) => fetchBytes(e).then(async (bytes) => {
      if (!bytes) {
        launched.then(() => {
          sayOnce("assets: " + e.path + " is missing on the server; it stays blank or silent");
          art.get(e.path).broken = true;
        });
        return;
      }
      const decoding = decodeSvg(e.path, new TextDecoder().decode(bytes));
      await started;
      mkdirs(Module.FS, assetsRoot + e.path);
      Module.FS.writeFile(assetsRoot + e.path, new Uint8Array(bytes));
      step();
      await decoding;
    }));
    Promise.all(firstDone).then(() => (timing.firstArt = performance.now()));
    await started;
    await Promise.all(before.map(async (e) => {
      const bytes = await early.get(e);
      if (!bytes) {
        sayOnce("assets: " + e.path + " is missing on the server; it stays blank or silent");
        return;
      }
      mkdirs(Module.FS, assetsRoot + e.path);
      Module.FS.writeFile(assetsRoot + e.path, new Uint8Array(bytes));
      step();
    }));
    timing.symbols = performance.now();
    // The rest starts with the first frame's art requests (wanted first), and goes on in the
    // background behind the first screen.
    const rest = loader(after, testMode ? 8 : 4, step, true)
      .then(() => (timing.assets = performance.now()));
    if (testMode) await Promise.all([rest, ...firstDone]);
    await fonts;
    if (testMode) {
      bar.style.display = "none";
      window.rgTest.resolve();
      return;
    }
    // The app object (its library read) is made now, while the first screen's drawings decode;
    // the app starts once they are, so that its first frame has them all, but not much later
    // whatever they do (one may be failing to download).
    Module._rg_web_prepare(0);
    timing.prepared = performance.now();
    await Promise.race([Promise.all(firstDone), sleep(kFirstArtWait)]);
    startApp(files);
  }

  function startApp(files) {
    timing.fonts = performance.now();
    const status = Module._rg_web_start(0);
    if (status !== 0) {
      say("Rescue Garage could not start (see the browser's console).", true);
      return;
    }
    timing.started = performance.now();
    hasLaunched();
    if ("serviceWorker" in navigator && location.protocol !== "file:" && !params.has("nosw")) {
      navigator.serviceWorker.register("sw.js").catch(() => {});
    }
    // The first touch: sound may start now (browsers allow it only after a gesture), and the app
    // takes the whole screen.
    const first = () => {
      window.removeEventListener("pointerdown", first, true);
      const sdl = Module.SDL2;
      if (sdl && sdl.audioContext && sdl.audioContext.state !== "running") {
        sdl.audioContext.resume();
      }
      const root = document.documentElement;
      if (!document.fullscreenElement && root.requestFullscreen && !params.has("nofullscreen")) {
        root.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
      }
    };
    window.addEventListener("pointerdown", first, true);
    // The browser's Back is the app's Back key: a guard entry in the history catches it.
    history.pushState({ rg: 1 }, "");
    window.addEventListener("popstate", () => {
      if (leaving) return;
      history.pushState({ rg: 1 }, "");
      Module._rg_web_key(1);
    });
    // A hidden page (another tab, a locked screen, another app) is the app sent to the background.
    const visibility = () => {
      Module._rg_web_active(document.hidden ? 0 : 1);
      const sdl = Module.SDL2;
      if (sdl && sdl.audioContext) {
        if (document.hidden) sdl.audioContext.suspend();
        else if (navigator.userActivation ? navigator.userActivation.hasBeenActive : true) {
          sdl.audioContext.resume();
        }
      }
    };
    document.addEventListener("visibilitychange", visibility);
  }

  // ---- The scenario runner's entry --------------------------------------------------------------
  if (testMode) {
    let resolve;
    const loaded = new Promise((r) => (resolve = r));
    window.rgTest = {
      resolve,
      loaded,
      // Runs the desktop's headless command line with `script` as the script and `files` (path to
      // text) written first; returns its exit status, stdout and stderr lines, and the pictures
      // taken (file to PNG data URL).
      run(args, script, files) {
        const FS = Module.FS;
        for (const [path, text] of Object.entries(files || {})) {
          mkdirs(FS, path);
          FS.writeFile(path, text);
        }
        mkdirs(FS, "/run/script.rgs");
        FS.writeFile("/run/script.rgs", script);
        const line = args.map((a, i) => (a === "-" && args[i - 1] === "--script" ? "/run/script.rgs" : a))
                         .join("\n");
        out = [];
        err = [];
        pictures.clear();
        const n = Module.lengthBytesUTF8(line) + 1;
        const ptr = Module._malloc(n);
        Module.stringToUTF8(line, ptr, n);
        let status;
        try {
          status = Module._rg_web_run(ptr);
        } catch (e) {
          err.push("page: the run threw " + e);
          status = 134;
        }
        Module._free(ptr);
        return { status, out, err, pictures: Object.fromEntries(pictures) };
      },
    };
  }

  main().catch((e) => {
    console.error(e);
    say("Rescue Garage could not start: " + e, true);
  });
})();
