#!/usr/bin/env python3
"""Writes the ten puzzle pictures, assets/art/puzzles/obrazek01.svg to obrazek10.svg: scenes of
rescue vehicles at work, 1644 x 1233, each with something to find in every one of its twelve
pieces. Drawn with picture_kit.py. Run from anywhere:
    python3 tools/art/puzzle_pictures.py
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from picture_kit import *  # noqa: E402,F401,F403
import picture_kit as K  # noqa: E402

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "art" / "puzzles"


def traffic_light(x, y, s=1.0, lit="green"):
    colours = {"red": ("#ff3b30", "#5a2a2a", "#2f4a30"), "green": ("#5a2a2a", "#5a4a2a", "#3fdc5a")}
    r, a, g = colours[lit] if lit in colours else colours["red"]
    body = ('<rect x="-12" y="-380" width="24" height="380" fill="#8d97a8"/>'
            '<rect x="-46" y="-560" width="92" height="200" rx="24" fill="#3d3656"/>'
            f'<circle cx="0" cy="-512" r="26" fill="{r}"/><circle cx="0" cy="-460" r="26" fill="{a}"/>'
            f'<circle cx="0" cy="-408" r="26" fill="{g}"/>')
    return K.group(body, x, y, s)


def lamp_post(x, y, s=1.0):
    body = ('<path d="M0 0 V-330 Q0 -370 40 -370 H60" fill="none" stroke-width="22"/>'
            '<path d="M0 0 V-330 Q0 -370 40 -370 H60" fill="none" stroke="#5b5478" stroke-width="10"/>'
            '<path d="M40 -384 H100 L90 -350 H50 Z" fill="#3d3656"/><ellipse cx="70" cy="-346" rx="22" ry="10" fill="#fff3a8"/>')
    return K.group(body, x, y, s)


def zebra(x0, x1, y0, y1, n=6):
    w = (x1 - x0) / (2 * n - 1)
    return "".join(f'<rect x="{K.f(x0 + 2 * k * w)}" y="{y0}" width="{K.f(w)}" height="{y1 - y0}" fill="#ffffff" stroke="{K.INK}" stroke-width="6"/>'
                   for k in range(n))


def picture01():
    """A police car waits at a crossing while a duck family crosses."""
    sky, g1 = K.sky("s1", "#56c2ff", "#c9efff")
    b = [sky, K.sun(1420, 150, 78), K.cloud(300, 150, 1.0), K.cloud(860, 96, 0.8), K.cloud(1150, 250, 0.6)]
    # the town behind the street
    b.append(K.building(-20, 660, 250, 420, "#ff9ecb", rows=4, cols=3, lit={(1, 1)}))
    b.append(K.building(250, 660, 220, 300, "#ffd23f", rows=3, cols=2))
    b.append(K.tree(520, 660, 0.9))
    b.append(K.building(600, 660, 260, 480, "#7fb8ff", rows=5, cols=3, lit={(0, 2), (3, 0)}))
    b.append(K.building(880, 660, 200, 260, "#b38cff", rows=2, cols=2))
    b.append(K.tree(1130, 660, 0.8, crown="#6fd35a"))
    b.append(K.building(1200, 660, 240, 380, "#7be3b5", rows=4, cols=3))
    b.append(K.building(1460, 660, 220, 300, "#ffb36b", rows=3, cols=2, lit={(2, 1)}))
    # the far pavement, the street with its crossing, the near pavement
    b.append(f'<rect x="-20" y="640" width="1684" height="70" fill="#e9dcc8" stroke="{K.INK}" stroke-width="8"/>')
    b.append(K.road(706, 330, stripe=False))
    b.append(f'<path d="M20 872 H640 M1040 872 H1640" stroke="#ffffff" stroke-width="12" stroke-dasharray="70 60"/>')
    b.append(zebra(690, 1010, 712, 1030, 6))
    b.append(f'<rect x="-20" y="1036" width="1684" height="220" fill="#e9dcc8" stroke="{K.INK}" stroke-width="8"/>')
    b.append(f'<path d="M200 1036 V1240 M520 1036 V1240 M1100 1036 V1240 M1420 1036 V1240" stroke="#cdbfa8" stroke-width="6"/>')
    b.append(traffic_light(1060, 700, 0.9, "red"))
    b.append(lamp_post(110, 700, 0.95))
    # the police car waiting, lights flashing; a car waiting the other way
    b.append(K.police_car(80, 990, 1.15))
    b.append(K.car(1620, 990, 0.95, flip=True, fill="#ffd23f"))
    # the ducks on the crossing
    b.append(K.duck(760, 960, 1.5))
    for k, dx in enumerate((860, 920, 980)):
        b.append(K.duck(dx, 975 - (k % 2) * 8, 0.8))
    # the police officer holding up the traffic, and children watching from the pavement
    b.append(K.person(1200, 1190, 1.1, shirt="#2d4fa8", pants="#1f2f66", cap="#2d4fa8", arm_up=True))
    b.append(K.person(430, 1200, 0.95, shirt="#ff6b5e", pants="#3b6cf6", hair="#3a2412", wave=True))
    b.append(K.person(560, 1210, 0.8, shirt="#7be37f", pants="#7d4cc9", hair="#f0b040"))
    b.append(K.flower(80, 1180, 1.2))
    b.append(K.flower(150, 1200, 1.0, "#ffd23f"))
    b.append(K.bush(1500, 1200, 1.0))
    b.append(K.flower(1600, 1210, 1.1, "#b06cff"))
    return K.svg("\n".join(b), g1)


def picture02():
    """The lifeguards' pickup on the beach, by the tower, with a swimmer waving."""
    sky, g1 = K.sky("s2", "#49b8ff", "#c5eeff")
    b = [sky, K.sun(260, 160, 86), K.cloud(760, 130, 0.9), K.cloud(1320, 90, 1.1)]
    b.append(K.seagull(1000, 220, 1.2))
    b.append(K.seagull(1090, 170, 0.9))
    b.append(K.waves(520, "#2f9cf0", "#8fd6ff"))
    b.append(f'<path d="M-20 560 Q300 520 700 540 Q1100 560 1664 520" fill="none" stroke="#ffffff" stroke-width="10" stroke-dasharray="30 40" opacity="0.7"/>')
    # a swimmer in a ring, and a sailing boat far out
    b.append(K.group('<path d="M0 -120 L0 0 M0 -120 L90 -20 H0" fill="#ffffff"/><path d="M-70 0 H110 L90 30 H-50 Z" fill="#ff6b5e"/>', 880, 480, 0.9))
    b.append(K.swimmer(600, 650, 0.85, shirt="#ffd23f"))
    # the beach
    b.append(f'<path d="M-20 760 Q400 700 820 730 Q1240 760 1664 700 V1253 H-20 Z" fill="#ffe08a" stroke="{K.INK}" stroke-width="8"/>')
    b.append(f'<path d="M-20 800 Q400 744 820 772 Q1240 800 1664 742" fill="none" stroke="#ffffff" stroke-width="14" opacity="0.6"/>')
    for (x, y) in ((150, 900), (720, 1150), (1000, 1000), (1500, 1160), (320, 1120)):
        b.append(f'<path d="M{x} {y} q14 -10 28 0" fill="none" stroke="#e0b860" stroke-width="6" stroke-linecap="round"/>')
    # the lifeguard tower
    b.append(K.group('<path d="M-90 0 L-60 -300 M90 0 L60 -300 M-80 -100 L80 -200 M80 -100 L-80 -200" stroke-width="16"/>'
                     '<path d="M-90 0 L-60 -300 M90 0 L60 -300" stroke="#c98550" stroke-width="8"/>'
                     '<rect x="-100" y="-420" width="200" height="130" rx="12" fill="#ff3b30"/>'
                     '<rect x="-70" y="-396" width="140" height="60" rx="8" fill="#aee4ff" stroke-width="6"/>'
                     '<path d="M-130 -420 L0 -500 L130 -420 Z" fill="#ffd23f"/>'
                     '<path d="M0 -500 V-580" stroke-width="8"/><path d="M0 -580 L60 -560 L0 -540 Z" fill="#ff3b30" stroke-width="6"/>'
                     '<path d="M-60 -320 H60" stroke="#ffffff" stroke-width="14"/>', 1370, 900, 1.0))
    # the rescue board stuck in the sand by the tower
    b.append(K.group('<path d="M-46 0 Q-60 -200 0 -330 Q60 -200 46 0 Z" fill="#ff3b30"/>'
                     '<path d="M-16 -200 H16 V-168 H48 V-136 H16 V-104 H-16 V-136 H-48 V-168 H-16 Z" fill="#ffffff" stroke-width="6"/>', 1180, 900, 0.95, rot=-8))
    # the pickup on the sand, and the lifeguard waving the swimmer in
    b.append(K.pickup(220, 1040, 1.25, board=False))
    b.append(K.person(980, 1070, 1.1, shirt="#ff3b30", pants="#ffd23f", hair="#f0b040", cap="#ffd23f", wave=True))
    # the beach umbrella, a sandcastle, a ball
    b.append(K.group('<path d="M0 0 V-300" stroke-width="12"/>'
                     '<path d="M-200 -280 Q0 -420 200 -280 Q150 -300 100 -280 Q50 -300 0 -280 Q-50 -300 -100 -280 Q-150 -300 -200 -280 Z" fill="#ff6b8a"/>'
                     '<path d="M-100 -280 Q-60 -380 0 -392 M100 -280 Q60 -380 0 -392" fill="none" stroke-width="6"/>', 1500, 1160, 0.9))
    b.append(K.group('<path d="M-90 0 V-90 H-60 V-110 H-40 V-90 H-10 V-150 H10 V-170 H30 V-150 H50 V-90 H70 V-110 H90 V0 Z" fill="#f0c060"/>'
                     '<path d="M30 -170 V-220" stroke-width="6"/><path d="M30 -220 L70 -206 L30 -192 Z" fill="#3aa0ff" stroke-width="5"/>'
                     '<rect x="-12" y="-50" width="24" height="50" rx="12" fill="#c98550" stroke-width="6"/>', 760, 1190, 0.9))
    b.append(K.group('<circle cx="0" cy="0" r="50" fill="#ffffff"/><path d="M-50 0 Q0 -30 50 0 M0 -50 Q-30 0 0 50" fill="none" stroke="#ff3b30" stroke-width="12"/>'
                     '<path d="M-50 0 Q0 30 50 0" fill="none" stroke="#3aa0ff" stroke-width="12"/>', 600, 1150, 0.8))
    # a towel with a crab, a bucket and spade, shells and a starfish
    b.append(K.group('<path d="M0 0 L300 -40 L330 110 L30 150 Z" fill="#3aa0ff"/>'
                     '<path d="M60 -8 L90 142 M140 -18 L170 132 M220 -28 L250 122" stroke="#ffffff" stroke-width="18"/>', 40, 1040, 1.0))
    b.append(K.group('<ellipse cx="0" cy="-30" rx="54" ry="36" fill="#ff5e57"/>'
                     '<path d="M-50 -40 Q-90 -70 -70 -100 M50 -40 Q90 -70 70 -100" fill="none" stroke-width="10"/>'
                     '<path d="M-70 -100 L-90 -120 M-70 -100 L-50 -124 M70 -100 L90 -120 M70 -100 L50 -124" stroke-width="10"/>'
                     '<path d="M-30 -60 V-84 M30 -60 V-84" stroke-width="6"/><circle cx="-30" cy="-88" r="8" fill="#ffffff" stroke-width="4"/>'
                     '<circle cx="30" cy="-88" r="8" fill="#ffffff" stroke-width="4"/><path d="M-14 -22 Q0 -12 14 -22" fill="none" stroke-width="5"/>'
                     '<path d="M-40 -4 L-60 10 M-20 0 L-30 18 M40 -4 L60 10 M20 0 L30 18" stroke-width="6"/>', 380, 1210, 1.0))
    b.append(K.group('<path d="M-50 -90 H50 L40 0 H-40 Z" fill="#ffd23f"/><path d="M-50 -90 Q0 -150 50 -90" fill="none" stroke-width="6"/>'
                     '<path d="M70 -150 L40 -20" stroke-width="10"/><path d="M60 -190 Q90 -170 80 -140 L60 -146 Q50 -170 60 -190 Z" fill="#ff6b8a"/>', 1130, 1200, 1.0))
    b.append(K.group('<path d="M0 -40 L10 -12 L40 -10 L16 8 L26 38 L0 20 L-26 38 L-16 8 L-40 -10 L-10 -12 Z" fill="#ff9f1a"/>', 1270, 1140, 1.2, sw=6))
    b.append(K.group('<path d="M-24 0 Q-30 -40 0 -44 Q30 -40 24 0 Z" fill="#ffd9e6"/><path d="M-10 0 L0 -40 L10 0" fill="none" stroke-width="4"/>', 1390, 1210, 1.0, sw=5))
    return K.svg("\n".join(b), g1)


