#!/usr/bin/env python3
"""Writes the parental gate's drawings under assets/art/gate/ and their timelines,
assets/symbols/gate.json.

The gate is a card for grown-ups over a dimmed screen: a written instruction, five number words
(`code.n1` to `n5`, one frame per number) and a keypad of nine keys (`keys.key1` to `key9`, each
showing its own digit, frame 1 idle and frame 2 lit). The logic draws the five numbers and puts
the keys on the keypad's cells at random; the cells are where this file places the keys. The
main stage places the gate (instance `gate`) above everything (tools/art/shell_symbols.py). Run:
    python3 tools/art/gate_symbols.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))

import math  # noqa: E402

from svgkit import INK, bleed_boxes, bleed_piece, inked, linear, path, rect, write  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
ART = "art/gate/"
STAGE_W, STAGE_H = 2048, 1536
FONT = 'font-family="DejaVu Sans" font-weight="bold"'

WORDS = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]
CODE_LENGTH = 5  # the logic asks for as many numbers as there are word slots

# --- layout, in stage units ----------------------------------------------------------------
PANEL = (374, 196, 1300, 1100)  # the card: x, y, width, height
KEY, KEY_GAP = 170, 40
KEYPAD_Y = 660
SLOT_W, SLOT_H, SLOT_GAP = 220, 104, 32
CODE_Y = 490
ARROW_W, ARROW_H = 30, 64


def text(x, y, size, value, fill, stroke=None, sw=0, anchor="middle"):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if stroke else ""
    return (f'<text x="{x}" y="{y}" {FONT} font-size="{size}" text-anchor="{anchor}" '
            f'fill="{fill}"{s}>{value}</text>')


def veil():
    # A flat colour drawn small and scaled up over the stage: one tiny texture, not a full one.
    return write(ASSETS, ART + "veil.svg", (0, 0, 64, 48),
                 rect(0, 0, 64, 48, fill="#15123a", opacity=0.62))


def veil_bleed(scale):
    """The dimming on past the stage, for wide and tall screens: a piece of the same colour
    beside each edge, in the veil's own units (it is placed scaled up, as the veil is)."""
    out = []
    for side, box in bleed_boxes().items():
        # outwards to the tenth of a unit that the drawing's numbers keep
        x0, y0 = (math.floor(v / scale * 10) / 10 for v in box[:2])
        x1, y1 = (math.ceil((v + d) / scale * 10) / 10 for v, d in zip(box[:2], box[2:]))
        piece = (x0, y0, round(x1 - x0, 1), round(y1 - y0, 1))
        rel = write(ASSETS, ART + f"veil_bleed_{side}.svg", piece,
                    rect(*piece, fill="#15123a", opacity=0.62))
        out.append(bleed_piece(rel, piece, (0, 0, 64, 48)))
    return out


def panel():
    x, y, w, h = PANEL
    cx = x + w / 2
    face = linear("card", [(0, "#fffaf0"), (1, "#ffeccc")])
    ribbon = linear("ribbon", [(0, "#63c2ff"), (1, "#1f6fe8")])
    body = inked([
        rect(x, y + 16, w, h, rx=70, fill="#d9b878"),
        rect(x, y, w, h, rx=70, fill="url(#card)"),
        path(f"M{x + 80} {y + 34} H{x + w - 80}", stroke="#fff", sw=16, opacity=0.8),
        # the ribbon with the title, and a padlock beside it
        rect(cx - 430, y + 56, 860, 140, rx=70, fill="url(#ribbon)"),
        path(f"M{cx - 374} {y + 98} V{y + 84} Q{cx - 350} {y + 50} {cx - 326} {y + 84} V{y + 98}",
             sw=12),
        rect(cx - 392, y + 96, 84, 70, rx=14, fill="#ffd23f"),
    ], 10)
    body += text(cx + 40, y + 156, 80, "For grown-ups", "none", INK, 22)
    body += text(cx + 40, y + 156, 80, "For grown-ups", "#ffffff")
    body += text(cx, y + 268, 56, "Tap these numbers in order:", INK)
    box = (x - 10, y - 10, w + 20, h + 36)
    return write(ASSETS, ART + "panel.svg", box, body, face + ribbon), box


def word(n):
    w, h = SLOT_W, SLOT_H
    body = inked([rect(4, 10, w - 8, h - 14, rx=(h - 14) / 2, fill="#f2b01e"),
                  rect(4, 4, w - 8, h - 14, rx=(h - 14) / 2, fill="#ffe27a")], 7)
    body += text(w / 2, 68, 52, WORDS[n - 1], INK)
    return write(ASSETS, ART + f"word_{n}.svg", (0, 0, w, h), body)


