"""The seven teasers of `zajawki`, each a short fly-by over the garage, and the faces of their
buttons btn04 to btn10. Drawings are made in their own coordinates around their centre; the
teasers' motion is keyframed on `zajawki`'s timeline (garage coordinates)."""
from svgkit import INK, circle, ellipse, group, inked, path, poly, rect

SW = 9
STARTS = (2, 100, 200, 300, 400, 500, 600)
FRAMES = 699  # each teaser runs up to the next one's first frame; the last to the clip's end


def helicopter(blade):
    """The rescue helicopter facing right; `blade` shows the rotor's blades, otherwise its blur."""
    body = inked([
        path("M-40 -10 L-250 -30 L-250 -4 L-40 24 Z", fill="#ff3b30"),
        rect(-278, -70, 40, 70, rx=14, fill="#ff3b30"),
        path("M-120 60 V84 M60 60 V84 M-160 84 H110", sw=12),
        path("M-90 -62 Q-10 -96 90 -60 Q150 -40 150 10 Q150 60 90 62 L-90 62 Q-120 62 -120 10 "
             "Q-120 -40 -90 -62 Z", fill="#ff3b30"),
        path("M40 -52 Q120 -44 132 4 L40 4 Z", fill="#aee4ff"),
        path("M56 -40 L76 -40 L64 -6 L50 -6 Z", fill="#ffffff", stroke="none", opacity=0.8),
        rect(-80, 14, 140, 20, rx=8, fill="#ffffff", stroke="none"),
        path("M-40 -10 h24 v-14 h14 v14 h24 v14 h-24 v14 h-14 v-14 h-24 Z", fill="#ffffff", sw=5),
        rect(-6, -104, 24, 42, rx=8, fill="#8d97a8"),
    ], SW)
    if blade:
        rotor = inked([path("M-220 -104 H230", sw=14), path("M-220 -104 H230", stroke="#5b647a", sw=6),
                       circle(6, -104, 14, fill="#5b647a")], SW * 0.8)
        tail = inked([path("M-258 -76 V4", sw=8)], SW * 0.6)
    else:
        rotor = (ellipse(6, -104, 236, 22, fill="#c9d0dc", opacity=0.55)
                 + inked([circle(6, -104, 14, fill="#5b647a")], SW * 0.8))
        tail = circle(-258, -36, 40, fill="#c9d0dc", opacity=0.55)
    return body + rotor + tail


def motorbike():
    """A police motorbike and its rider, facing right."""
    return inked([
        circle(-104, 56, 52, fill=INK), circle(-104, 56, 22, fill="#dfe5ee"),
        circle(118, 56, 52, fill=INK), circle(118, 56, 22, fill="#dfe5ee"),
        path("M80 -44 L118 56", sw=14),
        rect(-44, 6, 96, 42, rx=12, fill="#8d97a8"),
        path("M-160 12 Q-150 -14 -110 -16 L-40 -20 Q10 -46 60 -40 L96 -70 Q132 -66 134 -32 "
             "L110 -10 L40 10 L-150 28 Z", fill="#3b6cf6"),
        path("M-120 -4 L40 -20", stroke="#ffffff", sw=8, opacity=0.6),
        circle(126, -44, 12, fill="#fff4b0"),
        rect(-170, -30, 20, 20, rx=6, fill="#ff3b30"), rect(-150, -30, 20, 20, rx=6, fill="#3aa0ff"),
    ], SW) + limb([(-36, -34), (14, 4), (-8, 50)], 30, "#2a4fc4", SW) + \
        limb([(-36, -34), (4, -110)], 52, "#3b6cf6", SW) + \
        limb([(4, -104), (54, -74), (94, -68)], 26, "#3b6cf6", SW) + inked([
            circle(94, -68, 14, fill="#2b2340"),
            circle(20, -146, 38, fill="#ffffff"),
            path("M28 -160 Q62 -160 58 -128 L30 -128 Z", fill="#2b2340"),
            path("M-14 -168 Q20 -192 52 -166", stroke="#3b6cf6", sw=12),
        ], SW)


def limb(points, width, fill, sw):
    from svgkit import limb as l
    return l(points, width, fill, sw)