def picture03():
    """The tow truck brings a broken car home along a country road."""
    sky, g1 = K.sky("s3", "#64c9ff", "#d6f4ff")
    b = [sky, K.sun(1460, 170, 80), K.cloud(260, 120, 1.0), K.cloud(700, 200, 0.7), K.cloud(1100, 90, 0.9)]
    b.append(K.hills([(0, 560), (420, 470), (900, 560), (1300, 460), (1644, 520)], "#8fe07a"))
    # a windmill and a farmhouse on the hills
    b.append(K.group('<path d="M-50 0 L-24 -260 H24 L50 0 Z" fill="#ffffff"/><path d="M-30 -260 L0 -300 L30 -260 Z" fill="#ff6b5e"/>'
                     '<g transform="translate(0 -250) rotate(20)"><path d="M0 0 L-16 -170 H16 Z M0 0 L170 -16 V16 Z M0 0 L16 170 H-16 Z M0 0 L-170 16 V-16 Z" fill="#ffd98a"/></g>'
                     '<circle cx="0" cy="-250" r="16" fill="#8d97a8"/><rect x="-14" y="-60" width="28" height="60" rx="8" fill="#7d4cc9" stroke-width="6"/>', 440, 520, 0.9))
    b.append(K.house(880, 560, 190, 130, wall="#fff0c8", roof="#ff6b5e", door="#3aa0ff"))
    b.append(K.tree(1180, 540, 0.7, crown="#55c94b"))
    b.append(K.pine(1300, 520, 0.6))
    b.append(K.pine(1380, 510, 0.5))
    b.append(K.hills([(0, 700), (500, 650), (1100, 720), (1644, 660)], "#6fd35a"))
    for x, y in ((120, 690), (640, 680), (1500, 690)):
        b.append(K.bush(x, y, 0.8))
    # the road
    b.append(f'<path d="M-20 760 Q820 700 1664 760 V1020 Q820 960 -20 1020 Z" fill="#8d97a8" stroke="{K.INK}" stroke-width="8"/>')
    b.append(f'<path d="M0 890 Q820 830 1644 890" fill="none" stroke="#ffffff" stroke-width="12" stroke-dasharray="70 60"/>')
    b.append(f'<path d="M-20 1016 Q820 956 1664 1016 V1253 H-20 Z" fill="#6fd35a" stroke="{K.INK}" stroke-width="8"/>')
    # the tow truck, towing the broken car on its hook (its front wheels lifted)
    b.append(K.car(150, 985, 1.05, fill="#b06cff", tilt=-6))
    b.append(K.group('<circle cx="0" cy="0" r="22" fill="#dfe5ee"/><circle cx="26" cy="-34" r="28" fill="#dfe5ee"/>'
                     '<circle cx="4" cy="-76" r="32" fill="#dfe5ee"/>', 430, 800, 1.0, sw=6))
    b.append(K.group('<path d="M-30 0 L0 -60 L30 0 Z" fill="#ffd23f"/><path d="M0 -42 V-20" stroke-width="7"/><circle cx="0" cy="-10" r="3" fill="#2b2340"/>', 80, 1120, 1.0))
    b.append(f'<path d="M596 880 L660 836" stroke="{K.INK}" stroke-width="12"/>')
    b.append(K.tow_truck(610, 970, 1.3))
    # a farmer waving, sheep, flowers, a fence
    b.append(f'<path d="M1020 1080 H1644 M1020 1140 H1644" stroke="{K.INK}" stroke-width="16"/>'
             f'<path d="M1020 1080 H1644 M1020 1140 H1644" stroke="#c98550" stroke-width="8"/>')
    for x in range(1040, 1644, 110):
        b.append(f'<rect x="{x}" y="1050" width="24" height="140" rx="6" fill="#c98550" stroke="{K.INK}" stroke-width="6"/>')
    b.append(K.person(1500, 1220, 1.0, shirt="#ff6b5e", pants="#3b6cf6", cap="#ffd23f", wave=True))
    for x, y, s in ((1160, 1200, 1.0), (1300, 1215, 0.8)):
        b.append(K.group('<circle cx="-40" cy="-60" r="34" fill="#ffffff"/><circle cx="0" cy="-74" r="40" fill="#ffffff"/>'
                         '<circle cx="40" cy="-60" r="34" fill="#ffffff"/><circle cx="0" cy="-40" r="40" fill="#ffffff"/>'
                         '<circle cx="66" cy="-74" r="24" fill="#3d3656"/><path d="M-30 -10 V20 M30 -10 V20" stroke-width="10"/>'
                         '<circle cx="72" cy="-78" r="4" fill="#ffffff" stroke="none"/>', x, y, s))
    for x, c in ((120, "#ff6b8a"), (220, "#ffd23f"), (320, "#b06cff"), (520, "#ff6b8a"), (760, "#ffd23f"), (900, "#ff6b8a")):
        b.append(K.flower(x, 1180, 1.1, c))
    return K.svg("\n".join(b), g1)


