"""Turns a vehicle's layers (see garage_police.py and its siblings) into drawings on disk and a
body symbol for the timeline file, and composes previews of the bodies."""
import pathlib
import re

from svgkit import INK, circle, document, inked, path, viewbox, write

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
ART = "art/garage/"


def r(v):
    return round(v, 2)


class Kit:
    def __init__(self, symbols):
        self.symbols = symbols
        self.written = []

    def drawing(self, name, box, body, defs=""):
        rel = write(ASSETS, ART + name + ".svg", box, body, defs)
        self.written.append(rel)
        return rel

    def at(self, rel):
        x, y, _, _ = viewbox(ASSETS, rel)
        return x, y

    def art(self, rel, dx=0, dy=0, **kw):
        x, y = self.at(rel)
        return dict({"svg": rel, "x": r(x - dx), "y": r(y - dy)}, **kw)

    def headlight(self):
        """The headlights' drawing, one for the police car and the pickup (they share the part),
        centred on the part's origin."""
        art = inked([path("M-12 -13 Q12 -13 14 7 L14 13 L-14 13 Q-20 -1 -12 -13 Z", fill="#fff4b0"),
                     path("M-6 -7 L6 -7", stroke="#ffffff", sw=4)], 5)
        if "garage/shared/swiatla" not in self.written:
            self.drawing("shared/swiatla", (-22, -20, 42, 40), art)
        return ("local", ART + "shared/swiatla.svg")

    def wheel(self, prefix, radius, sw):
        """A wheel clip: the tyre stands still, the rim turns while the clip plays."""
        tyre = inked([circle(0, 0, radius, fill=INK), circle(0, 0, radius * 0.84, fill="#3d3656",
                                                             stroke="none")], sw)
        box = (-radius - sw, -radius - sw, 2 * (radius + sw), 2 * (radius + sw))
        rim_r = radius * 0.54
        spokes = "".join(
            f"M{r(rim_r * 0.3 * c)} {r(rim_r * 0.3 * s)} L{r(rim_r * 0.86 * c)} {r(rim_r * 0.86 * s)} "
            for c, s in _spokes())
        rim = inked([circle(0, 0, rim_r, fill="#dfe5ee"),
                     path(spokes, stroke="#8d97a8", sw=sw * 1.6),
                     circle(0, 0, rim_r * 0.3, fill="#aab4c6"),
                     path(f"M{r(-rim_r * 0.55)} {r(-rim_r * 0.62)} Q0 {r(-rim_r * 0.92)} "
                          f"{r(rim_r * 0.55)} {r(-rim_r * 0.62)}", stroke="#ffffff", sw=sw,
                          opacity=0.8)], sw)
        rb = (-rim_r - sw, -rim_r - sw, 2 * (rim_r + sw), 2 * (rim_r + sw))
        t = self.drawing(prefix + "/tyre", box, tyre)
        rm = self.drawing(prefix + "/rim", rb, rim)
        name = prefix + "_kolo"
        steps = 6  # five spokes: a fifth of a turn over six frames, and round again
        self.symbols[name] = {
            "frames": steps,
            "children": [
                self.art(t),
                {"name": "felga", "symbol": name + "_felga", "x": 0, "y": 0,
                 "keys": [{"frame": 1, "rotation": 0, "tween": True},
                          {"frame": steps, "rotation": r(72 * (steps - 1) / steps)}]},
            ],
        }
        self.symbols[name + "_felga"] = {"children": [self.art(rm)]}
        return name

    def body(self, cls, layers):
        children = []
        for layer in layers:
            kind = layer[0]
            if kind == "art":  # a drawing where it was drawn, or moved by (dx, dy)
                dx, dy = layer[2:4] if len(layer) > 2 else (0, 0)
                children.append(self.art(layer[1], -dx, -dy))
            elif kind == "part":
                _, part_cls, inst, (px, py), rels, *extra = layer
                # drawings in the body's coordinates come back to where they were drawn; a
                # ("local", drawing) is drawn in the part's own coordinates
                kids = [self.art(rel[1]) if isinstance(rel, tuple) else self.art(rel, px, py)
                        for rel in rels]
                for e in extra:
                    kids.extend(e)
                self.symbols[part_cls] = {"children": kids}
                children.append({"name": inst, "symbol": part_cls, "x": px, "y": py})
            elif kind == "child":
                children.append(layer[1])
            elif kind == "clip":  # a part with a timeline of its own, made by its vehicle
                _, part_cls, inst, (px, py), sym = layer
                self.symbols[part_cls] = sym
                children.append({"name": inst, "symbol": part_cls, "x": px, "y": py})
            elif kind == "wheels":
                _, radius, sw, prefix, centres = layer
                w = self.wheel(prefix, radius, sw)
                for i, (cx, cy) in enumerate(centres):
                    children.append({"name": f"kolo{i + 1}", "symbol": w, "x": cx, "y": cy})
            elif kind == "buttons":
                # the larger below the smaller: where two overlap, the small one (a lamp, a
                # searchlight) keeps its touches whole and the large one (a door) gives up an edge
                for name, shape, x, y, w, h in sorted(layer[1], key=lambda b: -b[4] * b[5]):
                    children.append(hit(name, shape, x, y, w, h))
        self.symbols[cls] = {"children": children}


