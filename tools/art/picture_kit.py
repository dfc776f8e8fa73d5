"""Drawing kit for the ten puzzle pictures: scenery, people and the rescue vehicles, in the
app's style (thick dark outlines, bright flat colours, round friendly shapes).

Every function returns SVG text. Vehicles and people stand on their origin (the ground point
under their middle, or their left end for vehicles) and face right; `flip` turns them round.
"""
import math

INK = "#2b2340"
W, H = 1644, 1233


def f(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def at(x, y, s=1.0, flip=False, rot=0):
    sx = -s if flip else s
    t = f"translate({f(x)} {f(y)})"
    if rot:
        t += f" rotate({f(rot)})"
    return t + f" scale({f(sx)} {f(s)})"


def group(body, x=0, y=0, s=1.0, flip=False, rot=0, sw=8, extra=""):
    return (f'<g transform="{at(x, y, s, flip, rot)}" stroke="{INK}" stroke-width="{sw}" '
            f'stroke-linejoin="round" stroke-linecap="round"{extra}>{body}</g>')


def lin(gid, top, bottom, x2=0, y2=1):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def rad(gid, inner, outer, cx=0.5, cy=0.5, r=0.5, inner_op=1, outer_op=1):
    return (f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">'
            f'<stop offset="0" stop-color="{inner}" stop-opacity="{inner_op}"/>'
            f'<stop offset="1" stop-color="{outer}" stop-opacity="{outer_op}"/></radialGradient>')


def svg(body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')


# --- scenery -----------------------------------------------------------------------------------

def sky(gid="sky", top="#5cc8ff", bottom="#c8f0ff"):
    # a little past every edge, so the picture is opaque to its last pixel at any scale
    return f'<rect x="-4" y="-4" width="{W + 8}" height="{H + 8}" fill="url(#{gid})"/>', lin(gid, top, bottom)


def sun(x, y, r=80, face=True):
    rays = []
    for k in range(10):
        a = k * math.pi / 5 + 0.3
        rays.append(f'M{f(x + math.cos(a) * (r + 22))} {f(y + math.sin(a) * (r + 22))} '
                    f'L{f(x + math.cos(a) * (r + 52))} {f(y + math.sin(a) * (r + 52))}')
    out = f'<path d="{" ".join(rays)}" stroke="#ffd23f" stroke-width="16" stroke-linecap="round"/>'
    out += group(f'<circle cx="{f(x)}" cy="{f(y)}" r="{r}" fill="#ffe14d"/>', sw=8)
    out += f'<path d="M{f(x - r * 0.55)} {f(y - r * 0.35)} Q{f(x - r * 0.3)} {f(y - r * 0.72)} {f(x + r * 0.1)} {f(y - r * 0.72)}" fill="none" stroke="#fff" stroke-width="12" stroke-linecap="round" opacity="0.7"/>'
    if face:
        out += group(f'<path d="M{f(x - 24)} {f(y + 14)} Q{f(x)} {f(y + 38)} {f(x + 24)} {f(y + 14)}" fill="none"/>'
                     f'<circle cx="{f(x - 26)}" cy="{f(y - 12)}" r="7" fill="{INK}" stroke="none"/>'
                     f'<circle cx="{f(x + 26)}" cy="{f(y - 12)}" r="7" fill="{INK}" stroke="none"/>'
                     f'<circle cx="{f(x - 46)}" cy="{f(y + 14)}" r="11" fill="#ffb0a0" stroke="none"/>'
                     f'<circle cx="{f(x + 46)}" cy="{f(y + 14)}" r="11" fill="#ffb0a0" stroke="none"/>', sw=7)
    return out


def cloud(x, y, s=1.0):
    body = ('<path d="M-110 30 Q-130 -10 -90 -22 Q-80 -70 -30 -60 Q0 -100 44 -66 Q96 -76 100 -26 '
            'Q140 -14 120 30 Z" fill="#ffffff"/>'
            '<path d="M-84 -6 Q-70 -38 -40 -36" fill="none" stroke="#dff3ff" stroke-width="10"/>')
    return group(body, x, y, s, sw=8)


def hills(points, fill, y_bottom=H, shade=None):
    """A rolling line through `points` (x, y), closed down to the bottom."""
    d = f"M-20 {points[0][1]}"
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        mx = (x0 + x1) / 2
        d += f" Q{f(mx)} {f(min(y0, y1) - 40)} {f(x1)} {f(y1)}"
    d += f" L{W + 20} {points[-1][1]} V{y_bottom + 20} H-20 Z"
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'


def tree(x, y, s=1.0, crown="#4fc94a", dark="#36a83a"):
    body = (f'<path d="M-16 0 V-120 H16 V0 Z" fill="#a0622d"/>'
            f'<circle cx="-46" cy="-140" r="62" fill="{crown}"/>'
            f'<circle cx="46" cy="-150" r="62" fill="{crown}"/>'
            f'<circle cx="0" cy="-200" r="72" fill="{crown}"/>'
            f'<path d="M-30 -230 Q-10 -256 20 -250" fill="none" stroke="#fff" stroke-width="10" opacity="0.5"/>'
            f'<circle cx="30" cy="-130" r="12" fill="{dark}" stroke="none"/>'
            f'<circle cx="-40" cy="-180" r="10" fill="{dark}" stroke="none"/>')
    return group(body, x, y, s)


def pine(x, y, s=1.0, fill="#2fb36b", snow=False):
    cap = '<path d="M0 -300 L-40 -230 Q0 -220 40 -230 Z" fill="#ffffff"/>' if snow else ""
    body = (f'<rect x="-14" y="-40" width="28" height="40" fill="#8a5024"/>'
            f'<path d="M0 -300 L-90 -40 H90 Z" fill="{fill}"/>'
            f'<path d="M-60 -130 L0 -150 L60 -130" fill="none" stroke-width="6" opacity="0.5"/>{cap}')
    return group(body, x, y, s)


def bush(x, y, s=1.0, fill="#55c94b"):
    body = (f'<path d="M-90 0 Q-110 -50 -60 -60 Q-40 -100 0 -80 Q40 -104 64 -60 Q112 -52 92 0 Z" fill="{fill}"/>'
            '<circle cx="-30" cy="-40" r="8" fill="#ff6b8a" stroke="none"/>'
            '<circle cx="30" cy="-54" r="8" fill="#ffe14d" stroke="none"/>')
    return group(body, x, y, s)


def flower(x, y, s=1.0, petal="#ff6b8a"):
    body = (f'<path d="M0 0 V-46" stroke="#36a83a" stroke-width="6"/>'
            + "".join(f'<circle cx="{f(math.cos(k * 1.2566) * 14)}" cy="{f(-54 + math.sin(k * 1.2566) * 14)}" r="11" fill="{petal}" stroke-width="4"/>' for k in range(5))
            + '<circle cx="0" cy="-54" r="8" fill="#ffe14d" stroke-width="4"/>')
    return group(body, x, y, s, sw=5)


def house(x, y, w, h, wall="#ffd98a", roof="#ff6b5e", door="#7d4cc9", windows=2, chimney=True):
    """A house standing on (x, y), its left wall at x."""
    rw = w + 60
    out = []
    if chimney:
        out.append(f'<rect x="{f(w * 0.68)}" y="{f(-h - w * 0.42)}" width="46" height="{f(w * 0.3)}" fill="#c0504d"/>')
    out.append(f'<rect x="0" y="{f(-h)}" width="{w}" height="{h}" fill="{wall}"/>')
    out.append(f'<path d="M-30 {f(-h + 6)} L{f(w / 2)} {f(-h - w * 0.5)} L{f(w + 30)} {f(-h + 6)} Z" fill="{roof}"/>')
    out.append(f'<path d="M10 {f(-h - 8)} L{f(w / 2)} {f(-h - w * 0.42)}" fill="none" stroke="#fff" stroke-width="10" opacity="0.4"/>')
    out.append(f'<rect x="{f(w / 2 - 36)}" y="-120" width="72" height="120" rx="10" fill="{door}"/>')
    out.append(f'<circle cx="{f(w / 2 + 20)}" cy="-60" r="6" fill="#ffe14d" stroke-width="4"/>')
    for k in range(windows):
        wx = w * (0.12 if k == 0 else 0.64)
        out.append(window(wx, -h + h * 0.22, w * 0.24, h * 0.3))
    del rw
    return group("".join(out), x, y)


def window(x, y, w, h, glass="#aee4ff", light=False):
    g = "#fff3a8" if light else glass
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="8" fill="{g}" stroke-width="7"/>'
            f'<path d="M{f(x + w / 2)} {f(y)} V{f(y + h)} M{f(x)} {f(y + h / 2)} H{f(x + w)}" stroke-width="5"/>')


def building(x, y, w, h, fill, rows=4, cols=3, glass="#aee4ff", lit=()):
    out = [f'<rect x="0" y="{f(-h)}" width="{w}" height="{h}" fill="{fill}"/>',
           f'<rect x="-8" y="{f(-h - 18)}" width="{w + 16}" height="22" rx="6" fill="{fill}"/>']
    mw, mh = w / cols, (h - 40) / rows
    for r in range(rows):
        for c in range(cols):
            light = (r, c) in lit
            out.append(f'<rect x="{f(c * mw + mw * 0.2)}" y="{f(-h + 26 + r * mh + mh * 0.15)}" width="{f(mw * 0.6)}" '
                       f'height="{f(mh * 0.6)}" rx="6" fill="{"#fff3a8" if light else glass}" stroke-width="6"/>')
    return group("".join(out), x, y)


def road(y, h=150, fill="#8d97a8", stripe=True):
    out = f'<rect x="-20" y="{y}" width="{W + 40}" height="{h}" fill="{fill}" stroke="{INK}" stroke-width="8"/>'
    if stripe:
        out += f'<path d="M20 {f(y + h / 2)} H{W}" stroke="#ffffff" stroke-width="12" stroke-dasharray="70 60"/>'
    return out


def person(x, y, s=1.0, shirt="#3aa0ff", pants="#2d4fa8", skin="#ffcfa8", hair="#6b3a1f",
           wave=False, helmet=None, cap=None, flip=False, arm_up=False):
    """A friendly figure about 230 tall standing on (x, y)."""
    arm_r = "M22 -150 Q60 -200 70 -250" if wave else "M24 -150 Q52 -110 50 -80"
    arm_l = "M-22 -150 Q-60 -200 -70 -250" if arm_up else "M-24 -150 Q-52 -110 -50 -80"
    head = [f'<circle cx="0" cy="-200" r="40" fill="{skin}"/>']
    if helmet:
        head.append(f'<path d="M-48 -204 Q-46 -258 0 -260 Q46 -258 48 -204 Z" fill="{helmet}"/>'
                    f'<path d="M-58 -204 H58" stroke-width="10"/>')
    elif cap:
        head.append(f'<path d="M-42 -212 Q-40 -248 0 -250 Q40 -248 42 -212 Z" fill="{cap}"/>'
                    f'<path d="M10 -214 H64" stroke-width="10"/>')
    else:
        head.append(f'<path d="M-40 -206 Q-44 -246 0 -246 Q44 -246 40 -206 Q24 -226 -4 -224 Q-24 -222 -40 -206 Z" fill="{hair}"/>')
    head.append('<circle cx="-14" cy="-196" r="5" fill="#2b2340" stroke="none"/>'
                '<circle cx="14" cy="-196" r="5" fill="#2b2340" stroke="none"/>'
                '<path d="M-12 -178 Q0 -168 12 -178" fill="none" stroke-width="5"/>'
                '<circle cx="-26" cy="-182" r="7" fill="#ffa0a0" stroke="none"/>'
                '<circle cx="26" cy="-182" r="7" fill="#ffa0a0" stroke="none"/>')
    body = (f'<path d="M-16 -70 V-4 M16 -70 V-4" stroke="{pants}" stroke-width="22"/>'
            f'<path d="M-16 -70 V-4 M16 -70 V-4" stroke-width="0"/>'
            f'<path d="M-30 -6 H-4 M4 -6 H30" stroke-width="14"/>'
            f'<path d="{arm_l} M{arm_r[1:]}" fill="none" stroke="{INK}" stroke-width="22"/>'
            f'<path d="{arm_l} M{arm_r[1:]}" fill="none" stroke="{shirt}" stroke-width="12"/>'
            f'<path d="M-32 -70 V-138 Q-32 -160 -8 -160 H8 Q32 -160 32 -138 V-70 Z" fill="{shirt}"/>'
            + "".join(head))
    return group(body, x, y, s, flip)


def firefighter(x, y, s=1.0, **kw):
    return person(x, y, s, shirt="#ffb020", pants="#3b3656", helmet="#ff3b30", **kw)


def wheel(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{INK}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{f(r * 0.78)}" fill="#3d3656"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{f(r * 0.36)}" fill="#dfe5ee" stroke-width="6"/>')


def shadow(cx, w):
    return f'<ellipse cx="{cx}" cy="-6" rx="{w}" ry="12" fill="#000" opacity="0.16" stroke="none"/>'


def beacons(x, y, colours=("#ff3b30", "#3aa0ff"), glow=True):
    out = []
    for k, c in enumerate(colours):
        bx = x + k * 40
        if glow:
            out.append(f'<circle cx="{bx + 20}" cy="{y - 10}" r="44" fill="{c}" opacity="0.28" stroke="none"/>')
        out.append(f'<path d="M{bx} {y + 4} V{y - 8} Q{bx} {y - 24} {bx + 14} {y - 24} H{bx + 26} Q{bx + 40} {y - 24} {bx + 40} {y - 8} V{y + 4} Z" fill="{c}"/>')
    return "".join(out)


# --- vehicles (side views facing right; origin on the ground at the back end) -----------------

def ladder_end(x, y, s, ladder_up, length):
    """Where the top of a fire engine's raised ladder is, in the picture."""
    a = math.radians(ladder_up)
    return (x + s * (60 + (length - 24) * math.cos(a)), y + s * (-250 - (length - 24) * math.sin(a)))


def fire_engine(x, y, s=1.0, flip=False, ladder_up=0, length=520, basket=False):
    """The red fire engine; ladder_up raises the ladder's front by that many degrees, and a
    basket at its top holds a firefighter."""
    rungs = " ".join(f"M{r} -260 V-240" for r in range(76, 36 + length - 20, 42))
    cage = ""
    if basket:
        e = 36 + length
        cage = (f'<g transform="rotate({ladder_up} {e} -250)"><rect x="{e - 40}" y="-300" width="110" height="70" rx="10" '
                f'fill="#ffd23f"/><path d="M{e - 40} -276 H{e + 70}" stroke-width="6"/></g>')
    ladder = (f'<g transform="rotate({-ladder_up} 60 -250)">'
              f'<rect x="36" y="-266" width="{length}" height="32" rx="12" fill="#eef2f8"/>'
              f'<path d="{rungs}" stroke-width="6"/>{cage}</g>')
    body = (shadow(326, 300)
            + '<rect x="94" y="-252" width="24" height="30" fill="#b8c2d3"/>'
            + ladder
            + '<rect x="20" y="-230" width="444" height="176" rx="28" fill="#ff3b30"/>'
            + '<rect x="30" y="-222" width="420" height="12" rx="6" fill="#fff" opacity="0.35" stroke="none"/>'
            + '<rect x="46" y="-202" width="120" height="76" rx="14" fill="#e0261d"/>'
            + '<rect x="182" y="-202" width="120" height="76" rx="14" fill="#e0261d"/>'
            + '<path d="M62 -184 H150 M62 -164 H150 M62 -144 H150 M198 -184 H286 M198 -164 H286 M198 -144 H286" stroke-width="5" opacity="0.55"/>'
            + '<circle cx="374" cy="-164" r="26" fill="#ffd23f"/><circle cx="374" cy="-164" r="9" fill="#ff9f1a" stroke-width="5"/>'
            + '<rect x="24" y="-114" width="436" height="22" fill="#ffffff" stroke="none"/>'
            + '<path d="M440 -54 V-258 Q440 -284 466 -284 H562 Q590 -284 602 -258 L626 -184 Q632 -166 632 -146 V-80 Q632 -54 606 -54 Z" fill="#ff3b30"/>'
            + '<rect x="444" y="-114" width="184" height="22" fill="#ffffff" stroke="none"/>'
            + '<path d="M470 -258 H556 Q572 -258 578 -242 L598 -184 H470 Z" fill="#aee4ff"/>'
            + '<path d="M484 -248 H520 L496 -198 H484 Z" fill="#fff" opacity="0.7" stroke="none"/>'
            + '<path d="M470 -166 H500" stroke-width="7"/>'
            + beacons(520, -284)
            + '<rect x="614" y="-154" width="20" height="34" rx="8" fill="#ffe15a" stroke-width="6"/>'
            + '<rect x="596" y="-80" width="42" height="24" rx="9" fill="#8d97a8"/>'
            + wheel(136, -64, 60) + wheel(266, -64, 60) + wheel(532, -64, 60))
    return group(body, x, y, s, flip)


def police_car(x, y, s=1.0, flip=False):
    body = (shadow(252, 230)
            + beacons(212, -198)
            + '<path d="M24 -56 V-96 Q24 -118 46 -122 L128 -132 L170 -180 Q180 -192 198 -192 H318 Q334 -192 346 -180 L394 -132 L456 -122 Q480 -118 480 -94 V-56 Q480 -38 462 -38 H42 Q24 -38 24 -56 Z" fill="#3b6cf6"/>'
            + '<path d="M40 -114 L130 -124" stroke="#fff" stroke-width="8" opacity="0.4"/>'
            + '<path d="M184 -132 L206 -170 H252 V-132 Z" fill="#aee4ff"/>'
            + '<path d="M266 -132 V-170 H314 Q322 -170 328 -164 L360 -132 Z" fill="#aee4ff"/>'
            + '<rect x="150" y="-120" width="230" height="62" rx="16" fill="#ffffff"/>'
            + '<path d="M259 -122 V-58" stroke-width="5"/>'
            + '<path d="M214 -108 L221 -94 L236 -92 L225 -82 L228 -67 L214 -74 L200 -67 L203 -82 L192 -92 L207 -94 Z" fill="#ffd23f" stroke-width="5"/>'
            + '<path d="M280 -100 H300" stroke-width="7"/>'
            + '<rect x="462" y="-110" width="22" height="24" rx="8" fill="#ffe15a" stroke-width="6"/>'
            + '<rect x="18" y="-110" width="18" height="22" rx="7" fill="#ff3b30" stroke-width="6"/>'
            + wheel(126, -54, 50) + wheel(380, -54, 50))
    return group(body, x, y, s, flip)


def ambulance(x, y, s=1.0, flip=False, doors_open=False):
    back = ('<path d="M20 -262 H-40 V-58 H20" fill="#ffffff"/><path d="M-30 -200 H10" stroke-width="6"/>'
            if doors_open else "")
    body = (shadow(244, 222)
            + beacons(44, -282, ("#3aa0ff", "#ff3b30")) + beacons(252, -282, ("#ff3b30", "#3aa0ff"))
            + back
            + '<rect x="20" y="-284" width="312" height="230" rx="28" fill="#ffffff"/>'
            + '<rect x="32" y="-274" width="286" height="12" rx="6" fill="#dff3ff" stroke="none"/>'
            + '<rect x="24" y="-132" width="304" height="26" fill="#ff3b30" stroke="none"/>'
            + '<path d="M316 -54 V-196 Q316 -218 338 -218 H398 Q416 -218 426 -200 L452 -146 Q460 -130 460 -114 V-74 Q460 -54 440 -54 Z" fill="#ffffff"/>'
            + '<rect x="320" y="-132" width="136" height="26" fill="#ff3b30" stroke="none"/>'
            + '<path d="M340 -194 H392 Q402 -194 408 -184 L432 -136 H340 Z" fill="#aee4ff"/>'
            + '<path d="M352 -186 H376 L360 -144 H352 Z" fill="#fff" opacity="0.7" stroke="none"/>'
            + '<path d="M318 -214 V-54" stroke-width="6"/>'
            + '<circle cx="178" cy="-204" r="54" fill="#eaf6ff"/>'
            + '<path d="M164 -242 H192 V-218 H216 V-190 H192 V-166 H164 V-190 H140 V-218 H164 Z" fill="#ff3b30" stroke-width="6"/>'
            + '<rect x="40" y="-256" width="58" height="60" rx="12" fill="#aee4ff" stroke-width="6"/>'
            + '<rect x="444" y="-120" width="22" height="28" rx="8" fill="#ffe15a" stroke-width="6"/>'
            + '<rect x="432" y="-76" width="38" height="22" rx="8" fill="#8d97a8"/>'
            + wheel(110, -52, 48) + wheel(386, -52, 48))
    return group(body, x, y, s, flip)


def tow_truck(x, y, s=1.0, flip=False):
    body = (shadow(286, 260)
            + '<path d="M252 -124 L52 -250" stroke-width="44"/><path d="M252 -124 L52 -250" stroke="#aab4c6" stroke-width="28"/>'
            + '<path d="M46 -246 V-150" stroke-width="6"/>'
            + '<circle cx="50" cy="-248" r="16" fill="#dfe5ee" stroke-width="6"/>'
            + '<rect x="214" y="-170" width="84" height="50" rx="10" fill="#8d97a8"/>'
            + '<rect x="66" y="-130" width="308" height="82" rx="18" fill="#ff8a1f"/>'
            + '<path d="M104 -88 L122 -106 H146 L128 -88 Z M164 -88 L182 -106 H206 L188 -88 Z M224 -88 L242 -106 H266 L248 -88 Z M284 -88 L302 -106 H326 L308 -88 Z" fill="#2b2340" stroke-width="3"/>'
            + beacons(400, -228, ("#ffb020", "#ffb020"))
            + '<path d="M356 -48 V-206 Q356 -228 378 -228 H460 Q480 -228 490 -208 L522 -144 Q530 -128 530 -112 V-70 Q530 -48 508 -48 Z" fill="#ffc928"/>'
            + '<path d="M364 -216 H470" stroke="#fff" stroke-width="8" opacity="0.45"/>'
            + '<path d="M380 -202 H452 Q462 -202 468 -192 L494 -140 H380 Z" fill="#aee4ff"/>'
            + '<path d="M394 -194 H424 L404 -148 H394 Z" fill="#fff" opacity="0.7" stroke="none"/>'
            + '<path d="M384 -114 H412" stroke-width="7"/>'
            + '<rect x="514" y="-124" width="22" height="30" rx="8" fill="#ffe15a" stroke-width="6"/>'
            + '<rect x="500" y="-70" width="44" height="22" rx="8" fill="#8d97a8"/>'
            + wheel(126, -56, 52) + wheel(450, -56, 52))
    return group(body, x, y, s, flip)


def car(x, y, s=1.0, flip=False, fill="#7be37f", broken=False, tilt=0):
    smoke = ""
    if broken:
        smoke = ('<g fill="#dfe5ee" stroke-width="6"><circle cx="430" cy="-190" r="26"/><circle cx="456" cy="-236" r="34"/>'
                 '<circle cx="430" cy="-290" r="42"/></g>')
    body = (f'<g transform="rotate({tilt} 0 -40)">' + shadow(220, 190)
            + f'<path d="M20 -50 V-100 Q20 -122 44 -124 L110 -130 L150 -180 Q160 -190 176 -190 H280 Q296 -190 306 -178 L346 -130 L400 -124 Q424 -120 424 -98 V-50 Q424 -36 408 -36 H36 Q20 -36 20 -50 Z" fill="{fill}"/>'
            + '<path d="M164 -132 L184 -168 H226 V-132 Z" fill="#aee4ff"/><path d="M240 -132 V-168 H276 Q284 -168 290 -162 L316 -132 Z" fill="#aee4ff"/>'
            + '<path d="M34 -110 L112 -118" stroke="#fff" stroke-width="8" opacity="0.4"/>'
            + '<rect x="406" y="-108" width="20" height="22" rx="8" fill="#ffe15a" stroke-width="6"/>'
            + wheel(106, -46, 44) + wheel(336, -46, 44) + "</g>" + smoke)
    return group(body, x, y, s, flip)


def pickup(x, y, s=1.0, flip=False, board=True):
    """The lifeguards' red pickup with its surfboard and a yellow light bar."""
    surf = ('<path d="M-10 -214 Q160 -250 330 -222 Q180 -196 -10 -214 Z" fill="#ffd23f"/>'
            '<path d="M10 -216 Q160 -236 300 -222" fill="none" stroke="#ff6b5e" stroke-width="8"/>') if board else ""
    body = (shadow(260, 250)
            + '<rect x="20" y="-150" width="300" height="96" rx="14" fill="#ff3b30"/>'
            + '<path d="M30 -140 H310" stroke="#fff" stroke-width="8" opacity="0.4"/>'
            + '<rect x="40" y="-128" width="240" height="20" rx="8" fill="#ffffff" stroke="none"/>'
            + surf
            + '<path d="M300 -54 V-176 Q300 -200 324 -202 L380 -206 Q400 -206 414 -190 L452 -146 L500 -138 Q520 -134 520 -112 V-70 Q520 -54 502 -54 Z" fill="#ff3b30"/>'
            + '<path d="M330 -140 V-184 H378 Q388 -184 396 -176 L428 -140 Z" fill="#aee4ff"/>'
            + beacons(330, -210, ("#ffb020", "#ffb020"))
            + '<path d="M330 -112 H440" stroke="#ffffff" stroke-width="14"/>'
            + '<path d="M370 -104 L382 -96 L396 -104" fill="none" stroke-width="5"/>'
            + '<rect x="504" y="-124" width="20" height="24" rx="8" fill="#ffe15a" stroke-width="6"/>'
            + wheel(110, -54, 52) + wheel(420, -54, 52))
    return group(body, x, y, s, flip)


def helicopter(x, y, s=1.0, flip=False, colour="#ff3b30"):
    body = ('<path d="M-220 -10 H220" stroke-width="14"/>'
            + '<path d="M-220 -10 H220" stroke="#8d97a8" stroke-width="6"/>'
            + '<path d="M-60 -90 L-80 -10 M80 -90 L100 -10" stroke-width="10"/>'
            + '<path d="M-120 -150 Q-120 -250 20 -250 Q160 -250 180 -160 Q190 -100 120 -90 H-80 Q-120 -90 -120 -150 Z" fill="' + colour + '"/>'
            + '<path d="M-120 -170 L-360 -200 L-360 -160 L-120 -130 Z" fill="' + colour + '"/>'
            + '<path d="M-350 -240 L-330 -150" stroke-width="14"/>'
            + '<circle cx="-340" cy="-196" r="36" fill="#dfe5ee" opacity="0.8"/>'
            + '<path d="M40 -236 Q140 -236 160 -170 H40 Z" fill="#aee4ff"/>'
            + '<path d="M60 -226 H90 L70 -180 H60 Z" fill="#fff" opacity="0.7" stroke="none"/>'
            + '<rect x="-60" y="-220" width="70" height="90" rx="10" fill="#ffffff" stroke-width="6"/>'
            + '<path d="M-36 -194 H-14 V-176 H4 V-156 H-14 V-138 H-36 V-156 H-54 V-176 H-36 Z" fill="#ff3b30" stroke-width="4" transform="translate(8 10) scale(0.8)"/>'
            + '<rect x="0" y="-290" width="40" height="40" rx="8" fill="#8d97a8"/>'
            + '<path d="M-240 -292 H300" stroke-width="16"/><path d="M-240 -292 H300" stroke="#dfe5ee" stroke-width="6"/>'
            + '<circle cx="20" cy="-292" r="14" fill="#8d97a8"/>')
    return group(body, x, y, s, flip)


def boat(x, y, s=1.0, flip=False, hull="#ff3b30", cabin="#ffffff", stripe="#ffffff", lights=True):
    body = ('<path d="M0 -120 H560 L500 0 H60 Z" fill="' + hull + '"/>'
            + f'<path d="M30 -80 H540" stroke="{stripe}" stroke-width="16"/>'
            + '<path d="M30 -80 H540" stroke-width="0"/>'
            + f'<path d="M140 -120 V-230 Q140 -250 160 -250 H330 Q372 -250 390 -210 L420 -120 Z" fill="{cabin}"/>'
            + '<rect x="170" y="-220" width="60" height="56" rx="10" fill="#aee4ff" stroke-width="6"/>'
            + '<path d="M260 -220 H330 Q350 -220 360 -196 L372 -164 H260 Z" fill="#aee4ff" stroke-width="6"/>'
            + (beacons(230, -252) if lights else "")
            + '<circle cx="470" cy="-100" r="24" fill="#ffd23f" stroke-width="6"/><circle cx="470" cy="-100" r="10" fill="#ffffff" stroke-width="5"/>')
    return group(body, x, y, s, flip)


def waves(y, colour="#3aa0ff", light="#7fd0ff", step=140):
    d = f"M-20 {y}"
    for k in range(0, W + 160, step):
        d += f" q{step / 4} -26 {step / 2} 0 t{step / 2} 0"
    d += f" V{H + 20} H-20 Z"
    crest = f"M0 {y + 40}"
    for k in range(0, W, step):
        crest += f" m{step * 0.3} 0 q{step / 8} -12 {step / 4} 0"
    return (f'<path d="{d}" fill="{colour}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'
            f'<path d="{crest}" fill="none" stroke="{light}" stroke-width="8" stroke-linecap="round"/>')


def flame(x, y, s=1.0):
    body = ('<path d="M0 0 Q-70 -10 -60 -90 Q-50 -140 -20 -170 Q-20 -120 0 -110 Q0 -190 50 -240 Q40 -160 80 -120 Q100 -60 60 0 Z" fill="#ff8a1f"/>'
            '<path d="M10 -10 Q-30 -20 -24 -70 Q-10 -100 6 -110 Q10 -80 26 -74 Q40 -110 52 -130 Q70 -70 50 -10 Z" fill="#ffe14d" stroke-width="6"/>')
    return group(body, x, y, s)


def smoke(x, y, s=1.0, fill="#c9ced8"):
    body = (f'<circle cx="0" cy="0" r="50" fill="{fill}"/><circle cx="50" cy="-50" r="64" fill="{fill}"/>'
            f'<circle cx="-20" cy="-110" r="70" fill="{fill}"/><circle cx="60" cy="-170" r="80" fill="{fill}"/>')
    return group(body, x, y, s)


def water_arc(x0, y0, x1, y1, lift=160, width=26):
    mx, my = (x0 + x1) / 2, min(y0, y1) - lift
    d = f"M{f(x0)} {f(y0)} Q{f(mx)} {f(my)} {f(x1)} {f(y1)}"
    drops = "".join(f'<circle cx="{f(x1 + dx)}" cy="{f(y1 + dy)}" r="{r}" fill="#aee4ff" stroke="{INK}" stroke-width="5"/>'
                    for dx, dy, r in ((-30, 10, 12), (20, 30, 10), (-10, 46, 9), (30, -10, 8)))
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width + 12}" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="#aee4ff" stroke-width="{width}" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="{width // 3}" stroke-linecap="round" opacity="0.8" stroke-dasharray="40 50"/>'
            + drops)


