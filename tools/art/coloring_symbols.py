#!/usr/bin/python3
"""Writes the coloring book's art (assets/art/coloring/) and its timelines
(assets/symbols/coloring.json).

The pages' drawings are data in coloring_pages.py; from each page this writes one SVG per
paintable region (its visible part, cropped to its box), the outline above them, a thumbnail for
the picker and a coloured sample for `myPicture`. The palette's places are fixed by the page
logic (swatch i at x = 150 + 88 i, y = 1438); the tray's wells are drawn around them. Run from
anywhere
(it cuts the drawings with shapely: Debian's python3-shapely):
    /usr/bin/python3 tools/art/coloring_symbols.py
"""
import json
import pathlib
import shutil
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from coloring_art import (INK, Box, num, outline_pieces, painted_svg, region_pieces,  # noqa: E402
                          svg_file)
from coloring_pages import FRAME_BOX, INERT, PAGES  # noqa: E402
from shell_bleeds import outside, scatter  # noqa: E402
from svgkit import BLEED_EXTENT, bleed_boxes, bleed_piece  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART_DIR = ROOT / "assets" / "art" / "coloring"
ART = "art/coloring/"

# The palette row, as the page logic places it; the swatch drawing sits right of its origin so
# that the first one clears the main back button (x 25 to 195).
SWATCH_X0, SWATCH_DX, SWATCH_Y = 150, 88, 1438
SWATCH_ART_X, SWATCH_R = 60, 35  # the drawing's left edge in the swatch, and its radius
SWATCH_CX, SWATCH_CY = SWATCH_ART_X + SWATCH_R, SWATCH_R  # its centre in the swatch
WELL_R = 40
HALO_R = 58

# The picker: nine cards in three rows, the easel with the sample picture on the right.
CARD_W, CARD_H = 450, 330
CARDS_X = (120, 600, 1080)
CARDS_Y = (250, 610, 970)
LIVE = {"btn1": "ambulance", "btn3": "firetruck", "btn8": "helicopter"}
INERT_AT = ("btn2", "btn4", "btn5", "btn6", "btn7", "btn9")
EASEL_BOARD = (1620, 480, 344, 258)  # x, y, w, h of the sample's place

DESK = ('<defs><linearGradient id="desk" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#8fe3c0"/><stop offset="1" stop-color="#4fc79a"/>'
        '</linearGradient></defs>\n<rect width="2048" height="1536" fill="url(#desk)"/>\n')


def write(rel, text):
    path = ART_DIR / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    return ART + rel


def page_box():
    x, y, w, h = FRAME_BOX
    return Box().add(x, y).add(x + w, y + h).grown(8)


def swatch_centre(i):
    return SWATCH_X0 + SWATCH_DX * i + SWATCH_CX, SWATCH_Y + SWATCH_CY


# --- chrome -----------------------------------------------------------------------------------

def page_background():
    wells = []
    tray = ('<rect x="-20" y="1394" width="2088" height="200" rx="40" fill="#c79bff" '
            f'stroke="{INK}" stroke-width="10"/>\n'
            '<rect x="40" y="1406" width="1968" height="14" rx="7" fill="#ffffff" opacity="0.35"/>')
    paper = ('<rect x="44" y="26" width="1976" height="1370" rx="30" fill="#000" opacity="0.14"/>\n'
             f'<rect x="30" y="14" width="1988" height="1368" rx="30" fill="#ffffff" stroke="{INK}" '
             'stroke-width="8"/>')
    dots = ('<g fill="#ffffff" opacity="0.25"><circle cx="14" cy="700" r="10"/>'
            '<circle cx="2034" cy="900" r="12"/></g>')
    body = DESK + dots + "\n" + paper + "\n" + tray + "\n" + "\n".join(wells)
    return svg_file(Box().add(0, 0).add(2048, 1536), body,
                    "coloring page: the desk, the paper and the palette's tray")