def picture04():
    """The fire engine at a house fire: ladder up, the hose spraying."""
    sky, g1 = K.sky("s4", "#7ac8ff", "#ffe1c2")
    b = [sky, K.cloud(220, 140, 0.9), K.cloud(1400, 110, 1.0)]
    b.append(K.smoke(1180, 190, 1.0, "#b8bec9"))
    b.append(K.smoke(1320, 150, 0.7, "#c9ced8"))
    # the house on fire
    b.append(K.group('<rect x="0" y="-520" width="520" height="520" fill="#ffd98a"/>'
                     '<path d="M-40 -514 L260 -760 L560 -514 Z" fill="#8f5fd6"/>'
                     '<path d="M10 -530 L260 -730" fill="none" stroke="#fff" stroke-width="10" opacity="0.4"/>'
                     '<rect x="210" y="-170" width="100" height="170" rx="12" fill="#7d4cc9"/>'
                     '<circle cx="290" cy="-90" r="7" fill="#ffe14d" stroke-width="4"/>'
                     '<rect x="50" y="-440" width="140" height="130" rx="10" fill="#ff8a1f" stroke-width="7"/>'
                     '<rect x="330" y="-440" width="140" height="130" rx="10" fill="#aee4ff" stroke-width="7"/>'
                     '<path d="M400 -440 V-310 M330 -375 H470" stroke-width="5"/>'
                     '<rect x="50" y="-260" width="130" height="110" rx="10" fill="#aee4ff" stroke-width="7"/>'
                     '<path d="M115 -260 V-150 M50 -205 H180" stroke-width="5"/>'
                     '<rect x="350" y="-260" width="120" height="110" rx="10" fill="#aee4ff" stroke-width="7"/>'
                     '<path d="M410 -260 V-150 M350 -205 H470" stroke-width="5"/>', 980, 940))
    b.append(K.flame(1080, 620, 1.0))
    b.append(K.flame(1170, 300, 0.75))
    b.append(K.flame(1270, 260, 0.55))
    # the ground and the street
    b.append(f'<rect x="-20" y="930" width="1684" height="340" fill="#8d97a8" stroke="{K.INK}" stroke-width="8"/>')
    b.append(f'<rect x="-20" y="1130" width="1684" height="140" fill="#6fd35a" stroke="{K.INK}" stroke-width="8"/>')
    b.append(K.tree(1560, 940, 0.9))
    # the fire engine with its ladder raised toward the fire, a firefighter on top
    ex, ey = K.ladder_end(60, 1120, 1.25, 30, 620)
    b.append(K.firefighter(ex + 20, ey - 10, 0.7, arm_up=True))
    b.append(K.fire_engine(60, 1120, 1.25, ladder_up=30, length=620, basket=True))
    b.append(K.water_arc(ex + 60, ey - 150, 1070, 560, lift=110))
    # a firefighter with the hose on the street, spraying the lower window
    b.append(f'<path d="M700 1080 Q780 1140 860 1120 Q900 1110 920 1080" fill="none" stroke="{K.INK}" stroke-width="24"/>'
             f'<path d="M700 1080 Q780 1140 860 1120 Q900 1110 920 1080" fill="none" stroke="#ffd23f" stroke-width="12"/>')
    b.append(K.firefighter(900, 1200, 1.05, arm_up=True))
    b.append(K.water_arc(960, 960, 1070, 720, lift=90, width=22))
    b.append(K.cat(1460, 1130, 1.0))
    b.append(K.person(1340, 1230, 0.9, shirt="#ff6b8a", pants="#3b6cf6", hair="#3a2412", wave=True))
    b.append(K.cone(700, 1220, 0.9))
    b.append(K.cone(1600, 1230, 0.8))
    return K.svg("\n".join(b), g1)


