"""The garage's own drawings in the garage's (the stage's) coordinates: the backdrop, the
spotlight sign `s`, and the buttons' faces."""
from svgkit import (BLEED_EXTENT, INK, circle, ellipse, group, inked, linear, path, poly, radial,
                    rect)

W, H = 2048, 1536
WALL = 610  # the back wall meets the floor


def backdrop():
    defs = (linear("wall", [(0, "#fff1d6"), (1, "#ffd9a0")])
            + linear("floor", [(0, "#9aa5b8"), (1, "#6f7890")])
            + linear("sky", [(0, "#7fd0ff"), (1, "#c8ecff")]))
    planks = "".join(rect(x, 0, 60, WALL, fill="#ffffff", opacity=0.35) for x in range(560, W, 240))
    # the open door at the upper left, where vehicles come in
    door = inked([
        rect(28, 96, 452, 520, fill="url(#sky)"),
        path("M28 470 Q150 430 260 452 T480 440 V616 H28 Z", fill="#8fd36b", stroke="none"),
        path("M28 520 L480 500 V616 H28 Z", fill="#b8bfcc", stroke="none"),
        path("M28 560 L480 548", stroke="#ffffff", sw=10, stroke_dasharray="40 30"),
        circle(380, 190, 44, fill="#ffe15a"),
        path("M60 250 q40 -40 90 -10 q30 -30 70 0 q30 0 30 30 h-190 z", fill="#ffffff"),
        rect(28, 96, 452, 520, fill="none"),
        # the rolled-up door in its box and the door's frame
        rect(10, 52, 488, 70, rx=14, fill="#ff9f1a"),
        path("M30 78 H478 M30 98 H478", stroke="#e07a00", sw=8),
        rect(8, 96, 28, 520, fill="#8d97a8"), rect(472, 96, 28, 520, fill="#8d97a8"),
    ], 10)
    tools = inked([
        rect(1440, 150, 520, 300, rx=18, fill="#c98a4b"),
        path(" ".join(f"M{x} {y}h1" for x in range(1470, 1940, 40) for y in range(180, 440, 40)),
             stroke="#8c5a2b", sw=8),
        # a wrench, a hammer, a screwdriver, pliers
        path("M1500 200 L1560 400", stroke="#aab4c6", sw=22),
        circle(1496, 192, 24, fill="#aab4c6"), circle(1496, 186, 10, fill="#c98a4b", stroke="none"),
        rect(1620, 200, 26, 200, rx=10, fill="#e07a3a"), rect(1594, 190, 78, 44, rx=10, fill="#8d97a8"),
        rect(1730, 260, 24, 150, rx=10, fill="#3aa0ff"), path("M1742 260 V200", stroke="#aab4c6", sw=10),
        path("M1830 210 L1870 400 M1900 210 L1860 400", stroke="#ff3b30", sw=18),
        circle(1865, 230, 14, fill="#aab4c6"),
    ], 8)
    sign = inked([
        path("M760 130 H1000 V300 Q1000 380 880 420 Q760 380 760 300 Z", fill="#3b6cf6"),
        path("M780 150 H980 V296 Q980 362 880 396 Q780 362 780 296 Z", fill="none", stroke="#ffffff",
             sw=8),
        path("M880 190 L898 236 L946 238 L908 266 L922 312 L880 286 L838 312 L852 266 L814 238 "
             "L862 236 Z", fill="#ffd23f"),
    ], 10)
    lamps = inked([
        *[group([path(f"M{x} 0 V70", sw=6), path(f"M{x - 70} 120 Q{x} 40 {x + 70} 120 Z", fill="#5fbf4a"),
                 ellipse(x, 122, 40, 12, fill="#fff6c2")]) for x in (640, 1240)],
    ], 8)
    light = "".join(path(f"M{x - 40} 126 L{x - 210} {WALL} H{x + 210} L{x + 40} 126 Z",
                         fill="#fffbe6", opacity=0.35) for x in (640, 1240))
    floor = inked([
        rect(0, WALL, W, H - WALL, fill="url(#floor)", stroke="none"),
        path(f"M0 {WALL} H{W}", sw=10),
        rect(0, WALL - 26, W, 26, fill="#ffd23f", stroke="none"),
        path(" ".join(f"M{x} {WALL - 26} l-26 26" for x in range(40, W + 40, 52)), stroke=INK, sw=14),
        # lines of the bay, running to the back of the garage
        *[path(f"M{x0} {WALL} L{x1} {H}", stroke="#ffffff", sw=14, opacity=0.5)
          for x0, x1 in ((560, 80), (1480, 1960))],
        path("M300 1290 H1760", stroke="#ffffff", sw=14, opacity=0.5),
        # an oil stain
        ellipse(470, 1470, 80, 20, fill="#5b647a", stroke="none", opacity=0.35),
    ], 10)
    body = (rect(0, 0, W, WALL, fill="url(#wall)") + planks + light + door + tools + sign + lamps
            + floor)
    return (0, 0, W, H), body, defs