def plane():
    return inked([
        path("M-300 -20 Q-300 -60 -240 -60 L160 -50 Q260 -40 280 0 Q260 40 160 44 L-240 40 "
             "Q-300 30 -300 -20 Z", fill="#ffd23f"),
        path("M-260 -56 L-300 -150 L-230 -150 L-190 -56 Z", fill="#ff3b30"),
        path("M-60 0 L-120 130 L-30 130 L60 0 Z", fill="#ff3b30"),
        path("M-60 -40 L-100 -120 L-40 -120 L20 -44 Z", fill="#ff7a59"),
        path("M170 -40 Q240 -34 252 -6 L170 -6 Z", fill="#aee4ff"),
        *[circle(x, -18, 14, fill="#aee4ff") for x in (-180, -120, -60, 0, 60, 120)],
        path("M282 -70 V70", sw=14),
        rect(-200, 18, 320, 16, rx=8, fill="#ff3b30", stroke="none"),
    ], SW)


def splash():
    return "".join(path(f"M{x} {y} q14 24 0 34 q-14 -10 0 -34 Z", fill="#3aa0ff", stroke=INK, sw=5)

                   for x, y in ((-40, 0), (0, 40), (40, 10), (-20, 80), (30, 110), (-60, 140)))


def digger(arm):
    a = -18 if arm else 14
    return inked([
        rect(-200, 60, 330, 80, rx=40, fill="#3d3656"),
        *[circle(x, 100, 26, fill="#8d97a8") for x in (-160, -90, -20, 50, 100)],
        rect(-190, -40, 300, 100, rx=20, fill="#ffb400"),
        path("M-40 -40 V-150 Q-40 -170 -20 -170 H80 Q100 -170 100 -150 V-40 Z", fill="#ffb400"),
        rect(-20, -150, 100, 80, rx=10, fill="#aee4ff"),
        group([path("M100 -20 L260 -120 L300 -110", stroke="#ffb400", sw=40),
               path("M100 -20 L260 -120 L300 -110", stroke=INK, sw=6),
               path("M280 -130 L340 -100 L330 -30 L270 -50 Z", fill="#8d97a8")],
              transform=f"rotate({a} 100 -20)"),
    ], SW)


def star():
    return inked([path("M0 -40 L12 -12 L42 -10 L18 10 L26 40 L0 24 L-26 40 L-18 10 L-42 -10 "
                       "L-12 -12 Z", fill="#ffd23f")], 6)


def key(frame, **kw):
    return dict({"frame": frame, "tween": True}, **kw)


