#!/usr/bin/env python3
"""Writes the garage's drawings under assets/art/garage/ and their timelines,
assets/symbols/garage.json: the garage `samochody`, its vehicle holder `calosc` (class
`pojazdy`) with the three bodies, their parts resting as drawn, the buttons and the teasers.

The numbers that logic animates (the holder's views, the drive positions, the guide's place)
are fixed by the garage's logic; everything here places the drawings around them. Run:
    python3 tools/art/garage_symbols.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))

import garage_colorado  # noqa: E402
import garage_fire  # noqa: E402
import garage_police  # noqa: E402
import garage_scene  # noqa: E402
import garage_teasers  # noqa: E402
from garage_kit import ART, ASSETS, Kit, compose, inner  # noqa: E402
from svgkit import circle, rect, viewbox, write_bleed  # noqa: E402

symbols = {}
kit = Kit(symbols)

# unseen touch areas, scaled to each button's size: placed at alpha 0, and marked as touch areas,
# since nothing else at alpha 0 takes a touch
symbols["garage_hit_box"] = {"svg": kit.drawing("hit_box", (0, 0, 100, 100),
                                                 rect(0, 0, 100, 100, rx=18, fill="#000")),
                             "hitArea": True}
symbols["garage_hit_disc"] = {"svg": kit.drawing("hit_disc", (0, 0, 100, 100),
                                                  circle(50, 50, 50, fill="#000")),
                              "hitArea": True}
symbols["garage_hit_clip"] = {"children": [{"svg": ART + "hit_box.svg"}], "hitArea": True}

BODIES = (("police_dodge", garage_police, (150, 380, 900, 440)),
          ("colorado_full", garage_colorado, (-30, 240, 1080, 590)),
          ("Sterling_fire", garage_fire, (-360 + garage_fire.SHIFT, 280, 1620, 620)))
for cls, module, _ in BODIES:
    kit.body(cls, module.layers(kit))
for c in symbols["Sterling_fire"]["children"]:
    c["x"] = round(c.get("x", 0) + garage_fire.SHIFT, 2)

# --- the holder: frame N shows vehicle N as `samochod`, over the spotlight `s` ---------------
VIEWS = ((1.8, -770, -840), (1.5, -300, -500), (1, 256, 0))  # the holder's zoom per vehicle
PARK = (524, 344)  # the body's place in the holder when parked
SIGN_AT = (1230, 760)  # in the garage, over the bay where the vehicles park
holder = []
for frame, ((scale, hx, hy), (cls, _, _)) in enumerate(zip(VIEWS, BODIES), 1):
    box, body, defs = garage_scene.sign(frame)
    symbols[f"garage_s{frame}"] = {"svg": kit.drawing(f"s{frame}", box, body, defs),
                                   "origin": [-box[0], -box[1]]}
    # placed in the holder so that it lands on its place in the garage, at its size there
    holder.append({"name": "s", "symbol": f"garage_s{frame}",
                   "x": round((SIGN_AT[0] - hx) / scale, 2), "y": round((SIGN_AT[1] - hy) / scale, 2),
                   "scale": round(1 / scale, 4), "frames": [frame, frame]})
    holder.append({"name": "samochod", "symbol": cls, "x": PARK[0], "y": PARK[1],
                   "frames": [frame, frame]})
symbols["pojazdy"] = {"frames": 3, "children": holder}

# --- buttons ---------------------------------------------------------------------------------
buttons = []
VEHICLE_BUTTONS = (("#3b6cf6", "#8fb0ff"), ("#ffb400", "#ffe58a"), ("#ff3b30", "#ff9a8a"))
for i, ((cls, _, pbox), (colour, light)) in enumerate(zip(BODIES, VEHICLE_BUTTONS), 1):
    icon_defs, icon_body = compose(symbols, cls)
    vb, vbody, vdefs = garage_scene.vehicle_button(colour, light, icon_body, pbox, 150 / pbox[2])
    rel = kit.drawing(f"btn{i:02d}", vb, vbody, vdefs + icon_defs)
    symbols[f"garage_btn{i:02d}"] = {"svg": rel}
    buttons.append({"name": f"btn{i:02d}", "symbol": f"garage_btn{i:02d}", "x": 1100 + 220 * (i - 1),
                    "y": 24})

arts = garage_teasers.build(kit, symbols)
TEASER_ICONS = (("shell_ambulance", "art/shell/veh_ambulance.svg", 0.26, "#ff3b30", "#ff9a8a"),
                ("heli_a", None, 0.2, "#3aa0ff", "#a8d8ff"),
                ("shell_tow", "art/shell/veh_tow.svg", 0.22, "#ff9f1a", "#ffd38a"),
                ("motor", None, 0.26, "#3b6cf6", "#8fb0ff"),
                ("plane", None, 0.17, "#ffd23f", "#fff0a0"),
                ("digger_a", None, 0.18, "#8fd36b", "#d4f5b8"),
                ("shell_command", "art/shell/veh_command.svg", 0.26, "#9a5cff", "#d9a6ff"))
for k, (name, shell_art, scale, colour, light) in enumerate(TEASER_ICONS):
    rel = shell_art or arts[name]
    idefs, ibody = inner(rel)
    # the teaser's picture, its ids made its own so they cannot meet the button's
    idefs, ibody = (t.replace('id="', 'id="i').replace("url(#", "url(#i") for t in (idefs, ibody))
    x, y, w, h = viewbox(ASSETS, rel)
    icon = (f'<g transform="translate(80 82) scale({scale}) translate({-(x + w / 2)} {-(y + h / 2)})">'
            f"{ibody}</g>")
    vb, face, fdefs = garage_scene.teaser_button(colour, light, icon)
    btn = kit.drawing(f"btn{k + 4:02d}", vb, face, fdefs + idefs)
    symbols[f"garage_btn{k + 4:02d}"] = {"svg": btn}
    buttons.append({"name": f"btn{k + 4:02d}", "symbol": f"garage_btn{k + 4:02d}",
                    "x": 560 + 212 * k, "y": 1368})

# --- the garage ------------------------------------------------------------------------------
box, body, defs = garage_scene.backdrop()
back = kit.drawing("backdrop", box, body, defs)
# the backdrop with its bleed, the garage drawn on past the stage for wide and tall screens
bbody, bdefs = garage_scene.backdrop_bleed()
symbols["garage_backdrop"] = {"svg": back, "bleed": write_bleed(
    lambda name, pbox, pb, pd: kit.drawing(name, pbox, pb, pd), "backdrop", bbody, bdefs, box)}
symbols["samochody"] = {"children": [
    {"symbol": "garage_backdrop"},
    {"name": "calosc", "symbol": "pojazdy", "x": VIEWS[0][1], "y": VIEWS[0][2],
     "scale": VIEWS[0][0]},
    {"name": "zajawki", "symbol": "zajawki", "x": 0, "y": 0},
    # the guide comes in from the left, transparent; the garage slides and fades it in
    {"name": "bazo", "symbol": "bazo_types", "x": -233, "y": 1330, "alpha": 0},
    {"name": "ikonabazoa", "symbol": "ikonabazoa", "x": 214, "y": 1362},
    *buttons,
]}

# drawings of an earlier run that this one no longer writes
for old in (ASSETS / ART).rglob("*.svg"):
    if str(old.relative_to(ASSETS)) not in kit.written:
        old.unlink()

out = ASSETS / "symbols" / "garage.json"
out.write_text(json.dumps({"symbols": symbols}, indent=1) + "\n")
print(out)
