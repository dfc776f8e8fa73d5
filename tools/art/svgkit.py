"""Small helpers for writing the garage's and the guide's SVG drawings in the shell's style:
thick dark outlines, bright flat colours, soft highlights, rounded shapes.

A drawing is written in the coordinates of the thing it belongs to (a vehicle body, the guide's
figure); its file's viewBox is the part of those coordinates it covers, so that placing the
drawing at the viewBox's top-left corner puts it back where it was drawn."""
import pathlib
import re

INK = "#2b2340"


def n(v):
    """A number as short as it can be written."""
    v = round(float(v), 1)
    return str(int(v)) if v == int(v) else str(v)


def attrs(**kw):
    # A shape's opacity is its paint's: `opacity` on an element makes the rasterizer paint it
    # into a layer of its own first, several times slower for the same look.
    if kw.get("opacity") is not None and not kw.pop("_group", False):
        v = kw.pop("opacity")
        kw.setdefault("fill_opacity", v)
        kw.setdefault("stroke_opacity", v)
    kw.pop("_group", None)
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{n(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(out)


def path(d, fill="none", stroke=None, sw=None, **kw):
    return f'<path d="{d}" {attrs(fill=fill, stroke=stroke, stroke_width=sw, **kw)}/>'


def rect(x, y, w, h, rx=0, fill="none", stroke=None, sw=None, **kw):
    a = attrs(x=x, y=y, width=w, height=h, rx=rx or None, fill=fill, stroke=stroke,
              stroke_width=sw, **kw)
    return f"<rect {a}/>"


def circle(cx, cy, r, fill="none", stroke=None, sw=None, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, stroke_width=sw, **kw)}/>'


def ellipse(cx, cy, rx, ry, fill="none", stroke=None, sw=None, **kw):
    a = attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke, stroke_width=sw, **kw)
    return f"<ellipse {a}/>"


def group(items, **kw):
    a = attrs(_group=True, **kw)
    return f"<g{' ' + a if a else ''}>" + "".join(items) + "</g>"


def inked(items, sw):
    """Items drawn with the dark outline, round joins and caps."""
    return group(items, stroke=INK, stroke_width=sw, stroke_linejoin="round", stroke_linecap="round")


def poly(points, close=True):
    d = "M" + " L".join(f"{n(x)} {n(y)}" for x, y in points)
    return d + (" Z" if close else "")


def limb(points, width, fill, sw):
    """A rounded limb or tube along a polyline: the outline under, the colour over."""
    d = poly(points, close=False)
    return (path(d, stroke=INK, sw=width + 2 * sw, stroke_linecap="round", stroke_linejoin="round")
            + path(d, stroke=fill, sw=width, stroke_linecap="round", stroke_linejoin="round"))


def document(box, body, defs=""):
    x, y, w, h = box
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{n(w)}" height="{n(h)}" '
            f'viewBox="{n(x)} {n(y)} {n(w)} {n(h)}">')
    return head + (f"<defs>{defs}</defs>" if defs else "") + body + "</svg>\n"


def write(root, rel, box, body, defs=""):
    p = pathlib.Path(root) / rel
    p.parent.mkdir(parents=True, exist_ok=True)
    p.write_text(document(box, body, defs))
    return rel


def viewbox(root, rel):
    text = (pathlib.Path(root) / rel).read_text()
    m = re.search(r'viewBox="([-\d. ]+)"', text)
    return tuple(float(v) for v in m.group(1).split())


def linear(id_, stops, x2=0, y2=1):
    """stops: (offset, colour) or (offset, colour, opacity)."""
    s = ""
    for t in stops:
        o, c = t[0], t[1]
        q = f' stop-opacity="{t[2]}"' if len(t) > 2 else ""
        s += f'<stop offset="{o}" stop-color="{c}"{q}/>'
    return f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def radial(id_, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{q}"/>' for o, c, q in stops)
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'
