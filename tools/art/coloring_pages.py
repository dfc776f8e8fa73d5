"""The coloring book's drawings: three pages with their paintable regions, and the six pages
shown on the picker but not yet open. Units are page units (the stage's 2048 x 1536); every
page's picture lies inside FRAME, clear of the palette along the bottom and of the music
control in the top-right corner.

Region names are short words for what they show, in the language of the app's element names
(assets/README.md, "Glossary of data names"); the trace and the scenarios name regions by them.
"""
import math

from coloring_art import (Circle, Drawing, Ellipse, Path, Rect, cloud, cross, open_line, poly,
                          ring, rotated, star)

FRAME_BOX = (70, 52, 1908, 1300)


def frame():
    x, y, w, h = FRAME_BOX
    return Rect(x, y, w, h, 40)


def band(y0, y1):
    """A horizontal band across the whole page, to be clipped to the frame."""
    return Rect(0, y0, 2048, y1 - y0)


def arc_pts(cx, cy, r, a0, a1, n=24):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def sun(d, cx, cy, r, rays=8, colour="#ffd23f"):
    d.region("slonce", Circle(cx, cy, r), colour)
    for i in range(rays):
        a = 360 * i / rays - 90
        tri = [(cx + r + 26, cy - 16), (cx + r + 78, cy), (cx + r + 26, cy + 16)]
        d.region(f"promien{i + 1}", poly(rotated(tri, cx, cy, a), 8), colour)


def wheel(d, n, cx, cy, r=88):
    d.region(f"opona{n}", Circle(cx, cy, r), "#4a4458")
    d.region(f"felga{n}", Circle(cx, cy, r * 0.5), "#c0beb8")
    d.region(f"os{n}", Circle(cx, cy, r * 0.16), "#635e5a")


def road(d, fr, grass_top, kerb_top, road_top, dash_y, dashes):
    d.region("trawa", band(grass_top, 1600), "#77a72f", within=fr)
    d.region("chodnik", band(kerb_top, road_top), "#c0beb8", within=fr)
    d.region("droga", band(road_top, 1600), "#635e5a", within=fr)
    for i, x in enumerate(dashes):
        d.region(f"pasy{i + 1}", Rect(x, dash_y, 170, 24, 12), "#ffffff")


# --- page 1: an ambulance in front of the hospital ---------------------------------------------

