#!/usr/bin/env python3
"""Writes the puzzle screen's drawings under assets/art/puzzles/, except the ten pictures
(puzzle_pictures.py draws those): the twelve piece shapes with their edges and snap flashes, the
collider, the guide of cut lines (`ramka`), the tray, the backdrops, the buttons, the thumbnail's
card, the reward's lights and switch.

Every piece drawing is cut tight round its piece and placed at its corner by the symbols, so its
texture and its hit mask cover only the piece. Run from anywhere:
    python3 tools/art/puzzle_art.py
"""
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import puzzle_layout as L  # noqa: E402
import shell_bleeds  # noqa: E402
from svgkit import BLEED_EXTENT, bleed_boxes  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "art" / "puzzles"
INK = "#2b2340"


def write(name, w, h, body, view=None):
    view = view or f"0 0 {w} {h}"
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{view}">\n'
            + body.strip() + "\n</svg>\n")
    (OUT / name).write_text(text)


def tight(name, margin):
    """The piece's box grown by `margin`, whole units: (x0, y0, w, h)."""
    x0, y0, x1, y1 = L.bbox(L.polygon(name))
    x0, y0 = math.floor(x0 - margin), math.floor(y0 - margin)
    x1, y1 = math.ceil(x1 + margin), math.ceil(y1 + margin)
    return x0, y0, x1 - x0, y1 - y0


def piece_boxes():
    """Where each piece drawing sits in its piece (shape, edge and flash share one box)."""
    return {name: tight(name, L.GRIP_MARGIN + 2) for name, *_ in L.PIECES}