def picture05():
    """The rescue helicopter over the mountains lifts a climber from a ledge."""
    sky, g1 = K.sky("s5", "#4fb6ff", "#dff6ff")
    b = [sky, K.sun(1480, 140, 74), K.cloud(200, 110, 0.9), K.cloud(1040, 190, 0.7)]
    # mountains with snowy tops
    for (x, w, h, fill) in ((-100, 760, 700, "#9aa8c8"), (500, 900, 860, "#8796ba"), (1100, 800, 640, "#a3b1d0")):
        top = 1100 - h
        b.append(f'<path d="M{x} 1100 L{x + w / 2} {top} L{x + w} 1100 Z" fill="{fill}" stroke="{K.INK}" stroke-width="8" stroke-linejoin="round"/>')
        b.append(f'<path d="M{K.f(x + w / 2 - 110)} {K.f(top + 170)} L{K.f(x + w / 2)} {top} L{K.f(x + w / 2 + 110)} {K.f(top + 170)} '
                 f'L{K.f(x + w / 2 + 50)} {K.f(top + 140)} L{K.f(x + w / 2)} {K.f(top + 190)} L{K.f(x + w / 2 - 50)} {K.f(top + 140)} Z" '
                 f'fill="#ffffff" stroke="{K.INK}" stroke-width="8" stroke-linejoin="round"/>')
    b.append(K.hills([(0, 950), (500, 900), (1100, 960), (1644, 900)], "#6fd35a"))
    for x, y, s in ((80, 980, 0.8), (200, 1000, 0.65), (1380, 960, 0.75), (1500, 990, 0.9), (1600, 970, 0.6)):
        b.append(K.pine(x, y, s))
    # the ledge with the climber waving
    b.append(f'<path d="M1040 640 H1310 Q1330 650 1310 700 L1330 820 Q1350 900 1320 960 H1090 Q1080 880 1110 800 L1070 700 Q1030 660 1040 640 Z" fill="#b9a48a" stroke="{K.INK}" stroke-width="8" stroke-linejoin="round"/>')
    b.append(f'<path d="M1060 650 H1290" stroke="#ffffff" stroke-width="10" opacity="0.45" stroke-linecap="round"/>'
             f'<path d="M1150 720 L1220 736 M1240 780 L1280 800 M1140 860 L1200 876 M1230 900 L1270 920" stroke="{K.INK}" stroke-width="6" stroke-linecap="round"/>')
    b.append(K.person(1160, 644, 0.75, shirt="#ff8a1f", pants="#3b3656", helmet="#ffd23f", wave=True))
    # the helicopter and its rescuer on the line
    b.append(K.helicopter(640, 420, 1.15, colour="#ff3b30"))
    b.append(f'<path d="M700 420 V700" stroke="{K.INK}" stroke-width="6"/>')
    b.append(K.person(700, 900, 0.8, shirt="#ff3b30", pants="#3b3656", helmet="#ffffff", arm_up=True))
    # the meadow below: a mountain hut, flowers, a marmot
    b.append(K.house(140, 1180, 230, 160, wall="#c98550", roof="#ff6b5e", door="#3aa0ff"))
    b.append(K.group('<path d="M-40 0 Q-46 -70 0 -76 Q46 -70 40 0 Z" fill="#b9894f"/><circle cx="0" cy="-90" r="28" fill="#b9894f"/>'
                     '<circle cx="-10" cy="-96" r="4" fill="#2b2340" stroke="none"/><circle cx="10" cy="-96" r="4" fill="#2b2340" stroke="none"/>'
                     '<ellipse cx="0" cy="-82" rx="8" ry="5" fill="#2b2340" stroke="none"/>', 1000, 1170, 1.1, sw=6))
    for x, c in ((520, "#ff6b8a"), (600, "#ffd23f"), (820, "#b06cff"), (1220, "#ff6b8a"), (1320, "#ffd23f"), (1460, "#ffffff")):
        b.append(K.flower(x, 1190, 1.0, c))
    return K.svg("\n".join(b), g1)


