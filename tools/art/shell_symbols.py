#!/usr/bin/env python3
"""Writes assets/symbols/shell.json, the timelines of the application shell's art.

The numbers that logic animates (menu scenery paths, button targets) are fixed by the menu
logic; everything here places the drawings around them. Run from anywhere:
    python3 tools/art/shell_symbols.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import shell_bleeds  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART = "art/shell/"

# The menu's vanishing point on the stage; the road's tip and every scenery clip meet there.
VP_STAGE = (1024.0, 700.0)
SPLASH_Y = 1536.0  # splash's origin is the stage's bottom-left corner
VP_SPLASH = (VP_STAGE[0], VP_STAGE[1] - SPLASH_Y)


def svg(name):
    return ART + name + ".svg"


def drawing(name, origin=None):
    d = {"svg": svg(name)}
    if origin is not None:
        d["origin"] = list(origin)
    return d


def scaling_path(start, start_scale, end, end_scale):
    """The motion that logic tweens is a scaling about a fixed point W: returns W and the
    instance-local point that stays on W (position = W - scale * local)."""
    ds = end_scale - start_scale
    vx, vy = (end[0] - start[0]) / ds, (end[1] - start[1]) / ds
    w = (start[0] - start_scale * vx, start[1] - start_scale * vy)
    return w, (-vx, -vy)


def r(v):
    return round(v, 2)


symbols = {}

# --- drawings ------------------------------------------------------------------------------
# The backdrops, each with its bleed: the art drawn on past the stage for wide and tall screens.
BLEEDS = shell_bleeds.write_all(ROOT / "assets", ART)
for name in ("splash_sky", "splash_road", "moreapps_bg", "fullversion_bg", "break_bg"):
    symbols["shell_" + name] = dict(drawing(name), bleed=BLEEDS[name])
for name, h in (("fire", 380), ("police", 260), ("tow", 320), ("ambulance", 340), ("command", 300)):
    # vehicles stand on their origin: the bottom-left corner
    symbols["shell_" + name] = drawing("veh_" + name, (0, h))
symbols["shell_logo"] = drawing("logo", (380, 170))
symbols["shell_cars"] = drawing("splash_cars", (0, 200))
symbols["shell_btnstart"] = drawing("btn_start")
symbols["shell_btnback"] = drawing("btn_back")
symbols["shell_moreappsikona"] = drawing("btn_moreapps_icon")
symbols["shell_fullversionbutton"] = drawing("btn_fullversion", (280, 120))
symbols["shell_nutkaon"] = drawing("note_on")
symbols["shell_nutkaoff"] = drawing("note_off")
symbols["shell_glow"] = drawing("glow_halo", (520, 290))
symbols["shell_star_yellow"] = drawing("star_yellow", (60, 60))
symbols["shell_star_pink"] = drawing("star_pink", (60, 60))
symbols["shell_star_blue"] = drawing("star_blue", (60, 60))
symbols["shell_btnpuzzle"] = drawing("btn_puzzle")
symbols["shell_btncol"] = drawing("btn_col")
symbols["shell_btnmore"] = drawing("btn_more")

# The vehicles button: its card with a garage, and two of the vehicles parked in the doorway.
symbols["shell_btnvehs"] = {
    "children": [
        {"svg": svg("btn_vehs")},
        {"symbol": "shell_fire", "x": 52, "y": 300, "scale": 0.42},
        {"symbol": "shell_police", "x": 176, "y": 352, "scale": 0.42},
    ]
}

# --- menu scenery --------------------------------------------------------------------------
symbols["splash_nic"] = {"frames": 1, "children": []}


def scenery_member(cls, art, art_vp, local_vp):
    # art_vp: the vanishing point inside the drawing; it must sit on the instance's fixed point
    symbols[cls] = {
        "children": [{"svg": svg(art), "x": r(local_vp[0] - art_vp[0]), "y": r(local_vp[1] - art_vp[1])}]
    }


def scenery_clip(cls, members, timer_x=0):
    """members: (instance name, member class, art, art vanishing point, start, start scale,
    end, end scale). Returns the clip's placement in splash (its fixed point on VP_SPLASH)."""
    children = []
    place = None
    for name, member, art, art_vp, start, s0, end, s1 in members:
        w, local_vp = scaling_path(start, s0, end, s1)
        if place is None:
            place = (VP_SPLASH[0] - w[0], VP_SPLASH[1] - w[1])
        scenery_member(member, art, art_vp, local_vp)
        children.append({"name": name, "symbol": member, "x": start[0], "y": start[1], "scale": s0})
    children.append({"name": "nic", "symbol": "splash_nic", "x": timer_x, "y": 0})
    # scenery: it passes the stage's edges, and goes on past them on a wide or tall screen
    symbols[cls] = {"children": children, "bleed": True}
    return (r(place[0]), r(place[1]))