def desk_bleed(seed):
    """The desk past the stage's edges, for wide and tall screens: its green runs on, lighter
    upwards and deeper downwards, with pale spots of its own."""
    x0, y0, x1, y1 = BLEED_EXTENT
    defs = (f'<defs><linearGradient id="bdesk" gradientUnits="userSpaceOnUse" x1="0" y1="{y0}" '
            f'x2="0" y2="{y1}"><stop offset="0" stop-color="#b4f0d6"/>'
            f'<stop offset="{-y0 / (y1 - y0):.4f}" stop-color="#8fe3c0"/>'
            f'<stop offset="{(1536 - y0) / (y1 - y0):.4f}" stop-color="#4fc79a"/>'
            '<stop offset="1" stop-color="#3cb088"/></linearGradient></defs>\n')
    spots = scatter(seed, 24, BLEED_EXTENT, lambda x, y: outside(x, y, 40))
    return (defs + f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="url(#bdesk)"/>\n'
            + '<g fill="#ffffff" opacity="0.25">'
            + "".join(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{12 + (k * 7) % 22}"/>'
                      for k, (x, y) in enumerate(spots)) + "</g>\n")


def write_bleed(name, body, drawing_box):
    """A backdrop's bleed, `body` drawn in the stage's units over the whole extent, as four
    pieces; returns the drawing's "bleed" list."""
    out = []
    for side, (x, y, w, h) in bleed_boxes().items():
        text = svg_file(Box().add(x, y).add(x + w, y + h), body, "the desk, on past the stage")
        out.append(bleed_piece(write(f"{name}_bleed_{side}.svg", text), (x, y, w, h), drawing_box))
    return out


def page_bleed():
    """Round a page: the desk, its two spots that the stage's edges cut, and the palette's tray
    running on to both sides."""
    dots = ('<g fill="#ffffff" opacity="0.25"><circle cx="14" cy="700" r="10"/>'
            '<circle cx="2034" cy="900" r="12"/></g>\n')
    x0, _, x1, _ = BLEED_EXTENT
    tray = (f'<rect x="{x0 - 20}" y="1394" width="{x1 - x0 + 40}" height="200" rx="40" fill="#c79bff" '
            f'stroke="{INK}" stroke-width="10"/>')
    return desk_bleed(51) + dots + tray


def picker_bleed():
    """Round the picker: the desk, and the crayon that the stage's bottom edge cuts."""
    return desk_bleed(52) + crayon(1560, 1500, -80, "#3fcf5e", "#a6f0a8")


