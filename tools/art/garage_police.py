"""The police car's body `police_dodge`, drawn in its own coordinates (the holder shows it at
zoom 1.8): side view facing right, ground at y 795. Returns the body's layers for the timeline
generator: drawings, part clips at their pivots, wheels and buttons."""
import garage_parts as parts
from svgkit import INK, circle, ellipse, group, inked, path, poly, rect

SW = 6  # outline width; 10.8 on the stage at the holder's zoom
BLUE, BLUE_DARK, WHITE, GLASS = "#3b6cf6", "#2a4fc4", "#ffffff", "#aee4ff"
GROUND = 795
WHEELS = ((330, 719), (835, 719))
R = 76
# the doors' swings: their angle (degrees) and how many frames they take to open; the table
# times them by their sounds
DOORS = {"front": (70, 29), "rear": (68, 27)}


def door(cls, kind):
    return parts.toggle_swing(cls, *DOORS[kind])


def arches():
    out = []
    for cx, cy in WHEELS:
        out.append(f"L{cx + 90} 738 L{cx + 90} {cy} A90 90 0 0 0 {cx - 90} {cy} L{cx - 90} 738")
    return out


def silhouette():
    a = arches()
    return ("M186 736 L180 660 Q178 600 200 588 L372 574 L470 456 Q478 447 492 447 L676 446 "
            "Q690 446 698 456 L796 566 L960 586 Q998 592 1002 636 L1004 706 Q1004 736 980 738 "
            + a[1] + " " + a[0] + " L206 738 Q188 738 186 736 Z")