def picture06():
    """The fire boat in the harbour, spraying its fountains, by the lighthouse."""
    sky, g1 = K.sky("s6", "#56c2ff", "#ffe6c9")
    b = [sky, K.sun(240, 170, 80), K.cloud(700, 120, 0.9), K.cloud(1250, 200, 0.7)]
    b.append(K.seagull(560, 260))
    b.append(K.seagull(640, 220, 0.8))
    b.append(K.seagull(1100, 330, 0.9))
    # the lighthouse on its rocks
    b.append(K.group('<path d="M-70 0 L-44 -520 H44 L70 0 Z" fill="#ffffff"/>'
                     '<path d="M-64 -120 L-58 -220 H58 L64 -120 Z M-52 -320 L-48 -420 H48 L52 -320 Z" fill="#ff3b30" stroke-width="6"/>'
                     '<rect x="-56" y="-560" width="112" height="50" rx="8" fill="#3d3656"/>'
                     '<rect x="-40" y="-620" width="80" height="60" rx="10" fill="#fff3a8"/>'
                     '<path d="M-56 -620 L0 -680 L56 -620 Z" fill="#ff3b30"/>', 1440, 700))
    b.append(f'<path d="M1260 720 Q1300 640 1380 660 Q1440 600 1520 650 Q1600 620 1664 660 V760 H1260 Z" fill="#9aa3b5" stroke="{K.INK}" stroke-width="8"/>')
    # the quay with a crane and boxes
    b.append(f'<rect x="-20" y="600" width="560" height="120" fill="#c98550" stroke="{K.INK}" stroke-width="8"/>')
    b.append(K.group('<path d="M0 0 V-380 H260 M0 -380 L60 -320" fill="none" stroke-width="22"/>'
                     '<path d="M0 0 V-380 H260 M0 -380 L60 -320" fill="none" stroke="#ffd23f" stroke-width="10"/>'
                     '<path d="M240 -380 V-260" stroke-width="5"/><rect x="200" y="-260" width="80" height="60" rx="6" fill="#3aa0ff"/>', 120, 604))
    b.append(K.group('<rect x="0" y="-90" width="140" height="90" fill="#ff6b5e"/><rect x="150" y="-70" width="110" height="70" fill="#7be37f"/>'
                     '<path d="M20 -90 V0 M50 -90 V0 M80 -90 V0 M110 -90 V0" stroke-width="5"/>', 270, 604))
    b.append(K.waves(700, "#2f9cf0", "#8fd6ff", 160))
    # the fire boat and its fountains
    b.append(K.water_arc(560, 660, 230, 860, lift=240))
    b.append(K.water_arc(760, 660, 1040, 880, lift=260))
    b.append(K.water_arc(660, 650, 660, 300, lift=40, width=22))
    b.append(K.boat(420, 980, 0.95, hull="#ff3b30", cabin="#ffffff"))
    for mx in (560, 660, 760):
        b.append(K.group('<rect x="-14" y="-50" width="28" height="50" fill="#8d97a8"/><rect x="-30" y="-84" width="60" height="40" rx="10" fill="#ffd23f"/>', mx, 744, 1.0))
    b.append(K.firefighter(560, 870, 0.6, arm_up=True))
    # a small sailing boat and a duck family of the sea: a buoy, fish
    b.append(K.group('<path d="M0 -200 L0 0 M0 -200 L120 -30 H0" fill="#ffd23f"/><path d="M-90 0 H150 L120 40 H-60 Z" fill="#3aa0ff"/>', 1300, 940, 1.0))
    b.append(K.group('<path d="M-40 0 H40 L30 -80 H-30 Z" fill="#ff3b30"/><path d="M-34 -40 H34" stroke="#ffffff" stroke-width="12"/>'
                     '<circle cx="0" cy="-100" r="16" fill="#ffe14d"/>', 150, 1080, 1.0))
    for k in range(3):
        y = 1060 + k * 70
        b.append(f'<path d="M{60 + k * 90} {y} q40 -18 80 0 M{700 + k * 60} {y + 30} q40 -18 80 0 M{1180 - k * 40} {y - 10} q40 -18 80 0" fill="none" stroke="#8fd6ff" stroke-width="8" stroke-linecap="round"/>')
    b.append(K.group('<path d="M-70 0 Q-80 -60 -20 -76 Q40 -92 70 -40 L100 -60 L96 0 Z" fill="#9aa3b5"/>'
                     '<circle cx="-30" cy="-52" r="6" fill="#2b2340" stroke="none"/><path d="M-60 -30 L-90 -20 M-60 -24 L-88 -8" stroke-width="4"/>'
                     '<ellipse cx="-58" cy="-40" rx="10" ry="7" fill="#2b2340" stroke="none"/>', 1000, 1180, 1.0, flip=True))
    for x, y, c in ((380, 1160, "#ffd23f"), (760, 1200, "#ff8a1f"), (1500, 1180, "#ff6b8a"), (1300, 1090, "#7be37f")):
        b.append(K.group(f'<path d="M-40 0 Q0 -34 40 0 Q0 34 -40 0 Z" fill="{c}"/><path d="M40 0 L70 -22 V22 Z" fill="{c}"/>'
                         '<circle cx="-18" cy="-4" r="4" fill="#2b2340" stroke="none"/>', x, y, 1.0, sw=6))
    return K.svg("\n".join(b), g1)


