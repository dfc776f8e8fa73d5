#!/usr/bin/env python3
"""Writes assets/symbols/puzzles.json, the timelines of the puzzle screen: the picker, the ten
boards with their twelve pieces, the completion rewards and the star burst.

The numbers that the logic uses (tray slots, the forward button's heights) come from the same
table as the logic's (puzzle_layout.py); everything else here places the drawings. Run after
puzzle_art.py:
    python3 tools/art/puzzle_symbols.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import puzzle_art as A  # noqa: E402
import puzzle_layout as L  # noqa: E402
from svgkit import bleed_boxes, bleed_piece  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART = "art/puzzles/"
BOARDS = 10
PIECE_FRAMES = 14  # frame 1 loose; 2 to 14 the snap's flash, resting on the last

# The picture of each board and the reward it holds (by the siren that suits its vehicle).
REWARDS = {1: "nagrodapuzzle1", 2: "nagrodapuzzle2", 3: "nagrodapuzzle2", 4: "nagrodapuzzle4",
           5: "nagrodapuzzle10", 6: "nagrodapuzzle4", 7: "nagrodapuzzle1", 8: "nagrodapuzzle4",
           9: "nagrodapuzzle2", 10: "nagrodapuzzle10"}

# The faint picture that guides the child until the last piece is in.
GUIDE_ALPHA = 0.35


def svg(name):
    return ART + name + ".svg"


def r(v):
    return round(v, 2)


symbols = {}

# --- pictures and pieces -------------------------------------------------------------------
for n in range(1, BOARDS + 1):
    symbols[f"puzzleobrazek{n:02d}"] = {"svg": svg(f"obrazek{n:02d}")}
symbols["puzzle_holder"] = {"children": []}
symbols["puzzle_collider"] = {"svg": svg("collider")}

half = L.COLLIDER / 2
boxes = A.piece_boxes()
for name, *_ in L.PIECES:
    x0, y0, _w, _h = boxes[name]
    cx, cy = L.centre(name)
    # the band round a loose piece that takes touches, unseen
    symbols["puzzle_grip_" + name] = {"svg": svg("grip_" + name), "hitArea": True}
    symbols["puzzle_" + name] = {
        "frames": PIECE_FRAMES,
        "children": [
            {"name": "obrazekpuzzla", "symbol": "puzzle_holder", "mask": "ksztalt"},
            {"name": "ksztalt", "svg": svg("piece_" + name), "x": x0, "y": y0},
            {"name": "szew", "svg": svg("seam_" + name), "x": x0, "y": y0, "alpha": 0.3,
             "frames": [2, PIECE_FRAMES]},
            {"name": "uchwyt", "symbol": "puzzle_grip_" + name, "x": x0, "y": y0, "alpha": 0,
             "frames": [1, 1]},
            {"name": "krawedz", "svg": svg("edge_" + name), "x": x0, "y": y0, "frames": [1, 1]},
            {"name": "blysk", "svg": svg("flash_" + name), "x": x0, "y": y0,
             "frames": [2, PIECE_FRAMES],
             "keys": [{"frame": 2, "alpha": 1, "tween": True}, {"frame": PIECE_FRAMES, "alpha": 0}]},
            {"name": "kolajder", "symbol": "puzzle_collider", "x": r(cx - half), "y": r(cy - half),
             "alpha": 0},
        ],
    }

# --- the reward ----------------------------------------------------------------------------
LIGHT_FRAMES = 24
BEACONS = ((0, "red"), (L.PICTURE_W, "blue"))
lights = []
for k, (bx, colour) in enumerate(BEACONS):
    lit, dim = (1, 0.12) if k == 0 else (0.12, 1)
    mid = LIGHT_FRAMES // 2
    lights.append({"svg": svg("light_" + colour), "x": bx - 280, "y": -320,
                   "keys": [{"frame": 1, "alpha": lit, "tween": True},
                            {"frame": mid, "alpha": dim, "tween": True},
                            {"frame": LIGHT_FRAMES, "alpha": lit}]})
for bx, colour in BEACONS:
    lights.append({"svg": svg("beacon_" + colour), "x": bx - 70, "y": -104})
symbols["puzzle_swiatla"] = {"frames": LIGHT_FRAMES, "children": lights}

STARS = ("shell_star_yellow", "shell_star_pink", "shell_star_blue")
# Starting places along the top of the picture: the stars jump a little and rain down over it.
REWARD_STARS = [(260, 150), (420, 90), (560, 210), (700, 120), (820, 60), (930, 190), (1060, 110),
                (1180, 220), (1300, 80), (1420, 170), (360, 260), (1000, 280), (1560, 240)]
star_children = []
for k, (sx, sy) in enumerate(REWARD_STARS):
    star_children.append({"name": f"star{k + 1}", "symbol": STARS[k % 3], "x": sx, "y": sy,
                          "scale": 0.8, "rotation": (k * 37) % 90, "frames": [2, 2]})
SIRENS = ("nagrodapuzzle1", "nagrodapuzzle2", "nagrodapuzzle4", "nagrodapuzzle10")
SWITCH_AT = (1712, 300)
for cls in SIRENS:
    symbols[cls] = {
        "frames": 2,
        "children": [{"name": "swiatla", "symbol": "puzzle_swiatla", "frames": [2, 2]}]
        + star_children
        + [{"name": "btnswitch", "symbol": "puzzle_btnswitch", "x": SWITCH_AT[0], "y": SWITCH_AT[1],
            "frames": [2, 2]}],
    }
symbols["puzzle_btnswitch"] = {"svg": svg("btn_switch")}

# The star burst: ten stars round its origin.
BURST = [(-60, 0), (-30, -30), (0, 10), (30, -20), (60, 10), (-90, 30), (90, -10), (-10, -50),
         (40, 40), (120, 20)]
symbols["gwiazdeczki"] = {
    "children": [{"name": f"star{k + 1}", "symbol": STARS[(k + 1) % 3], "x": x, "y": y,
                  "scale": 0.5, "rotation": (k * 23) % 72} for k, (x, y) in enumerate(BURST)]
}

# --- the boards ----------------------------------------------------------------------------
symbols["puzzle_ramka"] = {"svg": svg("ramka")}
frame_at = (-A.FRAME_MARGIN, -A.FRAME_MARGIN)
for n in range(1, BOARDS + 1):
    children = []
    for name, target, _pickup, _slot in L.PIECES:
        cx, cy = L.centre(name)
        children.append({"name": target, "symbol": "puzzle_collider", "x": r(cx - half),
                         "y": r(cy - half), "alpha": 0})
    children.append({"name": "obrazekpuzzla", "symbol": "puzzle_holder", "alpha": GUIDE_ALPHA})
    children.append({"name": "ramka", "symbol": "puzzle_ramka", "x": frame_at[0], "y": frame_at[1]})
    for name, _target, _pickup, slot in L.PIECES:
        children.append({"name": name, "symbol": "puzzle_" + name, "x": slot[0], "y": slot[1],
                         "scale": L.TRAY_SCALE})
    children.append({"name": "nagroda", "symbol": REWARDS[n]})
    symbols[f"puzzle{n:02d}"] = {"children": children}

# --- the picker ----------------------------------------------------------------------------
inset = A.THUMB_INSET
for n in range(1, BOARDS + 1):
    symbols[f"puzzle_thumb{n:02d}"] = {
        "children": [
            {"svg": svg("thumb_card")},
            {"symbol": f"puzzleobrazek{n:02d}", "x": inset, "y": inset, "scale": A.THUMB_SCALE},
            {"svg": svg("thumb_frame")},
        ]
    }
card_w = L.PICTURE_W * A.THUMB_SCALE + 2 * A.THUMB_PAD
card_h = L.PICTURE_H * A.THUMB_SCALE + 2 * A.THUMB_PAD
GAP = 34
row_x0 = (2048 - (5 * card_w + 4 * GAP)) / 2
ROWS_Y = (430, 860)
TILTS = (-2.5, 1.5, -1, 2, -1.5, 1.5, -2, 1, -1.5, 2.5)
thumbs = []
for n in range(1, BOARDS + 1):
    col, row = (n - 1) % 5, (n - 1) // 5
    thumbs.append({"name": f"thumb{n:02d}", "symbol": f"puzzle_thumb{n:02d}",
                   "x": r(row_x0 + col * (card_w + GAP)), "y": ROWS_Y[row] + (12 if col % 2 else 0),
                   "rotation": TILTS[n - 1], "frames": [1, 1]})

symbols["puzzle_btnback"] = {"children": [{"symbol": "shell_btnback", "x": 84, "y": 0}]}
symbols["puzzle_btnforward"] = {"svg": svg("btn_forward")}

# The backdrops, each with its bleed (puzzle_art.py): the art on past the stage for wide and tall
# screens.
for name in ("picker_bg", "board_bg", "break_bg"):
    symbols["puzzle_" + name] = {"svg": svg(name), "bleed": [
        bleed_piece(svg(f"{name}_bleed_{side}"), box, (0, 0, 2048, 1536))
        for side, box in bleed_boxes().items()]}

screen = [
    {"symbol": "puzzle_picker_bg", "frames": [1, 1]},
    *thumbs,
    {"name": "gwiazdeczki", "symbol": "gwiazdeczki", "x": 1024, "y": 330, "frames": [1, 1]},
    {"symbol": "puzzle_board_bg", "frames": [2, 11]},
]
for n in range(1, BOARDS + 1):
    screen.append({"name": "puzzle", "symbol": f"puzzle{n:02d}", "x": L.BOARD_X, "y": L.BOARD_Y,
                   "scale": L.BOARD_SCALE, "frames": [n + 1, n + 1]})
screen += [
    {"name": "tloprzerwy", "symbol": "puzzle_break_bg", "frames": [12, 12]},
    {"name": "tekscik", "symbol": "status_text", "x": 224, "y": 560, "frames": [12, 12]},
    {"name": "waiting", "symbol": "break_waiting", "x": 224, "y": 560, "frames": [12, 12]},
    {"name": "time", "symbol": "time_clip", "x": 0, "y": 0, "frames": [12, 12]},
    # the screen's own buttons live on every frame; logic shows and hides them
    {"name": "btnback", "symbol": "puzzle_btnback", "x": -959, "y": 1351},
    {"name": "btnforward", "symbol": "puzzle_btnforward", "x": 1863, "y": 1600},
]
symbols["puzlasrednie"] = {"frames": 12, "children": screen}

out = ROOT / "assets" / "symbols" / "puzzles.json"
out.write_text(json.dumps({"symbols": symbols}, indent=1) + "\n")
print(out)
