"""Timelines of the vehicles' moving parts: doors, lids, hoods, beacons, lights, wipers.

A part is a clip whose logic (garage/) plays its frames and plays its sounds at fixed frames;
here its frames are drawn: which children it shows on which frames, and how the keyframed ones
move. Motions are written as tracks (a value over the frames, piece by piece with an easing),
sampled on every frame and written as the fewest linear keys that stay within a hair of them.

The frames that the logic relies on are kept here as the logic has them: a toggle rests closed
on frame 1 and open on frame 61, and its closing ends on its last frame; a beacon flashes from
frame 2 to its loop frame; lights switch on over frames 2 to 6 and rest on at 7; wipers sweep
from frame 2 to their check frame. Each part's motion is timed to its sounds: a door starts to
swing when its latch clicks and shuts on the slam of its closing sound. The doors', trunks' and
hoods' sounds and the frames they play at are their table's, assets/parts/toggles.json, which the
logic reads too; here each sound says how long after its start its part moves."""
import json
import math
import pathlib

OPEN_REST = 61  # a toggle's open rest; its opening runs from 2 to 60

TOGGLES = {row["class"]: row for row in json.loads(
    (pathlib.Path(__file__).resolve().parents[2] / "assets" / "parts" / "toggles.json").read_text()
)["toggles"]}

# Frames from the start of an opening sound to the moment its latch lets the part go, and from the
# start of a closing sound to its slam, when the part shuts.
LATCH = {"sound/drzwi_open1.mp3": 6, "sound/drzwi_open2.mp3": 4, "sound/drzwi_open3.mp3": 4,
         "sound/drzwi_open5.mp3": 5, "sound/silnik_open1.mp3": 6, "sound/silnik_open2.mp3": 6,
         "sound/drzwismiecotw.mp3": 4}
SLAM = {"sound/drzwi_close4.mp3": 8, "sound/drzwi_close5.mp3": 8, "sound/drzwi_close6.mp3": 9,
        "sound/silnik_close1.mp3": 10, "sound/silnik_close2.mp3": 11,
        "sound/drzwismieczam.mp3": 9}


def moves(cls):
    """The frame on which the toggle of class `cls` starts to open: its opening sound's latch."""
    opening = TOGGLES[cls]["open"]
    return opening["frame"] + LATCH[opening["sound"]]


def shuts(cls):
    """The frame on which it shuts: its closing sound's slam."""
    closing = TOGGLES[cls]["close"]
    return closing["frame"] + SLAM[closing["sound"]]


def _ease(kind, t):
    if kind == "linear":
        return t
    if kind == "in":  # accelerating, as a falling lid
        return t * t
    if kind == "out":
        return 1 - (1 - t) * (1 - t)
    if kind == "inout":
        return 0.5 - 0.5 * math.cos(math.pi * t)
    if kind == "back":  # out with a small overshoot, as a door stopped by its check strap
        s = 1.4
        u = t - 1
        return 1 + u * u * ((s + 1) * u + s)
    raise ValueError(kind)


class Track:
    """A value over frames: `start` until the first point, then to each point (frame, value[,
    easing]) from the one before it."""

    def __init__(self, start, *points):
        self.start = start
        self.points = [(p[0], p[1], p[2] if len(p) > 2 else "linear") for p in points]

    def __call__(self, f):
        f0, v0 = 1, self.start
        for f1, v1, kind in self.points:
            if f <= f1:
                if f <= f0 or f1 == f0:
                    return v0 if f < f1 else v1
                return v0 + (v1 - v0) * _ease(kind, (f - f0) / (f1 - f0))
            f0, v0 = f1, v1
        return v0


TOL = {"x": 0.25, "y": 0.25, "scaleX": 0.002, "scaleY": 0.002, "rotation": 0.1, "alpha": 0.01}


def keys(frames, first, last, **tracks):
    """Keys for frames first..last that follow every track within TOL, linear in between."""
    samples = {p: [round(fn(f), 4) for f in range(first, last + 1)] for p, fn in tracks.items()}
    n = last - first + 1

    def fits(a, b):
        for p, v in samples.items():
            for c in range(a + 1, b):
                lerp = v[a] + (v[b] - v[a]) * (c - a) / (b - a)
                if abs(lerp - v[c]) > TOL[p]:
                    return False
        return True

    at = [0]
    while at[-1] < n - 1:
        a, b = at[-1], at[-1] + 1
        while b + 1 < n and fits(a, b + 1):
            b += 1
        at.append(b)
    out = []
    for i in at:
        k = {"frame": first + i}
        for p, v in samples.items():
            k[p] = round(v[i], 3)
        k["tween"] = True
        out.append(k)
    if len(out) == 1:  # one key is a still placement: say it twice, so the timeline drives it
        out.append(dict(out[0], frame=min(last, first + 1)))
    return out


