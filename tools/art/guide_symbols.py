#!/usr/bin/env python3
"""Writes the guide's drawings under assets/art/guide/ and their timelines,
assets/symbols/guide.json: Bazo the guide (`bazo_types`) with his mouth `usta`, the general
lines `ogolne`, the routing flag `kontrol`, the pulse `pulsbazoa`, the switch `ikonabazoa` and
its state `bazokontrol`.

The frames and labels of the two line clips are the guide's script: the logic finds each line
frame by its label and keeps its stop and loop-back frames by number, so the table below is
where a line moves. Bazo is drawn in figure coordinates (420 x 640, feet on y 640) and stands
in the guide clip with his feet on its origin line, left of its origin. Run:
    python3 tools/art/guide_symbols.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))

from svgkit import INK, circle, ellipse, group, inked, limb, linear, path, radial, rect, write  # noqa

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
ART = "art/guide/"
SW = 9
FUR, FUR_DARK, MUZZLE, EAR = "#f4b860", "#d8913a", "#fff1d6", "#a0612c"
OVERALLS, OVERALLS_DARK, SHIRT, CAP = "#ff8c1a", "#e06d00", "#7cc7ff", "#ff3b30"
# The figure's top-left corner in the guide clip: he stands near the stage's left edge, clear of
# the vehicles' parts (the pickup's tailgate, open, reaches back towards him).
FIG = (-680, -640)
FIG_SCALE = 0.8  # he is drawn a little smaller than his figure's units

# --- the script: line frames (labels), as the guide's logic expects them --------------------
TOPIC_LINES = {
    "RC_01": 30, "RC_02": 42, "RC_03": 54, "RC_04": 66, "RC_05": 78, "RC_06": 91,
    "RC_06_01": 103, "RC_07": 117, "RC_07_01": 129,
    "LG_01": 160, "LG_02": 172, "LG_03": 184, "LG_04": 196, "LG_05": 208, "LG_05_01": 218,
    "LG_06": 230, "LG_06_01": 242, "LG_07": 256, "LG_08": 269,
    "HR_01": 301, "HR_02": 313, "HR_03": 325, "HR_04": 337, "HR_05": 349,
}
TOPIC_FRAMES = 361  # the last frame is a loop-back, so the clip never wraps to its start
GENERAL_LINES = {"OG_01": 2, "OG_01_01": 10, "OG_01_02": 21, "OG_02": 33, "OG_02_01": 43}
GENERAL_LINES.update({f"OG_{k:02d}": 54 + 10 * (k - 3) for k in range(3, 37)})
GENERAL_FRAMES = 393  # the last stop frame; a touch there wraps to frame 1

symbols = {}
written = []


def drawing(name, box, body, defs=""):
    rel = write(ASSETS, ART + name + ".svg", box, body, defs)
    written.append(rel)
    return rel


def fig(rel, **kw):
    """A drawing made in figure coordinates, placed where it belongs in the guide clip."""
    from svgkit import viewbox
    x, y, _, _ = viewbox(ASSETS, rel)
    return dict({"svg": rel, "x": FIG[0] + x, "y": FIG[1] + y}, **kw)


# --- Bazo ------------------------------------------------------------------------------------
def head():
    ears = [path("M112 112 Q60 110 56 180 Q52 262 96 286 Q122 296 128 250 Q136 180 136 130 Z",
                 fill=EAR),
            path("M308 112 Q360 110 364 180 Q368 262 324 286 Q298 296 292 250 Q284 180 284 130 Z",
                 fill=EAR)]
    return inked([
        *ears,
        path("M210 76 Q332 76 334 196 Q334 300 210 306 Q86 300 86 196 Q88 76 210 76 Z", fill=FUR),
        ellipse(210, 244, 82, 60, fill=MUZZLE),
        circle(140, 244, 16, fill="#ff9a8a", stroke="none", opacity=0.7),
        circle(280, 244, 16, fill="#ff9a8a", stroke="none", opacity=0.7),
        path("M186 214 Q210 204 234 214 Q236 236 210 240 Q184 236 186 214 Z", fill=INK),
        ellipse(204, 215, 8, 4, fill="#ffffff", stroke="none", opacity=0.8),
        # the cap, its visor and its badge
        path("M98 140 Q98 50 210 48 Q322 50 322 140 Z", fill=CAP),
        path("M112 134 Q210 112 308 134 Q300 158 210 156 Q120 158 112 134 Z", fill="#d42a20"),
        path("M210 70 L219 90 L241 92 L224 106 L230 128 L210 116 L190 128 L196 106 L179 92 "
             "L201 90 Z", fill="#ffffff", sw=5),
        path("M140 80 Q170 62 196 60", stroke="#ffffff", sw=8, opacity=0.6),
        # brows
        path("M146 150 Q166 140 186 150 M234 150 Q254 140 274 150", sw=7),
    ], SW)


def eyes(look):
    if look == "open":
        items = [ellipse(x, 186, 24, 30, fill="#ffffff") for x in (168, 252)]
        items += [circle(x + 4, 192, 14, fill=INK, stroke="none") for x in (168, 252)]
        items += [circle(x + 9, 185, 5, fill="#ffffff", stroke="none") for x in (168, 252)]
    elif look == "half":
        items = [path(f"M{x - 24} 188 Q{x} 176 {x + 24} 188 Q{x} 214 {x - 24} 188 Z", fill="#ffffff")
                 for x in (168, 252)]
        items += [circle(x + 4, 196, 10, fill=INK, stroke="none") for x in (168, 252)]
    else:
        items = [path(f"M{x - 22} 190 Q{x} 206 {x + 22} 190", sw=7) for x in (168, 252)]
    return inked(items, SW)


MOUTH_BOX = (150, 226, 120, 90)


def mouth(shape):
    if shape == "rest":
        return inked([path("M210 240 V254 M180 252 Q194 270 210 254 Q226 270 240 252", sw=7)], SW)
    w, h = {"small": (26, 24), "wide": (36, 40), "o": (18, 32), "closed": (30, 8)}[shape]
    top = 252
    d = (f"M{210 - w} {top} Q210 {top - 8} {210 + w} {top} Q{210 + w * 0.8} {top + h} 210 {top + h} "
         f"Q{210 - w * 0.8} {top + h} {210 - w} {top} Z")
    if shape == "o":
        d = f"M210 {top - 4} Q{210 + w} {top - 4} {210 + w} {top + h / 2} Q{210 + w} {top + h} 210 {top + h} " \
            f"Q{210 - w} {top + h} {210 - w} {top + h / 2} Q{210 - w} {top - 4} 210 {top - 4} Z"
    items = [path("M210 238 V250", sw=7), path(d, fill="#8a1f2b")]
    if h > 16:
        items.append(ellipse(210, top + h * 0.72, w * 0.55, h * 0.22, fill="#ff7a8a", stroke="none"))
    return inked(items, SW * 0.8)


def torso():
    return inked([
        # legs and shoes
        rect(128, 470, 76, 140, rx=26, fill=OVERALLS),
        rect(216, 470, 76, 140, rx=26, fill=OVERALLS),
        ellipse(160, 614, 60, 26, fill="#7a4a22"),
        ellipse(262, 614, 60, 26, fill="#7a4a22"),
        path("M120 604 Q150 592 190 600 M232 600 Q270 592 300 604", stroke="#ffffff", sw=6,
             opacity=0.5),
        # shirt, then the overalls' bib and straps
        path("M112 330 Q120 296 210 294 Q300 296 308 330 L318 470 Q210 500 102 470 Z", fill=SHIRT),
        path("M132 380 H288 L300 492 Q210 514 120 492 Z", fill=OVERALLS),
        path("M140 384 L124 320 M280 384 L296 320", stroke=OVERALLS, sw=26),
        path("M140 384 L124 320 M280 384 L296 320", stroke=OVERALLS_DARK, sw=6),
        circle(142, 386, 9, fill="#ffd23f"), circle(278, 386, 9, fill="#ffd23f"),
        rect(170, 402, 80, 58, rx=12, fill=OVERALLS_DARK),
        # a wrench on the pocket
        path("M186 446 L226 414", stroke="#ffffff", sw=10),
        circle(230, 410, 10, fill="#ffffff", stroke="none"),
        path("M120 470 Q210 490 300 470", stroke=OVERALLS_DARK, sw=6),
        # fur at the neck
        path("M168 296 Q210 322 252 296", fill=FUR, sw=SW),
    ], SW)


SHOULDERS = ((116, 346), (304, 346))
POSES = {
    "idle": ([(116, 346), (90, 420), (96, 476)], [(304, 346), (330, 420), (324, 476)], "paw", "paw"),
    "wave": ([(116, 346), (90, 420), (96, 476)], [(304, 346), (368, 300), (384, 214)], "paw", "open"),
    # pointing up and out, over the vehicle's parts rather than in front of them (an open tailgate
    # lies at his hip)
    "point": ([(116, 346), (90, 420), (96, 476)], [(304, 346), (366, 290), (404, 226)], "paw", "point"),
    "explain": ([(116, 346), (64, 404), (30, 368)], [(304, 346), (352, 392), (380, 340)], "open", "open"),
    "thumbs": ([(116, 346), (66, 410), (110, 456)], [(304, 346), (352, 404), (352, 330)], "paw", "thumb"),
    "think": ([(116, 346), (66, 410), (110, 456)], [(304, 346), (336, 320), (286, 298)], "paw", "paw"),
}


def paw(x, y, kind, facing):
    items = [circle(x, y, 26, fill=FUR)]
    if kind == "open":
        items += [circle(x + dx, y - 24, 10, fill=FUR) for dx in (-16, 0, 16)]
    elif kind == "point":
        items.append(rect(x + 10 * facing, y - 12, 44 * facing if facing > 0 else 44, 22, rx=10,
                          fill=FUR) if facing > 0 else rect(x - 54, y - 12, 44, 22, rx=10, fill=FUR))
    elif kind == "thumb":
        items.append(rect(x - 10, y - 58, 22, 44, rx=10, fill=FUR))
    items.append(circle(x, y + 4, 9, fill="#c98a4b", stroke="none"))
    return items


def arms(pose):
    left, right, lp, rp = POSES[pose]
    items = []
    for pts, kind, facing in ((left, lp, -1), (right, rp, 1)):
        items.append(limb(pts, 40, FUR, SW))
        items += paw(*pts[-1], kind, facing)
        items.append(circle(*pts[0], 30, fill=SHIRT))
    return inked(items, SW)


def tail():
    return inked([path("M0 0 Q40 -20 66 -70 Q80 -96 100 -84 Q110 -70 92 -48 Q64 -6 10 22 Z",
                       fill=FUR), path("M84 -80 Q100 -84 100 -72", stroke="#ffffff", sw=5)], SW)


def scaled(child):
    """A child of the guide clip drawn at FIG_SCALE about his figure's left foot: his feet stay on
    the clip's origin line and his left side where it is, and he reaches less far to his right."""
    if FIG_SCALE == 1:
        return child
    ax = (FIG[0] + 56) * (1 - FIG_SCALE)
    out = dict(child)
    out["x"] = r(ax + FIG_SCALE * child.get("x", 0))
    out["y"] = r(FIG_SCALE * child.get("y", 0))
    for k in ("scaleX", "scaleY"):
        out[k] = r(FIG_SCALE * child.get(k, child.get("scale", 1)))
    out.pop("scale", None)
    return out


