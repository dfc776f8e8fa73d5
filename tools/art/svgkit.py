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


# A backdrop's bleed: its art drawn on past the stage's edges, for screens wider or taller than
# the 2048 x 1536 stage, as far as the widest and the tallest a child meets (2.4:1 and 1:2.4).
# It is cut into four pieces, one beside each edge, as long as the edge (no screen is both wider
# and taller, so the corners never show, and pieces that overlapped there would show twice what
# is not opaque), each reaching BLEED_IN units into the stage, so that no seam shows where a
# pixel straddles the edge.
STAGE_W, STAGE_H = 2048, 1536
BLEED_X = 820   # 2.4:1 is 3686.4 units wide at the stage's height: 819.2 each side
BLEED_Y = 1690  # 1:2.4 is 4915.2 units tall at the stage's width: 1689.6 above and below
BLEED_IN = 16


def bleed_boxes(x0=0, y0=0, w=STAGE_W, h=STAGE_H):
    """The pieces' boxes (x, y, w, h) round a stage-sized box of a drawing's own coordinates."""
    return {"left": (x0 - BLEED_X, y0, BLEED_X + BLEED_IN, h),
            "right": (x0 + w - BLEED_IN, y0, BLEED_X + BLEED_IN, h),
            "top": (x0, y0 - BLEED_Y, w, BLEED_Y + BLEED_IN),
            "bottom": (x0, y0 + h - BLEED_IN, w, BLEED_Y + BLEED_IN)}


BLEED_EXTENT = (-BLEED_X, -BLEED_Y, STAGE_W + BLEED_X, STAGE_H + BLEED_Y)  # x0, y0, x1, y1


def bleed_piece(rel, piece_box, drawing_box, origin=(0, 0)):
    """A piece's entry in its drawing's "bleed" list: `drawing_box` is the drawing's viewBox and
    `origin` its symbol's origin; the piece's own origin puts it where it lies in the drawing."""
    def whole(v):
        v = round(float(v), 2)
        return int(v) if v == int(v) else v
    return {"svg": rel, "origin": [whole(drawing_box[0] - piece_box[0] + origin[0]),
                                   whole(drawing_box[1] - piece_box[1] + origin[1])]}


def write_bleed(write_piece, name, body, defs="", drawing_box=(0, 0, STAGE_W, STAGE_H),
                origin=(0, 0), stage_box=None, sides=("left", "right", "top", "bottom")):
    """Writes a drawing's bleed, `body` drawn in the drawing's own coordinates over the whole
    extent round the stage, as the pieces `write_piece(rel_name, box, body, defs)` writes; returns
    the drawing's "bleed" list. `stage_box` is where the stage lies in those coordinates (by
    default the drawing's box)."""
    sx, sy, sw, sh = stage_box or drawing_box
    out = []
    for side, box in bleed_boxes(sx, sy, sw, sh).items():
        if side in sides:
            out.append(bleed_piece(write_piece(f"{name}_bleed_{side}", box, body, defs), box,
                                   drawing_box, origin))
    return out