def backdrop_bleed():
    """The garage past the stage's edges, for wide and tall screens: the wall with its planks,
    the yellow kerb and the floor with the bay's lines run on to each side; above, the wall
    rises to the roof's beam, where the lamps hang from, and the roof's boards; below, the floor
    comes on towards the viewer. Drawn in the backdrop's coordinates; where it meets the stage it
    matches the backdrop exactly (the same gradients, measured in the stage's units)."""
    x0, y0, x1, y1 = BLEED_EXTENT
    ew = x1 - x0
    beam = -330  # the roof's beam, under the ceiling
    defs = ('<linearGradient id="bwall" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" '
            f'y2="{WALL}"><stop offset="0" stop-color="#fff1d6"/><stop offset="1" stop-color="#ffd9a0"/>'
            '</linearGradient>'
            '<linearGradient id="bfloor" gradientUnits="userSpaceOnUse" x1="0" y1="' + str(WALL) + '" '
            f'x2="0" y2="{y1}"><stop offset="0" stop-color="#9aa5b8"/>'
            f'<stop offset="{(H - WALL) / (y1 - WALL):.4f}" stop-color="#6f7890"/>'
            '<stop offset="1" stop-color="#5a6278"/></linearGradient>'
            f'<linearGradient id="broof" gradientUnits="userSpaceOnUse" x1="0" y1="{y0}" x2="0" '
            f'y2="{beam}"><stop offset="0" stop-color="#e9c793"/><stop offset="1" stop-color="#f7dfb4"/>'
            '</linearGradient>')
    wall = rect(x0, beam, ew, WALL - beam, fill="url(#bwall)")
    # the planks run on at their spacing; none by the door, as on the stage
    planks = "".join(rect(x, beam, 60, WALL - beam, fill="#ffffff", opacity=0.35)
                     for x in range(560 - 240 * 6, x1, 240) if x < -60 or x >= 560)
    roof = inked([
        rect(x0, y0, ew, beam - y0, fill="url(#broof)", stroke="none"),
        # the roof's boards, and its rafters coming down to the beam
        path(" ".join(f"M{x0} {y} H{x1}" for y in range(beam - 140, y0, -140)), stroke="#d9b27a",
             sw=6),
        *[rect(x - 22, y0 - 20, 44, beam - y0 + 20, fill="#c98a4b") for x in range(-520, x1, 520)],
        rect(x0 - 20, beam - 60, ew + 40, 70, fill="#b8773c"),
        path(f"M{x0} {beam - 44} H{x1}", stroke="#e0a868", sw=8),
    ], 10)
    # the lamps' cords go up to the beam
    cords = inked([path(f"M{x} {beam + 10} V20", sw=6) for x in (640, 1240)], 8)
    floor = inked([
        rect(x0, WALL, ew, y1 - WALL, fill="url(#bfloor)", stroke="none"),
        path(f"M{x0} {WALL} H{x1}", sw=10),
        rect(x0, WALL - 26, ew, 26, fill="#ffd23f", stroke="none"),
        path(" ".join(f"M{x} {WALL - 26} l-26 26" for x in range(40 - 52 * 17, x1 + 40, 52)),
             stroke=INK, sw=14),
        # the bay's side lines, on towards the viewer
        *[path(f"M{x0_} {WALL} L{round(x0_ + (xb - x0_) * (y1 - WALL) / (H - WALL))} {y1}",
               stroke="#ffffff", sw=14, opacity=0.5)
          for x0_, xb in ((560, 80), (1480, 1960))],
    ], 10)
    return wall + planks + roof + cords + floor, defs