LEFT_VP = (1612, 712)  # vanishing point inside house_left_*.svg
RIGHT_VP = (-88, 662)  # inside house_right_*.svg
BUSH_VP = (1512, 0)  # inside bush_*.svg

houses_at = scenery_clip("splash_domy", [
    ("domkilewe", "splash_dom_lewy_a", "house_left_a", LEFT_VP, (-1480, -120), 1.2, (600, 465), 0.4),
    ("domkilewe2", "splash_dom_lewy_b", "house_left_b", LEFT_VP, (-1480, -120), 1.2, (600, 465), 0.4),
])
houses_right_at = scenery_clip("splash_domyprawe", [
    ("domkilewe", "splash_dom_prawy_a", "house_right_a", RIGHT_VP, (-1700, -375), 1.5, (-2700, 755), 0.15),
    ("domkilewe2", "splash_dom_prawy_b", "house_right_b", RIGHT_VP, (-1700, -275), 1.5, (-2700, 755), 0.15),
])
bushes_at = scenery_clip("splash_krzakilewe", [
    ("domkilewe", "splash_krzak_a", "bush_a", BUSH_VP, (-1880, 870), 1.2, (600, 905), 0.4),
    ("domkilewe2", "splash_krzak_b", "bush_b", BUSH_VP, (-1880, 870), 1.2, (600, 905), 0.4),
])

# The road (instance `droga`, bobbed by logic between y = 0 and 30) with the little cars.
symbols["splash_droga"] = {
    "children": [
        {"symbol": "shell_splash_road", "x": 0, "y": r(VP_SPLASH[1])},
        {"name": "autka", "symbol": "shell_cars", "x": 390, "y": -415, "scale": 0.7},
    ]
}

# Five vehicles in front: fire, dodge and tow sway (logic), ambulance and command stand behind.
symbols["splash_samochodyrazem"] = {
    "children": [
        {"name": "ambulance", "symbol": "shell_ambulance", "x": 610, "y": -96, "scale": 0.84},
        {"name": "command", "symbol": "shell_command", "x": 1236, "y": -96, "scale": 0.84},
        {"name": "fire", "symbol": "shell_fire", "x": 287, "y": 0},
        {"name": "dodge", "symbol": "shell_police", "x": 987, "y": 0},
        {"name": "tow", "symbol": "shell_tow", "x": 1495, "y": 0},
    ]
}

symbols["splash"] = {
    "children": [
        {"symbol": "shell_splash_sky", "x": 0, "y": -SPLASH_Y},
        {"name": "domy", "symbol": "splash_domy", "x": houses_at[0], "y": houses_at[1]},
        {"name": "domyprawe", "symbol": "splash_domyprawe", "x": houses_right_at[0], "y": houses_right_at[1]},
        {"name": "droga", "symbol": "splash_droga", "x": 0, "y": 0},
        {"svg": svg("splash_far"), "x": VP_SPLASH[0] - 180, "y": r(VP_SPLASH[1] - 82)},
        {"name": "krzakilewe", "symbol": "splash_krzakilewe", "x": bushes_at[0], "y": bushes_at[1]},
        {"name": "samochodyrazem", "symbol": "splash_samochodyrazem", "x": 60, "y": -46, "scale": 0.9},
        # intro state: big and central; logic moves it to x 1214, y -1380, scale 0.7
        {"name": "logo", "symbol": "shell_logo", "x": 774, "y": -1176},
    ]
}

# --- glow behind the four menu buttons -----------------------------------------------------
GLOW_FRAMES = 60
BUTTONS = {  # name: (shown x, y, width)
    "btnvehs": (30, 510, 880),
    "btnpuzzle": (1197, 510, 820),
    "btncol": (38, 970, 860),
    "btnmore": (1128, 970, 880),
}
glow_children = []
for i, (name, (bx, by, bw)) in enumerate(BUTTONS.items()):
    sx = bw / 880
    mid = 2 + (GLOW_FRAMES - 2) // 2
    # low at both ends of the loop, so the wrap through the empty frame 1 is not seen
    glow_children.append({
        "name": "glow" + str(i + 1), "symbol": "shell_glow", "x": bx + bw / 2, "y": by + 205,
        "frames": [2, GLOW_FRAMES],
        "keys": [
            {"frame": 2, "alpha": 0.25, "scaleX": r(sx * 0.98), "scaleY": 0.97, "tween": True},
            {"frame": mid, "alpha": 1, "scaleX": r(sx * 1.02), "scaleY": 1.04, "tween": True},
            {"frame": GLOW_FRAMES, "alpha": 0.25, "scaleX": r(sx * 0.98), "scaleY": 0.97},
        ],
    })
