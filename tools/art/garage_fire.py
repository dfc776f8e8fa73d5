"""The fire engine's body `Sterling_fire`, drawn in its own coordinates (the holder shows it at
zoom 1): side view facing right, ground at y 880. A long-nosed truck with a ladder on top, two
roller shutters, big and small side doors, a pump panel with the throttle and an exhaust stack.
The body stands SHIFT to the left of its drawn coordinates, so that its engine cover, tilted
forward, stays on the stage."""
import math

import garage_parts as parts
from garage_kit import hit
from svgkit import INK, circle, ellipse, group, inked, path, poly, rect

SW = 10
RED, RED_DARK, WHITE, CHROME, GLASS = "#ff3b30", "#d42a20", "#ffffff", "#dfe5ee", "#aee4ff"
WHEELS = ((150, 775), (1045, 775))
SHIFT = -40
R = 105
TOP, SILL = 440, 770
DOOR_FRAMES = 78  # the four doors' timelines end together


def door_swing(cls):
    """A door's swing: 72 degrees over 35 frames, timed by the table to its sounds."""
    return parts.toggle_swing(cls, 72, 35, last=DOOR_FRAMES, ease_open="out")

COVER_AT = (1010, 830)  # the engine cover's place: its logic puts `btnswiatla` at y -220 of it
COVER_HINGE = (1214, 786)  # it tilts forward on a hinge over the bumper


def silhouette():
    arch = []
    for cx, cy in reversed(WHEELS):
        arch.append(f"L{cx + 122} {SILL} L{cx + 122} {cy} A122 122 0 0 0 {cx - 122} {cy} "
                    f"L{cx - 122} {SILL}")
    return (f"M-318 {SILL} L-326 {TOP + 20} Q-326 {TOP} -306 {TOP} L760 {TOP} L792 {TOP} "
            f"L796 432 Q800 418 820 418 L972 418 Q992 418 996 436 L1012 598 L1190 604 "
            f"Q1214 606 1216 630 L1220 {SILL} " + " ".join(arch) + f" L-318 {SILL} Z")


