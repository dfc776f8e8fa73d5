"""The bleeds of the shell's backdrops (assets/art/shell/): each backdrop drawn on past the
stage's edges, for screens wider or taller than the stage, in the backdrop's own coordinates.
The backdrops themselves are drawn by hand; what crosses their edges (the sky's gradient, the
hills, the fields, the road, the night's hills) is drawn on here with the same numbers, so that
it meets the backdrop exactly, and what lies wholly inside them (the sun, the moon, the clouds,
the banners, the podium) is never copied: the bleed has clouds and stars of its own.
shell_symbols.py writes them and names them in the timelines."""
import pathlib
import random
import re

from svgkit import BLEED_EXTENT, INK, bleed_piece, n, path, rect, write, write_bleed

X0, Y0, X1, Y1 = BLEED_EXTENT
EW, EH = X1 - X0, Y1 - Y0


def cloud(x, y, w, seed):
    """A white cloud of the menu's kind, its flat bottom from (x, y) to (x + w, y): a few round
    bumps, told apart by `seed`."""
    rng = random.Random(seed)
    bumps = rng.choice((3, 4))
    h = w * rng.uniform(0.3, 0.38)
    d = f"M{n(x + w * 0.06)} {n(y)} Q{n(x - w * 0.04)} {n(y - h * 0.4)} {n(x + w * 0.1)} {n(y - h * 0.45)}"
    for k in range(bumps):
        t0 = 0.1 + 0.8 * k / bumps
        t1 = 0.1 + 0.8 * (k + 1) / bumps
        top = h * (1.0 if 0 < k < bumps - 1 else rng.uniform(0.7, 0.85))
        mid = (t0 + t1) / 2
        d += f" Q{n(x + w * mid)} {n(y - top - h * 0.35)} {n(x + w * t1)} {n(y - h * 0.45 - (0.2 * h if k < bumps - 1 else 0))}"
    d += f" Q{n(x + w * 1.04)} {n(y - h * 0.2)} {n(x + w * 0.94)} {n(y)} Z"
    return path(d, fill="#ffffff", stroke=INK, sw=8, stroke_linejoin="round")


def twinkle(x, y, r):
    """A four-pointed star of the night sky."""
    k = 0.3 * r
    return (f'<path d="M{n(x)} {n(y - r)} L{n(x + k)} {n(y - k)} L{n(x + r)} {n(y)} '
            f'L{n(x + k)} {n(y + k)} L{n(x)} {n(y + r)} L{n(x - k)} {n(y + k)} L{n(x - r)} {n(y)} '
            f'L{n(x - k)} {n(y - k)} Z"/>')


def outside(x, y, pad=0):
    """Whether a point lies off the stage (by `pad` units at least)."""
    return x < -pad or x > 2048 + pad or y < -pad or y > 1536 + pad


def scatter(seed, count, box, keep):
    """`count` points in box (x0, y0, x1, y1) that `keep` accepts, the same on every run."""
    rng = random.Random(seed)
    out = []
    while len(out) < count:
        p = (rng.uniform(box[0], box[2]), rng.uniform(box[1], box[3]))
        if keep(*p):
            out.append(p)
    return out