symbols["glowek"] = {"frames": GLOW_FRAMES, "children": glow_children}

# --- music control -------------------------------------------------------------------------
# muzyka sits at x = 2052: the note buttons are drawn left of its origin, in the top-right corner
symbols["muzyka"] = {
    "frames": 2,
    "children": [
        {"name": "nutkaon", "symbol": "shell_nutkaon", "x": -200, "y": 30, "frames": [1, 1]},
        {"name": "nutkaoff", "symbol": "shell_nutkaoff", "x": -200, "y": 30, "frames": [2, 2]},
    ],
}

# --- store pages ---------------------------------------------------------------------------
symbols["shell_tile1"] = drawing("tile_digger")
symbols["shell_tile2"] = drawing("tile_tractor")
symbols["shell_tile3"] = drawing("tile_train")
symbols["shell_tile4"] = drawing("tile_plane")
symbols["shell_badge1"] = drawing("badge_digger")
symbols["shell_badge3"] = drawing("badge_train")
symbols["moreapps"] = {
    "children": [
        {"symbol": "shell_moreapps_bg"},
        {"name": "btn01", "symbol": "shell_tile1", "x": 200, "y": 300},
        {"name": "btn02", "symbol": "shell_tile2", "x": 1088, "y": 300},
        {"name": "btn03", "symbol": "shell_tile3", "x": 200, "y": 780},
        {"name": "btn04", "symbol": "shell_tile4", "x": 1088, "y": 780},
        {"name": "btn01a", "symbol": "shell_badge1", "x": 774, "y": 1270},
        {"name": "btn03a", "symbol": "shell_badge3", "x": 1054, "y": 1270},
    ]
}

PLEASEHOLD_FRAMES = 40
stars = []
for i, star in enumerate(("shell_star_yellow", "shell_star_pink", "shell_star_blue")):
    up, top, down = 1 + 6 * i, 8 + 6 * i, 15 + 6 * i
    stars.append({
        "symbol": star, "x": -130 + 130 * i, "y": 0,
        "keys": [
            {"frame": 1, "y": 0, "scale": 1, "rotation": 0},
            {"frame": up, "y": 0, "scale": 1, "rotation": 0, "tween": True},
            {"frame": top, "y": -46, "scale": 1.25, "rotation": 36, "tween": True},
            {"frame": down, "y": 0, "scale": 1, "rotation": 72},
            {"frame": PLEASEHOLD_FRAMES, "y": 0, "scale": 1, "rotation": 72},
        ],
    })
    if up == 1:
        del stars[-1]["keys"][0]
symbols["pleasehold"] = {"frames": PLEASEHOLD_FRAMES, "children": stars}

symbols["shell_getfull"] = drawing("fullversion_btn")
symbols["fullversion"] = {
    "children": [
        {"symbol": "shell_fullversion_bg"},
        {"symbol": "shell_police", "x": 250, "y": 900},
        {"symbol": "shell_tow", "x": 1300, "y": 900},
        {"symbol": "shell_fire", "x": 704, "y": 820},
        {"name": "btn01", "symbol": "shell_getfull", "x": 524, "y": 1030},
        {"name": "pleasehold", "symbol": "pleasehold", "x": 1024, "y": 1390},
    ]
}

# --- advertisement break -------------------------------------------------------------------
symbols["status_text"] = {"text": {"width": 1600, "height": 140, "size": 80, "color": "#ffffff",
                                   "font": "Sans Bold", "align": "center", "value": ""}}
