"""The lifeguard pickup's body `colorado_full`, drawn in its own coordinates (the holder shows it
at zoom 1.5): side view facing right, ground at y 800; two surfboards stand in its bed and the
rescue can hangs on the bed's side."""
import garage_parts as parts
from svgkit import INK, circle, ellipse, group, inked, path, poly, rect

SW = 7
YELLOW, YELLOW_DARK, RED, WHITE, GLASS = "#ffd23f", "#e8a800", "#ff3b30", "#ffffff", "#aee4ff"
WHEELS = ((215, 712), (800, 712))
R = 88
# the doors' swings: their angle (degrees) and how many frames they take to open; the table
# times them by their sounds
DOORS = {"front": (70, 30), "rear": (68, 28)}


def door(cls, kind):
    return parts.toggle_swing(cls, *DOORS[kind])


def silhouette():
    arch = []
    for cx, cy in reversed(WHEELS):
        arch.append(f"L{cx + 102} 742 L{cx + 102} {cy} A102 102 0 0 0 {cx - 102} {cy} L{cx - 102} 742")
    return ("M12 738 L8 560 Q8 545 22 545 L405 545 L418 430 Q422 405 448 405 L712 405 "
            "Q730 405 740 418 L826 548 L986 566 Q1006 570 1008 604 L1010 704 Q1010 742 986 742 "
            + " ".join(arch) + " L30 742 Q12 742 12 738 Z")


def board(cx, base, top, width, tilt, fill, stripe):
    """A surfboard standing on its tail: its outline, a stripe down the middle and a fin."""
    h = base - top
    w = width / 2
    d = (f"M{cx} {base} Q{cx - w * 1.15} {base - h * 0.3} {cx - w} {base - h * 0.62} "
         f"Q{cx - w * 0.7} {top + h * 0.06} {cx} {top} Q{cx + w * 0.7} {top + h * 0.06} "
         f"{cx + w} {base - h * 0.62} Q{cx + w * 1.15} {base - h * 0.3} {cx} {base} Z")
    return group([path(d, fill=fill),
                  path(f"M{cx} {top + 18} L{cx} {base - 14}", stroke=stripe, sw=12, opacity=0.9),
                  path(f"M{cx - w * 0.55} {base - h * 0.55} Q{cx - w * 0.75} {top + h * 0.2} "
                       f"{cx - w * 0.2} {top + h * 0.08}", stroke=WHITE, sw=6, opacity=0.6)],
                 transform=f"rotate({tilt} {cx} {base})")