def arrow():
    # the small arrow between two number words: read them in this order
    d = "M7 14 L23 32 L7 50"
    body = (path(d, stroke=INK, sw=18, stroke_linecap="round", stroke_linejoin="round")
            + path(d, stroke="#ffffff", sw=8, stroke_linecap="round", stroke_linejoin="round"))
    return write(ASSETS, ART + "arrow.svg", (0, 0, ARROW_W, ARROW_H), body)


def key(n, lit):
    k = KEY
    top, bottom, shade = (("#b6f5a8", "#3fcf5e", "#1f8a37") if lit
                          else ("#f2f9ff", "#a6d6ff", "#4a90d9"))
    gid = "lit" if lit else "idle"
    body = inked([rect(6, 16, k - 12, k - 20, rx=40, fill=shade),
                  rect(6, 6, k - 12, k - 20, rx=40, fill=f"url(#{gid})"),
                  path(f"M34 26 H{k - 34}", stroke="#fff", sw=10, opacity=0.7)], 8)
    digit = "#ffffff" if lit else INK
    body += text(k / 2, 124, 112, str(n), digit, INK if lit else None, 14 if lit else 0)
    if lit:
        body += text(k / 2, 124, 112, str(n), digit)
    return write(ASSETS, ART + f"key_{n}{'_lit' if lit else ''}.svg", (0, 0, k, k), body,
                 linear(gid, [(0, top), (1, bottom)]))


def build():
    symbols = {}
    symbols["gate_veil"] = {"svg": veil(), "bleed": veil_bleed(STAGE_W / 64)}
    art, box = panel()
    symbols["gate_panel"] = {"children": [{"svg": art, "x": box[0], "y": box[1]}]}

    for n in range(1, 10):
        symbols[f"gate_word_{n}"] = {"svg": word(n)}
    symbols["gate_word"] = {
        "frames": 9,
        "labels": {w: i + 1 for i, w in enumerate(WORDS)},
        "children": [{"symbol": f"gate_word_{n}", "frames": [n, n]} for n in range(1, 10)],
    }
    symbols["gate_arrow"] = {"svg": arrow()}
    row_w = CODE_LENGTH * SLOT_W + (CODE_LENGTH - 1) * SLOT_GAP
    x0 = (STAGE_W - row_w) / 2
    code = []
    for i in range(CODE_LENGTH):
        sx = x0 + i * (SLOT_W + SLOT_GAP)
        code.append({"name": f"n{i + 1}", "symbol": "gate_word", "x": sx, "y": 0})
        if i + 1 < CODE_LENGTH:
            code.append({"symbol": "gate_arrow", "x": sx + SLOT_W + (SLOT_GAP - ARROW_W) / 2,
                         "y": (SLOT_H - ARROW_H) / 2})
    symbols["gate_code"] = {"children": code}

    pad = 3 * KEY + 2 * KEY_GAP
    px0 = (STAGE_W - pad) / 2
    keys = []
    for n in range(1, 10):
        symbols[f"gate_key_{n}"] = {
            "frames": 2,
            "labels": {"idle": 1, "lit": 2},
            "children": [{"svg": key(n, False), "frames": [1, 1]},
                         {"svg": key(n, True), "frames": [2, 2]}],
        }
        row, col = divmod(n - 1, 3)
        keys.append({"name": f"key{n}", "symbol": f"gate_key_{n}",
                     "x": px0 + col * (KEY + KEY_GAP), "y": row * (KEY + KEY_GAP)})
    symbols["gate_keys"] = {"children": keys}

    # Frame 1: closed, nothing drawn or touched. Frame 2: open, made afresh at every opening.
    scale = STAGE_W / 64
    symbols["parental_gate"] = {
        "frames": 2,
        "labels": {"closed": 1, "open": 2},
        "children": [
            {"symbol": "gate_veil", "x": 0, "y": 0, "scale": scale, "frames": [2, 2]},
            {"name": "panel", "symbol": "gate_panel", "x": 0, "y": 0, "frames": [2, 2]},
            {"name": "code", "symbol": "gate_code", "x": 0, "y": CODE_Y, "frames": [2, 2]},
            {"name": "keys", "symbol": "gate_keys", "x": 0, "y": KEYPAD_Y, "frames": [2, 2]},
        ],
    }
    out = ASSETS / "symbols" / "gate.json"
    out.write_text(json.dumps({"symbols": symbols}, indent=1) + "\n")
    print(out)


if __name__ == "__main__":
    build()