def splash_sky():
    """The menu's sky, hills and fields on every side: the sky deepens upwards, the two rows of
    hills roll on with trees of their own, the fields with their flowers come towards the viewer."""
    defs = ('<linearGradient id="bsky" gradientUnits="userSpaceOnUse" x1="0" y1="' + n(Y0) +
            '" x2="0" y2="720"><stop offset="0" stop-color="#1f8fe8"/>'
            f'<stop offset="{-Y0 / (720 - Y0):.4f}" stop-color="#3bb4ff"/>'
            '<stop offset="1" stop-color="#c6efff"/></linearGradient>'
            '<linearGradient id="bfield" gradientUnits="userSpaceOnUse" x1="0" y1="700" x2="0" '
            f'y2="{n(Y1)}"><stop offset="0" stop-color="#9be36b"/>'
            f'<stop offset="{(1536 - 700) / (Y1 - 700):.4f}" stop-color="#4fbf3f"/>'
            '<stop offset="1" stop-color="#3aa535"/></linearGradient>')
    body = [rect(X0, Y0, EW, 720 - Y0, fill="url(#bsky)")]
    for k, (x, y, w) in enumerate(((-700, 250, 300), (-380, 470, 200), (2250, 300, 320),
                                   (2600, 140, 220), (2480, 520, 180),
                                   (140, -300, 340), (900, -620, 280), (1560, -180, 300),
                                   (380, -1020, 240), (1300, -1280, 360), (1820, -860, 220),
                                   (620, -1520, 300))):
        body.append(cloud(x, y, w, 11 + k))
    # the hills run on, their valleys kinked as on the stage, and meet its own curves at -20 and
    # 2068, where the stage's drawing leaves off
    hills = ('<g stroke="#2b2340" stroke-linejoin="round" stroke-linecap="round">'
             '<path d="M-900 612 Q-650 528 -400 604 Q-200 536 -20 640 Q180 540 420 610 Q640 540 860 620 '
             'Q1050 560 1240 616 Q1460 530 1700 612 Q1880 560 2068 620 Q2280 540 2480 606 '
             'Q2700 548 2920 614 V740 H-900 Z" fill="#a8e68a" stroke-width="8"/>'
             '<path d="M-900 682 Q-660 626 -420 684 Q-220 640 -20 690 Q260 630 520 676 Q760 636 1000 690 '
             'Q1260 640 1540 680 Q1800 630 2068 682 Q2300 632 2520 680 Q2720 642 2920 686 V760 H-900 Z" '
             'fill="#86d86a" stroke-width="8"/>'
             '<g stroke-width="6"><path d="M-560 586 V612 M2562 582 V606" stroke-width="8"/>'
             '<circle cx="-560" cy="574" r="22" fill="#4fbf5a"/>'
             '<circle cx="2562" cy="570" r="24" fill="#4fbf5a"/></g></g>')
    body.append(hills)
    body.append(rect(X0, 700, EW, Y1 - 700, fill="url(#bfield)"))
    body.append(path(f"M{X0} 700 H{X1}", stroke=INK, sw=6, opacity=0.35))
    flowers = scatter(5, 90, (X0, 760, X1, Y1), lambda x, y: outside(x, y, 30))
    body.append('<g fill="#ffffff" opacity="0.9">' + "".join(
        f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(7 + (k % 3) * 2.5)}"/>'
        for k, (x, y) in enumerate(flowers) if k % 3) + "</g>")
    body.append('<g fill="#ff7ab8" opacity="0.9">' + "".join(
        f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(7 + (k % 2) * 3)}"/>'
        for k, (x, y) in enumerate(flowers) if not k % 3) + "</g>")
    return "".join(body), defs


# The road's drawing (splash_road.svg, 2048 x 850, its tip at (1024, 0)) lies with its top on
# the horizon, 700 units down the stage, and bobs down by up to 30 units.
ROAD_TOP = 700
ROAD_BOB = 30