def picture07():
    """The police station: a patrol car leaves, a motorbike officer waves, a balloon."""
    sky, g1 = K.sky("s7", "#5cc8ff", "#d2f2ff")
    b = [sky, K.cloud(260, 120, 1.0), K.cloud(880, 100, 0.7), K.sun(1180, 126, 66)]
    b.append(K.building(-40, 700, 300, 560, "#b38cff", rows=5, cols=3, lit={(2, 1)}))
    b.append(K.building(1340, 700, 340, 520, "#ffb36b", rows=5, cols=3, lit={(1, 2)}))
    # the station
    b.append(K.group('<rect x="0" y="-440" width="1000" height="440" fill="#dfe9ff"/>'
                     '<rect x="-20" y="-470" width="1040" height="40" rx="10" fill="#3b6cf6"/>'
                     '<rect x="300" y="-420" width="400" height="90" rx="16" fill="#3b6cf6"/>'
                     '<text x="500" y="-352" font-family="DejaVu Sans" font-weight="bold" font-size="64" text-anchor="middle" fill="#ffffff" stroke="none">POLICE</text>'
                     '<rect x="60" y="-300" width="240" height="300" rx="18" fill="#8d97a8"/>'
                     '<path d="M60 -240 H300 M60 -180 H300 M60 -120 H300 M60 -60 H300" stroke-width="6"/>'
                     '<rect x="700" y="-300" width="240" height="300" rx="18" fill="#3d3656"/>'
                     '<rect x="420" y="-210" width="160" height="210" rx="14" fill="#3aa0ff"/>'
                     '<path d="M500 -210 V0" stroke-width="6"/>'
                     '<rect x="360" y="-300" width="60" height="70" rx="8" fill="#aee4ff" stroke-width="6"/>'
                     '<rect x="580" y="-300" width="60" height="70" rx="8" fill="#aee4ff" stroke-width="6"/>'
                     + K.beacons(460, -474), 320, 700))
    b.append(K.group('<path d="M0 0 V-160" stroke-width="8"/><path d="M0 -160 L90 -130 L0 -100 Z" fill="#3b6cf6" stroke-width="6"/>', 420, 230))
    b.append(f'<rect x="-20" y="690" width="1684" height="70" fill="#e9dcc8" stroke="{K.INK}" stroke-width="8"/>')
    b.append(K.road(756, 300))
    b.append(f'<rect x="-20" y="1050" width="1684" height="220" fill="#6fd35a" stroke="{K.INK}" stroke-width="8"/>')
    # the patrol car leaving the garage and the motorbike
    b.append(K.police_car(660, 990, 1.2))
    b.append(K.rider(250, 880, 0.95))
    b.append(K.motorbike(260, 1000, 1.1))
    # people and a balloon in the park
    b.append(K.tree(1500, 1150, 0.9))
    b.append(K.person(1260, 1220, 1.0, shirt="#ff6b5e", pants="#7d4cc9", hair="#f0b040", wave=True))
    b.append(f'<path d="M1330 970 Q1350 760 1380 640" fill="none" stroke="{K.INK}" stroke-width="4"/>')
    b.append(K.group('<ellipse cx="0" cy="0" rx="60" ry="74" fill="#ff3b30"/><path d="M-26 -30 Q-20 -50 0 -56" fill="none" stroke="#fff" stroke-width="8"/>'
                     '<path d="M-10 72 L10 72 L0 86 Z" fill="#ff3b30" stroke-width="5"/>', 1380, 560))
    b.append(K.group('<path d="M-70 0 Q-80 -56 0 -60 Q80 -56 70 0 Z" fill="#c98550"/><circle cx="60" cy="-70" r="34" fill="#c98550"/>'
                     '<path d="M74 -96 L90 -120 L96 -90 Z" fill="#8a5024"/><circle cx="70" cy="-76" r="4" fill="#2b2340" stroke="none"/>'
                     '<path d="M-60 0 V30 M50 0 V30" stroke-width="10"/><path d="M-70 -40 Q-110 -60 -100 -90" fill="none" stroke-width="10"/>', 1080, 1200, 0.9))
    for x, c in ((80, "#ff6b8a"), (180, "#ffd23f"), (560, "#b06cff"), (700, "#ff6b8a")):
        b.append(K.flower(x, 1200, 1.1, c))
    b.append(K.bush(420, 1210, 0.9))
    return K.svg("\n".join(b), g1)