def ambulance():
    d = Drawing("ambulance")
    fr = d.region("niebo", frame(), "#25c2f5")
    sun(d, 250, 215, 92)
    d.region("chmura1", cloud(700, 200, 340, 130))
    d.region("chmura2", cloud(1110, 330, 260, 100))
    # the hospital
    d.region("znak", Circle(1610, 226, 82), "#ffffff")
    d.region("krzyzyk", cross(1610, 226, 54, 36), "#ff0000")
    d.region("budynek", Rect(1340, 330, 540, 660, 8), "#f4dd7d")
    d.region("dach", Rect(1318, 298, 584, 58, 12), "#9a2224")
    for i, (x, y) in enumerate([(x, y) for y in (405, 565) for x in (1385, 1550, 1715)]):
        d.region(f"okno{i + 1}", Rect(x, y, 120, 110, 14), "#25c2f5")
    d.region("daszek", poly([(1500, 765), (1520, 722), (1700, 722), (1720, 765)], 10), "#ff0000")
    d.region("drzwi1", Rect(1532, 765, 78, 222, 4), "#c0beb8")
    d.region("drzwi2", Rect(1610, 765, 78, 222, 4), "#c0beb8")
    road(d, fr, 960, 1060, 1106, 1262, (120, 420, 720, 1020, 1320, 1620))
    d.region("krzak", cloud(170, 930, 260, 150), "#135613")
    # the ambulance, facing right
    box = d.region("skrzynia", poly([(230, 560), (990, 560), (990, 1060), (230, 1060)],
                                    [30, 20, 0, 14]), "#ffffff")
    d.region("pas1", Rect(150, 862, 900, 58), "#ff0000", within=box)
    d.region("krzyz", cross(600, 712, 84, 60), "#ff0000")
    d.region("okienko", Rect(800, 618, 130, 150, 18), "#25c2f5")
    d.region("lampatyl", Rect(216, 946, 48, 66, 12), "#ff6a10", within=box)
    d.region("kogut1", poly([(820, 560), (826, 514), (890, 514), (890, 560)], [0, 14, 0, 0]),
             "#4451b9")
    d.region("kogut2", poly([(890, 560), (890, 514), (954, 514), (960, 560)], [0, 0, 14, 0]),
             "#ff0000")
    cab = d.region("kabina", poly([(990, 680), (1150, 680), (1252, 842), (1296, 872),
                                   (1300, 1060), (990, 1060)], [0, 30, 30, 20, 14, 0]), "#ffffff")
    d.region("pas2", Rect(900, 862, 500, 58), "#ff0000", within=cab)
    d.region("szyba", poly([(1012, 706), (1138, 706), (1222, 838), (1012, 838)], 14), "#25c2f5")
    d.region("klamka", Rect(1018, 942, 62, 24, 12), "#c0beb8")
    d.region("lampa", Rect(1252, 884, 70, 52, 16), "#f7c004", within=cab)
    d.region("kogut3", poly([(1040, 681), (1048, 646), (1102, 646), (1110, 681)],
                            [0, 12, 12, 0]), "#4451b9")
    d.region("lusterko", poly([(1196, 770), (1246, 752), (1260, 798), (1206, 808)], 9),
             "#635e5a")
    d.region("zderzaktyl", Rect(204, 1012, 46, 60, 14), "#635e5a")
    d.region("zderzak", Rect(1280, 1012, 48, 60, 14), "#635e5a")
    for cx, body in ((430, box), (1130, cab)):
        d.line(open_line(arc_pts(cx, 1095, 108, 200, 340)), within=body)
    wheel(d, 1, 430, 1095)
    wheel(d, 2, 1130, 1095)
    return d



# --- page 2: a fire engine at a house on fire -----------------------------------------------

def ladder(d, pivot, tip, width=80, rail=22, step=84):
    """A ladder raised from pivot to tip: two rails, rungs between them, the sky between the
    rungs."""
    (px, py), (tx, ty) = pivot, tip
    ln = math.hypot(tx - px, ty - py)
    ux, uy = (tx - px) / ln, (ty - py) / ln
    nx, ny = -uy, ux

    def bar(s0, s1, o0, o1):
        pts = [(px + ux * s + nx * o, py + uy * s + ny * o)
               for s, o in ((s0, o0), (s1, o0), (s1, o1), (s0, o1))]
        return poly(pts, 4)

    half = width / 2
    n = 1
    s = 70
    while s < ln - 30:
        d.region(f"szczebel{n}", bar(s - 11, s + 11, -half + 4, half - 4), "#c0beb8")
        n += 1
        s += step
    d.region("porecz1", bar(-30, ln, half - rail, half), "#c0beb8")
    d.region("porecz2", bar(-30, ln, -half, -half + rail), "#c0beb8")


def flame(cx, base, w, h):
    """Tongues of fire rising from a line."""
    p = Path()
    x0, x1 = cx - w / 2, cx + w / 2
    p.M(x0, base)
    p.Q(x0 - w * 0.12, base - h * 0.5, x0 + w * 0.18, base - h * 0.72)
    p.Q(x0 + w * 0.16, base - h * 0.5, x0 + w * 0.32, base - h * 0.42)
    p.Q(x0 + w * 0.3, base - h * 0.85, x0 + w * 0.55, base - h)
    p.Q(x0 + w * 0.52, base - h * 0.7, x0 + w * 0.7, base - h * 0.55)
    p.Q(x0 + w * 0.8, base - h * 0.7, x0 + w * 0.86, base - h * 0.8)
    p.Q(x1 + w * 0.12, base - h * 0.45, x1, base)
    return p.Z()