def layers(kit):
    d = kit.drawing
    L = []
    L.append(("art", d("colorado/shadow", (-20, 775, 1060, 50),
                       ellipse(510, 800, 520, 18, fill="#000", opacity=0.18))))
    boards = inked([board(132, 700, 300, 96, -14, "#36c5c9", WHITE),
                    board(262, 700, 318, 92, -8, "#ff7a59", "#ffd23f")], SW)
    L.append(("art", d("colorado/surf", (20, 270, 340, 440), boards)))
    body = inked([
        path(silhouette(), fill=YELLOW),
        *[circle(cx, cy, 96, fill="#1d1a2e", stroke="none") for cx, cy in WHEELS],
        path(poly([(428, 556), (436, 438), (718, 434), (812, 556)]), fill="#2d3a63"),
        # the bed's top rail, its floor line, the cab's back
        path("M14 560 H404", stroke=YELLOW_DARK, sw=10),
        path("M406 548 L406 740", sw=SW),
        # red stripe along the body
        path("M12 640 H1008 V664 H12 Z", fill=RED, stroke="none"),
        path("M14 594 L398 594 M834 572 L980 588", stroke=WHITE, sw=8, opacity=0.45),
        rect(318, 730, 600, 14, fill=YELLOW_DARK, stroke="none"),
        # front bumper, rear bumper, tail lamp, mirror
        rect(984, 684, 34, 52, rx=10, fill="#dfe5ee"),
        rect(0, 700, 30, 40, rx=8, fill="#8d97a8"),
        rect(14, 562, 18, 44, rx=6, fill=RED),
        path("M796 536 Q786 512 812 512 Q828 514 824 536 Z", fill=YELLOW),
        # grille
        path("M1000 610 V676", stroke="#8d97a8", sw=12),
    ], SW)
    L.append(("art", d("colorado/body", (-10, 396, 1040, 360), body)))
    # what the opening parts uncover, drawn into the body's drawing: under every part, one
    # texture and one layer fewer
    holes = []
    can = inked([
        path("M104 604 Q104 584 128 584 L324 584 Q352 584 356 604 Q352 624 324 624 L128 624 "
             "Q104 624 104 604 Z", fill="#ff6a13"),
        *[rect(x, 597, 30, 13, rx=6, fill="#1d1a2e", stroke="none") for x in (150, 200, 250)],
        path("M118 592 H340", stroke=WHITE, sw=5, opacity=0.55),
        path("M356 604 Q380 606 392 590", stroke=WHITE, sw=5),
    ], SW * 0.8)
    L.append(("art", d("colorado/can", (94, 574, 310, 60), can)))
    far = [("colorado_drzwi_tylne_lewe", "drzwi_tylne_lewe",
            [(440, 556), (446, 444), (592, 442), (592, 556)], (592, 556), "rear"),
           ("colorado_drzwi_przednie_lewe", "drzwi_przednie_lewe",
            [(612, 556), (612, 442), (710, 440), (726, 448), (800, 556)], (800, 556), "front")]
    for cls, inst, pts, pivot, kind in far:
        swing = door(cls, kind)
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        box = (min(xs) - 6, min(ys) - 6, max(xs) - min(xs) + 12, max(ys) - min(ys) + 12)
        holes.append(path(poly(pts), fill="#ffe6bd", stroke="none"))
        art = d("colorado/" + inst, box, inked([path(poly(pts), fill="#d8f2ff")], SW * 0.6))
        L.append(("clip", cls, inst, pivot,
                  parts.door_clip(kit, cls, [kit.art(art, *pivot)], swing, min(xs) - pivot[0],
                                  toward=-1)))
    seats = inked([
        rect(500, 474, 48, 68, rx=18, fill="#4b5573"),
        rect(662, 470, 48, 72, rx=18, fill="#4b5573"),
        path("M752 552 L772 504", stroke="#1d1a2e", sw=11),
        ellipse(774, 500, 9, 20, fill="#1d1a2e", stroke="none", transform="rotate(22 774 500)"),
    ], SW * 0.7)
    L.append(("art", d("colorado/seats", (490, 460, 300, 100), seats)))
    doors = [("colorado_drzwi_tylne_prawe", "drzwi_tylne_prawe",
              [(426, 556), (434, 432), (598, 430), (598, 556)], (598, 556), 440,
              [(520, 446), (538, 446), (500, 546), (482, 546)], None, "rear"),
             ("colorado_drzwi_przednie_prawe", "drzwi_przednie_prawe",
              [(604, 556), (604, 430), (712, 428), (732, 436), (814, 556)], (814, 556), 618,
              [(668, 444), (686, 444), (648, 546), (630, 546)], "cross", "front")]
    for cls, inst, glass, pivot, handle, streak, mark, kind in doors:
        swing = door(cls, kind)
        x0, x1 = glass[0][0], glass[-1][0]
        seat_x = 470 if mark is None else 650
        cabin = inked([
            rect(x0 + 2, 558, x1 - x0 - 4, 176, fill="#27304f", stroke="none"),
            rect(seat_x, 556, 110, 60, rx=20, fill="#4b5573", sw=SW * 0.6),
            rect(seat_x + 8, 564, 74, 12, rx=6, fill="#6b7596", stroke="none"),
            path(f"M{x0 + 8} 648 H{x1 - 8}", stroke="#1d1a2e", sw=9),
            rect(x0 + 2, 700, x1 - x0 - 4, 34, fill="#8d97a8", sw=SW * 0.6),
        ], SW * 0.6)
        holes.append(cabin)
        outline = glass[:-1] + [(x1, 556), (x1, 736), (x0, 736)]
        items = [
            path(poly([(x0, 556), (x1, 556), (x1, 736), (x0, 736)]), fill=YELLOW, stroke="none"),
            path(f"M{x0} 640 H{x1} V664 H{x0} Z", fill=RED, stroke="none"),
            path(poly(glass), fill=GLASS, opacity=0.5, stroke="none"),
            path(poly(streak), fill=WHITE, stroke="none", opacity=0.75),
            path(poly(outline)),
            path(f"M{x0} 556 H{x1}"),
            rect(handle, 576, 36, 12, rx=6, fill="#5b647a", sw=SW * 0.6),
        ]
        if mark == "cross":
            cx, cy = 730, 606
            items.append(circle(cx, cy, 30, fill=WHITE, sw=SW * 0.7))
            items.append(path(f"M{cx - 8} {cy - 20} h16 v12 h12 v16 h-12 v12 h-16 v-12 h-12 v-16 h12 Z",
                              fill=RED, sw=SW * 0.5))
        art = d("colorado/" + inst, (x0 - 8, 420, x1 - x0 + 16, 326), inked(items, SW))
        edge = d("colorado/" + inst + "_krawedz", (-24, -4, 28, 188), inked([
            rect(-20, 0, 20, 180, rx=4, fill=YELLOW_DARK),
            path("M-10 8 V172", stroke="#1d1a2e", sw=4)], SW * 0.6))
        L.append(("clip", cls, inst, pivot,
                  parts.door_clip(kit, cls, [kit.art(art, *pivot)], swing, x0 - x1, toward=1,
                                  edge=kit.art(edge, 0, 0))))
    # the tailgate drops back on its hinge at the bed's floor and hangs on its cables
    gate = inked([rect(4, 548, 22, 152, rx=7, fill=YELLOW), path("M15 560 V690", stroke=YELLOW_DARK, sw=6)],
                 SW)
    bed = inked([rect(6, 550, 18, 148, rx=5, fill="#3d3656", stroke="none")], SW)
    cables = inked([path("M20 556 L-128 694", stroke="#5b647a", sw=5),
                    circle(20, 556, 6, fill="#8d97a8", sw=SW * 0.5)], SW * 0.5)
    # it falls open on its latch, bounces on its cables, is lifted from the touch that closes it
    # (62) and slams shut
    o, s = parts.moves("colorado_bagaznik"), parts.shuts("colorado_bagaznik")
    drop = parts.Swing(-90, o, o + 31, shut=s, last=s + 7, points=[
        (o, 0), (o + 3, -3, "out"), (o + 31, -90, "in"), (o + 35, -83, "out"),
        (o + 39, -90, "in"), (o + 42, -88, "out"), (o + 45, -90, "in"), (62, -90),
        (66, -84, "inout"), (s, 0, "in"), (s + 3, 2, "out"), (s + 6, 0, "inout")])
    holes.append(bed)
    L.append(("clip", "colorado_bagaznik", "bagaznik", (15, 700), parts.lid_clip(
        kit, "colorado_bagaznik",
        [kit.art(d("colorado/bagaznik_linki", (-140, 544, 170, 162), cables), 15, 700)],
        [kit.art(d("colorado/bagaznik", (-6, 538, 42, 172), gate), 15, 700)], drop)))
    # the hood rises on its hinges at the windscreen and rests on its prop rod
    bay = inked([path("M828 554 L984 572 Q1000 576 1002 600 L994 600 Q992 586 978 584 L826 566 Z",
                      fill="#1d1a2e", stroke="none")], SW)
    engine = inked([
        rect(856, 546, 62, 26, rx=10, fill="#3d3656"),
        path("M864 552 H910", stroke="#8d97a8", sw=5),
        rect(930, 556, 36, 24, rx=6, fill="#ff3b30"),
        circle(940, 552, 5, fill="#ffd23f", sw=SW * 0.5),
        path("M918 566 Q924 556 930 566", stroke="#1d1a2e", sw=6),
        path("M966 594 L952 492", stroke="#aab4c6", sw=6),
    ], SW * 0.8)
    hood = inked([path("M826 548 L986 566 Q1006 570 1008 604 L992 604 Q990 584 978 582 L824 564 Z",
                       fill=YELLOW), path("M842 558 L978 574", stroke=WHITE, sw=6, opacity=0.5)], SW)
    # it rises on its latch and settles on its rod; closing (62), it is lifted off the rod and
    # falls shut
    o, s = parts.moves("colorado_silnik"), parts.shuts("colorado_silnik")
    lift = parts.Swing(-40, o, o + 36, shut=s, last=s + 6, points=[
        (o, 0), (o + 3, -2, "out"), (o + 36, -40, "inout"), (o + 42, -41), (o + 48, -37, "inout"),
        (62, -37), (66, -40, "out"), (72, -40), (s, 0, "in"), (s + 3, -2, "out"),
        (s + 6, 0, "inout")])
    holes.append(bay)
    L.append(("clip", "colorado_silnik", "silnik", (826, 550), parts.lid_clip(
        kit, "colorado_silnik",
        [kit.art(d("colorado/silnik_wnetrze", (846, 484, 130, 116), engine), 826, 550)],
        [kit.art(d("colorado/silnik", (814, 538, 206, 78), hood), 826, 550)], lift)))
    L.append(("clip", "colorado_police_dodge_swiatla", "swiatla", (990, 626),
              parts.headlights(kit)))
    beacons = inked([
        rect(496, 394, 160, 13, rx=5, fill="#8d97a8"),
        path("M502 396 V382 Q502 364 520 364 H574 V396 Z", fill=RED),
        path("M578 396 V364 H632 Q650 364 650 382 V396 Z", fill="#ff9f1a"),
        path("M516 374 H556 M592 374 H632", stroke=WHITE, sw=6, opacity=0.8),
    ], SW)
    L.append(("clip", "colorado_koguty", "koguty", (576, 407), parts.beacon_clip(
        kit, "colorado_koguty", 18,
        [kit.art(d("colorado/koguty", (486, 354, 180, 62), beacons), 576, 407)],
        [("colorado/koguty_czerw", RED, (-38, -26), 0.66),
         ("colorado/koguty_pom", "#ff9f1a", (38, -26), 0.66)],
        (((0, 1, 3, 4), 0), ((8, 9, 11, 12), 1)))))
    spots = inked([
        rect(664, 396, 84, 10, rx=4, fill="#5b647a"),
        *[group([path(f"M{x} 396 V386", sw=SW), rect(x - 18, 364, 36, 24, rx=10, fill="#dfe5ee"),
                 ellipse(x + 18, 376, 6, 12, fill="#fff4b0")]) for x in (684, 730)],
    ], SW * 0.8)
    L.append(("clip", "colorado_szperacze", "szperacze", (706, 405), parts.searchlight_clip(
        kit, "colorado_szperacze",
        [kit.art(d("colorado/szperacze", (654, 354, 110, 60), spots), 706, 405)],
        [((-3, -29), -2, 0.8), ((43, -29), -6, 0.9)])))
    L.append(("clip", "colorado_wycieraczki", "wycieraczki", (820, 548), parts.wiper_clip(
        kit, "colorado_wycieraczki", "colorado/wycieraczki", 150, -123, SW, 90)))
    d("colorado/body", (-10, 396, 1040, 360), body + "".join(holes))
    L.append(("wheels", R, SW, "colorado", WHEELS))
    B = [
        ("btn_surf1", "box", 72, 300, 120, 240),
        ("btn_surf2", "box", 210, 318, 116, 222),
        ("btn_can", "box", 100, 578, 300, 52),
        ("btn_dach", "box", 440, 408, 280, 30),  # under the beacons' and searchlights' buttons
        ("btn_lampa", "box", 8, 556, 32, 56),
        ("btnbagaznik", "box", -6, 612, 40, 92),
        ("btnsilnik", "box", 828, 540, 180, 46),
        ("btnkoguty", "box", 496, 360, 160, 48),
        ("btnszperacze", "box", 662, 360, 100, 46),
        ("btnswiatla", "disc", 962, 600, 56, 52),
        ("btnwycieraczki", "box", 752, 474, 76, 70),
        ("btndrzwilewetyl", "box", 446, 444, 144, 108),
        ("btndrzwileweprzod", "box", 616, 442, 128, 110),
        ("btndrzwiprawetyl", "box", 428, 558, 168, 172),
        ("btndrzwipraweprzod", "box", 606, 558, 130, 172),  # short of the front wheel
        ("btn_bumper", "box", 980, 678, 44, 62),
        ("btn_kolo1", "disc", WHEELS[0][0] - R, WHEELS[0][1] - R, 2 * R, 2 * R),
        ("btn_kolo2", "disc", WHEELS[1][0] - R, WHEELS[1][1] - R, 2 * R, 2 * R),
    ]
    L.append(("buttons", B))
    return L