def layers(kit):
    d = kit.drawing
    L = []
    L.append(("art", d("fire/shadow", (-360, 850, 1620, 56),
                       ellipse(450, 880, 800, 20, fill="#000", opacity=0.2))))
    ladder = inked([
        rect(-300, 418, 40, 26, fill="#8d97a8"), rect(640, 418, 40, 26, fill="#8d97a8"),
        rect(-332, 372, 1080, 16, rx=6, fill=CHROME), rect(-332, 404, 1080, 16, rx=6, fill=CHROME),
        path(" ".join(f"M{x} 388 V404" for x in range(-310, 740, 48)), stroke="#8d97a8", sw=8),
    ], SW * 0.8)
    L.append(("art", d("fire/ladder", (-342, 362, 1100, 90), ladder)))
    body = inked([
        path(silhouette(), fill=RED),
        *[circle(cx, cy, 116, fill="#1d1a2e", stroke="none") for cx, cy in WHEELS],
        # the cab's interior behind its glass
        path("M806 452 L980 452 L996 600 L806 600 Z", fill="#2d3a63"),
        # white stripe and gold line, the cab's back edge
        rect(-324, 690, 1544, 22, fill=WHITE, stroke="none"),
        path(f"M-322 724 H{WHEELS[0][0] - 124} M{WHEELS[0][0] + 124} 724 H{WHEELS[1][0] - 124}",
             stroke="#ffd23f", sw=8),
        path("M792 444 V770", sw=SW),
        path("M-300 460 H780", stroke=WHITE, sw=8, opacity=0.4),
        # compartment above the rear wheel: a coiled hose
        rect(20, 462, 262, 168, rx=14, fill="#3d3656"),
        *[circle(150, 546, rr, stroke="#ffd23f", sw=16) for rr in (62, 38)],
        circle(150, 546, 14, fill="#8d97a8"),
        # pump panel with its gauges
        rect(668, 462, 84, 284, rx=12, fill=CHROME),
        circle(710, 506, 24, fill=WHITE), path("M710 506 L722 494", sw=6),
        circle(710, 566, 24, fill=WHITE), path("M710 566 L696 556", sw=6),
        # cab step, front bumper, grille
        rect(862, 796, 140, 22, rx=8, fill="#8d97a8"),
        rect(1196, 762, 46, 56, rx=12, fill=CHROME),
        path("M1210 628 V752", stroke="#8d97a8", sw=14),
        # mirror on its arm
        path("M1000 520 L1030 520 M1030 490 V560", sw=8),
        rect(1020, 484, 24, 80, rx=10, fill="#5b647a"),
    ], SW)
    L.append(("art", d("fire/body", (-340, 408, 1600, 420), body)))
    # what the opening parts uncover, drawn into the body's drawing: under every part, one
    # texture and one layer fewer; the steps too, which nothing covers
    holes = []
    rear = inked([rect(-322, 462, 80, 280, rx=12, fill=RED_DARK),
                  path("M-282 480 V724", stroke=RED, sw=8), circle(-262, 600, 9, fill=CHROME)], SW)
    L.append(("part", "sterling_fire_bagaznik", "bagaznik", (-322, 462),
              [d("fire/bagaznik", (-332, 452, 100, 300), rear)]))
    steps = inked([rect(-340, 772, 108, 20, rx=6, fill="#8d97a8"),
                   rect(-340, 812, 108, 20, rx=6, fill="#8d97a8"),
                   path("M-334 782 V830 M-238 782 V830", sw=8)], SW * 0.8)
    holes.append(steps)
    stack = inked([rect(752, 300, 30, 250, rx=8, fill=CHROME),
                   rect(746, 292, 42, 20, rx=6, fill="#8d97a8"),
                   path("M760 320 V530", stroke=WHITE, sw=6, opacity=0.7)], SW * 0.8)
    L.append(("part", "sterling_fire_rura", "rura", (767, 300),
              [d("fire/rura", (736, 282, 62, 278), stack)]))
    # the shutters: the compartment's tools, the shutter over them through its opening, the drum
    # it rolls up into, and its touch areas (open while it is down, close while it is up); the
    # logic rolls it up by 172 and 104
    shutters = []
    for i, (x, y, w, h) in enumerate(((-232, 462, 240, 186), (476, 462, 184, 112)), 1):
        inside = inked([rect(0, 0, w, h, rx=10, fill="#3d3656"),
                        rect(8, h * 0.52, w - 16, 8, rx=3, fill="#8d97a8", sw=SW * 0.5),
                        rect(16, h - 56, 40, 44, rx=8, fill=RED),
                        path(f"M28 {h - 56} V{h - 64} H44 V{h - 56}", sw=SW * 0.5),
                        path(f"M70 {h - 12} V{h - 60} h14 v-8", stroke="#ffd23f", sw=12),
                        rect(w - 70, 16, 50, h - 30, rx=14, fill="#ffd23f"),
                        path(f"M{w - 62} 34 H{w - 28}", stroke="#ffffff", sw=6, opacity=0.7),
                        circle(w - 45, h * 0.3, 9, fill="#1d1a2e", stroke="none")]
                       + ([rect(98, 20, 56, 64, rx=24, fill=RED),
                           rect(92, 72, 68, 12, rx=6, fill=RED),
                           path("M108 34 Q120 26 134 28", stroke="#ffffff", sw=6),
                           path(f"M110 {h - 14} L150 {h - 70} M142 {h - 80} l16 10 l-8 14", sw=8),
                           circle(126, h - 42, 16, fill="#aab4c6")] if i == 1 else []),
                       SW * 0.8)
        slats = " ".join(f"M8 {yy} H{w - 8}" for yy in range(22, h - 10, 22))
        shutter = inked([rect(0, 0, w, h, rx=10, fill=CHROME),
                         path(slats, stroke="#aab4c6", sw=5),
                         rect(w / 2 - 30, h - 22, 60, 12, rx=6, fill="#5b647a")], SW * 0.8)
        drum = inked([rect(-4, -12, w + 8, 22, rx=10, fill="#aab4c6"),
                      path(f"M8 -4 H{w - 8}", stroke="#ffffff", sw=5, opacity=0.7)], SW * 0.8)
        cls = f"sterling_fire_roleta{i}"
        a_in = d(f"fire/roleta{i}_inside", (-6, -6, w + 12, h + 12), inside)
        a_sh = d(f"fire/roleta{i}", (-6, -6, w + 12, h + 12), shutter)
        a_mask = d(f"fire/roleta{i}_mask", (0, 0, w, h), rect(0, 0, w, h, rx=10, fill="#000"))
        a_drum = d(f"fire/roleta{i}_beben", (-10, -18, w + 20, 34), drum)
        kit.symbols[cls + "_roleta"] = {"children": [kit.art(a_sh)]}
        kit.symbols[cls] = {"frames": 2, "children": [
            kit.art(a_in),
            dict(kit.art(a_mask), name="maska"),
            {"name": "roleta", "symbol": cls + "_roleta", "x": 0, "y": 0, "mask": "maska"},
            kit.art(a_drum),
            parts.on(hit("btn1", "box", 0, 0, w, h), 1, 1),
            parts.on(hit("btn2", "box", 0, 0, w, h), 2, 2),
        ]}
        shutters.append({"name": f"roleta{i}", "symbol": cls, "x": x - 476, "y": y - 462})
    kit.symbols["sterling_fire_rolety"] = {"children": shutters}
    L.append(("child", {"name": "rolety", "symbol": "sterling_fire_rolety", "x": 476, "y": 462}))
    # the cab's doors, hung on their front edges: the far one seen through the glass turns away,
    # the near one turns out and shows the cab
    pts = [(874, 600), (874, 462), (976, 462), (990, 600)]
    holes.append(path(poly(pts), fill="#ffe6bd", stroke="none"))
    far = d("fire/drzwi_przednie_lewe", (866, 454, 132, 154),
            inked([path(poly(pts), fill="#d8f2ff")], SW * 0.6))
    L.append(("clip", "sterling_fire_drzwi_przednie_lewe", "drzwi_przednie_lewe", (990, 600),
              parts.door_clip(kit, "sterling_fire_drzwi_przednie_lewe", [kit.art(far, 990, 600)],
                              door_swing("sterling_fire_drzwi_przednie_lewe"), 874 - 990,
                              toward=-1)))
    # the seats behind the cab's glass and the crew's window, in one drawing
    seats = inked([rect(906, 486, 50, 80, rx=18, fill="#4b5573"),
                   path("M960 598 L976 540", stroke="#1d1a2e", sw=12)], SW * 0.7)
    crew = inked([rect(806, 456, 54, 140, rx=16, fill=GLASS),
                  path("M820 470 L834 470 L818 560 L810 560 Z", fill=WHITE, stroke="none", opacity=0.8)],
                 SW)
    L.append(("art", d("fire/okno", (796, 446, 210, 160), seats + crew)))
    cab = inked([rect(870, 602, 132, 186, fill="#27304f", stroke="none"),
                 rect(884, 600, 96, 62, rx=20, fill="#4b5573", sw=SW * 0.6),
                 rect(892, 608, 66, 12, rx=6, fill="#6b7596", stroke="none"),
                 path("M870 700 H1002", stroke="#1d1a2e", sw=10),
                 rect(870, 748, 132, 40, fill="#8d97a8", sw=SW * 0.6),
                 path("M900 760 H972", stroke="#5b647a", sw=8)], SW * 0.6)
    holes.append(cab)
    door = inked([
        path("M868 600 L868 452 L978 452 L994 600 Z", fill=GLASS, opacity=0.5, stroke="none"),
        path("M900 466 L920 466 L896 588 L876 588 Z", fill=WHITE, stroke="none", opacity=0.75),
        path("M868 600 H1004 L1004 790 L868 790 Z", fill=RED, stroke="none"),
        rect(868, 690, 136, 22, fill=WHITE, stroke="none"),
        path("M868 790 L868 452 L978 452 L994 600 L1004 600 L1004 790 Z"),
        path("M868 600 H1004"),
        rect(884, 618, 40, 13, rx=6, fill="#5b647a", sw=SW * 0.6),
        circle(950, 650, 26, fill="#ffd23f", sw=SW * 0.7),
        path("M950 632 Q966 652 950 668 Q934 652 950 632 Z", fill=RED, sw=SW * 0.4),
    ], SW)
    a_door = d("fire/drzwi_przednie_prawe", (858, 442, 156, 358), door)
    a_edge = d("fire/drzwi_przednie_prawe_krawedz", (-26, -4, 30, 198), inked([
        rect(-22, 0, 22, 190, rx=5, fill=RED_DARK), path("M-11 8 V182", stroke="#1d1a2e", sw=5)],
        SW * 0.6))
    # below the glass: the far door's button is over the window; above the front wheel, whose
    # hotspot takes the door's corner it covers
    door_buttons = [parts.on(hit(b, "box", 868 - 1004, 606 - 600, 136, 108), f, f)
                    for b, f in (("btn1", 1), ("btn2", 61))]
    L.append(("clip", "sterling_fire_drzwi_przednie_prawe", "drzwi_przednie_prawe", (1004, 600),
              parts.door_clip(kit, "sterling_fire_drzwi_przednie_prawe", [kit.art(a_door, 1004, 600)],
                              door_swing("sterling_fire_drzwi_przednie_prawe"), 868 - 1004,
                              toward=1, edge=kit.art(a_edge),
                              extra=door_buttons)))
    # the side compartments behind their doors: an axe, helmets and an extinguisher behind the
    # big one, a coiled hose behind the small one
    big_in = inked([
        rect(-170, 2, 168, 280, rx=10, fill="#3d3656"),
        rect(-162, 96, 152, 8, rx=3, fill="#8d97a8", sw=SW * 0.5),
        *[group([path(f"M{x - 26} 80 Q{x - 26} 40 {x} 40 Q{x + 26} 40 {x + 26} 80 Z", fill=c),
                 rect(x - 32, 76, 64, 12, rx=6, fill=c),
                 path(f"M{x - 12} 54 Q{x - 4} 48 {x + 8} 50", stroke="#ffffff", sw=5)])
          for x, c in ((-126, "#ffd23f"), (-56, RED))],
        rect(-150, 150, 44, 110, rx=18, fill=RED), rect(-140, 136, 24, 18, rx=6, fill="#5b647a"),
        path("M-116 146 Q-96 140 -96 164", stroke="#1d1a2e", sw=6),
        path("M-80 266 L-34 128", stroke="#c98a4b", sw=12),
        path("M-42 120 Q-18 126 -22 152 L-40 146 Z", fill="#aab4c6"),
    ], SW * 0.8)
    holes.append(f'<g transform="translate(466 462)">{big_in}</g>')
    big = inked([rect(-172, 0, 172, 284, rx=12, fill=RED_DARK),
                 rect(-156, 16, 140, 252, rx=8, fill=RED),
                 rect(-152, 132, 14, 48, rx=6, fill=CHROME)], SW)
    a_big = d("fire/drzwi_boczne_duze", (-180, -8, 188, 300), big)
    a_big_edge = d("fire/drzwi_boczne_duze_krawedz", (-26, -4, 30, 292), inked([
        rect(-22, 0, 22, 284, rx=5, fill=RED_DARK), path("M-11 10 V274", stroke="#1d1a2e", sw=5)],
        SW * 0.6))
    big_buttons = [parts.on({"name": b, "symbol": "garage_hit_clip", "x": -172, "y": 0,
                             "scaleX": 1.72, "scaleY": 2.84, "alpha": 0}, f, f)
                   for b, f in (("btn1", 1), ("btn2", 61))]
    L.append(("clip", "sterling_fire_drzwi_boczne_duze", "drzwi_boczne_duze", (466, 462),
              parts.door_clip(kit, "sterling_fire_drzwi_boczne_duze", [kit.art(a_big)],
                              door_swing("sterling_fire_drzwi_boczne_duze"),
                              -172, toward=1, edge=kit.art(a_big_edge), extra=big_buttons)))
    small_in = inked([
        rect(2, 2, 152, 146, rx=10, fill="#3d3656"),
        *[circle(78, 76, rr, stroke="#ffd23f", sw=14) for rr in (52, 32)],
        circle(78, 76, 12, fill="#8d97a8"),
        path("M126 112 L146 140", stroke="#aab4c6", sw=12),
    ], SW * 0.8)
    holes.append(f'<g transform="translate(490 592)">{small_in}</g>')
    small = inked([rect(0, 0, 156, 150, rx=12, fill=RED_DARK),
                   rect(14, 14, 128, 122, rx=8, fill=RED),
                   rect(54, 118, 48, 14, rx=6, fill=CHROME)], SW)
    a_small = d("fire/drzwi_boczne_male", (-8, -8, 172, 166), small)
    a_small_edge = d("fire/drzwi_boczne_male_krawedz", (-4, -4, 30, 158), inked([
        rect(0, 0, 22, 150, rx=5, fill=RED_DARK), path("M11 10 V140", stroke="#1d1a2e", sw=5)],
        SW * 0.6))
    small_buttons = [parts.on(hit(b, "box", 0, 0, 156, 150), f, f) for b, f in (("btn1", 1), ("btn2", 61))]
    L.append(("clip", "sterling_fire_drzwi_boczne_male", "drzwi_boczne_male", (490, 592),
              parts.door_clip(kit, "sterling_fire_drzwi_boczne_male", [kit.art(a_small)],
                              door_swing("sterling_fire_drzwi_boczne_male"),
                              156, toward=1, edge=kit.art(a_small_edge), extra=small_buttons)))
    L.append(("clip", "sterling_fire_silnik", "silnik", COVER_AT, cover(kit, d, holes)))
    # beacons: the bar with its three domes; while flashing, the three lamp clips light them
    domes = []
    for i, x in enumerate((852, 902, 952), 1):
        domes += [path(f"M{x - 22} 418 V402 Q{x - 22} 384 {x} 384 Q{x + 22} 384 {x + 22} 402 V418 Z",
                       fill=RED if i != 2 else "#3aa0ff"),
                  path(f"M{x - 12} 398 Q{x - 8} 390 {x} 390", stroke=WHITE, sw=5)]
        colour = RED if i != 2 else "#3aa0ff"
        glow = parts.halo(kit, f"fire/k{i}_blask", colour, 96)
        kit.symbols[f"sterling_fire_k{i}_blask"] = {"svg": glow, "origin": [96, 96]}
        kit.symbols[f"sterling_fire_k{i}"] = {"frames": 12, "children": [parts.moving(
            {"symbol": f"sterling_fire_k{i}_blask", "x": 0, "y": -16}, 12,
            alpha=parts.flashes(12, (0, 1, 2, 6, 7), first=1, fade=1))]}
    bar = inked([rect(822, 412, 160, 12, rx=5, fill="#8d97a8")] + domes, SW * 0.8)
    lamps = [parts.on({"name": f"k{i}", "symbol": f"sterling_fire_k{i}", "x": x - 902, "y": 0}, 2, 18)
             for i, x in enumerate((852, 902, 952), 1)]
    L.append(("clip", "sterling_fire_koguty", "koguty", (902, 418), {"frames": 18, "children": [
        kit.art(d("fire/koguty", (814, 374, 176, 58), bar), 902, 418), *lamps,
        parts.on(hit("btn1", "box", -84, -40, 168, 48), 1, 1),
        parts.on(hit("btn2", "box", -84, -40, 168, 48), 2, 18)]}))
    L.append(("clip", "sterling_wycieraczki", "wycieraczki", (1006, 596), parts.wiper_clip(
        kit, "sterling_wycieraczki", "fire/wycieraczki", 136, -100, SW * 0.8, 82,
        sweep=((16, 34), (48, 66)),
        extra=[parts.on(hit("btn1", "box", -40, -120, 60, 126), 1, 1),
               parts.on(hit("btn2", "box", -40, -120, 60, 126), 2, 82)])))
    throttle = inked([circle(0, 0, 30, fill=RED), circle(0, 0, 18, fill="#ff7a59", stroke="none"),
                      path("M-6 -12 L8 -2 L-2 2 L6 12", stroke=WHITE, sw=5)], SW * 0.8)
    a_thr = d("fire/gaz", (-40, -40, 80, 80), throttle)
    kit.symbols["sterling_dym_gaz"] = {"children": [kit.art(a_thr)]}
    # the smoke's one shared dot: white, so that each emitter's colour tints it; soft to its rim
    from svgkit import radial
    dot = d("fire/dym_kropka", (-6, -6, 12, 12), circle(0, 0, 6, fill="url(#k)"),
            radial("k", [(0, "#ffffff", 1), (0.45, "#ffffff", 0.75), (1, "#ffffff", 0)]))
    kit.symbols["sterling_dym_kropka"] = {"svg": dot, "origin": [6, 6]}
    # the smoke clip: its exhaust at (130, 268) sits on top of the stack
    L.append(("child", {"name": "dym", "symbol": "sterling_dym", "x": 767 - 130, "y": 296 - 268}))
    kit.symbols["sterling_dym"] = {"children": [
        {"name": "btn", "symbol": "sterling_dym_gaz", "x": 710 - 637, "y": 660 - 28}]}
    blinkers(kit)
    for name, x, y in (("swiatloczerw1", -296, 440), ("swiatlobiale1", 1240, 776),
                       ("swiatlobiale2", -336, 690)):
        L.append(("child", {"name": name, "symbol": name, "x": x, "y": y}))
    d("fire/body", (-350, 408, 1610, 434), body + "".join(holes))
    L.append(("wheels", R, SW, "fire", WHEELS))
    B = [
        ("btn_dach", "box", -326, 362, 1080, 84),
        ("btn_okno", "box", 800, 452, 64, 148),
        ("btndrzwileweprzod", "box", 872, 458, 94, 140),  # up to the wipers' button
        ("btn_bumper", "box", 1192, 756, 56, 66),
        ("btn_steps", "box", -346, 764, 120, 74),
        ("btn_kolo1", "disc", WHEELS[0][0] - R, WHEELS[0][1] - R, 2 * R, 2 * R),
        ("btn_kolo2", "disc", WHEELS[1][0] - R, WHEELS[1][1] - R, 2 * R, 2 * R),
    ]
    L.append(("buttons", B))
    return L