def cat(x, y, s=1.0, fill="#ffa54a", flip=False):
    body = (f'<path d="M-40 0 Q-50 -60 -20 -70 H30 Q56 -66 50 0 Z" fill="{fill}"/>'
            f'<path d="M44 -20 Q90 -30 80 -80" fill="none" stroke="{INK}" stroke-width="18"/>'
            f'<path d="M44 -20 Q90 -30 80 -80" fill="none" stroke="{fill}" stroke-width="8"/>'
            f'<circle cx="0" cy="-92" r="38" fill="{fill}"/>'
            f'<path d="M-34 -104 L-30 -146 L-6 -126 M34 -104 L30 -146 L6 -126" fill="{fill}"/>'
            '<circle cx="-13" cy="-96" r="5" fill="#2b2340" stroke="none"/><circle cx="13" cy="-96" r="5" fill="#2b2340" stroke="none"/>'
            '<path d="M-8 -80 Q0 -72 8 -80" fill="none" stroke-width="4"/>')
    return group(body, x, y, s, flip, sw=7)


def duck(x, y, s=1.0, flip=False):
    body = ('<path d="M-40 -10 Q-50 -60 0 -56 Q50 -54 44 -10 Z" fill="#ffe14d"/>'
            '<circle cx="30" cy="-74" r="26" fill="#ffe14d"/>'
            '<path d="M52 -76 L78 -68 L52 -60 Z" fill="#ff9f1a" stroke-width="5"/>'
            '<circle cx="36" cy="-80" r="4" fill="#2b2340" stroke="none"/>'
            '<path d="M-20 -30 Q0 -44 20 -30" fill="none" stroke-width="5"/>'
            '<path d="M-6 -10 V4 M12 -10 V4" stroke="#ff9f1a" stroke-width="8"/>')
    return group(body, x, y, s, flip, sw=6)