def splash_road():
    """The menu's road on towards the viewer below the stage: its verges, its asphalt and its
    white edges run on along the same lines, and its dashes grow on as they do on the stage
    (each 1.55 times as far and as long as the one before, as wide as the road there)."""
    bottom = Y1 - ROAD_TOP + ROAD_BOB + 40  # the road's lowest point in sight, in its own units

    def along(x_top, x_at_850, y):
        return x_top + (x_at_850 - x_top) * y / 850

    defs = (f'<linearGradient id="basphalt" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" '
            f'y2="{n(bottom)}"><stop offset="0" stop-color="#c3c9d8"/>'
            f'<stop offset="{850 / bottom:.4f}" stop-color="#7d869c"/>'
            '<stop offset="1" stop-color="#5f6882"/></linearGradient>')
    verge = (f'<path d="M984 0 L{n(along(984, 55, bottom))} {n(bottom)} L{n(along(1064, 1993, bottom))} '
             f'{n(bottom)} L1064 0 Z" fill="#ffe9b0" stroke="{INK}" stroke-width="6" '
             'stroke-linejoin="round" opacity="0.9"/>')
    asphalt = (f'<path d="M1018 0 L{n(along(1018, 191, bottom))} {n(bottom)} '
               f'L{n(along(1030, 1857, bottom))} {n(bottom)} L1030 0 Z" fill="url(#basphalt)" '
               f'stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>')

    def edge(x0, x1):  # from (x0, 4) to (x1, 850), run on
        return f"M{x0} 4 L{n(x0 + (x1 - x0) * (bottom - 4) / 846)} {n(bottom)}"

    edges = (f'<g fill="none" stroke="#ffffff" stroke-linecap="round" opacity="0.9">'
             f'<path d="{edge(1021, 276)}" stroke-width="14"/><path d="{edge(1027, 1772)}" '
             'stroke-width="14"/></g>')
    dashes, top, length = [], 630.3, 205.3
    while top < bottom:
        if top + length > 700:
            y0, y1 = top, top + length
            dashes.append(f'<path d="M{n(1024 - 0.03 * y0)} {n(y0)} L{n(1024 + 0.03 * y0)} {n(y0)} '
                          f'L{n(1024 + 0.03 * y1)} {n(y1)} L{n(1024 - 0.03 * y1)} {n(y1)} Z"/>')
        top, length = top * 1.55, length * 1.55
    marks = (f'<g fill="#ffd23f" stroke="{INK}" stroke-width="3" stroke-linejoin="round">'
             + "".join(dashes) + "</g>")
    return verge + asphalt + edges + marks, defs, bottom


def radial_ellipse(id_, cx, cy, rx, ry, stops):
    """The gradient a backdrop's radial one (in its box's units) paints, in the stage's units."""
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'<radialGradient id="{id_}" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1" '
            f'gradientTransform="translate({n(cx)} {n(cy)}) scale({n(rx)} {n(ry)})">{s}</radialGradient>')


def moreapps_bg():
    """The more-apps page's blue on every side, with bubbles and confetti of its own."""
    defs = radial_ellipse("bbgm", 1024, 0.45 * 1536, 0.75 * 2048, 0.75 * 1536,
                          ((0, "#7fdcff"), (1, "#2a8cff")))
    # the bubble that the stage's bottom edge cuts, on below it
    body = [rect(X0, Y0, EW, EH, fill="url(#bbgm)"),
            '<circle cx="1024" cy="1500" r="140" fill="#ffffff" opacity="0.18"/>']
    bubbles = scatter(21, 16, BLEED_EXTENT, lambda x, y: outside(x, y, 170))
    body.append('<g fill="#ffffff" opacity="0.18">' + "".join(
        f'<circle cx="{n(x)}" cy="{n(y)}" r="{90 + (k * 37) % 80}"/>' for k, (x, y) in enumerate(bubbles))
        + "</g>")
    colours = ("#ffd23f", "#ff5e9e", "#3fcf5e", "#b06cff", "#ffffff")
    confetti = scatter(22, 40, BLEED_EXTENT, lambda x, y: outside(x, y, 40))
    body.append("".join(
        f'<rect x="{n(x)}" y="{n(y)}" width="26" height="14" rx="5" fill="{colours[k % 5]}" '
        f'transform="rotate({(k * 47) % 90 - 45} {n(x)} {n(y)})"/>' for k, (x, y) in enumerate(confetti)))
    return "".join(body), defs


def fullversion_bg(backdrop):
    """The paid page's sunburst on every side: its rays reach 3000 units from their tip, past
    every piece of the bleed already, so they are the backdrop's own, taken from its file."""
    defs = radial_ellipse("bbgf", 1024, 0.45 * 1536, 0.7 * 2048, 0.7 * 1536,
                          ((0, "#fff3a8"), (1, "#ffb020")))
    rays = re.search(r'<g fill="#ffffff" opacity="0.22">.*?</g>', backdrop).group(0)
    return rect(X0, Y0, EW, EH, fill="url(#bbgf)") + rays, defs