def build(kit, symbols):
    d = kit.drawing
    arts = {}
    for name, (box, body) in {
        "heli_a": ((-300, -136, 560, 236), helicopter(True)),
        "heli_b": ((-300, -136, 560, 236), helicopter(False)),
        "motor": ((-180, -200, 370, 320), motorbike()),
        "plane": ((-320, -170, 620, 320), plane()),
        "splash": ((-80, -10, 160, 170), splash()),
        "digger_a": ((-220, -190, 580, 350), digger(False)),
        "digger_b": ((-220, -190, 580, 350), digger(True)),
        "star": ((-50, -50, 100, 100), star()),
    }.items():
        rel = d("teasers/" + name, box, body)
        symbols["zajawka_" + name] = {"svg": rel, "origin": [-box[0], -box[1]]}
        arts[name] = rel
    ch = []
    s = STARTS
    end = [x - 1 for x in s[1:]] + [FRAMES]

    def at(i, sym, keys, name=None, span=None):
        c = {"symbol": sym, "frames": list(span or (s[i], end[i])), "keys": keys}
        c["x"], c["y"] = keys[0].get("x", 0), keys[0].get("y", 0)
        if name:
            c["name"] = name
        ch.append(c)

    def flashing(i, sym_a, sym_b, keys_of, every=3):
        """Two looks swapped every few frames (a rotor's blur, a digging arm)."""
        f = s[i]
        look = 0
        while f <= end[i]:
            g = min(f + every - 1, end[i])
            at(i, sym_a if look == 0 else sym_b, keys_of(f, g), span=(f, g))
            look ^= 1
            f = g + 1

    # 4: the ambulance races in along the floor, brakes in the middle and races off
    i = 0
    amb = [(0, -800, 1250), (34, 700, 1250), (44, 770, 1240), (60, 810, 1250), (97, 2300, 1250)]
    at(i, "shell_ambulance", [key(s[i] + f, x=x, y=y, scale=1.25, rotation=-4 if f == 44 else 0)
                              for f, x, y in amb])
    # 5: the rescue helicopter crosses the top from the right, bobbing
    i = 1
    heli = [(0, 2500, 400), (30, 1500, 330), (60, 800, 400), (97, -600, 300)]

    def heli_keys(f0, f1):
        out = []
        for f in (f0, f1):
            t = min(f - s[1], heli[-1][0])
            for (a, xa, ya), (b, xb, yb) in zip(heli, heli[1:]):
                if a <= t <= b:
                    u = (t - a) / (b - a)
                    out.append(key(f, x=round(xa + (xb - xa) * u), y=round(ya + (yb - ya) * u),
                                   rotation=-8, scaleX=-1.3, scaleY=1.3))
                    break
        return out
    flashing(i, "zajawka_heli_a", "zajawka_heli_b", heli_keys, every=2)
    # 6: the tow truck trundles in from the right with a bump and out to the left
    i = 2
    tow = [(0, 2900, 1250), (30, 1900, 1250), (36, 1800, 1226), (42, 1700, 1250), (97, -100, 1250)]
    at(i, "shell_tow", [key(s[i] + f, x=x, y=y, scaleX=-1.2, scaleY=1.2) for f, x, y in tow])
    # 7: the police motorbike pops a wheelie across
    i = 3
    bike = [(0, -300, 1180, 0), (24, 500, 1180, -4), (34, 800, 1170, -20), (64, 1400, 1170, -20),
            (72, 1540, 1180, 0), (97, 2400, 1180, 0)]
    at(i, "zajawka_motor", [key(s[i] + f, x=x, y=y, rotation=rt, scale=1.4) for f, x, y, rt in bike])
    # 8: the water bomber flies over and drops its water
    i = 4
    pl = [(0, -500, 260), (50, 1000, 200), (97, 2600, 150)]
    at(i, "zajawka_plane", [key(s[i] + f, x=x, y=y, rotation=-4, scale=1.2) for f, x, y in pl])
    for j, dx in enumerate((0, 140, 280)):
        f0 = s[i] + 34 + 6 * j
        at(i, "zajawka_splash", [key(f0, x=700 + dx, y=300, alpha=1, scale=0.8),
                                 key(f0 + 44, x=980 + dx, y=1000, alpha=0, scale=1.8)],
           span=(f0, f0 + 44))
    # 9: the digger rolls in, digs twice and rolls back out
    i = 5

    def dig_keys(f0, f1):
        out = []
        for f in (f0, f1):
            t = f - s[5]
            x = -500 + 1300 * min(t, 30) / 30 if t <= 66 else 800 - 1300 * (t - 66) / 31
            out.append(key(f, x=round(x), y=1160, scale=1.3))
        return out
    f = s[i]
    look = 0
    while f <= end[i]:
        g = min(f + 7, end[i])
        t0 = f - s[i]
        dig = 30 <= t0 < 66
        at(i, "zajawka_digger_b" if dig and look else "zajawka_digger_a", dig_keys(f, g), span=(f, g))
        look ^= 1
        f = g + 1
    # 10: the chief's car sweeps through leaving a trail of stars
    i = 6
    cmd = [(0, -700, 1250), (97, 2400, 1250)]
    at(i, "shell_command", [key(s[i] + f, x=x, y=y, scale=1.2) for f, x, y in cmd])
    for j in range(7):
        f0 = s[i] + 10 + j * 11
        x0 = -700 + 3100 * (10 + j * 11) / 97 + 40
        at(i, "zajawka_star", [key(f0, x=round(x0), y=1100, scale=0.5, alpha=1, rotation=0),
                               key(min(f0 + 30, end[i]), x=round(x0 - 80), y=900 - 40 * (j % 3),
                                   scale=1.4, alpha=0, rotation=140)], span=(f0, min(f0 + 30, end[i])))
    for c in ch:
        keys = c["keys"]
        if keys:
            keys[-1].pop("tween", None)
    symbols["zajawki"] = {"frames": FRAMES, "children": ch}
    return arts