def firetruck():
    d = Drawing("firetruck")
    fr = d.region("niebo", frame(), "#25c2f5")
    sun(d, 1470, 236, 86)
    d.region("chmura1", cloud(930, 200, 320, 120))
    d.region("dym1", cloud(240, 168, 210, 96), "#c0beb8")
    d.region("dym2", cloud(370, 104, 150, 66), "#c0beb8")
    # the house
    d.region("komin", Rect(176, 226, 66, 160, 6), "#9a2224")
    d.region("sciana", Rect(120, 430, 500, 552, 6), "#f4dd7d")
    d.region("dach", poly([(86, 452), (370, 196), (654, 452)], [12, 24, 12]), "#ff0000")
    d.region("okno1", Rect(172, 496, 124, 112, 14), "#25c2f5")
    d.region("okno2", Rect(446, 496, 124, 112, 14), "#ff6a10")
    d.region("okno3", Rect(172, 790, 124, 112, 14), "#25c2f5")
    d.region("okno4", Rect(446, 790, 124, 112, 14), "#25c2f5")
    d.region("drzwi", Rect(320, 780, 104, 200, 10), "#81472c")
    d.region("ogien", flame(508, 560, 150, 210), "#ff6a10")
    d.region("ogien2", flame(508, 560, 80, 120), "#f7c004")
    road(d, fr, 960, 1060, 1106, 1262, (120, 420, 720, 1020, 1320, 1620))
    d.region("krzak", cloud(1930, 930, 240, 140), "#135613", within=fr)
    # the fire engine, facing left
    cab = d.region("kabina", poly([(1040, 620), (880, 620), (778, 782), (734, 812), (730, 1060),
                                   (1040, 1060)], [0, 30, 30, 20, 14, 0]), "#ff0000")
    body = d.region("nadwozie", poly([(1040, 660), (1860, 660), (1860, 1060), (1040, 1060)],
                                     [0, 24, 14, 0]), "#ff0000")
    for i, x in enumerate((1072, 1334, 1596)):
        d.region(f"skrytka{i + 1}", Rect(x, 712, 236, 244, 18), "#c0beb8")
        for y in (772, 832, 892):
            d.line(open_line([(x + 26, y), (x + 210, y)]), width=6)
    d.region("pas1", Rect(1000, 982, 900, 44), "#ffffff", within=body)
    d.region("pas2", Rect(700, 982, 400, 44), "#ffffff", within=cab)
    d.region("szyba", poly([(1014, 646), (892, 646), (808, 778), (1014, 778)], 14), "#25c2f5")
    d.region("klamka", Rect(946, 814, 62, 24, 12), "#c0beb8")
    d.region("lampa", Rect(708, 834, 70, 52, 16), "#f7c004", within=cab)
    d.region("kogut1", poly([(880, 621), (888, 582), (952, 582), (952, 621)], [0, 14, 0, 0]),
             "#4451b9")
    d.region("kogut2", poly([(952, 621), (952, 582), (1016, 582), (1024, 621)], [0, 0, 14, 0]),
             "#4451b9")
    d.region("obrotnica", poly([(1470, 661), (1490, 600), (1650, 600), (1670, 661)],
                               [0, 14, 14, 0]), "#635e5a")
    ladder(d, (1570, 610), (610, 392))
    d.region("przegub", Circle(1570, 610, 30), "#f7c004")
    d.region("zderzak", Rect(704, 1012, 48, 60, 14), "#635e5a")
    d.region("zderzaktyl", Rect(1840, 1012, 48, 60, 14), "#635e5a")
    for cx, holder in ((890, cab), (1420, body), (1660, body)):
        d.line(open_line(arc_pts(cx, 1095, 108, 200, 340)), within=holder)
    wheel(d, 1, 890, 1095)
    wheel(d, 2, 1420, 1095)
    wheel(d, 3, 1660, 1095)
    return d


# --- page 3: a rescue helicopter over the sea -------------------------------------------------