def hit(name, shape, x, y, w, h):
    """An unseen touch area: a drawing placed with a name is a control; alpha 0 is not drawn."""
    return {"name": name, "symbol": "garage_hit_" + shape, "x": r(x), "y": r(y),
            "scaleX": r(w / 100), "scaleY": r(h / 100), "alpha": 0}


def _spokes():
    import math
    for i in range(5):
        a = math.radians(-90 + 72 * i)
        yield math.cos(a), math.sin(a)


def inner(rel):
    text = (ASSETS / rel).read_text()
    defs = "".join(re.findall(r"<defs>(.*?)</defs>", text, re.S))
    body = re.sub(r"<defs>.*?</defs>", "", text, flags=re.S)
    body = re.sub(r"^<svg[^>]*>", "", body.strip())
    return defs, body[: -len("</svg>")]


def compose(symbols, cls):
    """A body's drawings where they stand, unseen touch areas left out: (defs, body) of one SVG
    in the body's coordinates, for previews and the vehicle buttons' faces."""
    defs, parts = [], []

    def walk(sym, outer):
        if "svg" in symbols[sym]:  # a drawing of the library, placed by its origin
            ox, oy = symbols[sym].get("origin", (0, 0))
            d, b = inner(symbols[sym]["svg"])
            vx, vy, _, _ = viewbox(ASSETS, symbols[sym]["svg"])
            defs.append(d)
            parts.append(f'<g transform="{outer}translate({r(-vx - ox)} {r(-vy - oy)})">{b}</g>')
            return
        for c in symbols[sym]["children"]:
            if c.get("frames", [1])[0] > 1:
                continue  # not shown at rest
            at = dict(c, **(c["keys"][0] if c.get("keys") else {}))
            if at.get("alpha", 1) == 0:
                continue
            sx = at.get("scaleX", at.get("scale", 1))
            sy = at.get("scaleY", at.get("scale", 1))
            t = (outer + f"translate({r(at.get('x', 0))} {r(at.get('y', 0))}) "
                 f"rotate({r(at.get('rotation', 0))}) scale({r(sx)} {r(sy)}) ")
            if "svg" in c:
                d, b = inner(c["svg"])
                defs.append(d)
                vx, vy, _, _ = viewbox(ASSETS, c["svg"])
                parts.append(f'<g transform="{t}translate({r(-vx)} {r(-vy)})">{b}</g>')
            elif c["symbol"] in symbols:
                walk(c["symbol"], t)
    walk(cls, "")
    return "".join(defs), "".join(parts)


def preview(symbols, cls, box, out):
    """Writes a body's composed drawings to one SVG file, to look at."""
    defs, body = compose(symbols, cls)
    pathlib.Path(out).write_text(document(box, body, defs))