def moving(placement, frames, first=1, last=None, **tracks):
    """A placement driven by the timeline from `first` to `last` (the span it lives on)."""
    last = last or frames
    p = dict(placement)
    if (first, last) != (1, frames):
        p["frames"] = [first, last]
    p["keys"] = keys(frames, first, last, **tracks)
    return p


def on(placement, first, last):
    p = dict(placement)
    p["frames"] = [first, last]
    return p


# --- motions ---------------------------------------------------------------------------------

class Swing:
    """The angle of a toggle (degrees): closed, opening between two frames, resting open, closing
    from its touch to the shut, a small rebound, and closed again by its last frame.

    open_from: the frame the motion starts (the latch's click of the opening sound);
    open_to: where it reaches its open angle; shut: where it closes (the slam of the closing
    sound); last: the timeline's last frame."""

    def __init__(self, angle, open_from, open_to, shut, last, ease_open="back", ease_close="in",
                 close_from=OPEN_REST + 1, rebound=0.06, pop=0.0, points=None):
        assert open_from < open_to < OPEN_REST < shut < last, (open_from, open_to, shut, last)
        self.angle, self.last = angle, last
        if points:  # a motion of its own, written out
            self.track = Track(0, *points)
            return
        pts = []
        if pop:  # a latch that lets go: a small jump before the motion
            pts += [(open_from, 0), (open_from + 2, angle * pop, "out")]
        else:
            pts += [(open_from, 0)]
        pts += [(open_to, angle, ease_open), (close_from, angle), (shut, 0, ease_close)]
        back = (last - shut)
        if back >= 4 and rebound:
            pts += [(shut + back // 3, angle * rebound, "out"), (last - 1, 0, "inout")]
        self.track = Track(0, *pts)

    def __call__(self, f):
        return self.track(f)


def toggle_swing(cls, angle, opening, settle=6, last=None, **kw):
    """The swing of the toggle of class `cls`, timed by its row of the table: it starts to open
    on its latch and takes `opening` frames; it shuts on its slam and settles over `settle` frames
    (or by `last`) to its timeline's last frame."""
    start, shut = moves(cls), shuts(cls)
    return Swing(angle, start, start + opening, shut=shut, last=last or shut + settle, **kw)


def door_tracks(swing, width, toward, grow=0.05):
    """A door on a vertical hinge seen from the side: its leaf foreshortens towards the hinge as
    it turns (cos of the angle), grows a little as it comes towards the viewer (`toward` 1) or
    shrinks as it goes away (-1); `width` is the leaf's reach from the hinge, the sign its side."""
    def sx(f):
        a = math.radians(swing(f))
        return math.cos(a) * (1 + toward * grow * math.sin(a))

    def sy(f):
        a = math.radians(swing(f))
        return 1 + toward * grow * math.sin(a)

    def edge_x(f):
        return width * sx(f)

    def edge_sx(f):
        return max(0.001, math.sin(math.radians(swing(f))))

    return {"scaleX": sx, "scaleY": sy}, {"x": edge_x, "scaleX": edge_sx, "scaleY": sy}


def about(hinge, at, angle_fn):
    """Tracks of a child placed at `at` (in the holder) that turns with a part about `hinge`."""
    hx, hy = hinge
    dx, dy = at[0] - hx, at[1] - hy

    def x(f):
        a = math.radians(angle_fn(f))
        return hx + dx * math.cos(a) - dy * math.sin(a)

    def y(f):
        a = math.radians(angle_fn(f))
        return hy + dx * math.sin(a) + dy * math.cos(a)

    return {"x": x, "y": y, "rotation": angle_fn}


def flashes(period, lit, first=2, fade=1):
    """Alpha of a flashing light over frames first..first+period-1, lit on the given frames of
    the cycle (0-based), dimming over `fade` frames after each."""
    def alpha(f):
        i = f - first
        if i < 0 or i >= period:
            return 0
        if i in lit:
            return 1
        for d in range(1, fade + 1):
            if (i - d) in lit:
                return round(1 - d / (fade + 1), 3)
        return 0
    return alpha


# --- drawings the parts share -------------------------------------------------------------------

def halo(kit, name, colour, r, core="#ffffff", strength=0.85):
    """A soft disc of light centred on (0, 0): a core fading into the colour, then nothing."""
    from svgkit import circle, radial
    gid = "h" + name.replace("/", "_")
    defs = radial(gid, [(0, core, 1), (0.18, colour, strength), (0.5, colour, strength * 0.35),
                        (1, colour, 0)])
    return kit.drawing(name, (-r, -r, 2 * r, 2 * r), circle(0, 0, r, fill=f"url(#{gid})"), defs)


def beam(kit, name, length, near, far, colour, strength=0.55):
    """A cone of light from (0, 0) along +x: `near` and `far` are its half widths at the lamp and
    at its end; bright at the lamp, gone at the end."""
    from svgkit import linear, path
    gid = "b" + name.replace("/", "_")
    defs = linear(gid, [(0, "#ffffff", strength), (0.3, colour, strength * 0.75),
                        (0.7, colour, strength * 0.3), (1, colour, 0)], x2=1, y2=0)
    d = (f"M0 {-near} L{length} {-far} Q{length * 1.06} 0 {length} {far} L0 {near} "
         f"Q{-near * 0.6} 0 0 {-near} Z")
    return kit.drawing(name, (-near, -far - 2, length * 1.06 + near + 2, 2 * far + 4),
                       path(d, fill=f"url(#{gid})"), defs)


def leaf(kit, name, kids):
    """A clip of drawings that moves as one (a door's leaf, a lid), its origin at its pivot."""
    kit.symbols[name] = {"children": list(kids)}
    return name


def _span(swing, frames, share):
    """The frames on which a toggle stands open by at least `share` of its angle."""
    on = [f for f in range(1, frames + 1) if abs(swing(f)) >= abs(swing.angle) * share]
    return (on[0], on[-1]) if on else None


def door_clip(kit, cls, kids, swing, width, toward, edge=None, extra=()):
    """A door: its leaf (drawings placed about the hinge, the part's origin) turns on a vertical
    hinge, and its back edge shows while it stands open. `width` is the leaf's reach from the
    hinge (negative when it hangs behind it)."""
    n = swing.last
    leaf_tracks, edge_tracks = door_tracks(swing, width, toward)
    children = []
    span = _span(swing, n, 0.02)
    if edge and span:
        children.append(moving({"name": "krawedz", "symbol": leaf(kit, cls + "_krawedz", [edge]),
                                "x": 0, "y": 0}, n, span[0], span[1], **edge_tracks))
    children.append(moving({"name": "skrzydlo", "symbol": leaf(kit, cls + "_skrzydlo", kids),
                            "x": 0, "y": 0}, n, **leaf_tracks))
    return {"frames": n, "children": children + list(extra)}


def lid_clip(kit, cls, inside, kids, swing, hinge=(0, 0), extra=()):
    """A lid or hood that turns about a horizontal hinge seen end on; `inside` is what stands up
    out of its opening while it is well open. (What the opening shows below is drawn into the
    body's drawing, under the closed lid.)"""
    n = swing.last
    children = []
    span = _span(swing, n, 0.45)
    if inside and span:
        children.append(on({"name": "wnetrze", "symbol": leaf(kit, cls + "_wnetrze", inside),
                            "x": 0, "y": 0}, *span))
    children.append(moving({"name": "klapa", "symbol": leaf(kit, cls + "_klapa", kids),
                            "x": hinge[0], "y": hinge[1]}, n, rotation=swing))
    return {"frames": n, "children": children + list(extra)}


SWITCH_FRAMES = 12  # lights: on over 2 to 6, resting on at 7, off over 8 to 12
SWITCH = Track(0, (1, 0), (2, 0.75), (3, 0.25), (4, 1), (5, 0.7), (6, 1), (8, 1), (12, 0, "inout"))


def headlights(kit):
    """The headlights of the police car and the pickup (one part in both bodies): the lamp, and
    when switched on its lens glows and a beam lights the floor ahead."""
    _, lamp = kit.headlight()
    glow = halo(kit, "shared/swiatla_blask", "#fff3a0", 56)
    ray = beam(kit, "shared/swiatla_snop", 330, 14, 84, "#fff0a0", 0.9)
    kit.symbols["shared_swiatla_blask"] = {"svg": glow, "origin": [56, 56]}
    kit.symbols["shared_swiatla_snop"] = {"svg": ray, "origin": [14, 86]}
    n = SWITCH_FRAMES
    return {"frames": n, "children": [
        moving({"symbol": "shared_swiatla_snop", "x": 10, "y": 4, "rotation": 6}, n, alpha=SWITCH),
        kit.art(lamp),
        moving({"symbol": "shared_swiatla_blask", "x": 4, "y": 0}, n, alpha=SWITCH),
    ]}


def searchlight_clip(kit, cls, kids, beams):
    """Searchlights: each beam (lens point, angle, size) grows out of its lamp as it switches on
    and draws back as it goes off."""
    n = SWITCH_FRAMES
    children = list(kids)
    grow = Track(0.3, (2, 0.3), (6, 1, "out"), (8, 1), (12, 0.4, "in"))
    for i, ((x, y), angle, size) in enumerate(beams, 1):
        ray = beam(kit, f"{cls}_snop{i}", 460 * size, 8, 90 * size, "#fff3a8", 0.95)
        glow = halo(kit, f"{cls}_blask{i}", "#fff6b0", 34)
        kit.symbols[f"{cls}_snop{i}"] = {"svg": ray, "origin": [8, 90 * size + 2]}
        kit.symbols[f"{cls}_blask{i}"] = {"svg": glow, "origin": [34, 34]}
        children.insert(0, moving({"symbol": f"{cls}_snop{i}", "x": x, "y": y, "rotation": angle},
                                  n, alpha=SWITCH, scaleX=grow))
        children.append(moving({"symbol": f"{cls}_blask{i}", "x": x, "y": y}, n, alpha=SWITCH))
    return {"frames": n, "children": children}


def beacon_clip(kit, cls, loop, kids, lamps, pattern, extra=()):
    """Beacons: frames 2 to the loop frame flash, over and over; each lamp's light is a halo in
    its colour, lit on the frames of the cycle its row of `pattern` gives."""
    children = list(kids)
    period = loop - 1
    for lit, lamp in pattern:
        name, colour, (x, y), size = lamps[lamp]
        r = round(150 * size)
        glow = halo(kit, name, colour, r)
        sym = name.replace("/", "_")
        kit.symbols[sym] = {"svg": glow, "origin": [r, r]}
        children.append(moving({"symbol": sym, "x": x, "y": y}, loop,
                               alpha=flashes(period, lit, 2, fade=1)))
    return {"frames": loop, "children": children + list(extra)}


def wiper_clip(kit, cls, name, length, angle, sw, frames, rest=0.26, sweep=((16, 34), (50, 68)),
               extra=()):
    """Wipers seen from the side: the blade lies across the foot of the windscreen when parked,
    so only a stub of it shows; sweeping up the glass it stands out along the screen's slope to
    its full length and comes back, flicking water off its tip. One sweep follows the sound's
    two swishes."""
    from svgkit import INK, circle, group, inked, path
    arm = inked([path(f"M0 0 L{length} 0", stroke=INK, sw=sw * 1.4),
                 path(f"M{sw * 0.5} 0 L{length * 0.5} 0", stroke="#aab4c6", sw=sw * 0.5),
                 path(f"M{length * 0.4} {sw * 0.9} L{length + 3} {sw * 0.9}", sw=sw * 1.9),
                 path(f"M{length * 0.45} {sw * 0.6} L{length - 2} {sw * 0.6}", stroke="#5b647a",
                      sw=sw * 0.45)], sw * 0.6)
    rel = kit.drawing(name, (-sw * 1.5, -sw * 1.6, length + 3 * sw, sw * 4.4), arm)
    kit.symbols[cls + "_pioro"] = {"svg": rel, "origin": [sw * 1.5, sw * 1.6]}
    drops = group([circle(x, y, r, fill="#bfe8ff", stroke=INK, sw=sw * 0.35)
                   for x, y, r in ((0, 0, sw * 0.9), (sw * 2.2, -sw * 1.4, sw * 0.7),
                                   (sw * 1.4, sw * 1.8, sw * 0.6), (-sw * 1.8, -sw * 2, sw * 0.55))])
    drel = kit.drawing(name + "_krople", (-sw * 3, -sw * 3.4, sw * 6.4, sw * 6.4), drops)
    kit.symbols[cls + "_krople"] = {"svg": drel, "origin": [sw * 3, sw * 3.4]}
    (u0, u1), (d0, d1) = sweep
    reach = Track(rest, (u0, rest), (u1, 1, "inout"), (d0, 1), (d1, rest, "inout"))
    wet = Track(0, (u0 + 2, 0), (u0 + 5, 1), (u1 + 2, 1), (u1 + 6, 0), (d0 + 2, 0), (d0 + 5, 1),
                (d1 - 4, 1), (d1, 0))
    a = math.radians(angle)
    tip = length + sw * 2
    return {"frames": frames, "children": [
        moving({"name": "pioro", "symbol": cls + "_pioro", "x": 0, "y": 0, "rotation": angle},
               frames, scaleX=reach),
        moving({"name": "krople", "symbol": cls + "_krople"}, frames,
               x=lambda f: math.cos(a) * tip * reach(f), y=lambda f: math.sin(a) * tip * reach(f),
               alpha=wet)] + list(extra)}
