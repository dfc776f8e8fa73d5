#!/usr/bin/env python3
"""Lays out the web app's site folder beside the compiled app: the page, its script, the service
worker and manifest, the assets with the fonts their text uses embedded, the text fields' font, the
table of sounds' lengths, and the list of every file the page loads, grouped by screen.

usage: site.py REPO SITE_DIR SOUND_LENGTHS_JSON

Only files that changed are written again, so a second build copies nothing.
"""
import base64
import logging
import hashlib
import io
import json
import os
import math
import re
import struct
import shutil
import sys

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
# The family the art and the text fields name, and the one the page embeds in its place: a name no
# machine has installed, so that the embedded font is what shows, on every tablet.
ART_FAMILY = "DejaVu Sans"
EMBEDDED_FAMILY = "RG Sans"


def write_if_changed(path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


# What the text fields may write: Latin letters with the accents of the app's languages.
FIELD_CHARACTERS = [*range(0x20, 0x7f), *range(0xa0, 0x180), 0x2013, 0x2014, 0x2019, 0x201c,
                    0x201d, 0x2026]


def subset_font(font_file, text=None, unicodes=None):
    """The font cut down to the characters of `text` (or `unicodes`), as TTF bytes."""
    from fontTools import subset
    from fontTools.ttLib import TTFont
    font = TTFont(font_file)
    options = subset.Options()
    options.layout_features = ["*"]  # kerning and ligatures, as the desktop shapes them
    options.name_IDs = []
    options.notdef_outline = True
    sub = subset.Subsetter(options)
    if unicodes:
        sub.populate(unicodes=unicodes)
    else:
        sub.populate(text=text)
    sub.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def embed_fonts(svg):
    """An SVG whose text names the art's family, with that font embedded under a family of its own
    (subset to the characters the file writes)."""
    if "<text" not in svg or ART_FAMILY not in svg:
        return svg
    chars = "".join(re.findall(r"<text[^>]*>([^<]*)<", svg)) + " "
    bold = subset_font(os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf"), chars)
    regular = subset_font(os.path.join(FONT_DIR, "DejaVuSans.ttf"), chars)
    face = "".join(
        "@font-face{font-family:'%s';font-weight:%s;src:url(data:font/ttf;base64,%s)}"
        % (EMBEDDED_FAMILY, weight, base64.b64encode(data).decode("ascii"))
        for weight, data in (("bold", bold), ("normal", regular)))
    svg = svg.replace('font-family="%s"' % ART_FAMILY, "font-family=\"'%s'\"" % EMBEDDED_FAMILY)
    # Right after the root element's start tag.
    at = svg.index(">", svg.index("<svg")) + 1
    return svg[:at] + "<style>" + face + "</style>" + svg[at:]


def plain_length(v):
    """A length in plain pixels, in single precision as librsvg reads it; None otherwise."""
    if v is None:
        return None
    v = v.strip()
    if v.endswith("px"):
        v = v[:-2]
    if not v or len(v) > 32 or not re.fullmatch(r"[0-9.]+", v) or v.count(".") > 1:
        return None
    x = struct.unpack("f", struct.pack("f", float(v)))[0]
    return x if x > 0 and math.isfinite(x) else None


def svg_size(text):
    """The drawing's size as the desktop reads it from its root element: width and height in
    pixels, else its viewBox. None for a file that is not a whole drawing."""
    m = re.match(r"\s*(?:<\?.*?\?>\s*)?(?:<!--.*?-->\s*)*(?:<!DOCTYPE[^>]*>\s*)?<svg\s([^>]*)>",
                 text, re.S)
    if not m or not text.rstrip().endswith("</svg>"):
        return None
    root = m.group(1)

    def attr(name):
        a = re.search(r"(?:^|\s)" + name + r"\s*=\s*[\"']([^\"']*)[\"']", root)
        return a.group(1) if a else None
    w, h = plain_length(attr("width")), plain_length(attr("height"))
    if w and h:
        return [w, h]
    box = (attr("viewBox") or "").replace(",", " ").split()
    try:
        bw, bh = float(box[2]), float(box[3])
    except (IndexError, ValueError):
        return None
    return [bw, bh] if bw > 0 and bh > 0 else None


def compact_json(data):
    """A valid JSON file's bytes without the whitespace between its tokens (the strings, numbers
    and their order as they are): the app reads it faster. Anything else is left as it is."""
    try:
        text = data.decode("utf-8")

        def refuse(constant):
            raise ValueError(constant)
        json.loads(text, parse_constant=refuse)
    except ValueError:
        return data
    out, at = [], 0
    for m in re.finditer(r'"(?:[^"\\]|\\.)*"|[ \t\r\n]+', text):
        out.append(text[at:m.start()])
        if m.group(0)[0] == '"':
            out.append(m.group(0))
        at = m.end()
    out.append(text[at:])
    return "".join(out).encode("utf-8")


# The clip the app shows first: the stage's root.
MAIN_STAGE = "main_stage"


# The stage the app lays out, in its units (the runtime's size), and how far outside it a drawing
# still counts as on it: the renderer leaves out what lies wholly outside.
STAGE = (2048.0, 1536.0)
STAGE_MARGIN = 64.0


def first_screen(assets, sizes):
    """The drawings the first screen shows, in stacking order: those placed on the main stage's
    first frame and, inside each clip placed there, on the clip's first frame, but those that lie
    wholly outside the stage there (buttons that slide in later). Where a placement turns or is
    keyframed its place is not worked out: its drawings count as shown. The page fetches and
    decodes them while the program compiles. `sizes`: each drawing's width and height."""
    symbols = {}
    folder = os.path.join(assets, "symbols")
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if not name.endswith(".json"):
            continue
        try:
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                doc = json.load(f)
            for key, value in doc["symbols"].items():
                symbols.setdefault(key, value)  # the first definition holds, as in the app
        except (OSError, ValueError, KeyError, TypeError, AttributeError):
            continue  # the app skips such a file; so does this
    out, shown, seen = [], set(), set()

    def number(v, fallback):
        return float(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else fallback

    def place(m, c):
        """The transform `m` (sx, sy, tx, ty), or None when unknown, times placement `c`'s."""
        if m is None or "rotation" in c or "keys" in c:
            return None
        scale = number(c.get("scale"), 1.0)
        sx, sy = number(c.get("scaleX"), scale), number(c.get("scaleY"), scale)
        x, y = number(c.get("x"), 0.0), number(c.get("y"), 0.0)
        return (m[0] * sx, m[1] * sy, m[0] * x + m[2], m[1] * y + m[3])

    def drawing(svg, m, origin):
        if svg not in out:
            out.append(svg)
        size = sizes.get(svg)
        if m is None or not size:
            shown.add(svg)
            return
        xs = sorted(m[0] * (u - origin[0]) + m[2] for u in (0.0, size[0]))
        ys = sorted(m[1] * (v - origin[1]) + m[3] for v in (0.0, size[1]))
        if (xs[1] > -STAGE_MARGIN and xs[0] < STAGE[0] + STAGE_MARGIN and
                ys[1] > -STAGE_MARGIN and ys[0] < STAGE[1] + STAGE_MARGIN):
            shown.add(svg)

    def walk(name, frame, depth, m):
        s = symbols.get(name)
        if not isinstance(s, dict) or depth > 64 or name in seen:
            return
        if isinstance(s.get("svg"), str):
            o = s.get("origin")
            origin = (number(o[0], 0.0), number(o[1], 0.0)) if isinstance(o, list) and len(o) == 2 \
                else (0.0, 0.0)
            drawing(s["svg"], m, origin)
            return
        seen.add(name)
        for c in s.get("children") or []:
            if not isinstance(c, dict):
                continue
            span = c.get("frames")
            if isinstance(span, list) and len(span) == 2 and not span[0] <= frame <= span[1]:
                continue
            if isinstance(c.get("svg"), str):
                drawing(c["svg"], place(m, c), (0.0, 0.0))
            elif isinstance(c.get("symbol"), str):
                walk(c["symbol"], 1, depth + 1, place(m, c))
        seen.discard(name)
    walk(MAIN_STAGE, 1, 0, (1.0, 1.0, 0.0, 0.0))
    return [svg for svg in out if svg in shown]


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops are none we need
    repo, site, lengths_file = sys.argv[1:4]
    assets = os.path.join(repo, "assets")
    files = []
    for folder, dirs, names in os.walk(assets):
        dirs.sort()
        for name in sorted(names):
            src = os.path.join(folder, name)
            rel = os.path.relpath(src, assets).replace(os.sep, "/")
            if rel.lower().endswith((".md", ".txt")):
                continue  # the assets' documents, not the app's
            with open(src, "rb") as f:
                data = f.read()
            entry = {"path": rel}
            if rel.endswith(".json"):
                data = compact_json(data)
            if rel.endswith(".svg"):
                try:
                    text = data.decode("utf-8")
                    size = svg_size(text)
                    if size:
                        entry["w"], entry["h"] = size
                    data = embed_fonts(text).encode("utf-8")
                except (UnicodeDecodeError, ValueError):
                    pass  # a broken drawing goes as it is: the app shows it blank
            write_if_changed(os.path.join(site, "assets", rel), data)
            entry["size"] = len(data)
            files.append(entry)
    sizes = {e["path"]: (e["w"], e["h"]) for e in files if "w" in e}
    first = {path: i for i, path in enumerate(first_screen(assets, sizes))}
    for entry in files:
        if entry["path"] in first:
            entry["first"] = first[entry["path"]] + 1  # its place in the first screen's order
    for name, font in (("rg-sans-bold.ttf", "DejaVuSans-Bold.ttf"), ("rg-sans.ttf", "DejaVuSans.ttf")):
        write_if_changed(os.path.join(site, "fonts", name),
                         subset_font(os.path.join(FONT_DIR, font), unicodes=FIELD_CHARACTERS))
    with open(lengths_file, encoding="utf-8") as f:
        lengths = json.load(f)
    write_if_changed(os.path.join(site, "sound-lengths.json"), json.dumps(lengths, indent=0))
    for name in ("index.html", "loader.js", "sw.js", "manifest.webmanifest", "icon.svg"):
        src = os.path.join(repo, "web", "page", name)
        if os.path.exists(src):
            write_if_changed(os.path.join(site, name), open(src, "rb").read())
    # The build's version names the service worker's cache: a new build replaces the old files.
    digest = hashlib.sha256()
    for name in sorted(os.listdir(site)):
        p = os.path.join(site, name)
        if os.path.isfile(p) and name not in ("files.json",):
            digest.update(name.encode() + open(p, "rb").read())
    for f in files:
        digest.update(f["path"].encode() + str(f["size"]).encode())
    write_if_changed(os.path.join(site, "files.json"),
                     json.dumps({"version": digest.hexdigest()[:16], "files": files}, indent=0))


if __name__ == "__main__":
    main()