TIME_FRAMES = 1976
TRUCK_FROM, TRUCK_TO, GROUND = 150, 1490, 1190
bounce = []
for f in list(range(1, TIME_FRAMES, 16)) + [TIME_FRAMES]:
    # x runs linearly over the whole clip; y hops a little, like a truck on a bumpy road
    x = TRUCK_FROM + (TRUCK_TO - TRUCK_FROM) * (f - 1) / (TIME_FRAMES - 1)
    hop = 6 if (f // 16) % 2 and f != TIME_FRAMES else 0
    bounce.append({"frame": f, "x": r(x), "y": GROUND - hop, "tween": True})
del bounce[-1]["tween"]
symbols["time_clip"] = {
    "frames": TIME_FRAMES,
    "children": [
        {"svg": svg("time_track"), "x": 100, "y": 1000},
        {"name": "autko", "symbol": "shell_fire", "x": TRUCK_FROM, "y": GROUND, "scale": 0.42,
         "keys": bounce},
    ],
}

# The waiting band over the status text: three stars glow in turn, slowly, for as long as the
# break lasts; the status words stay in the field beneath it.
WAIT_FRAMES = 180
BASE, PEAK = {"alpha": 0.4, "scale": 0.55}, {"alpha": 1, "scale": 0.72}
waiting_stars = []
for i, star in enumerate(("shell_star_yellow", "shell_star_pink", "shell_star_blue")):
    rise, top, fall = 1 + 60 * i, 30 + 60 * i, 60 + 60 * i
    keys = [{"frame": f, **BASE} for f in sorted({1, rise})]
    keys[-1]["tween"] = True
    keys += [{"frame": top, **PEAK, "tween": True}, {"frame": fall, **BASE}]
    if fall < WAIT_FRAMES:
        keys.append({"frame": WAIT_FRAMES, **BASE})
    waiting_stars.append({"symbol": star, "x": 650 + 150 * i, "y": 70, "keys": keys})
symbols["break_waiting"] = {
    "frames": WAIT_FRAMES,
    "children": [{"svg": svg("break_waiting")}] + waiting_stars,
}

# --- main stage ----------------------------------------------------------------------------
main = [
    {"name": "splash", "symbol": "splash", "x": 0, "y": SPLASH_Y, "frames": [1, 1]},
    {"name": "samochody", "symbol": "samochody", "x": 0, "y": 0, "alpha": 0, "frames": [2, 2]},
    {"name": "puzlasrednie", "symbol": "puzlasrednie", "x": 0, "y": 0, "frames": [3, 3]},
    {"name": "kolorowanki", "symbol": "kolorowanki", "x": 0, "y": 0, "frames": [4, 4]},
    {"name": "moreapps", "symbol": "moreapps", "x": 0, "y": 0, "frames": [5, 5]},
    {"name": "fullversion", "symbol": "fullversion", "x": 0, "y": 0, "frames": [6, 6]},
    {"name": "tloprzerwy", "symbol": "shell_break_bg", "frames": [7, 7]},
    {"name": "tekscik", "symbol": "status_text", "x": 224, "y": 560, "frames": [7, 7]},
    {"name": "waiting", "symbol": "break_waiting", "x": 224, "y": 560, "frames": [7, 7]},
    {"name": "time", "symbol": "time_clip", "x": 0, "y": 0, "frames": [7, 7]},
    {"name": "glowek", "symbol": "glowek", "x": 0, "y": 0, "frames": [1, 1]},
    # menu buttons start off the stage; logic flies them to their shown x
    {"name": "btnvehs", "symbol": "shell_btnvehs", "x": -1300, "y": BUTTONS["btnvehs"][1], "frames": [1, 1]},
    {"name": "btnpuzzle", "symbol": "shell_btnpuzzle", "x": 2800, "y": BUTTONS["btnpuzzle"][1], "frames": [1, 1]},
    {"name": "btncol", "symbol": "shell_btncol", "x": -1300, "y": BUTTONS["btncol"][1], "frames": [1, 1]},
    {"name": "btnmore", "symbol": "shell_btnmore", "x": 2800, "y": BUTTONS["btnmore"][1], "frames": [1, 1]},
    {"name": "btnstart", "symbol": "shell_btnstart", "x": 834, "y": 790, "frames": [1, 1]},
    {"name": "btn_moreappsikona", "symbol": "shell_moreappsikona", "x": 40, "y": 1202, "frames": [1, 1]},
    # intro state small in the top-left corner; logic grows it to scale 1 at x 625, y 279
    {"name": "fullvesrionbutton", "symbol": "shell_fullversionbutton", "x": 230, "y": 118, "scale": 0.7,
     "frames": [1, 1]},
    {"name": "btnback", "symbol": "shell_btnback", "x": -540, "y": 1351},
    {"name": "muzyka", "symbol": "muzyka", "x": 2052, "y": 0},
    {"name": "bazokontrol", "symbol": "bazokontrol", "x": 0, "y": 0},
    # above everything: the parental gate before every link out of the app (gate_symbols.py)
    {"name": "gate", "symbol": "parental_gate", "x": 0, "y": 0},
]
symbols["main_stage"] = {"frames": 7, "children": main}

out = ROOT / "assets" / "symbols" / "shell.json"
out.write_text(json.dumps({"symbols": symbols}, indent=1) + "\n")
print(out)