def waves_top(x0, x1, y, amp, n):
    """A band from a wavy top line down below the frame."""
    p = Path().M(x0, 1600).L(x0, y)
    w = (x1 - x0) / n
    for i in range(n):
        a = x0 + i * w
        p.Q(a + w / 4, y - amp, a + w / 2, y).Q(a + 3 * w / 4, y + amp, a + w, y)
    return p.L(x1, 1600).Z()


def wave(x, y, w, t=26):
    """One crest of foam: a wavy strip."""
    p = Path().M(x, y)
    p.Q(x + w / 4, y - 22, x + w / 2, y).Q(x + 3 * w / 4, y + 22, x + w, y)
    p.L(x + w, y + t)
    p.Q(x + 3 * w / 4, y + t + 22, x + w / 2, y + t).Q(x + w / 4, y + t - 22, x, y + t)
    return p.Z()


def helicopter():
    d = Drawing("helicopter")
    fr = d.region("niebo", frame(), "#25c2f5")
    sun(d, 250, 236, 86)
    d.region("chmura1", cloud(640, 170, 300, 110))
    d.region("chmura2", cloud(1200, 150, 260, 96))
    for x, y in ((470, 420), (560, 380)):
        d.line(open_line([(x - 34, y - 8), (x - 16, y - 20), (x, y - 4), (x + 16, y - 20),
                          (x + 34, y - 8)], curve=True), width=7)
    sea = d.region("morze", waves_top(0, 2048, 930, 16, 9), "#4451b9", within=fr)
    d.region("fala1", wave(140, 1060, 300, 20), "#ffffff")
    d.region("fala2", wave(1100, 1150, 280, 20), "#ffffff")
    d.region("fala3", wave(240, 1250, 320, 20), "#ffffff")
    d.region("fala4", wave(1280, 1270, 260, 20), "#ffffff")
    # the lighthouse on its rock
    d.region("skala", poly([(1480, 1400), (1520, 960), (1620, 890), (1800, 870), (1960, 910),
                            (2100, 960), (2100, 1400)], [0, 60, 60, 60, 60, 0, 0]), "#635e5a",
             within=fr)
    x = 110
    d.region("kopula", poly([(1604 + x, 352), (1614 + x, 300), (1674 + x, 262), (1734 + x, 300),
                             (1744 + x, 352)], [0, 30, 40, 30, 0]), "#ff0000")
    d.region("lampa", Rect(1618 + x, 352, 112, 92, 6), "#f7c004")
    d.region("balkon", Rect(1580 + x, 444, 188, 36, 12), "#635e5a")
    tower = d.region("wieza", poly([(1600 + x, 480), (1748 + x, 480), (1790 + x, 910),
                                    (1558 + x, 910)], 6), "#ffffff")
    d.region("pasek1", Rect(1500 + x, 560, 340, 80), "#ff0000", within=tower)
    d.region("pasek2", Rect(1500 + x, 720, 340, 80), "#ff0000", within=tower)
    d.region("drzwiczki", poly([(1644 + x, 910), (1644 + x, 846), (1704 + x, 846),
                                (1704 + x, 910)], [0, 26, 26, 0]), "#81472c")
    # the boat below the helicopter: the lifebuoy comes down to its deck
    d.region("maszt", Rect(832, 760, 24, 180, 8), "#81472c")
    d.region("flaga", poly([(856, 764), (940, 794), (856, 826)], 8), "#ff0000")
    d.region("kabinka", Rect(700, 880, 190, 112, 16), "#ffffff")
    d.region("okienko", Rect(730, 902, 60, 50, 12), "#25c2f5")
    hull = d.region("kadlubek", poly([(600, 984), (1280, 984), (1200, 1112), (670, 1112)],
                                     [18, 18, 24, 24]), "#ff6a10")
    d.region("pasek", Rect(500, 1030, 900, 30), "#ffffff", within=hull)
    # the helicopter
    d.region("ogon", poly([(1240, 430), (1580, 452), (1584, 490), (1240, 540)], [0, 10, 10, 0]),
             "#f7c004")
    d.region("statecznik", poly([(1520, 470), (1560, 330), (1618, 330), (1604, 490)],
                                [8, 14, 14, 8]), "#f7c004")
    d.region("smiglo2", Circle(1560, 460, 56), "#c0beb8")
    d.region("piasta2", Circle(1560, 460, 16), "#635e5a")
    body = d.region("kadlub", Path().M(1290, 440).C(1290, 380, 1200, 360, 1060, 360)
                    .L(920, 360).C(780, 360, 690, 450, 690, 540).C(690, 620, 760, 650, 860, 650)
                    .L(1180, 650).C(1260, 650, 1290, 600, 1290, 540).Z(), "#ff0000")
    d.region("szybka", Path().M(880, 386).C(790, 392, 726, 460, 718, 540).L(880, 540).Z(),
             "#25c2f5")
    d.region("okno", Rect(920, 400, 120, 100, 18), "#25c2f5")
    d.region("drzwi", Rect(1070, 400, 150, 220, 18), "#ffffff")
    d.region("szybadrzwi", Rect(1092, 424, 106, 80, 14), "#25c2f5")
    d.region("pas", Rect(600, 560, 460, 40), "#ffffff", within=body)
    d.region("lampka", Circle(716, 606, 18), "#f7c004")
    d.region("maszt2", Rect(1020, 300, 50, 64, 8), "#635e5a")
    d.region("lopata1", Rect(560, 276, 460, 30, 15), "#635e5a")
    d.region("lopata2", Rect(1070, 276, 460, 30, 15), "#635e5a")
    d.region("piasta", Rect(1000, 264, 90, 54, 18), "#c0beb8")
    d.region("noga1", poly([(860, 650), (884, 650), (864, 716), (840, 716)], 4), "#635e5a")
    d.region("noga2", poly([(1150, 650), (1174, 650), (1194, 716), (1170, 716)], 4), "#635e5a")
    d.region("ploza", Path().M(760, 716).L(1250, 716).Q(1272, 716, 1272, 738).Q(1272, 748, 1260, 748)
             .L(790, 748).Q(740, 748, 730, 700).Q(740, 716, 760, 716).Z(), "#635e5a")
    # the winch's rope and the lifebuoy hanging from it
    d.line(open_line([(1145, 650), (1145, 806)]), width=7)
    d.region("kolo", ring(1145, 846, 44, 22), "#ff0000")
    return d


