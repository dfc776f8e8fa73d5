"""The fire engine's body `Sterling_fire`, drawn in its own coordinates (the holder shows it at
zoom 1): side view facing right, ground at y 880. A long-nosed truck with a ladder on top, two
roller shutters, big and small side doors, a pump panel with the throttle and an exhaust stack."""
from garage_kit import hit
from svgkit import INK, circle, ellipse, group, inked, path, poly, rect

SW = 10
RED, RED_DARK, WHITE, CHROME, GLASS = "#ff3b30", "#d42a20", "#ffffff", "#dfe5ee", "#aee4ff"
WHEELS = ((150, 775), (1045, 775))
R = 105
TOP, SILL = 440, 770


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
    rear = inked([rect(-322, 462, 80, 280, rx=12, fill=RED_DARK),
                  path("M-282 480 V724", stroke=RED, sw=8), circle(-262, 600, 9, fill=CHROME)], SW)
    L.append(("part", "sterling_fire_bagaznik", "bagaznik", (-322, 462),
              [d("fire/bagaznik", (-332, 452, 100, 300), rear)]))
    steps = inked([rect(-340, 772, 108, 20, rx=6, fill="#8d97a8"),
                   rect(-340, 812, 108, 20, rx=6, fill="#8d97a8"),
                   path("M-334 782 V830 M-238 782 V830", sw=8)], SW * 0.8)
    L.append(("art", d("fire/steps", (-350, 762, 128, 80), steps)))
    stack = inked([rect(752, 300, 30, 250, rx=8, fill=CHROME),
                   rect(746, 292, 42, 20, rx=6, fill="#8d97a8"),
                   path("M760 320 V530", stroke=WHITE, sw=6, opacity=0.7)], SW * 0.8)
    L.append(("part", "sterling_fire_rura", "rura", (767, 300),
              [d("fire/rura", (736, 282, 62, 278), stack)]))
    # the shutters: the compartment's tools, the shutter over them through its opening, and a
    # touch area; the shutter rolls up by 172 and 104
    shutters = []
    for i, (x, y, w, h) in enumerate(((-232, 462, 240, 186), (476, 462, 184, 112)), 1):
        inside = inked([rect(0, 0, w, h, rx=10, fill="#3d3656"),
                        rect(16, h - 56, 40, 44, rx=8, fill=RED),
                        path(f"M70 {h - 12} V{h - 60} h14 v-8", stroke="#ffd23f", sw=12),
                        rect(w - 70, 16, 50, h - 30, rx=14, fill="#ffd23f")], SW * 0.8)
        slats = " ".join(f"M8 {yy} H{w - 8}" for yy in range(22, h - 10, 22))
        shutter = inked([rect(0, 0, w, h, rx=10, fill=CHROME),
                         path(slats, stroke="#aab4c6", sw=5),
                         rect(w / 2 - 30, h - 22, 60, 12, rx=6, fill="#5b647a")], SW * 0.8)
        cls = f"sterling_fire_roleta{i}"
        a_in = d(f"fire/roleta{i}_inside", (-6, -6, w + 12, h + 12), inside)
        a_sh = d(f"fire/roleta{i}", (-6, -6, w + 12, h + 12), shutter)
        a_mask = d(f"fire/roleta{i}_mask", (0, 0, w, h), rect(0, 0, w, h, rx=10, fill="#000"))
        kit.symbols[cls + "_roleta"] = {"children": [kit.art(a_sh)]}
        kit.symbols[cls] = {"children": [
            kit.art(a_in),
            dict(kit.art(a_mask), name="maska"),
            {"name": "roleta", "symbol": cls + "_roleta", "x": 0, "y": 0, "mask": "maska"},
            hit("btn1", "box", 0, 0, w, h),
        ]}
        shutters.append({"name": f"roleta{i}", "symbol": cls, "x": x - 476, "y": y - 462})
    kit.symbols["sterling_fire_rolety"] = {"children": shutters}
    L.append(("child", {"name": "rolety", "symbol": "sterling_fire_rolety", "x": 476, "y": 462}))
    far = inked([path("M874 600 L874 462 L976 462 L990 600 Z", fill="#d8f2ff")], SW * 0.6)
    L.append(("part", "sterling_fire_drzwi_przednie_lewe", "drzwi_przednie_lewe", (990, 600),
              [d("fire/drzwi_przednie_lewe", (866, 454, 132, 154), far)]))
    L.append(("art", d("fire/seats", (880, 470, 120, 130), inked([
        rect(906, 486, 50, 80, rx=18, fill="#4b5573"),
        path("M960 598 L976 540", stroke="#1d1a2e", sw=12)], SW * 0.7))))
    crew = inked([rect(806, 456, 54, 140, rx=16, fill=GLASS),
                  path("M820 470 L834 470 L818 560 L810 560 Z", fill=WHITE, stroke="none", opacity=0.8)],
                 SW)
    L.append(("art", d("fire/okno", (796, 446, 74, 160), crew)))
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
    L.append(("part", "sterling_fire_drzwi_przednie_prawe", "drzwi_przednie_prawe", (1004, 600),
              [d("fire/drzwi_przednie_prawe", (858, 442, 156, 358), door)],
              [hit("btn1", "box", 868 - 1004, 606 - 600, 136, 184)]))
    # the big side door hangs on its front edge; its drawing runs back from there
    big = inked([rect(-172, 0, 172, 284, rx=12, fill=RED_DARK),
                 rect(-156, 16, 140, 252, rx=8, fill=RED),
                 rect(-152, 132, 14, 48, rx=6, fill=CHROME)], SW)
    L.append(("part", "sterling_fire_drzwi_boczne_duze", "drzwi_boczne_duze", (466, 462),
              [("local", d("fire/drzwi_boczne_duze", (-180, -8, 188, 300), big))],
              [{"name": "btn1", "symbol": "garage_hit_clip", "x": -172, "y": 0, "scaleX": 1.72,
                "scaleY": 2.84, "alpha": 0}]))
    small = inked([rect(0, 0, 156, 150, rx=12, fill=RED_DARK),
                   rect(14, 14, 128, 122, rx=8, fill=RED),
                   rect(54, 118, 48, 14, rx=6, fill=CHROME)], SW)
    L.append(("part", "sterling_fire_drzwi_boczne_male", "drzwi_boczne_male", (490, 592),
              [("local", d("fire/drzwi_boczne_male", (-8, -8, 172, 166), small))],
              [hit("btn1", "box", 0, 0, 156, 150)]))
    cover = inked([
        path("M1004 600 L1190 604 Q1214 606 1216 630 L1218 790 L1004 790 Z", fill=RED),
        rect(1004, 690, 214, 22, fill=WHITE, stroke="none"),
        path("M1020 614 L1188 618", stroke=WHITE, sw=7, opacity=0.5),
        *[path(f"M{x} 640 V676", stroke=RED_DARK, sw=8) for x in (1060, 1090, 1120)],
        path("M1186 642 Q1212 642 1212 668 L1212 680 L1182 680 Z", fill="#fff4b0"),
        circle(1196, 740, 12, fill="#ff9f1a"),
    ], SW)
    lit = "".join([ellipse(0, 0, 60, 40, fill="url(#lit)", stroke="none")])
    from svgkit import radial
    glow = radial("lit", [(0, "#fffbe0", 1), (0.5, "#fff4b0", 0.6), (1, "#fff4b0", 0)])
    a_glow = d("fire/swiatlo", (-60, -40, 120, 80), lit, glow)
    kit.symbols["sterling_fire_swiatlo"] = {"children": [kit.art(a_glow)]}
    L.append(("part", "sterling_fire_silnik", "silnik", (1010, 830),
              [d("fire/silnik", (994, 592, 234, 208), cover)],
              [{"name": "swiatlo1", "symbol": "sterling_fire_swiatlo", "x": 190, "y": -168, "alpha": 0},
               {"name": "swiatlo2", "symbol": "sterling_fire_swiatlo", "x": 186, "y": -90,
                "scale": 0.6, "alpha": 0},
               hit("btn1", "box", -4, -226, 170, 180),
               hit("btnswiatla", "disc", 164, -220, 60, 60)]))
    lamps = []
    for i, x in enumerate((852, 902, 952), 1):
        lamp = inked([path(f"M{x - 22} 418 V402 Q{x - 22} 384 {x} 384 Q{x + 22} 384 {x + 22} 402 V418 Z",
                           fill=RED if i != 2 else "#3aa0ff"),
                      path(f"M{x - 12} 398 Q{x - 8} 390 {x} 390", stroke=WHITE, sw=5)], SW * 0.8)
        a = d(f"fire/k{i}", (x - 30, 376, 60, 48), lamp)
        kit.symbols[f"sterling_fire_k{i}"] = {"children": [kit.art(a, x, 418)]}
        lamps.append({"name": f"k{i}", "symbol": f"sterling_fire_k{i}", "x": x - 902, "y": 0})
    bar = inked([rect(822, 412, 160, 12, rx=5, fill="#8d97a8")], SW * 0.8)
    L.append(("part", "sterling_fire_koguty", "koguty", (902, 418),
              [d("fire/koguty", (814, 404, 176, 28), bar)],
              lamps + [hit("btn1", "box", -84, -40, 168, 48)]))
    wiper = inked([path("M1006 596 L990 530", stroke=INK, sw=7), path("M992 536 L986 512", sw=12)],
                  SW * 0.6)
    L.append(("part", "sterling_wycieraczki", "wycieraczki", (1006, 596),
              [d("fire/wycieraczki", (974, 500, 44, 108), wiper)],
              [hit("btn1", "box", -30, -100, 40, 100)]))
    throttle = inked([circle(0, 0, 30, fill=RED), circle(0, 0, 18, fill="#ff7a59", stroke="none"),
                      path("M-6 -12 L8 -2 L-2 2 L6 12", stroke=WHITE, sw=5)], SW * 0.8)
    a_thr = d("fire/gaz", (-40, -40, 80, 80), throttle)
    kit.symbols["sterling_dym_gaz"] = {"children": [kit.art(a_thr)]}
    # the smoke clip: its exhaust at (130, 268) sits on top of the stack
    L.append(("child", {"name": "dym", "symbol": "sterling_dym", "x": 767 - 130, "y": 296 - 268}))
    kit.symbols["sterling_dym"] = {"children": [
        {"name": "btn", "symbol": "sterling_dym_gaz", "x": 710 - 637, "y": 660 - 28}]}
    blinkers(kit)
    for name, x, y in (("swiatloczerw1", -296, 440), ("swiatlobiale1", 1240, 776),
                       ("swiatlobiale2", -336, 690)):
        L.append(("child", {"name": name, "symbol": name, "x": x, "y": y}))
    L.append(("wheels", R, SW, "fire", WHEELS))
    B = [
        ("btn_dach", "box", -326, 362, 1080, 84),
        ("btn_okno", "box", 800, 452, 64, 148),
        ("btndrzwileweprzod", "box", 872, 458, 118, 140),
        ("btn_bumper", "box", 1192, 756, 56, 66),
        ("btn_steps", "box", -346, 764, 120, 74),
        ("btn_kolo1", "disc", WHEELS[0][0] - R, WHEELS[0][1] - R, 2 * R, 2 * R),
        ("btn_kolo2", "disc", WHEELS[1][0] - R, WHEELS[1][1] - R, 2 * R, 2 * R),
    ]
    L.append(("buttons", B))
    return L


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