# The stage's two hills of the break's night, between their ends at x -20 and 2068.
BREAK_HILLS = ("Q300 860 620 940 Q940 840 1260 930 Q1600 850 2068 940",
               "Q400 990 800 1040 Q1240 980 1640 1040 Q1860 1010 2068 1040")


def night(sky, hills=BREAK_HILLS, seed=31):
    """A break's night on every side: the sky (its colours at the stage's top and bottom)
    darkens upwards, with stars of its own; the two hills (the stage's curves from (-20, 980)
    and (-20, 1060) to x 2068) roll on, and come on towards the viewer below the stage."""
    top, bottom = sky
    defs = ('<linearGradient id="bnight" gradientUnits="userSpaceOnUse" x1="0" y1="' + n(Y0) +
            '" x2="0" y2="1536"><stop offset="0" stop-color="#171a5c"/>'
            f'<stop offset="{-Y0 / (1536 - Y0):.4f}" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>'
            '<linearGradient id="bnear" gradientUnits="userSpaceOnUse" x1="0" y1="1536" x2="0" '
            f'y2="{n(Y1)}"><stop offset="0" stop-color="#3b3488"/><stop offset="1" stop-color="#2a2466"/>'
            '</linearGradient>')
    body = [rect(X0, Y0, EW, 1536 - Y0, fill="url(#bnight)")]
    stars = scatter(seed, 70, (X0, Y0, X1, 980), lambda x, y: outside(x, y, 30))
    body.append('<g fill="#fff3a8">' + "".join(twinkle(x, y, 8 + (k * 7) % 16)
                                               for k, (x, y) in enumerate(stars)) + "</g>")
    low = n(Y1 + 40)
    body.append('<g stroke="#2b2340" stroke-width="9" stroke-linejoin="round" stroke-linecap="round">'
                f'<path d="M-900 950 Q-620 860 -330 930 Q-160 880 -20 980 {hills[0]} '
                f'Q2300 880 2540 936 Q2740 890 2920 944 V{low} H-900 Z" fill="#4b3fa8"/>'
                f'<path d="M-900 1050 Q-640 1000 -380 1046 Q-200 1010 -20 1060 {hills[1]} '
                f'Q2300 1000 2520 1046 Q2740 1010 2920 1050 V{low} H-900 Z" fill="#3b3488"/></g>')
    body.append(rect(X0, 1536, EW, Y1 - 1536 + 40, fill="url(#bnear)"))
    dots = scatter(seed + 1, 30, (X0, 1100, X1, Y1), lambda x, y: outside(x, y, 20))
    body.append('<g fill="#ffffff" opacity="0.5">' + "".join(
        f'<circle cx="{n(x)}" cy="{n(y)}" r="{6 + 2 * (k % 2)}"/>' for k, (x, y) in enumerate(dots)) + "</g>")
    return "".join(body), defs


def write_all(assets, art):
    """Writes every bleed; returns each backdrop's "bleed" list by the backdrop's name."""
    def piece(name, box, body, defs):
        return write(assets, art + name + ".svg", box, body, defs)

    out = {}
    own = (pathlib.Path(assets) / art / "fullversion_bg.svg").read_text()
    for name, make in (("splash_sky", splash_sky), ("moreapps_bg", moreapps_bg),
                       ("fullversion_bg", lambda: fullversion_bg(own)),
                       ("break_bg", lambda: night(("#2c2f8f", "#7a5cd6")))):
        body, defs = make()
        out[name] = write_bleed(piece, name, body, defs)
    # The road crosses only the stage's bottom edge; its piece starts high enough to meet the
    # stage's edge wherever the road has bobbed to, and reaches the bottom of the tallest screen.
    body, defs, bottom = splash_road()
    box = (0, 1536 - ROAD_TOP - 30 - 16, 2048, bottom - (1536 - ROAD_TOP - 30 - 16))
    rel = write(assets, art + "splash_road_bleed_bottom.svg", box, body, defs)
    out["splash_road"] = [bleed_piece(rel, box, (0, 0, 2048, 850))]
    return out
