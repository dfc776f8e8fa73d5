"""The seven teasers of `zajawki`, each a short fly-by over the garage, and the faces of their
buttons btn04 to btn10. Drawings are made in their own coordinates around their centre; the
teasers' motion is keyframed on `zajawki`'s timeline (garage coordinates)."""
from svgkit import INK, circle, ellipse, group, inked, path, poly, rect

SW = 9
STARTS = (2, 100, 200, 300, 400, 500, 600)
FRAMES = 699  # each teaser runs up to the next one's first frame; the last to the clip's end


def helicopter(blade):
    body = inked([
        path("M-40 -10 L-250 -30 L-250 -4 L-40 24 Z", fill="#ff3b30"),
        rect(-278, -70, 40, 70, rx=14, fill="#ff3b30"),
        path("M-120 60 V84 M60 60 V84 M-160 84 H110", sw=12),
        path("M-90 -62 Q-10 -96 90 -60 Q150 -40 150 10 Q150 60 90 62 L-90 62 Q-120 62 -120 10 "
             "Q-120 -40 -90 -62 Z", fill="#ff3b30"),
        path("M40 -52 Q120 -44 132 4 L40 4 Z", fill="#aee4ff"),
        rect(-80, 14, 140, 20, rx=8, fill="#ffffff", stroke="none"),
        path("M-40 -10 h24 v-14 h14 v14 h24 v14 h-24 v14 h-14 v-14 h-24 Z", fill="#ffffff", sw=5),
        rect(-10, -96, 30, 34, rx=8, fill="#8d97a8"),
    ], SW)
    rotor = (ellipse(5, -100, 230, 12, fill=INK, opacity=0.75) if blade
             else ellipse(5, -100, 110, 10, fill=INK, opacity=0.75))
    tail = circle(-258, -36, 40 if blade else 20, fill=INK, opacity=0.35)
    return body + rotor + tail


def motorbike():
    return inked([
        circle(-110, 60, 56, fill=INK), circle(-110, 60, 24, fill="#dfe5ee"),
        circle(120, 60, 56, fill=INK), circle(120, 60, 24, fill="#dfe5ee"),
        path("M-110 60 L-40 -10 H60 L120 60", stroke="#5b647a", sw=16),
        path("M-80 -20 Q-40 -60 40 -40 L80 -20 L60 10 H-70 Z", fill="#3b6cf6"),
        path("M80 -20 L110 -70 H140", sw=12),
        rect(120, -86, 30, 22, rx=8, fill="#ff3b30"),
        # the rider
        path("M-20 -40 L0 -120 L40 -120 L60 -60", fill="#3b6cf6"),
        limb([(20, -110), (90, -80), (120, -74)], 24, "#3b6cf6", SW),
        circle(20, -150, 40, fill="#ffffff"),
        path("M24 -150 Q60 -160 58 -128 L24 -128 Z", fill="#2b2340"),
        rect(-10, -196, 60, 18, rx=8, fill="#3b6cf6", stroke="none"),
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
        "heli_a": ((-300, -130, 470, 230), helicopter(True)),
        "heli_b": ((-300, -130, 470, 230), helicopter(False)),
        "motor": ((-180, -210, 370, 340), motorbike()),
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
    amb = [(0, -700, 1500), (34, 700, 1500), (60, 800, 1490), (97, 2300, 1500)]
    at(i, "shell_ambulance", [key(s[i] + f, x=x, y=y, scale=0.9, rotation=-3 if f == 60 else 0)
                              for f, x, y in amb])
    # 5: the rescue helicopter crosses the top from the right, bobbing
    i = 1
    heli = [(0, 2400, 260), (30, 1500, 200), (60, 800, 250), (97, -500, 160)]

    def heli_keys(f0, f1):
        out = []
        for f in (f0, f1):
            t = min(f - s[1], heli[-1][0])
            for (a, xa, ya), (b, xb, yb) in zip(heli, heli[1:]):
                if a <= t <= b:
                    u = (t - a) / (b - a)
                    out.append(key(f, x=round(xa + (xb - xa) * u), y=round(ya + (yb - ya) * u),
                                   rotation=-8, scaleX=-1))
                    break
        return out
    flashing(i, "zajawka_heli_a", "zajawka_heli_b", heli_keys, every=2)
    # 6: the tow truck trundles in from the right with a bump and out to the left
    i = 2
    tow = [(0, 2200, 1510), (30, 1300, 1500), (36, 1200, 1480), (42, 1100, 1500), (97, -700, 1510)]
    at(i, "shell_tow", [key(s[i] + f, x=x, y=y, scaleX=-0.85, scaleY=0.85) for f, x, y in tow])
    # 7: the police motorbike pops a wheelie across
    i = 3
    bike = [(0, -300, 1300, 0), (30, 600, 1300, -18), (60, 1300, 1300, -18), (70, 1400, 1300, 0),
            (97, 2400, 1300, 0)]
    at(i, "zajawka_motor", [key(s[i] + f, x=x, y=y, rotation=rt) for f, x, y, rt in bike])
    # 8: the water bomber flies over and drops its water
    i = 4
    pl = [(0, -400, 220), (50, 1000, 180), (97, 2500, 140)]
    at(i, "zajawka_plane", [key(s[i] + f, x=x, y=y, rotation=-4) for f, x, y in pl])
    at(i, "zajawka_splash", [key(s[i] + 40, x=900, y=260, alpha=1),
                             key(s[i] + 80, x=1300, y=900, alpha=0, scale=1.6)],
       span=(s[i] + 40, s[i] + 80))
    # 9: the digger rolls in, digs twice and rolls back out
    i = 5

    def dig_keys(f0, f1):
        out = []
        for f in (f0, f1):
            t = f - s[5]
            x = -500 + 1300 * min(t, 30) / 30 if t <= 66 else 800 - 1300 * (t - 66) / 31
            out.append(key(f, x=round(x), y=1300))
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
    cmd = [(0, -600, 1500), (97, 2400, 1500)]
    at(i, "shell_command", [key(s[i] + f, x=x, y=y, scale=0.9) for f, x, y in cmd])
    for j in range(6):
        f0 = s[i] + 10 + j * 12
        x0 = -600 + 3000 * (10 + j * 12) / 97 + 60
        at(i, "zajawka_star", [key(f0, x=round(x0), y=1320, scale=0.4, alpha=1, rotation=0),
                               key(min(f0 + 30, end[i]), x=round(x0 - 60), y=1180, scale=1.1,
                                   alpha=0, rotation=120)], span=(f0, min(f0 + 30, end[i])))
    for c in ch:
        keys = c["keys"]
        if keys:
            keys[-1].pop("tween", None)
    symbols["zajawki"] = {"frames": FRAMES, "children": ch}
    return arts