def seagull(x, y, s=1.0):
    return group('<path d="M-40 0 Q-20 -24 0 0 Q20 -24 40 0" fill="none" stroke-width="8"/>', x, y, s)


def cone(x, y, s=1.0):
    body = ('<path d="M-40 0 H40 L20 -90 H-20 Z" fill="#ff8a1f"/>'
            '<path d="M-28 -34 H28 M-22 -62 H22" stroke="#ffffff" stroke-width="12"/>'
            '<rect x="-50" y="-8" width="100" height="14" rx="6" fill="#ff8a1f"/>')
    return group(body, x, y, s)


def sparkle(x, y, s=1.0, fill="#ffffff"):
    return group(f'<path d="M0 -30 L8 -8 L30 0 L8 8 L0 30 L-8 8 L-30 0 L-8 -8 Z" fill="{fill}"/>', x, y, s, sw=5)


def swimmer(x, y, s=1.0, shirt="#7be37f", hair="#3a2412", ring="#ff3b30", water="#2f9cf0"):
    """A child in a swimming ring, waving both arms, the water round the ring."""
    body = (f'<path d="M-22 -60 Q-70 -110 -76 -170 M22 -60 Q70 -110 76 -170" fill="none" stroke="{INK}" stroke-width="22"/>'
            f'<path d="M-22 -60 Q-70 -110 -76 -170 M22 -60 Q70 -110 76 -170" fill="none" stroke="#ffcfa8" stroke-width="12"/>'
            f'<path d="M-34 -10 V-60 Q-34 -86 -8 -86 H8 Q34 -86 34 -60 V-10 Z" fill="{shirt}"/>'
            f'<circle cx="0" cy="-124" r="40" fill="#ffcfa8"/>'
            f'<path d="M-40 -130 Q-44 -170 0 -170 Q44 -170 40 -130 Q24 -150 -4 -148 Q-24 -146 -40 -130 Z" fill="{hair}"/>'
            '<circle cx="-14" cy="-120" r="5" fill="#2b2340" stroke="none"/><circle cx="14" cy="-120" r="5" fill="#2b2340" stroke="none"/>'
            '<path d="M-14 -104 Q0 -90 14 -104" fill="#ffffff" stroke-width="5"/>'
            f'<ellipse cx="0" cy="0" rx="96" ry="38" fill="{ring}"/>'
            '<path d="M-70 -18 L-54 10 M0 -38 V-10 M70 -18 L54 10" stroke="#ffffff" stroke-width="16"/>'
            f'<path d="M-130 20 Q-96 4 -64 22 Q-32 40 0 22 Q32 4 64 22 Q96 40 130 20" fill="none" stroke="#ffffff" stroke-width="10" opacity="0.8"/>')
    return group(body, x, y, s)