def cover(kit, d, holes):
    """The engine cover `sterling_fire_silnik`: hood and fenders in one, tilting forward on its
    hinge over the bumper to show the engine. Frame 1 runs once; 2 rests closed; it tilts from
    the latch of its opening sound over 40 frames and rests open at 62; touched, it falls shut
    from 63 to the slam of its closing sound (both sounds and their frames are the table's); 91
    goes back to 2. Its two lights are clips of their own, whose light follows the cover frame
    for frame."""
    ox, oy = COVER_AT
    hx, hy = COVER_HINGE[0] - ox, COVER_HINGE[1] - oy
    frames = 91
    o, s = parts.moves("sterling_fire_silnik"), parts.shuts("sterling_fire_silnik")
    assert 2 < o and o + 40 < 62 and 63 < s and s + 7 < frames, (o, s)
    tilt = parts.Track(0, (o, 0), (o + 40, 32, "inout"), (63, 32), (s, 0, "in"), (s + 3, 2, "out"),
                       (s + 7, 0, "inout"))
    arch = "L1218 770 L1167 770 A122 122 0 0 0 1004 660 Z"
    shell = inked([
        path("M1004 600 L1190 604 Q1214 606 1216 630 " + arch, fill=RED),
        rect(1141, 690, 77, 22, fill=WHITE, stroke="none"),
        path("M1020 614 L1188 618", stroke=WHITE, sw=7, opacity=0.5),
        *[path(f"M{x} 622 V644", stroke=RED_DARK, sw=8) for x in (1060, 1090, 1120)],
        path("M1186 642 Q1212 642 1212 668 L1212 680 L1182 680 Z", fill="#fff4b0"),
        circle(1196, 740, 12, fill="#ff9f1a"),
        path("M1004 600 L1190 604 Q1214 606 1216 630 " + arch),
    ], SW)
    bay = inked([
        path("M1008 604 L1188 608 Q1210 610 1212 632 L1214 766 L1170 766 A126 126 0 0 0 1008 664 Z",
             fill="#1d1a2e", stroke="none"),
        rect(1170, 622, 36, 140, rx=6, fill="#8d97a8"),
        path(" ".join(f"M1176 {y} H1200" for y in range(636, 760, 14)), stroke="#5b647a", sw=5),
        rect(1034, 612, 118, 34, rx=10, fill="#5b647a"),
        rect(1046, 604, 40, 14, rx=5, fill=RED), rect(1098, 604, 40, 14, rx=5, fill=RED),
        path("M1152 630 Q1166 630 1170 646", stroke="#1d1a2e", sw=8),
        circle(1140, 660, 10, fill="#ffd23f"),
    ], SW * 0.7)
    a_shell = d("fire/silnik", (994, 592, 234, 208), shell)
    holes.append(bay)  # into the body's drawing, under the cover
    kit.symbols["sterling_fire_silnik_pokrywa"] = {"children": [kit.art(a_shell, *COVER_HINGE)]}

    def follows(g):  # the cover's frame that a light's frame g shows
        if g <= 1:
            return 2
        if g <= 60:
            return g + 2  # played as the cover is sent to 3: two frames behind it
        if g <= 62:
            return 62     # held at 62 while the cover rests open
        return g + 1      # played from 62 as the cover is sent to 63

    def angle(g):
        return tilt(follows(g))

    lights = []
    for i, (lx, ly, colour, reach) in enumerate(((190, -168, "#fff6c8", 300),
                                                 (186, -90, "#ffcf7a", 0)), 1):
        kids = []
        if reach:
            ray = parts.beam(kit, f"fire/swiatlo{i}_snop", reach, 14, 80, colour, 0.9)
            kids.append({"svg": ray, "x": -6, "y": -82})
        r = 60 if reach else 34
        glow = parts.halo(kit, f"fire/swiatlo{i}", colour, r)
        kids.append({"svg": glow, "x": -r, "y": -r})
        kit.symbols[f"sterling_fire_swiatlo{i}_blask"] = {"children": kids}
        kit.symbols[f"sterling_fire_swiatlo{i}"] = {"frames": 89, "children": [parts.moving(
            {"name": "blask", "symbol": f"sterling_fire_swiatlo{i}_blask", "x": 0, "y": 0}, 89,
            **parts.about((hx - lx, hy - ly), (0, 0), angle))]}
        lights.append({"name": f"swiatlo{i}", "symbol": f"sterling_fire_swiatlo{i}", "x": lx,
                       "y": ly, "alpha": 0})
    return {"frames": frames, "children": [
        parts.moving({"name": "pokrywa", "symbol": "sterling_fire_silnik_pokrywa", "x": hx,
                      "y": hy}, frames, rotation=tilt),
        *lights,
        # above the front wheel and its hotspot, which the fenders arch over
        parts.on(hit("btn1", "box", -4, -226, 168, 82), 1, 2),  # up to the lights' switch
        parts.on(hit("btn2", "box", -10, -330, 250, 184), 62, 62),
        hit("btnswiatla", "disc", 164, -220, 60, 60),
    ]}