def sign(vehicle):
    """The sign `s` of each vehicle, in the bay before it arrives: a starburst with the vehicle's
    emblem (a police badge, a lifebuoy, a fire helmet), fading as the vehicle comes in. Small and
    flat: it is rasterized again at each step of the holder's zoom while it fades."""
    import math
    pts = []
    for k in range(24):
        rr = 170 if k % 2 == 0 else 128
        a = math.radians(k * 15 - 90)
        pts.append((round(rr * math.cos(a), 1), round(rr * math.sin(a), 1)))
    items = [path(poly(pts), fill="#ffd23f"), circle(0, 0, 104, fill="#ffffff")]
    if vehicle == 1:
        items += [path("M0 -78 L64 -54 V6 Q64 56 0 80 Q-64 56 -64 6 V-54 Z", fill="#3b6cf6"),
                  path("M0 -40 L11 -14 L40 -12 L18 6 L25 34 L0 19 L-25 34 L-18 6 L-40 -12 "
                       "L-11 -14 Z", fill="#ffd23f")]
    elif vehicle == 2:
        items += [circle(0, 0, 70, fill="#ff3b30"), circle(0, 0, 34, fill="#ffffff"),
                  *[path(f"M{round(70 * math.cos(a), 1)} {round(70 * math.sin(a), 1)} "
                         f"L{round(34 * math.cos(a), 1)} {round(34 * math.sin(a), 1)}",
                         stroke="#ffffff", sw=26) for a in (0.6, 2.17, 3.74, 5.31)],
                  circle(0, 0, 70), circle(0, 0, 34)]
    else:
        items += [path("M-74 30 Q-74 -60 0 -64 Q74 -60 74 30 Z", fill="#ff3b30"),
                  rect(-92, 24, 184, 26, rx=12, fill="#ff3b30"),
                  path("M0 -36 Q20 -10 0 14 Q-20 -10 0 -36 Z", fill="#ffd23f", sw=6),
                  path("M-44 -40 Q-20 -58 6 -58", stroke="#ffffff", sw=10)]
    return (-182, -182, 364, 364), inked(items, 10), ""


def button_face(colour, light):
    """The face of a round-cornered button, as the shell's buttons: a soft top light."""
    defs = linear("face", [(0, light), (1, colour)])
    return defs


def vehicle_button(colour, light, icon_svg, icon_box, scale):
    x, y, w, h = icon_box
    defs = linear("f", [(0, light), (1, colour)])
    body = inked([rect(8, 8, 184, 164, rx=34, fill="url(#f)"),
                  rect(22, 22, 156, 136, rx=24, fill="#ffffff", opacity=0.9, stroke="none"),
                  path("M36 34 H120", stroke="#ffffff", sw=10, opacity=0.8)], 8)
    icon = f'<g transform="translate(100 96) scale({scale}) translate({-(x + w / 2)} {-(y + h / 2)})">{icon_svg}</g>'
    return (0, 0, 200, 180), body + icon, defs


def teaser_button(colour, light, icon):
    defs = linear("f", [(0, light), (1, colour)])
    body = inked([circle(80, 80, 72, fill="url(#f)"),
                  circle(80, 80, 56, fill="#ffffff", opacity=0.92, stroke="none"),
                  path("M40 44 Q60 24 90 22", stroke="#ffffff", sw=9, opacity=0.8)], 8)
    return (0, 0, 160, 160), body + icon, defs