def layers(kit):
    d = kit.drawing
    L = []
    L.append(("art", d("police/shadow", (150, 770, 880, 50),
                       ellipse(590, 795, 430, 17, fill="#000", opacity=0.18))))
    body = inked([
        path(silhouette(), fill=BLUE),
        # arches' dark insides
        *[circle(cx, cy, 84, fill="#1d1a2e", stroke="none") for cx, cy in WHEELS],
        # cabin interior behind the glass
        path(poly([(428, 568), (486, 459), (692, 458), (788, 568)]), fill="#2d3a63"),
        # rocker panel shade and shoulder highlight
        path("M440 728 H740", stroke=BLUE_DARK, sw=10),
        path("M214 600 L372 590 M808 582 L955 600", stroke=WHITE, sw=7, opacity=0.45),
        # rear bumper and tail lamp
        rect(172, 660, 26, 62, rx=9, fill="#8d97a8"),
        rect(182, 600, 16, 34, rx=6, fill="#ff3b30"),
        # push bar
        rect(1000, 628, 22, 108, rx=8, fill="#3d3656"),
        rect(1018, 644, 20, 76, rx=8, fill="#3d3656"),
        path("M1006 640 V722", stroke="#6b7390", sw=5),
        # side mirror
        path("M770 552 Q760 530 786 530 Q800 532 796 552 Z", fill=BLUE),
    ], SW)
    L.append(("art", d("police/body", (160, 430, 890, 320), body)))
    # what the opening parts uncover, drawn into the body's drawing: under every part, one
    # texture and one layer fewer
    holes = []
    # the far side's windows, seen through the near ones: each is a door of the far side, hung
    # on its front edge; opened, it turns away and the garage shows through the gap
    far = [("police_dodge_drzwi_tylne_lewe", "drzwi_tylne_lewe",
            [(432, 566), (488, 462), (572, 461), (572, 566)], (572, 566), "rear"),
           ("police_dodge_drzwi_przednie_lewe", "drzwi_przednie_lewe",
            [(590, 566), (590, 460), (674, 459), (692, 464), (780, 566)], (780, 566), "front")]
    for cls, inst, pts, pivot, kind in far:
        swing = door(cls, kind)
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        box = (min(xs) - 6, min(ys) - 6, max(xs) - min(xs) + 12, max(ys) - min(ys) + 12)
        holes.append(path(poly(pts), fill="#ffe6bd", stroke="none"))
        art = inked([path(poly(pts), fill="#d8f2ff")], SW * 0.6)
        L.append(("clip", cls, inst, pivot,
                  parts.door_clip(kit, cls, [kit.art(d("police/" + inst, box, art), *pivot)],
                                  swing, min(xs) - pivot[0], toward=-1)))
    seats = inked([
        rect(500, 488, 44, 60, rx=16, fill="#4b5573"),
        rect(636, 484, 44, 64, rx=16, fill="#4b5573"),
        path("M724 562 L744 516", stroke="#1d1a2e", sw=10),
        ellipse(746, 512, 8, 18, fill="#1d1a2e", stroke="none", transform="rotate(22 746 512)"),
    ], SW * 0.7)
    L.append(("art", d("police/seats", (490, 476, 270, 96), seats)))
    # near side: front right and rear right doors, hinged at their front edges; opened, they
    # turn towards the viewer and show the cabin: the seats' sides and the sill
    doors = [("police_dodge_drzwi_tylne_prawe", "drzwi_tylne_prawe",
              [(428, 566), (486, 458), (579, 457), (579, 566)], (579, 566), 440,
              [(505, 470), (521, 470), (471, 556), (455, 556)], "rear"),
             ("police_dodge_drzwi_przednie_prawe", "drzwi_przednie_prawe",
              [(585, 566), (585, 455), (676, 454), (697, 461), (791, 566)], (791, 566), 597,
              [(640, 468), (656, 468), (616, 556), (600, 556)], "front")]
    for cls, inst, glass, pivot, handle, streak, kind in doors:
        swing = door(cls, kind)
        x0, x1 = glass[0][0], glass[-1][0]
        seat_x = 470 if handle == 440 else 620
        cabin = inked([
            rect(x0 + 2, 568, x1 - x0 - 4, 166, fill="#27304f", stroke="none"),
            rect(seat_x, 566, 104, 56, rx=18, fill="#4b5573", sw=SW * 0.6),
            rect(seat_x + 6, 574, 70, 10, rx=5, fill="#6b7596", stroke="none"),
            path(f"M{x0 + 8} 650 H{x1 - 8}", stroke="#1d1a2e", sw=8),
            rect(x0 + 2, 700, x1 - x0 - 4, 34, fill="#8d97a8", sw=SW * 0.6),
        ], SW * 0.6)
        holes.append(cabin)
        outline = glass[:-1] + [(x1, 566), (x1, 735), (x0, 735)]
        art = inked([
            path(poly([(x0, 566), (x1, 566), (x1, 735), (x0, 735)]), fill=WHITE, stroke="none"),
            path(poly(glass), fill=GLASS, opacity=0.5, stroke="none"),
            path(poly(streak), fill=WHITE, stroke="none", opacity=0.75),
            path(poly(outline)),
            path(f"M{x0} 566 H{x1}"),
            path(f"M{x0 + 4} 700 H{x1 - 4}", stroke=BLUE, sw=14),
            rect(handle, 586, 32, 11, rx=5, fill="#5b647a", sw=SW * 0.6),
        ] + ([path("M688 598 L697 618 L719 620 L703 634 L707 656 L688 645 L669 656 L673 634 "
                   "L657 620 L679 618 Z", fill="#ffd23f", sw=SW * 0.8)] if handle == 597 else []), SW)
        leaf = d("police/" + inst, (x0 - 8, 446, x1 - x0 + 16, 298), art)
        # the door's back edge, seen as the door turns out: its thickness, with the seal
        edge = d("police/" + inst + "_krawedz", (-22, -4, 26, 178), inked([
            rect(-18, 0, 18, 169, rx=4, fill="#d5dbe6"),
            path("M-9 8 V162", stroke="#1d1a2e", sw=4)], SW * 0.6))
        L.append(("clip", cls, inst, pivot,
                  parts.door_clip(kit, cls, [kit.art(leaf, *pivot)], swing, x0 - x1, toward=1,
                                  edge=kit.art(edge, 0, 0))))
    # the trunk lid, hinged at its front under the rear window: the rear of it rises
    well = inked([path("M198 592 Q198 584 212 583 L370 574 L374 586 L208 598 Z", fill="#1d1a2e",
                       stroke="none")], SW)
    cone = inked([path("M282 600 L296 548 L310 600 Z", fill="#ff7a1a"),
                  path("M289 574 H303", stroke=WHITE, sw=6),
                  rect(242, 588, 30, 14, rx=4, fill="#ffffff"),
                  path("M257 590 V600 M251 595 H263", stroke="#ff3b30", sw=4)], SW * 0.8)
    trunk = inked([path("M196 590 Q196 580 212 579 L372 570 L376 584 L206 597 Q196 598 196 590 Z",
                        fill=BLUE), path("M214 586 L360 577", stroke=WHITE, sw=5, opacity=0.5)], SW)
    lid = parts.toggle_swing("police_dodge_bagaznik", 64, 34, pop=0.06, ease_open="inout",
                             ease_close="in", rebound=0.04)
    holes.append(well)
    L.append(("clip", "police_dodge_bagaznik", "bagaznik", (374, 576), parts.lid_clip(
        kit, "police_dodge_bagaznik",
        [kit.art(d("police/bagaznik_stozek", (236, 540, 82, 68), cone), 374, 576)],
        [kit.art(d("police/bagaznik", (186, 562, 200, 46), trunk), 374, 576)], lid)))
    # the hood, hinged at the windscreen: its front rises on gas struts over the engine
    bay = inked([path("M798 572 L958 592 Q990 598 995 632 L988 632 Q984 606 956 602 L796 582 Z",
                      fill="#1d1a2e", stroke="none")], SW)
    engine = inked([
        rect(828, 560, 60, 30, rx=10, fill="#ff3b30"),
        path("M836 566 H880", stroke="#ff9a8a", sw=5),
        rect(904, 570, 40, 26, rx=6, fill="#3d3656"),
        rect(910, 562, 10, 10, rx=3, fill="#ff3b30"), rect(928, 562, 10, 10, rx=3, fill="#3aa0ff"),
        path("M888 582 Q896 570 904 580", stroke="#1d1a2e", sw=6),
        circle(960, 596, 9, fill="#ffd23f"),
    ], SW * 0.8)
    hood = inked([path("M796 566 L960 586 Q996 592 1001 632 L986 632 Q982 604 956 600 L794 580 Z",
                       fill=BLUE), path("M812 576 L952 593", stroke=WHITE, sw=5, opacity=0.5)], SW)
    lift = parts.toggle_swing("police_dodge_silnik", -36, 40, pop=0.08, ease_open="inout",
                              ease_close="in", rebound=0.05)
    holes.append(bay)
    L.append(("clip", "police_dodge_silnik", "silnik", (796, 568), parts.lid_clip(
        kit, "police_dodge_silnik",
        [kit.art(d("police/silnik_wnetrze", (818, 552, 156, 52), engine), 796, 568)],
        [kit.art(d("police/silnik", (786, 556, 226, 86), hood), 796, 568)], lift)))
    L.append(("clip", "colorado_police_dodge_swiatla", "swiatla", (984, 613),
              parts.headlights(kit)))
    beacons = inked([
        rect(512, 438, 136, 12, rx=5, fill="#8d97a8"),
        path("M518 440 V426 Q518 410 534 410 H579 V440 Z", fill="#ff3b30"),
        path("M581 440 V410 H626 Q642 410 642 426 V440 Z", fill="#3aa0ff"),
        path("M530 420 H560 M594 420 H624", stroke=WHITE, sw=5, opacity=0.8),
    ], SW)
    L.append(("clip", "police_dodge_koguty", "koguty", (580, 450), parts.beacon_clip(
        kit, "police_dodge_koguty", 16,
        [kit.art(d("police/koguty", (502, 400, 156, 58), beacons), 580, 450)],
        [("police/koguty_czerw", "#ff3b30", (-32, -22), 0.6), ("police/koguty_nieb", "#3aa0ff",
                                                              (32, -22), 0.6)],
        (((0, 1, 3, 4), 0), ((7, 8, 10, 11), 1)))))
    spot = inked([path("M708 470 L716 484", sw=SW), rect(696, 452, 42, 24, rx=10, fill="#dfe5ee"),
                  ellipse(738, 464, 6, 12, fill="#fff4b0")], SW * 0.8)
    L.append(("clip", "police_dodge_szperacze", "szperacze", (712, 484), parts.searchlight_clip(
        kit, "police_dodge_szperacze",
        [kit.art(d("police/szperacze", (688, 444, 64, 48), spot), 712, 484)],
        [((26, -20), -4, 0.9)])))
    L.append(("clip", "police_wycieraczki", "wycieraczki", (786, 562), parts.wiper_clip(
        kit, "police_wycieraczki", "police/wycieraczki", 140, -128, SW, 90)))
    d("police/body", (160, 430, 890, 320), body + "".join(holes))
    L.append(("wheels", R, SW, "police", WHEELS))
    # buttons on the parts that move (for their behaviour) and hotspots on those that do not
    B = [
        ("btnbagaznik", "box", 196, 566, 180, 40),
        ("btnsilnik", "box", 800, 560, 200, 46),
        ("btnkoguty", "box", 512, 402, 136, 48),
        ("btnszperacze", "disc", 690, 446, 60, 50),
        ("btnswiatla", "disc", 956, 588, 54, 48),
        ("btnwycieraczki", "box", 720, 486, 74, 62),
        ("btndrzwilewetyl", "box", 440, 462, 130, 100),
        ("btndrzwileweprzod", "box", 598, 460, 118, 102),
        ("btndrzwiprawetyl", "box", 428, 568, 150, 160),
        ("btndrzwipraweprzod", "box", 586, 568, 204, 160),
        ("btnzderzak", "box", 996, 618, 46, 124),
        ("btn_lampa", "box", 170, 594, 36, 48),
        ("btn_dach1", "box", 464, 420, 50, 40),
        ("btn_dach2", "box", 646, 420, 50, 40),
        ("btn_kolo1", "disc", WHEELS[0][0] - R, WHEELS[0][1] - R, 2 * R, 2 * R),
        ("btn_kolo2", "disc", WHEELS[1][0] - R, WHEELS[1][1] - R, 2 * R, 2 * R),
    ]
    L.append(("buttons", B))
    return L