def blinkers(kit):
    """The three lights that will flash by themselves: a lens each, and the light (`swiatlo`,
    and the red one's second beam `swiatlo2`) unseen at rest."""
    from svgkit import radial
    d = kit.drawing
    white = radial("w", [(0, "#ffffff", 1), (0.45, "#f4fbff", 0.7), (1, "#e0f4ff", 0)])
    red = radial("r", [(0, "#ffe0d8", 1), (0.4, "#ff5a40", 0.7), (1, "#ff3b30", 0)])
    a_white = d("fire/blysk_bialy", (-50, -50, 100, 100), circle(0, 0, 50, fill="url(#w)"), white)
    beam = path("M0 0 L150 -26 Q166 0 150 26 Z", fill="url(#r)")
    a_beam = d("fire/blysk_czerwony", (0, -30, 170, 60), beam,
               radial("r", [(0, "#ffe0d8", 1), (0.5, "#ff5a40", 0.6), (1, "#ff3b30", 0)], cx=0, cy=0.5, r=1))
    kit.symbols["garage_blysk_bialy"] = {"children": [kit.art(a_white)]}
    kit.symbols["garage_blysk_czerwony"] = {"children": [kit.art(a_beam)]}
    lens_w = d("fire/lampka_biala", (-16, -16, 32, 32),
               inked([circle(0, 0, 11, fill="#f4fbff")], SW * 0.6))
    lens_r = d("fire/lampka_czerwona", (-22, -30, 44, 34),
               inked([path("M-16 0 V-10 Q-16 -24 0 -24 Q16 -24 16 -10 V0 Z", fill=RED),
                      rect(-20, -2, 40, 8, rx=3, fill="#8d97a8")], SW * 0.6))
    for name in ("swiatlobiale1", "swiatlobiale2"):
        kit.symbols[name] = {"children": [kit.art(lens_w),
                                          {"name": "swiatlo", "symbol": "garage_blysk_bialy",
                                           "x": 0, "y": 0, "alpha": 0}]}
    kit.symbols["swiatloczerw1"] = {"children": [
        kit.art(lens_r),
        {"name": "swiatlo", "symbol": "garage_blysk_czerwony", "x": 0, "y": -12, "alpha": 0},
        {"name": "swiatlo2", "symbol": "garage_blysk_czerwony", "x": 104, "y": -12, "alpha": 0,
         "rotation": -40},
    ]}