def wells_art():
    # A white ring and a dark rim around each swatch, so that every colour, white and black
    # too, stands out on the tray; drawn above the choice's halo.
    parts = []
    for i in range(20):
        cx, cy = swatch_centre(i)
        parts.append(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{WELL_R - 3}"/>')
    x0, y0 = swatch_centre(0)
    box = Box().add(x0 - WELL_R, y0 - WELL_R).add(swatch_centre(19)[0] + WELL_R, y0 + WELL_R)
    body = (f'<g fill="#ffffff" stroke="{INK}" stroke-width="6">' + "".join(parts) + "</g>")
    return box, svg_file(box, body, "the palette's wells, one around each swatch")


def swatch_art():
    d = 2 * SWATCH_R
    body = (f'<path d="M{SWATCH_R} 1 C{d - 8} 0 {d - 1} 10 {d - 1} {SWATCH_R} C{d} {d - 8} {d - 10} '
            f'{d - 1} {SWATCH_R} {d - 1} C8 {d} 0 {d - 9} 1 {SWATCH_R} C1 9 9 1 {SWATCH_R} 1 Z" '
            'fill="#808080"/>')
    return svg_file(Box().add(0, 0).add(d, d), body,
                    "a palette swatch: one dab of paint, tinted with its colour by the page")


def halo_art():
    import math
    pts = []
    for k in range(24):
        a = math.pi * k / 12
        r = HALO_R if k % 2 == 0 else HALO_R - 9
        pts.append(f"{num(HALO_R + 4 + r * math.cos(a))} {num(HALO_R + 4 + r * math.sin(a))}")
    s = 2 * (HALO_R + 4)
    body = (f'<path d="M{" L".join(pts)} Z" fill="#ffd23f" stroke="{INK}" stroke-width="5" '
            'stroke-linejoin="round"/>\n'
            f'<circle cx="{HALO_R + 4}" cy="{HALO_R + 4}" r="{HALO_R - 14}" fill="#fff3b0"/>')
    return s, svg_file(Box().add(0, 0).add(s, s), body, "the chosen swatch's halo")


def banner(text="Coloring book"):
    return (
        '<defs><linearGradient id="tc" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
        'stop-color="#d9a6ff"/><stop offset="1" stop-color="#8a45f0"/></linearGradient></defs>\n'
        f'<g stroke="{INK}" stroke-width="10" stroke-linejoin="round" stroke-linecap="round">\n'
        '<path d="M349 70 H469 V215 H349 L399 142 Z" fill="#e0a800"/>\n'
        '<path d="M1699 70 H1579 V215 H1699 L1649 142 Z" fill="#e0a800"/>\n'
        '<path d="M429 36 Q1024 6 1619 36 V190 Q1024 160 429 190 Z" fill="#ffd23f"/>\n'
        '<path d="M469 52 Q1024 26 1579 52" fill="none" stroke="#fff" stroke-width="12" '
        'opacity="0.6"/>\n'
        '<g font-family="DejaVu Sans" font-weight="bold" font-size="120" text-anchor="middle">\n'
        f'<text x="1024" y="152" fill="none" stroke="{INK}" stroke-width="32">{text}</text>\n'
        f'<text x="1024" y="152" fill="none" stroke="#ffffff" stroke-width="16">{text}</text>\n'
        f'<text x="1024" y="152" fill="url(#tc)" stroke="none">{text}</text>\n</g>\n</g>\n')


def crayon(x, y, deg, colour, light):
    return (f'<g transform="translate({x} {y}) rotate({deg})" stroke="{INK}" stroke-width="9" '
            'stroke-linejoin="round">'
            f'<rect x="-30" y="-200" width="60" height="230" rx="10" fill="{colour}"/>'
            '<path d="M-30 -200 L0 -262 L30 -200 Z" fill="#ffe9c9"/>'
            f'<path d="M-11 -240 L0 -262 L11 -240 Z" fill="{colour}" stroke-width="6"/>'
            f'<rect x="-30" y="-150" width="60" height="26" fill="{light}" stroke-width="6"/>'
            f'<rect x="-30" y="-30" width="60" height="26" fill="{light}" stroke-width="6"/></g>\n')


def picker_background():
    bx, by, bw, bh = EASEL_BOARD
    easel = (
        f'<g stroke="{INK}" stroke-width="10" stroke-linejoin="round" stroke-linecap="round">\n'
        f'<path d="M{bx + 60} {by + bh} L{bx + 10} 1330 M{bx + bw - 60} {by + bh} L{bx + bw - 10} 1330 '
        f'M{bx + bw / 2} {by + bh} L{bx + bw / 2} 1290" stroke="#81472c" stroke-width="34"/>\n'
        f'<path d="M{bx + 60} {by + bh} L{bx + 10} 1330 M{bx + bw - 60} {by + bh} L{bx + bw - 10} 1330 '
        f'M{bx + bw / 2} {by + bh} L{bx + bw / 2} 1290" stroke="#c8874f" stroke-width="18"/>\n'
        f'<rect x="{bx - 24}" y="{by - 24}" width="{bw + 48}" height="{bh + 48}" rx="18" '
        'fill="#c8874f"/>\n'
        f'<rect x="{bx - 2}" y="{by - 2}" width="{bw + 4}" height="{bh + 4}" rx="6" fill="#ffffff"/>\n'
        f'<rect x="{bx - 40}" y="{by + bh + 14}" width="{bw + 80}" height="34" rx="12" '
        'fill="#a8642e"/>\n'
        f'<path d="M{bx + 120} {by - 24} L{bx + bw / 2} {by - 70} L{bx + bw - 120} {by - 24}" '
        'fill="none" stroke-width="10"/>\n'
        f'<circle cx="{bx + bw / 2}" cy="{by - 70}" r="14" fill="#ff5e57"/>\n</g>\n')
    pots = (f'<g transform="translate(1760 1180)" stroke="{INK}" stroke-width="9" '
            'stroke-linejoin="round">'
            '<path d="M-80 0 H80 L66 120 Q64 140 44 140 H-44 Q-64 140 -66 120 Z" fill="#eef2f8"/>'
            '<ellipse cx="0" cy="0" rx="80" ry="24" fill="#ff5e57"/></g>\n'
            f'<g transform="translate(1930 1250)" stroke="{INK}" stroke-width="9" '
            'stroke-linejoin="round">'
            '<path d="M-70 0 H70 L58 105 Q56 122 38 122 H-38 Q-56 122 -58 105 Z" fill="#eef2f8"/>'
            '<ellipse cx="0" cy="0" rx="70" ry="21" fill="#3aa0ff"/></g>\n')
    dots = ('<g fill="#ffffff" opacity="0.25"><circle cx="90" cy="420" r="30"/>'
            '<circle cx="1900" cy="330" r="36"/><circle cx="1660" cy="1450" r="24"/>'
            '<circle cx="84" cy="1000" r="22"/><circle cx="1000" cy="1490" r="18"/></g>\n')
    body = (DESK + dots + banner() + easel + pots + crayon(1700, 1470, -64, "#ffd23f", "#fff09a") +
            crayon(1560, 1500, -80, "#3fcf5e", "#a6f0a8"))
    return svg_file(Box().add(0, 0).add(2048, 1536), body,
                    "coloring book's page picker: the desk, the title and the easel")


def card_art():
    body = (f'<g stroke="{INK}" stroke-linejoin="round">'
            f'<rect x="14" y="18" width="{CARD_W - 20}" height="{CARD_H - 20}" rx="26" '
            'fill="#000" opacity="0.16" stroke="none"/>'
            f'<rect x="5" y="5" width="{CARD_W - 20}" height="{CARD_H - 20}" rx="26" fill="#ffffff" '
            'stroke-width="10"/></g>')
    return svg_file(Box().add(0, 0).add(CARD_W, CARD_H), body, "a page's card on the picker")


def lock_art():
    body = (f'<g stroke="{INK}" stroke-width="9" stroke-linejoin="round" stroke-linecap="round">'
            '<circle cx="55" cy="62" r="50" fill="#c0beb8"/>'
            '<path d="M36 58 V44 Q36 24 55 24 Q74 24 74 44 V58" fill="none" stroke-width="10"/>'
            '<rect x="28" y="56" width="54" height="42" rx="10" fill="#ffd23f"/>'
            '<circle cx="55" cy="74" r="6" fill="#2b2340" stroke="none"/></g>')
    return svg_file(Box().add(0, 0).add(110, 116), body,
                    "a page of the full edition: shown, not yet open")


# --- the pages --------------------------------------------------------------------------------

def placed(symbols, cls, name, files, folder):
    """A drawing of one piece is placed as it is; one of several becomes a clip of them."""
    svgs = []
    for k, (box, text) in enumerate(files):
        suffix = f"_{k + 1}" if len(files) > 1 else ""
        svgs.append({"svg": write(folder + name + suffix + ".svg", text), "x": box.x0, "y": box.y0})
    if len(svgs) == 1:
        return svgs[0]
    symbols[cls + "_" + name] = {"children": svgs}
    return {"symbol": cls + "_" + name}


def page(symbols, cls, drawing):
    folder = drawing.name + "/"
    holder = []
    for i, e in enumerate(drawing.elements):
        if e.kind != "region":
            continue
        files = region_pieces(drawing, i)
        if not files:
            raise SystemExit(f"{drawing.name}: nothing of region {e.name} is seen")
        holder.append({"name": e.name, **placed(symbols, cls, e.name, files, folder)})
    outline = {"name": "kontur", **placed(symbols, cls, "outline", outline_pieces(drawing), folder)}
    symbols[cls + "_holder"] = {"children": holder}
    symbols[cls] = {
        "children": [
            *BACKDROP,
            {"name": "wybor", "symbol": "coloring_wybor", "x": SWATCH_X0, "y": SWATCH_Y},
            {"svg": ART + "wells.svg", "x": WELLS_AT[0], "y": WELLS_AT[1]},
            {"name": "holder", "symbol": cls + "_holder"},
            outline,
        ]
    }
    return len(holder)


def thumbnail(drawing):
    return write("thumbs/" + drawing.name + ".svg",
                 painted_svg(drawing, False, 2.6, page_box(), "picker thumbnail", tolerance=3))


def sample(drawing):
    return write("samples/" + drawing.name + ".svg",
                 painted_svg(drawing, True, 1.6, page_box(), "a coloured page, as an example"))


# What lies above a page: the main stage's music control and back button.
CONTROLS = ((1840, 20, 2048, 212), (15, 1341, 205, 1536))


def touch_point(drawing, i):
    """A point well inside what is seen of region i, clear of its lines and of the controls
    above the page: where a finger paints that region alone."""
    from shapely.geometry import box as sbox
    g = drawing.visible(i)
    for c in CONTROLS:
        g = g.difference(sbox(*c))
    for inset in (12, 9, 7):
        inner = g.buffer(-inset)
        if not inner.is_empty:
            p = inner.representative_point()
            return round(p.x, 1), round(p.y, 1)
    raise SystemExit(f"{drawing.name}: no room to touch region {drawing.elements[i].name}")


def bench_cases(drawings):
    """Driver scripts that open each page and paint every region by touch, a colour each, for
    the render benchmark's table of screens (and a test that runs them)."""
    cards = {v: k for k, v in LIVE.items()}
    cols = {btn: (CARDS_X[(int(btn[3:]) - 1) % 3] + CARD_W / 2,
                  CARDS_Y[(int(btn[3:]) - 1) // 3] + CARD_H / 2) for btn in LIVE}
    rows = []
    for name, d in drawings.items():
        x, y = cols[cards[name]]
        lines = ["tap btnstart", "wait 2s", "tap btncol", "wait 1s", f"tap {num(x)} {num(y)}",
                 "wait 2"]
        n = 0
        for i, e in enumerate(d.elements):
            if e.kind != "region":
                continue
            sx, sy = swatch_centre(n % 20)
            px, py = touch_point(d, i)
            lines += [f"tap {num(sx)} {num(sy)}", f"tap {num(px)} {num(py)}"]
            n += 1
        lines.append("wait 2")
        script = "".join(f'     "{ln}\\n"\n' for ln in lines)
        rows.append(f'    {{"coloring_{name}_painted", {n},\n{script.rstrip()}}},')
    text = ("#pragma once\n\n"
            "// Rows for the render benchmark's table of the real app's screens: each coloring page\n"
            "// opened from the picker with every region painted by a touch, one colour after the\n"
            "// other. Written by tools/art/coloring_symbols.py from the pages' drawings.\n\n"
            "namespace rg::bench {\n\n"
            "struct ColoringCase {\n  const char* name;\n  int regions;  // painted, each once\n"
            "  const char* script;\n};\n\n"
            "inline constexpr ColoringCase kColoringCases[] = {\n" + "\n".join(rows) +
            "\n};\n\n}  // namespace rg::bench\n")
    (ROOT / "bench" / "coloring_cases.h").write_text(text)


def main():
    if ART_DIR.exists():
        shutil.rmtree(ART_DIR)
    global WELLS_AT
    symbols = {}
    # The backdrop shows only round the picture, whose regions cover all of it: four opaque
    # strips of it cost less than one copy under everything.
    bg = page_background()
    global BACKDROP
    BACKDROP = []
    fx, fy, fw, fh = FRAME_BOX
    for name, (x0, y0, x1, y1) in (("top", (0, 0, 2048, fy + 40)),
                                   ("bottom", (0, fy + fh - 40, 2048, 1536)),
                                   ("left", (0, fy + 40, fx + 40, fy + fh - 40)),
                                   ("right", (fx + fw - 40, fy + 40, 2048, fy + fh - 40))):
        box = Box().add(x0, y0).add(x1, y1)
        text = bg.replace('width="2048" height="1536" viewBox="0 0 2048 1536"',
                          f'width="{x1 - x0}" height="{y1 - y0}" viewBox="{x0} {y0} {x1 - x0} {y1 - y0}"', 1)
        rel = write(f"page_bg_{name}.svg", text)
        if name == "top":
            # the page's bleed goes with one of the four strips, in its place
            symbols["coloring_page_bg"] = {"svg": rel, "bleed": write_bleed(
                "page_bg", page_bleed(), (x0, y0, x1 - x0, y1 - y0))}
            BACKDROP.append({"symbol": "coloring_page_bg", "x": box.x0, "y": box.y0})
        else:
            BACKDROP.append({"svg": rel, "x": box.x0, "y": box.y0})
    wbox, wtext = wells_art()
    write("wells.svg", wtext)
    WELLS_AT = (wbox.whole().x0, wbox.whole().y0)
    symbols["Colours"] = {"children": [{"svg": write("swatch.svg", swatch_art()),
                                        "x": SWATCH_ART_X, "y": 0}]}
    hs, htext = halo_art()
    symbols["coloring_wybor"] = {"children": [{"svg": write("wybor.svg", htext),
                                               "x": SWATCH_CX - hs / 2, "y": SWATCH_CY - hs / 2}]}

    drawings = {name: make() for name, make in PAGES.items()}
    counts = {}
    for name, d in drawings.items():
        counts[name] = page(symbols, "kolorowanka_" + name, d)

    # the picker's cards: a thumbnail on each, a lock on the pages that do not open
    card = write("card.svg", card_art())
    lock = write("lock.svg", lock_art())
    box = page_box()
    thumb_scale = round((CARD_W - 50) / box.w, 4)
    inert = {btn: make() for btn, make in zip(INERT_AT, INERT)}
    buttons = []
    for row in range(3):
        for col in range(3):
            n = row * 3 + col + 1
            btn = f"btn{n}"
            d = drawings[LIVE[btn]] if btn in LIVE else inert[btn]
            children = [{"svg": card},
                        {"svg": thumbnail(d), "x": 20, "y": round((CARD_H - 20 - box.h * thumb_scale) / 2 + 5, 1),
                         "scale": thumb_scale}]
            if btn not in LIVE:
                children.append({"svg": lock, "x": CARD_W - 116, "y": CARD_H - 128})
            symbols["coloring_" + btn] = {"children": children}
            buttons.append({"name": btn, "symbol": "coloring_" + btn, "x": CARDS_X[col],
                            "y": CARDS_Y[row], "frames": [1, 1]})

    # myPicture: a coloured sample on the easel, one of three at random
    bx, by, bw, bh = EASEL_BOARD
    s = round(bw / box.w, 4)
    frames = []
    for f, name in ((2, "ambulance"), (3, "firetruck"), (4, "helicopter")):
        frames.append({"svg": sample(drawings[name]), "scale": s, "frames": [f, f]})
    symbols["myPicture"] = {"frames": 4, "children": frames}

    symbols["coloring_picker_bg"] = {"svg": write("picker_bg.svg", picker_background()),
                                     "bleed": write_bleed("picker_bg", picker_bleed(),
                                                          (0, 0, 2048, 1536))}
    symbols["kolorowanki"] = {
        "frames": 10,
        "children": [
            {"symbol": "coloring_picker_bg", "frames": [1, 1]},
            {"name": "myPicture", "symbol": "myPicture", "x": bx, "y": round(by + (bh - box.h * s) / 2, 1),
             "frames": [1, 1]},
            *buttons,
            {"name": "kolorowanka", "symbol": "kolorowanka_ambulance", "frames": [2, 2]},
            {"name": "kolorowanka", "symbol": "kolorowanka_firetruck", "frames": [4, 4]},
            {"name": "kolorowanka", "symbol": "kolorowanka_helicopter", "frames": [9, 9]},
        ],
    }
    bench_cases(drawings)
    out = ROOT / "assets" / "symbols" / "coloring.json"
    out.write_text(json.dumps({"symbols": symbols}, indent=1) + "\n")
    size = sum(p.stat().st_size for p in ART_DIR.rglob("*.svg"))
    print(out, "regions:", counts, f"art: {size // 1024} KiB")


WELLS_AT = (0, 0)
BACKDROP = []

if __name__ == "__main__":
    main()