# --- the pages of the full edition: shown on the picker, not open -----------------------------

def scene(name):
    d = Drawing(name)
    fr = d.region("niebo", frame())
    d.region("trawa", band(1000, 1600), within=fr)
    d.region("droga", band(1120, 1600), within=fr)
    return d, fr


def police():
    d, fr = scene("police")
    d.region("nadwozie", poly([(360, 1060), (360, 860), (640, 840), (800, 650), (1240, 650),
                               (1420, 840), (1700, 870), (1700, 1060)], [20, 40, 30, 40, 40, 30, 40, 20]))
    d.region("szyba1", poly([(860, 690), (1010, 690), (1010, 840), (720, 840)], 16))
    d.region("szyba2", poly([(1050, 690), (1210, 690), (1350, 840), (1050, 840)], 16))
    d.region("pas", Rect(360, 900, 1340, 60))
    d.region("kogut", poly([(930, 651), (950, 590), (1090, 590), (1110, 651)], [0, 16, 16, 0]))
    d.region("gwiazda", star(1030, 980, 44, 20, r=4))
    wheel(d, 1, 620, 1080, 100)
    wheel(d, 2, 1440, 1080, 100)
    return d


def tow():
    d, fr = scene("tow")
    d.region("kabina", poly([(1200, 1060), (1200, 620), (1500, 620), (1640, 820), (1700, 850),
                             (1700, 1060)], [0, 30, 40, 20, 20, 14]))
    d.region("szyba", poly([(1240, 660), (1480, 660), (1580, 820), (1240, 820)], 16))
    d.region("skrzynia", Rect(330, 860, 870, 200, 16))
    d.region("dzwig", poly([(560, 860), (620, 860), (420, 560), (370, 590)], 10))
    d.line(open_line([(400, 580), (330, 800)]), width=9)
    d.region("hak", ring(326, 820, 26, 12))
    d.region("kogut", poly([(1260, 621), (1276, 576), (1400, 576), (1416, 621)], [0, 14, 14, 0]))
    wheel(d, 1, 560, 1080, 100)
    wheel(d, 2, 1460, 1080, 100)
    return d