def pieces():
    for name, (x0, y0, w, h) in piece_boxes().items():
        start, segs = L.outline(name)
        d = L.path_d(start, segs, -x0, -y0)
        write(f"piece_{name}.svg", w, h, f'<!-- the shape of piece {name}: masks its view of the picture -->\n'
              f'<path d="{d}" fill="#000"/>')
        write(f"edge_{name}.svg", w, h, f'<!-- the edge of piece {name} while it is loose -->\n'
              f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="18" stroke-linejoin="round"/>\n'
              f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="4" stroke-linejoin="round" opacity="0.55"/>')
        write(f"flash_{name}.svg", w, h, f'<!-- the flash of piece {name} as it snaps into place -->\n'
              f'<path d="{d}" fill="#fffbe0" fill-opacity="0.35" stroke="#ffffff" stroke-width="26" stroke-linejoin="round"/>\n'
              f'<path d="{d}" fill="none" stroke="#ffe14d" stroke-width="10" stroke-linejoin="round"/>')
        write(f"grip_{name}.svg", w, h, f'<!-- the band round piece {name} that takes touches while it is loose; never seen -->\n'
              f'<path d="{d}" fill="#000" stroke="#000" stroke-width="{2 * L.GRIP_MARGIN}" stroke-linejoin="round"/>')
        write(f"seam_{name}.svg", w, h, f'<!-- the seam of piece {name} once it is in place -->\n'
              f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')


def collider():
    s = L.COLLIDER
    write("collider.svg", s, s, f'<!-- a collider or a target: never seen -->\n<rect width="{s}" height="{s}" fill="#ff00ff"/>')


FRAME_MARGIN = 8  # the guide's drawing reaches this far round the picture


def cut_guide():
    """The guide over the faint picture: the cut lines, dashed."""
    paths = []
    for j in range(1, L.ROWS):
        for i in range(L.COLS):
            paths.append(L.path_d(L.vertex(i, j), L.h_edge(i, j))[:-2])
    for i in range(1, L.COLS):
        for j in range(L.ROWS):
            paths.append(L.path_d(L.vertex(i, j), L.v_edge(i, j))[:-2])
    m = FRAME_MARGIN
    d = " ".join(p for p in paths)
    body = (f'<!-- the guide of cut lines over the faint picture; faded out when the picture is whole -->\n'
            f'<g transform="translate({m} {m})" fill="none" stroke-linejoin="round" stroke-linecap="round">\n'
            f'<path d="{d}" stroke="#ffffff" stroke-width="9" opacity="0.7"/>\n'
            f'<path d="{d}" stroke="{INK}" stroke-width="5" stroke-dasharray="18 14" opacity="0.55"/>\n'
            f'</g>')
    write("ramka.svg", L.PICTURE_W + 2 * m, L.PICTURE_H + 2 * m, body)


def tray_panels():
    """Board rectangles round the tray slots: the column left of the picture, the row below."""
    column, row = [], []
    for name, _t, _q, slot in L.PIECES:
        x0, y0, x1, y1 = L.bbox(L.polygon(name))
        s = L.TRAY_SCALE
        box = (slot[0] + s * x0, slot[1] + s * y0, slot[0] + s * x1, slot[1] + s * y1)
        (column if slot[0] + s * L.centre(name)[0] < 0 else row).append(box)

    def union(boxes, pad):
        return (min(b[0] for b in boxes) - pad, min(b[1] for b in boxes) - pad,
                max(b[2] for b in boxes) + pad, max(b[3] for b in boxes) + pad)

    return union(column, 16), union(row, 16)


def wood(w, h, seed_lines):
    """A warm wooden table top with planks and a few grain strokes."""
    out = [f'<rect width="{w}" height="{h}" fill="#eab06e"/>']
    for k, y in enumerate(range(0, h + 1, 256)):
        out.append(f'<rect x="0" y="{y}" width="{w}" height="128" fill="#e3a463" opacity="0.6"/>')
        out.append(f'<path d="M0 {y} H{w}" stroke="#b8713f" stroke-width="7"/>')
        out.append(f'<path d="M0 {y + 128} H{w}" stroke="#c98550" stroke-width="4" opacity="0.6"/>')
    for (x, y) in seed_lines:
        out.append(f'<path d="M{x} {y} q60 -18 120 0 t120 0" fill="none" stroke="#cf8b52" stroke-width="6" stroke-linecap="round"/>')
    return "\n".join(out)


def wood_bleed(seed):
    """The table past the stage's edges, for wide and tall screens: its planks run on at their
    spacing, with grain strokes of their own."""
    x0, y0, x1, y1 = BLEED_EXTENT
    w, h = x1 - x0, y1 - y0
    out = [f'<rect x="{x0}" y="{y0}" width="{w}" height="{h}" fill="#eab06e"/>']
    for y in range(-256 * 7, y1 + 1, 256):
        out.append(f'<rect x="{x0}" y="{y}" width="{w}" height="128" fill="#e3a463" opacity="0.6"/>')
        out.append(f'<path d="M{x0} {y} H{x1}" stroke="#b8713f" stroke-width="7"/>')
        out.append(f'<path d="M{x0} {y + 128} H{x1}" stroke="#c98550" stroke-width="4" opacity="0.6"/>')
    grain = shell_bleeds.scatter(seed, 40, (x0, y0, x1 - 240, y1),
                                 lambda x, y: shell_bleeds.outside(x, y, 20)
                                 and shell_bleeds.outside(x + 240, y, 20))
    for (x, y) in grain:
        out.append(f'<path d="M{x:.0f} {y:.0f} q60 -18 120 0 t120 0" fill="none" stroke="#cf8b52" stroke-width="6" stroke-linecap="round"/>')
    return "\n".join(out)


def write_bleed(name, body):
    """A backdrop's bleed, its body drawn over the whole extent, cut into its four pieces."""
    for side, (x, y, w, h) in bleed_boxes().items():
        write(f"{name}_bleed_{side}.svg", w, h, body, view=f"{x} {y} {w} {h}")


GRAIN = [(120, 300), (900, 560), (1620, 340), (400, 820), (1300, 1080), (200, 1380), (1700, 1300),
         (760, 1420), (1500, 700), (80, 1000), (1100, 180)]


def to_stage(box):
    k = L.BOARD_SCALE
    return (L.BOARD_X + k * box[0], L.BOARD_Y + k * box[1], L.BOARD_X + k * box[2], L.BOARD_Y + k * box[3])


def board_bg():
    """The board's backdrop on the stage: the table, the tray where the loose pieces wait, and
    the paper in its frame where the picture is built (the faint picture lies over the paper)."""
    k = L.BOARD_SCALE
    x, y = L.BOARD_X, L.BOARD_Y
    w, h = L.PICTURE_W * k, L.PICTURE_H * k
    f = 22
    body = [wood(2048, 1536, GRAIN)]
    panels = [to_stage(b) for b in tray_panels()]
    for (a, b, c, d) in panels:
        body.append(f'<rect x="{a:.1f}" y="{b + 10:.1f}" width="{c - a:.1f}" height="{d - b:.1f}" rx="40" fill="#7a3f17" opacity="0.35"/>')
    for (a, b, c, d) in panels:
        body.append(f'<rect x="{a:.1f}" y="{b:.1f}" width="{c - a:.1f}" height="{d - b:.1f}" rx="40" fill="#9fe3ff" stroke="{INK}" stroke-width="8"/>')
        body.append(f'<rect x="{a + 14:.1f}" y="{b + 14:.1f}" width="{c - a - 28:.1f}" height="{d - b - 28:.1f}" rx="28" fill="#c9f0ff"/>')
    body.append(f'<rect x="{x - f + 10}" y="{y - f + 16}" width="{w + 2 * f}" height="{h + 2 * f}" rx="26" fill="#7a3f17" opacity="0.4"/>')
    body.append(f'<rect x="{x - f}" y="{y - f}" width="{w + 2 * f}" height="{h + 2 * f}" rx="26" fill="#b5672e" stroke="{INK}" stroke-width="9"/>')
    body.append(f'<rect x="{x - f + 8}" y="{y - f + 8}" width="{w + 2 * f - 16}" height="12" rx="6" fill="#ffffff" opacity="0.3"/>')
    body.append(f'<rect x="{x - 3}" y="{y - 3}" width="{w + 6}" height="{h + 6}" fill="#fffaf0" stroke="{INK}" stroke-width="6"/>')
    write("board_bg.svg", 2048, 1536, "<!-- the table under a puzzle board: the tray, and the frame the picture is built in -->\n" + "\n".join(body))
    write_bleed("board_bg", "<!-- the board's table, on past the stage -->\n" + wood_bleed(41))


def banner(cx, cy, text, w=916):
    """The pink ribbon with the screen's title, as on the menu's cards."""
    hw = w / 2
    return f'''<defs><linearGradient id="tp" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7be37f"/><stop offset="1" stop-color="#1fa83f"/></linearGradient></defs>
<g stroke="{INK}" stroke-width="10" stroke-linejoin="round" stroke-linecap="round">
<path d="M{cx - hw - 92} {cy - 55} H{cx - hw + 28} V{cy + 123} H{cx - hw - 92} L{cx - hw - 42} {cy + 34} Z" fill="#e0609a"/>
<path d="M{cx + hw + 92} {cy - 55} H{cx + hw - 28} V{cy + 123} H{cx + hw + 92} L{cx + hw + 42} {cy + 34} Z" fill="#e0609a"/>
<path d="M{cx - hw} {cy - 95} Q{cx} {cy - 131} {cx + hw} {cy - 95} V{cy + 93} Q{cx} {cy + 57} {cx - hw} {cy + 93} Z" fill="#ff9ecb"/>
<path d="M{cx - hw + 40} {cy - 77} Q{cx} {cy - 109} {cx + hw - 40} {cy - 77}" fill="none" stroke="#fff" stroke-width="12" opacity="0.6"/>
<g font-family="DejaVu Sans" font-weight="bold" font-size="150" text-anchor="middle">
<text x="{cx}" y="{cy + 44}" fill="none" stroke="{INK}" stroke-width="39">{text}</text>
<text x="{cx}" y="{cy + 44}" fill="none" stroke="#ffffff" stroke-width="20">{text}</text>
<text x="{cx}" y="{cy + 44}" fill="url(#tp)" stroke="none">{text}</text>
</g></g>'''


def loose_piece(x, y, rot, scale, colour, name):
    start, segs = L.outline(name)
    cx, cy = L.centre(name)
    d = L.path_d(start, segs, -cx, -cy)
    return (f'<g transform="translate({x} {y}) rotate({rot}) scale({scale})">'
            f'<path d="{d}" fill="{colour}" stroke="{INK}" stroke-width="{10 / scale:.1f}" stroke-linejoin="round"/>'
            f'<circle cx="-90" cy="-90" r="30" fill="#fff" opacity="0.55"/></g>')


def picker_bg():
    body = [wood(2048, 1536, GRAIN)]
    body.append(banner(1024, 200, "Puzzles"))
    # a few loose pieces on the table, where the thumbnails leave room
    body.append(loose_piece(1850, 1400, 16, 0.42, "#3aa0ff", "b2"))
    body.append(loose_piece(1580, 1440, -12, 0.36, "#ffd23f", "c3"))
    body.append(loose_piece(130, 160, -14, 0.36, "#ff5e57", "b3"))
    body.append(loose_piece(330, 1430, 10, 0.32, "#b06cff", "a2"))
    write("picker_bg.svg", 2048, 1536, "<!-- the puzzle picker's table, under the ten thumbnails -->\n" + "\n".join(body))
    write_bleed("picker_bg", "<!-- the picker's table, on past the stage -->\n" + wood_bleed(42))


THUMB_SCALE = 0.19
THUMB_PAD = 20
THUMB_INSET = THUMB_PAD + 4  # where the picture lies on the card


def thumb_card():
    w = L.PICTURE_W * THUMB_SCALE + 2 * THUMB_PAD
    h = L.PICTURE_H * THUMB_SCALE + 2 * THUMB_PAD
    p = THUMB_PAD
    iw, ih = w - 2 * p, h - 2 * p
    write("thumb_card.svg", round(w + 12), round(h + 16), f'''<!-- a thumbnail's card; its picture lies on it, its frame over both -->
<rect x="8" y="14" width="{w}" height="{h}" rx="30" fill="#7a3f17" opacity="0.4"/>
<rect x="4" y="4" width="{w}" height="{h}" rx="30" fill="#ffffff" stroke="{INK}" stroke-width="8"/>''')
    # the frame: white round the picture, with rounded inner corners, and a dark inner line
    outer = f"M4 4 H{w + 4} V{h + 4} H4 Z"
    r = 18
    x0, y0, x1, y1 = p + 4, p + 4, p + 4 + iw, p + 4 + ih
    inner = (f"M{x0 + r} {y0} H{x1 - r} Q{x1} {y0} {x1} {y0 + r} V{y1 - r} Q{x1} {y1} {x1 - r} {y1} "
             f"H{x0 + r} Q{x0} {y1} {x0} {y1 - r} V{y0 + r} Q{x0} {y0} {x0 + r} {y0} Z")
    write("thumb_frame.svg", round(w + 12), round(h + 16), f'''<!-- the frame over a thumbnail's picture -->
<path d="{outer} {inner}" fill="#ffffff" fill-rule="evenodd"/>
<rect x="4" y="4" width="{w}" height="{h}" rx="30" fill="none" stroke="{INK}" stroke-width="8"/>
<path d="{inner}" fill="none" stroke="{INK}" stroke-width="6"/>
<path d="M{x0 + 14} {y0 + 30} Q{x0 + 18} {y0 + 16} {x0 + 34} {y0 + 12}" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.7"/>''')


def forward_button():
    write("btn_forward.svg", 170, 210, f'''<!-- the forward button, shown once the picture is whole; drawn 40 below its origin -->
<defs><radialGradient id="face" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="#8df08a"/><stop offset="1" stop-color="#22b04a"/></radialGradient></defs>
<g stroke="{INK}" stroke-linejoin="round" stroke-linecap="round" transform="translate(0 40)">
<circle cx="85" cy="90" r="76" fill="#138a37" stroke-width="8"/>
<circle cx="85" cy="80" r="76" fill="url(#face)" stroke-width="8"/>
<path d="M34 54 Q50 24 84 18" fill="none" stroke="#fff" stroke-width="10" opacity="0.6"/>
<path d="M130 80 L86 40 Q78 34 78 46 V64 H48 Q38 64 38 74 V86 Q38 96 48 96 H78 V114 Q78 126 86 120 Z" fill="#ffffff" stroke-width="9"/>
</g>''')


def switch_button():
    write("btn_switch.svg", 200, 210, f'''<!-- the reward's switch: the beacon and its siren, on or off at a touch -->
<defs><radialGradient id="sw" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="#ffe27a"/><stop offset="1" stop-color="#ffb01a"/></radialGradient>
<radialGradient id="dome" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ff9a8f"/><stop offset="1" stop-color="#e8261b"/></radialGradient></defs>
<g stroke="{INK}" stroke-linejoin="round" stroke-linecap="round">
<circle cx="100" cy="112" r="88" fill="#c46a00" stroke-width="8"/>
<circle cx="100" cy="100" r="88" fill="url(#sw)" stroke-width="8"/>
<path d="M40 66 Q58 32 98 24" fill="none" stroke="#fff" stroke-width="10" opacity="0.6"/>
<rect x="52" y="122" width="96" height="26" rx="10" fill="#8d97a8" stroke-width="7"/>
<path d="M62 124 V96 Q62 58 100 58 Q138 58 138 96 V124 Z" fill="url(#dome)" stroke-width="8"/>
<path d="M78 100 Q78 78 96 72" fill="none" stroke="#fff" stroke-width="8" opacity="0.8"/>
<path d="M32 80 Q22 100 32 120 M168 80 Q178 100 168 120" fill="none" stroke-width="7"/>
<path d="M18 70 Q2 100 18 130 M182 70 Q198 100 182 130" fill="none" stroke-width="6" opacity="0.7"/>
</g>''')


def light(colour, core, name):
    write(name, 560, 560, f'''<!-- a flashing beacon's light, its centre at (280, 280) -->
<defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5">
<stop offset="0" stop-color="{core}" stop-opacity="0.95"/><stop offset="0.18" stop-color="{colour}" stop-opacity="0.8"/>
<stop offset="0.5" stop-color="{colour}" stop-opacity="0.28"/><stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient></defs>
<circle cx="280" cy="280" r="280" fill="url(#g)"/>''')


def beacon(colour, name):
    write(name, 140, 120, f'''<!-- a beacon on the picture's corner -->
<g stroke="{INK}" stroke-width="8" stroke-linejoin="round">
<rect x="16" y="82" width="108" height="30" rx="10" fill="#8d97a8"/>
<path d="M28 84 V62 Q28 14 70 14 Q112 14 112 62 V84 Z" fill="{colour}"/>
<path d="M46 60 Q46 34 66 28" fill="none" stroke="#fff" stroke-width="9" opacity="0.75"/>
</g>''')


NIGHT_HILLS = ("Q300 880 640 940 Q980 850 1320 930 Q1640 860 2068 940",
               "Q400 990 800 1040 Q1240 980 1640 1040 Q1860 1010 2068 1040")


def break_bg():
    """The puzzle break's night: the pieces are asleep in the sky while the little fire engine of
    the time-out drives home along the road below."""
    stars = []
    for k, (x, y, r) in enumerate(((160, 150, 22), (420, 320, 14), (700, 110, 18), (980, 260, 12),
                                   (1320, 130, 20), (1520, 380, 12), (250, 520, 12), (870, 440, 16),
                                   (1880, 420, 16), (1200, 480, 10), (560, 620, 10), (1760, 620, 12))):
        stars.append(f'<path d="M{x} {y - r} L{x + r * 0.3:.1f} {y - r * 0.3:.1f} L{x + r} {y} '
                     f'L{x + r * 0.3:.1f} {y + r * 0.3:.1f} L{x} {y + r} L{x - r * 0.3:.1f} {y + r * 0.3:.1f} '
                     f'L{x - r} {y} L{x - r * 0.3:.1f} {y - r * 0.3:.1f} Z"/>')
    body = [f'<defs><linearGradient id="night" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#263a8f"/>'
            f'<stop offset="1" stop-color="#6f58d0"/></linearGradient></defs>',
            '<rect width="2048" height="1536" fill="url(#night)"/>',
            '<g fill="#fff3a8">' + "".join(stars) + "</g>",
            loose_piece(1700, 230, -12, 0.42, "#ffe14d", "b2"),
            f'<g stroke="{INK}" stroke-width="8" stroke-linecap="round" fill="none">'
            f'<path d="M1640 220 Q1660 240 1684 226"/><path d="M1720 214 Q1740 234 1764 220"/></g>',
            loose_piece(420, 860, 14, 0.24, "#9fe3ff", "c3"),
            loose_piece(1640, 820, -20, 0.22, "#ff9ecb", "a2"),
            f'<g stroke="{INK}" stroke-width="9" stroke-linejoin="round">'
            # the hills close below the stage, so that their outline never runs along its edge
            f'<path d="M-20 980 {NIGHT_HILLS[0]} V1556 H-20 Z" fill="#4b3fa8"/>'
            f'<path d="M-20 1060 {NIGHT_HILLS[1]} V1556 H-20 Z" fill="#3b3488"/>'
            f'<rect x="224" y="560" width="1600" height="140" rx="70" fill="#1e1b4f" opacity="0.55" stroke="none"/></g>',
            '<g fill="#ffffff" opacity="0.5"><circle cx="200" cy="1380" r="8"/><circle cx="600" cy="1440" r="6"/>'
            '<circle cx="1500" cy="1400" r="8"/><circle cx="1900" cy="1320" r="6"/></g>']
    write("break_bg.svg", 2048, 1536, "<!-- the puzzle break's night sky; the status word sits on the dark band -->\n" + "\n".join(body))
    bbody, bdefs = shell_bleeds.night(("#263a8f", "#6f58d0"), NIGHT_HILLS, seed=33)
    write_bleed("break_bg", f"<!-- the puzzle break's night, on past the stage -->\n<defs>{bdefs}</defs>\n{bbody}")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    pieces()
    collider()
    cut_guide()
    board_bg()
    picker_bg()
    thumb_card()
    forward_button()
    switch_button()
    break_bg()
    light("#ff3b30", "#fff2c0", "light_red.svg")
    light("#3a8bff", "#e8f6ff", "light_blue.svg")
    beacon("#ff3b30", "beacon_red.svg")
    beacon("#3aa0ff", "beacon_blue.svg")
    print(OUT)


if __name__ == "__main__":
    main()