def palm(x, y, s=1.0):
    leaves = "".join(f'<ellipse cx="60" cy="0" rx="70" ry="20" fill="#4fc94a" transform="translate(0 -220) rotate({a})"/>'
                     for a in (-160, -125, -90, -55, -20))
    body = ('<path d="M0 0 Q16 -110 0 -220" fill="none" stroke-width="24"/><path d="M0 0 Q16 -110 0 -220" fill="none" stroke="#c98550" stroke-width="12"/>'
            + leaves + '<circle cx="-10" cy="-212" r="12" fill="#a0622d"/><circle cx="12" cy="-208" r="12" fill="#a0622d"/>')
    return group(body, x, y, s)


def motorbike(x, y, s=1.0, flip=False):
    body = (shadow(10, 150)
            + wheel(-110, -50, 50) + wheel(130, -50, 50)
            + '<path d="M-110 -50 L-30 -120 M130 -50 L80 -170" stroke-width="14"/>'
            + '<path d="M-130 -110 Q-120 -150 -60 -150 H40 Q90 -150 100 -110 L80 -80 H-100 Z" fill="#ffffff"/>'
            + '<path d="M-90 -150 Q-70 -176 -20 -172 L0 -150 Z" fill="#2d4fa8"/>'
            + '<path d="M60 -150 L90 -210 L110 -206 L96 -150 Z" fill="#aee4ff" stroke-width="6"/>'
            + '<path d="M-100 -118 H70" stroke="#3b6cf6" stroke-width="14"/>'
            + '<rect x="96" y="-132" width="24" height="24" rx="8" fill="#ffe15a" stroke-width="6"/>'
            + beacons(-150, -150, ("#3aa0ff", "#ff3b30")))
    return group(body, x, y, s, flip)