def pickup():
    d, fr = scene("pickup")
    d.region("deska", poly([(520, 840), (1060, 840), (1100, 560), (1160, 560), (1120, 860)], 14))
    d.region("nadwozie", poly([(300, 1060), (300, 860), (1080, 860), (1180, 660), (1500, 660),
                               (1620, 860), (1740, 880), (1740, 1060)], [20, 20, 0, 30, 30, 20, 30, 20]))
    d.region("szyba", poly([(1210, 700), (1480, 700), (1570, 850), (1140, 850)], 16))
    d.region("pas", Rect(300, 920, 1440, 50))
    d.region("kogut", poly([(1250, 661), (1266, 614), (1420, 614), (1436, 661)], [0, 14, 14, 0]))
    wheel(d, 1, 560, 1080, 100)
    wheel(d, 2, 1480, 1080, 100)
    return d


def motorbike():
    d, fr = scene("motorbike")
    wheel(d, 1, 640, 1020, 150)
    wheel(d, 2, 1420, 1020, 150)
    d.region("rama", poly([(640, 1020), (900, 820), (1260, 820), (1420, 1020), (1300, 1020),
                           (1180, 900), (960, 900), (760, 1020)], 20))
    d.region("bak", poly([(880, 820), (960, 700), (1180, 700), (1260, 820)], 30))
    d.region("siodlo", poly([(700, 800), (940, 800), (920, 740), (720, 740)], 20))
    d.region("owiewka", poly([(1240, 820), (1280, 600), (1380, 560), (1420, 800)], 24))
    d.region("lampa", Circle(1400, 720, 40))
    d.region("kogut", Rect(1300, 500, 80, 60, 20))
    return d


def lifeboat():
    d = Drawing("lifeboat")
    fr = d.region("niebo", frame())
    sea = d.region("morze", waves_top(0, 2048, 960, 18, 8), within=fr)
    d.region("kabina", poly([(760, 860), (820, 620), (1320, 620), (1400, 860)], 30))
    d.region("okno1", Rect(860, 680, 150, 110, 16))
    d.region("okno2", Rect(1080, 680, 150, 110, 16))
    d.region("maszt", Rect(1040, 440, 40, 180, 10))
    d.region("kogut", Rect(1016, 400, 88, 60, 20))
    d.region("kadlub", poly([(360, 860), (1760, 860), (1600, 1120), (520, 1120)], [30, 30, 40, 40]),
             within=sea)
    d.region("pas", Rect(300, 960, 1500, 50), within=sea)
    d.region("kolo", ring(620, 990, 50, 26))
    return d


def station():
    d, fr = scene("station")
    d.region("budynek", Rect(400, 420, 1240, 620, 10))
    d.region("dach", poly([(360, 440), (1020, 200), (1680, 440)], [16, 30, 16]))
    d.region("brama1", Rect(470, 620, 300, 420, 20))
    d.region("brama2", Rect(870, 620, 300, 420, 20))
    d.region("brama3", Rect(1270, 620, 300, 420, 20))
    for x in (470, 870, 1270):
        for y in (700, 780, 860, 940):
            d.line(open_line([(x + 30, y), (x + 270, y)]), width=8)
    d.region("zegar", Circle(1020, 390, 70))
    return d


PAGES = {"ambulance": ambulance, "firetruck": firetruck, "helicopter": helicopter}
INERT = (police, tow, pickup, motorbike, lifeboat, station)