def r(v):
    return round(v, 3)


def glow():
    defs = radial("g", [(0, "#fff8b0", 1), (0.55, "#ffe680", 0.7), (1, "#ffd23f", 0)])
    return (-300, -360, 600, 720), ellipse(0, 0, 300, 360, fill="url(#g)"), defs


def main():
    torso_art = drawing("bazo_torso", (90, 280, 240, 360), torso())
    head_art = drawing("bazo_head", (40, 36, 340, 280), head())
    eye_art = {k: drawing(f"bazo_oczy_{k}", (136, 146, 148, 76), eyes(k)) for k in ("open", "half", "shut")}
    mouth_art = {k: drawing(f"bazo_usta_{k}", MOUTH_BOX, mouth(k))
                 for k in ("rest", "small", "wide", "o", "closed")}
    arm_art = {k: drawing(f"bazo_rece_{k}", (0, 190, 480, 320), arms(k)) for k in POSES}
    tail_art = drawing("bazo_ogon", (-14, -104, 128, 140), tail())
    box, body, defs = glow()
    glow_art = drawing("bazo_glow", box, body, defs)
    hit_art = drawing("bazo_hit", (0, 0, 100, 100), rect(0, 0, 100, 100, rx=30, fill="#000"))

    # the mouth: at rest on frame 1, talking from "mowi" round to "znowu", closing from "zamyka"
    talk = [("small", 4), ("wide", 5), ("small", 3), ("closed", 3), ("o", 4), ("wide", 4),
            ("small", 3), ("closed", 2), ("wide", 5), ("small", 4), ("o", 3), ("closed", 3)]
    kids = [fig(mouth_art["rest"], frames=[1, 1])]
    f = 2
    i = 0
    while f <= 57:
        shape, n = talk[i % len(talk)]
        kids.append(fig(mouth_art[shape], frames=[f, min(57, f + n - 1)]))
        f += n
        i += 1
    kids.append(fig(mouth_art["small"], frames=[58, 64]))
    kids.append(fig(mouth_art["closed"], frames=[65, 68]))
    kids.append(fig(mouth_art["rest"], frames=[69, 70]))
    symbols["usta"] = {"frames": 70, "labels": {"mowi": 2, "znowu": 58, "zamyka": 59},
                       "children": kids}
    # eyes that blink by themselves, out of step with anything else
    symbols["bazo_oczy"] = {"frames": 200, "children": [
        fig(eye_art["open"], frames=[1, 186]), fig(eye_art["half"], frames=[187, 188]),
        fig(eye_art["shut"], frames=[189, 193]), fig(eye_art["half"], frames=[194, 195]),
        fig(eye_art["open"], frames=[196, 200])]}
    symbols["bazo_ogon"] = {"frames": 40, "children": [
        {"svg": tail_art, "x": -14, "y": -104,
         "keys": [{"frame": 1, "rotation": -16, "tween": True},
                  {"frame": 20, "rotation": 18, "tween": True},
                  {"frame": 40, "rotation": -14}]}]}
    symbols["bazo_ogon_art"] = {"svg": tail_art, "origin": [14, 104]}
    symbols["bazo_ogon"]["children"][0] = {"symbol": "bazo_ogon_art", "x": 0, "y": 0,
                                           "keys": symbols["bazo_ogon"]["children"][0]["keys"]}
    symbols["pulsbazoa"] = {"frames": 175, "children": [
        {"name": "glow", "symbol": "bazo_glow", "x": 0, "y": 0, "alpha": 0}]}
    symbols["bazo_glow"] = {"svg": glow_art, "origin": [-box[0], -box[1]]}
    symbols["kontrol"] = {"frames": 2, "children": []}
    symbols["ogolne"] = {"frames": GENERAL_FRAMES, "labels": GENERAL_LINES, "children": []}

    # poses between lines: each line's frames, up to the next line, hold one pose
    starts = sorted(TOPIC_LINES.items(), key=lambda kv: kv[1])
    chain = ["point", "explain", "thumbs", "think"]
    spans = [("idle", 1, starts[0][1] - 1)]
    n = 0
    for k, (line, frame) in enumerate(starts):
        last = starts[k + 1][1] - 1 if k + 1 < len(starts) else TOPIC_FRAMES
        if line.endswith("_01") and len(line) == 5:
            pose = "wave"
        elif line in ("RC_06", "RC_07", "LG_05", "LG_06", "LG_07", "LG_08"):
            pose = "point"
        else:
            pose = chain[n % len(chain)]
            n += 1
        spans.append((pose, frame, last))
    children = [
        {"name": "puls", "symbol": "pulsbazoa", "x": FIG[0] + 210, "y": FIG[1] + 330},
        {"name": "ogon", "symbol": "bazo_ogon", "x": FIG[0] + 292, "y": FIG[1] + 500},
        fig(torso_art),
        *[fig(arm_art[p], frames=[a, b]) for p, a, b in spans],
        fig(head_art),
        {"name": "oczy", "symbol": "bazo_oczy", "x": 0, "y": 0},
        {"name": "usta", "symbol": "usta", "x": 0, "y": 0},
        {"name": "ogolne", "symbol": "ogolne", "x": 0, "y": 0},
        {"name": "kontrol", "symbol": "kontrol", "x": 0, "y": 0},
        # his touch area: his head, body and legs, no wider than his head (the vehicle's parts
        # beside him stay the vehicle's)
        {"name": "bazobat", "symbol": "bazo_hit", "x": FIG[0] + 56, "y": FIG[1] + 40,
         "scaleX": 3.08, "scaleY": 6.0, "alpha": 0},
    ]
    symbols["bazo_hit"] = {"svg": hit_art, "hitArea": True}  # unseen, and takes touches
    symbols["bazo_types"] = {"frames": TOPIC_FRAMES, "labels": TOPIC_LINES,
                             "children": [scaled(c) for c in children]}

    # --- the switch: its two looks, and the state on the main stage ---------------------------
    face = lambda look: (head() + eyes(look) + mouth("rest"))  # noqa: E731
    for look, name, colour, light, badge in (
            ("open", "bazoon", "#ff9f1a", "#ffd66b",
             inked([circle(124, 124, 26, fill="#5fbf4a"),
                    path("M114 116 V132 M122 110 Q132 124 122 138 M130 104 Q146 124 130 144",
                         stroke="#ffffff", sw=5)], 5)),
            ("shut", "bazooff", "#8d97a8", "#c9d0dc",
             inked([circle(124, 124, 26, fill="#ff3b30"),
                    path("M114 114 L134 134 M134 114 L114 134", stroke="#ffffff", sw=7)], 5))):
        defs = radial("face", [(0, light, 1), (1, colour, 1)], cx=0.4, cy=0.3, r=0.8)
        body = (inked([circle(75, 75, 68, fill="url(#face)")], 8)
                + f'<g transform="translate(75 84) scale(0.36) translate(-210 -180)">{face(look)}</g>'
                + badge)
        rel = drawing("ikona_" + name, (0, 0, 152, 152), body, defs)
        symbols["ikona_" + name] = {"svg": rel}
    symbols["ikonabazoa"] = {"frames": 2, "children": [
        {"name": "bazoon", "symbol": "ikona_bazoon", "x": 0, "y": 0, "frames": [1, 1]},
        {"name": "bazooff", "symbol": "ikona_bazooff", "x": 0, "y": 0, "frames": [2, 2]}]}
    # no drawing: the state is all it holds; it lives on the main stage, seen by no one
    symbols["bazokontrol"] = {"frames": 98, "labels": {"wylaczony": 38}, "children": []}

    out = ASSETS / "symbols" / "guide.json"
    out.write_text(json.dumps({"symbols": symbols}, indent=1) + "\n")
    print(out)


if __name__ == "__main__":
    main()