def rider(x, y, s=1.0, flip=False, shirt="#2d4fa8", pants="#1f2f66", helmet="#ffffff"):
    """A motorbike officer seated, waving."""
    body = (f'<path d="M-10 -60 L40 -60 L50 0" fill="none" stroke="{INK}" stroke-width="26"/>'
            f'<path d="M-10 -60 L40 -60 L50 0" fill="none" stroke="{pants}" stroke-width="16"/>'
            f'<path d="M10 -130 Q50 -120 80 -96 M-10 -130 Q-50 -180 -40 -230" fill="none" stroke="{INK}" stroke-width="22"/>'
            f'<path d="M10 -130 Q50 -120 80 -96 M-10 -130 Q-50 -180 -40 -230" fill="none" stroke="{shirt}" stroke-width="12"/>'
            f'<path d="M-34 -50 V-120 Q-34 -144 -8 -144 H8 Q34 -144 34 -120 V-50 Z" fill="{shirt}"/>'
            f'<circle cx="0" cy="-184" r="40" fill="#ffcfa8"/>'
            f'<path d="M-48 -188 Q-46 -242 0 -244 Q46 -242 48 -188 Z" fill="{helmet}"/><path d="M-56 -188 H56" stroke-width="10"/>'
            '<circle cx="-14" cy="-180" r="5" fill="#2b2340" stroke="none"/><circle cx="14" cy="-180" r="5" fill="#2b2340" stroke="none"/>'
            '<path d="M-12 -162 Q0 -152 12 -162" fill="none" stroke-width="5"/>'
            '<circle cx="-26" cy="-166" r="7" fill="#ffa0a0" stroke="none"/><circle cx="26" cy="-166" r="7" fill="#ffa0a0" stroke="none"/>')
    return group(body, x, y, s, flip)