def picture08():
    """Firefighters bring a kitten down from a tree with the fire engine's ladder."""
    sky, g1 = K.sky("s8", "#62c6ff", "#d8f5ff")
    b = [sky, K.sun(220, 150, 80), K.cloud(700, 110, 0.9), K.cloud(1000, 240, 0.6)]
    b.append(K.hills([(0, 720), (600, 660), (1200, 720), (1644, 680)], "#8fe07a"))
    b.append(K.house(60, 760, 300, 220, wall="#bfe6ff", roof="#ff9f1a", door="#ff6b5e"))
    # the big tree and the kitten on its branch
    b.append(K.group('<path d="M-50 0 Q-40 -300 -20 -420 Q-100 -480 -180 -470 M20 -400 Q100 -470 210 -460" fill="none" stroke-width="26"/>'
                     '<path d="M-50 0 Q-40 -300 -20 -420 Q-100 -480 -180 -470 M20 -400 Q100 -470 210 -460" fill="none" stroke="#a0622d" stroke-width="14"/>'
                     '<path d="M-60 0 L-30 -430 H30 L50 0 Z" fill="#a0622d"/>'
                     '<circle cx="-220" cy="-560" r="120" fill="#4fc94a"/><circle cx="0" cy="-680" r="160" fill="#4fc94a"/>'
                     '<circle cx="220" cy="-560" r="130" fill="#4fc94a"/><circle cx="-60" cy="-500" r="110" fill="#4fc94a"/>'
                     '<circle cx="110" cy="-500" r="100" fill="#4fc94a"/>'
                     '<path d="M-90 -760 Q-40 -820 40 -810" fill="none" stroke="#fff" stroke-width="14" opacity="0.5"/>'
                     '<circle cx="-150" cy="-600" r="14" fill="#ff3b30"/><circle cx="80" cy="-720" r="14" fill="#ff3b30"/>'
                     '<circle cx="250" cy="-540" r="14" fill="#ff3b30"/><circle cx="-30" cy="-560" r="14" fill="#ff3b30"/>', 1240, 1000))
    b.append(f'<path d="M1260 610 Q1360 560 1460 580" fill="none" stroke="{K.INK}" stroke-width="26"/>'
             f'<path d="M1260 610 Q1360 560 1460 580" fill="none" stroke="#a0622d" stroke-width="14"/>')
    b.append(K.cat(1400, 580, 0.95, fill="#ffa54a", flip=True))
    # the street and the fire engine, its ladder up to the branch
    b.append(f'<rect x="-20" y="960" width="1684" height="300" fill="#8d97a8" stroke="{K.INK}" stroke-width="8"/>')
    b.append(f'<path d="M0 1100 H1644" stroke="#ffffff" stroke-width="12" stroke-dasharray="70 60"/>')
    ex, ey = K.ladder_end(120, 1160, 1.2, 20, 860)
    b.append(K.firefighter(ex + 30, ey - 10, 0.75, arm_up=True))
    b.append(K.fire_engine(120, 1160, 1.2, ladder_up=20, length=860, basket=True))
    b.append(K.firefighter(1060, 1230, 1.0, wave=True))
    # children cheering, a dog, a trampoline-net
    b.append(K.person(1400, 1230, 0.9, shirt="#b06cff", pants="#3b6cf6", hair="#3a2412", wave=True, arm_up=True))
    b.append(K.person(1540, 1220, 0.75, shirt="#ffd23f", pants="#ff6b5e", hair="#f0b040", wave=True))
    b.append(K.group('<path d="M-60 0 Q-70 -50 0 -54 Q70 -50 60 0 Z" fill="#ffffff"/><circle cx="60" cy="-66" r="30" fill="#ffffff"/>'
                     '<path d="M50 -90 Q40 -110 60 -112 Q70 -100 66 -88" fill="#3d3656"/><circle cx="72" cy="-70" r="4" fill="#2b2340" stroke="none"/>'
                     '<ellipse cx="90" cy="-60" rx="6" ry="5" fill="#2b2340" stroke="none"/><circle cx="-20" cy="-30" r="14" fill="#3d3656" stroke="none"/>'
                     '<path d="M-50 0 V20 M40 0 V20" stroke-width="10"/><path d="M-60 -30 Q-100 -50 -96 -80" fill="none" stroke-width="10"/>', 840, 1200, 0.9))
    return K.svg("\n".join(b), g1)


def picture09():
    """The lifeguards' rescue boat brings a swimmer a ring; dolphins jump alongside."""
    sky, g1 = K.sky("s9", "#4ab8ff", "#ffeac9")
    b = [sky, K.sun(1380, 170, 84), K.cloud(300, 130, 1.0), K.cloud(860, 200, 0.7)]
    b.append(K.seagull(600, 120))
    b.append(K.seagull(700, 160, 0.8))
    # an island with palms far out
    b.append(f'<path d="M1040 560 Q1160 470 1300 560 Z" fill="#ffe08a" stroke="{K.INK}" stroke-width="8"/>')
    b.append(K.palm(1170, 540, 0.8))
    b.append(K.waves(540, "#2f9cf0", "#8fd6ff", 150))
    b.append(f'<path d="M-20 820 Q400 790 820 820 T1664 820 V1253 H-20 Z" fill="#1f86d6" stroke="{K.INK}" stroke-width="8"/>')
    # the rescue boat
    b.append(K.boat(120, 860, 1.05, hull="#ffd23f", cabin="#ff3b30", stripe="#ff3b30"))
    b.append(K.person(640, 736, 0.75, shirt="#ff3b30", pants="#ffd23f", cap="#ffd23f", wave=True))
    b.append(f'<path d="M700 560 Q820 620 900 790" fill="none" stroke="{K.INK}" stroke-width="6" stroke-dasharray="18 12"/>')
    # the swimmer in the ring
    b.append(K.swimmer(960, 830, 1.0))
    # dolphins, fish, a jellyfish, bubbles
    for x, y, fl in ((1260, 760, False), (1460, 700, True)):
        b.append(K.group('<path d="M-120 0 Q-60 -110 60 -90 Q110 -80 140 -40 L110 -30 Q80 -60 40 -56 Q-40 -50 -90 10 Z" fill="#7fb8ff"/>'
                         '<path d="M-20 -86 L0 -130 L20 -84" fill="#7fb8ff"/><circle cx="90" cy="-66" r="6" fill="#2b2340" stroke="none"/>'
                         '<path d="M-110 0 L-150 -30 L-140 30 Z" fill="#7fb8ff"/>', x, y, 1.0, flip=fl))
    for x, y, c in ((300, 1100, "#ffd23f"), (700, 1180, "#ff8a1f"), (1200, 1100, "#ff6b8a"), (1500, 1180, "#7be37f")):
        b.append(K.group(f'<path d="M-40 0 Q0 -34 40 0 Q0 34 -40 0 Z" fill="{c}"/><path d="M40 0 L70 -22 V22 Z" fill="{c}"/>'
                         '<circle cx="-18" cy="-4" r="4" fill="#2b2340" stroke="none"/>', x, y, 1.1, flip=(x > 800), sw=6))
    b.append(K.group('<path d="M-50 0 Q-50 -60 0 -60 Q50 -60 50 0 Z" fill="#d9a6ff"/>'
                     '<path d="M-36 0 Q-40 40 -30 70 M-12 0 Q-16 50 -4 80 M12 0 Q8 40 18 76 M36 0 Q32 40 40 66" fill="none" stroke-width="6"/>', 520, 1060, 1.0))
    # the sea floor: sand, weed, a starfish and a shell
    b.append(f'<path d="M-20 1180 Q300 1140 700 1170 Q1100 1200 1664 1150 V1253 H-20 Z" fill="#ffe08a" stroke="{K.INK}" stroke-width="8"/>')
    for x in (120, 860, 1380):
        b.append(K.group('<path d="M0 0 Q-30 -60 0 -120 Q30 -180 0 -240 M30 0 Q10 -50 34 -100 Q56 -150 36 -190" fill="none" stroke="#2fb36b" stroke-width="16"/>', x, 1190, 0.8))
    b.append(K.group('<path d="M0 -40 L10 -12 L40 -10 L16 8 L26 38 L0 20 L-26 38 L-16 8 L-40 -10 L-10 -12 Z" fill="#ff9f1a"/>', 420, 1190, 1.2, sw=6))
    b.append(K.group('<path d="M-24 0 Q-30 -40 0 -44 Q30 -40 24 0 Z" fill="#ffd9e6"/><path d="M-10 0 L0 -40 L10 0" fill="none" stroke-width="4"/>', 1100, 1200, 1.0, sw=5))
    for x, y, r in ((560, 980, 12), (580, 940, 8), (1010, 1000, 10), (1000, 960, 7)):
        b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#aee4ff" stroke="{K.INK}" stroke-width="4"/>')
    return K.svg("\n".join(b), g1)


def picture10():
    """The ambulance at the hospital: paramedics wheel in a smiling patient."""
    sky, g1 = K.sky("s10", "#5cc8ff", "#d8f3ff")
    b = [sky, K.sun(190, 150, 74), K.cloud(520, 90, 0.8), K.cloud(1460, 110, 0.9)]
    # the hospital
    b.append(K.group('<rect x="0" y="-620" width="900" height="620" fill="#ffffff"/>'
                     '<rect x="-20" y="-650" width="940" height="40" rx="10" fill="#ff6b5e"/>'
                     '<rect x="330" y="-600" width="240" height="150" rx="20" fill="#ff3b30"/>'
                     '<path d="M428 -584 H472 V-548 H508 V-504 H472 V-468 H428 V-504 H392 V-548 H428 Z" fill="#ffffff" stroke-width="6"/>'
                     + "".join(f'<rect x="{40 + c * 120 + (200 if c > 2 else 0)}" y="{-410 + r * 130}" width="80" height="90" rx="10" fill="{"#fff3a8" if (r, c) in ((0, 1), (1, 4)) else "#aee4ff"}" stroke-width="6"/>'
                               for r in range(2) for c in range(6))
                     + '<rect x="340" y="-200" width="220" height="200" rx="14" fill="#aee4ff"/>'
                     '<path d="M450 -200 V0" stroke-width="6"/>'
                     '<rect x="300" y="-240" width="300" height="50" rx="10" fill="#3aa0ff"/>', 600, 800))
    b.append(K.tree(300, 800, 1.0))
    b.append(K.tree(110, 820, 0.75, crown="#6fd35a"))
    b.append(K.group('<path d="M-40 0 V-200 M40 0 V-200" stroke-width="10"/><rect x="-90" y="-290" width="180" height="100" rx="14" fill="#3aa0ff"/>'
                     '<path d="M-40 -240 H40 M0 -270 V-210" stroke="#ffffff" stroke-width="16"/>', 1620, 800, 0.8))
    b.append(f'<rect x="-20" y="790" width="1684" height="480" fill="#8d97a8" stroke="{K.INK}" stroke-width="8"/>')
    b.append(f'<path d="M1100 880 H1600 M1100 960 H1600" stroke="#ffffff" stroke-width="10"/>')
    # the ambulance, back doors open; the stretcher with the patient
    b.append(K.ambulance(700, 1150, 1.3, flip=True, doors_open=True))
    b.append(K.person(830, 1210, 1.0, shirt="#2fb36b", pants="#1e7a4a", cap="#2fb36b"))
    b.append(K.group('<rect x="-170" y="-120" width="340" height="30" rx="12" fill="#dfe5ee"/>'
                     '<path d="M-130 -90 L-110 -20 M130 -90 L110 -20" stroke-width="10"/>'
                     + K.wheel(-110, -16, 16) + K.wheel(110, -16, 16)
                     + '<path d="M-120 -118 Q-110 -190 -30 -186 Q20 -210 60 -170 Q120 -170 150 -118 Z" fill="#7fb8ff"/>'
                     '<path d="M-90 -150 Q-20 -170 120 -140" fill="none" stroke="#ffffff" stroke-width="8" opacity="0.6"/>'
                     '<ellipse cx="-150" cy="-136" rx="40" ry="20" fill="#ffffff"/>'
                     '<circle cx="-150" cy="-170" r="36" fill="#ffcfa8"/><path d="M-164 -156 Q-150 -144 -136 -156" fill="none" stroke-width="5"/>'
                     '<circle cx="-162" cy="-176" r="4" fill="#2b2340" stroke="none"/><circle cx="-138" cy="-176" r="4" fill="#2b2340" stroke="none"/>'
                     '<path d="M-186 -180 Q-180 -212 -150 -210 Q-120 -212 -114 -184" fill="#6b3a1f"/>'
                     '<path d="M-110 -160 Q-70 -200 -80 -250" fill="none" stroke="#2b2340" stroke-width="20"/>'
                     '<path d="M-110 -160 Q-70 -200 -80 -250" fill="none" stroke="#ffcfa8" stroke-width="10"/>'
                     '<circle cx="-80" cy="-256" r="14" fill="#ffcfa8" stroke-width="6"/>', 1090, 1200, 1.0))
    b.append(K.person(1320, 1210, 1.0, shirt="#2fb36b", pants="#1e7a4a", hair="#3a2412", wave=True))
    b.append(K.flower(1530, 1220, 1.2, "#ff6b8a"))
    b.append(K.flower(1600, 1210, 1.0, "#ffd23f"))
    b.append(K.group('<ellipse cx="0" cy="0" rx="56" ry="68" fill="#ffd23f"/><path d="M-22 -24 Q-16 -44 0 -50" fill="none" stroke="#fff" stroke-width="8"/>'
                     '<path d="M0 68 Q10 160 -10 260" fill="none" stroke-width="4"/>', 1480, 930))
    return K.svg("\n".join(b), g1)


PICTURES = [picture01, picture02, picture03, picture04, picture05, picture06, picture07,
            picture08, picture09, picture10]


def main():
    only = {int(a) for a in sys.argv[1:]}
    for n, draw in enumerate(PICTURES, 1):
        if only and n not in only:
            continue
        (OUT / f"obrazek{n:02d}.svg").write_text(draw())
    print(OUT)


if __name__ == "__main__":
    main()
