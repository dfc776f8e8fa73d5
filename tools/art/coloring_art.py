"""Shapes and writers for the coloring book's line drawings.

A drawing is a list of elements in stacking order, bottom first, each a shape in page units
(the stage's 2048 x 1536). What a child sees of an element is its shape minus the shapes above
it, so a drawing is composed like a painter's picture, and the writers derive from it:

- one SVG per paintable region: its visible part, white, cropped to its box (a region costs what
  it paints, and its touch shape is exactly what is seen of it);
- the outline: every line that is seen, above all the regions, transparent elsewhere;
- painted pictures (a thumbnail, a coloured sample): the elements filled and stroked in order.

An element may lie `within` another's shape (a stripe across a body, the road across the frame):
it is clipped to it, and it does not hide that shape's own line.

The visible parts are cut with polygon geometry here (shapely, Debian's python3-shapely), so the
written files are plain filled paths and lines: the app rasterizes them quickly, with no masks.
"""
import heapq
import math

from shapely import affinity
from shapely.geometry import LineString, MultiLineString, Point, Polygon, box as sbox
from shapely.ops import unary_union

INK = "#2b2340"
LINE = 10  # the outline's width, in page units


def num(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


class Box:
    def __init__(self):
        self.x0 = self.y0 = math.inf
        self.x1 = self.y1 = -math.inf

    def add(self, x, y):
        self.x0, self.y0 = min(self.x0, x), min(self.y0, y)
        self.x1, self.y1 = max(self.x1, x), max(self.y1, y)
        return self

    def union(self, o):
        if o.x0 <= o.x1:
            self.add(o.x0, o.y0).add(o.x1, o.y1)
        return self

    def grown(self, d):
        return Box().add(self.x0 - d, self.y0 - d).add(self.x1 + d, self.y1 + d)

    def meet(self, o):
        b = Box()
        b.x0, b.y0 = max(self.x0, o.x0), max(self.y0, o.y0)
        b.x1, b.y1 = min(self.x1, o.x1), min(self.y1, o.y1)
        return b

    def empty(self):
        return self.x0 >= self.x1 or self.y0 >= self.y1

    def overlaps(self, o):
        return not self.meet(o).empty()

    def whole(self, unit=1):
        """The box on whole multiples of `unit`, outward."""
        b = Box()
        b.x0, b.y0 = unit * math.floor(self.x0 / unit), unit * math.floor(self.y0 / unit)
        b.x1, b.y1 = unit * math.ceil(self.x1 / unit), unit * math.ceil(self.y1 / unit)
        return b

    @property
    def w(self):
        return self.x1 - self.x0

    @property
    def h(self):
        return self.y1 - self.y0


# --- shapes -----------------------------------------------------------------------------------

class Shape:
    evenodd = False
    closed = True

    def tag(self, attrs=""):
        raise NotImplementedError

    def box(self):
        raise NotImplementedError

    def geom(self):
        """The shape as polygons (or, for an open line, a line)."""
        raise NotImplementedError


class Rect(Shape):
    def __init__(self, x, y, w, h, rx=0):
        self.x, self.y, self.w, self.h, self.rx = x, y, w, h, rx

    def tag(self, attrs=""):
        r = f' rx="{num(self.rx)}"' if self.rx else ""
        return (f'<rect x="{num(self.x)}" y="{num(self.y)}" width="{num(self.w)}" '
                f'height="{num(self.h)}"{r}{attrs}/>')

    def box(self):
        return Box().add(self.x, self.y).add(self.x + self.w, self.y + self.h)

    def geom(self):
        r = min(self.rx, self.w / 2, self.h / 2)
        if not r:
            return sbox(self.x, self.y, self.x + self.w, self.y + self.h)
        core = sbox(self.x + r, self.y + r, self.x + self.w - r, self.y + self.h - r)
        return core.buffer(r, resolution=ARC_STEPS)


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r

    def tag(self, attrs=""):
        return f'<circle cx="{num(self.cx)}" cy="{num(self.cy)}" r="{num(self.r)}"{attrs}/>'

    def box(self):
        return Box().add(self.cx - self.r, self.cy - self.r).add(self.cx + self.r, self.cy + self.r)

    def geom(self):
        return Point(self.cx, self.cy).buffer(self.r, resolution=ARC_STEPS * 2)


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry

    def tag(self, attrs=""):
        return (f'<ellipse cx="{num(self.cx)}" cy="{num(self.cy)}" rx="{num(self.rx)}" '
                f'ry="{num(self.ry)}"{attrs}/>')

    def box(self):
        return Box().add(self.cx - self.rx, self.cy - self.ry).add(self.cx + self.rx,
                                                                   self.cy + self.ry)

    def geom(self):
        c = Point(self.cx, self.cy).buffer(1, resolution=ARC_STEPS * 2)
        return affinity.scale(c, self.rx, self.ry, origin=(self.cx, self.cy))


class Path(Shape):
    """An SVG path built from absolute commands; its box follows the curves, not their
    control points, and its geometry samples them."""

    def __init__(self, evenodd=False):
        self.parts = []
        self.pts = []
        self.subpaths = []
        self.cur = (0.0, 0.0)
        self.start = (0.0, 0.0)
        self.evenodd = evenodd
        self.closed = False

    def _emit(self, cmd, *vals):
        self.parts.append(cmd + " ".join(num(v) for v in vals))

    def _to(self, pts):
        self.pts.extend(pts)
        self.subpaths[-1].extend(pts)

    def M(self, x, y):
        self._emit("M", x, y)
        self.cur = self.start = (x, y)
        self.subpaths.append([])
        self._to([(x, y)])
        return self

    def L(self, x, y):
        self._emit("L", x, y)
        self.cur = (x, y)
        self._to([(x, y)])
        return self

    def Q(self, cx, cy, x, y):
        x0, y0 = self.cur
        pts = []
        for i in range(1, CURVE_STEPS + 1):
            t = i / CURVE_STEPS
            a, b, c = (1 - t) ** 2, 2 * (1 - t) * t, t * t
            pts.append((a * x0 + b * cx + c * x, a * y0 + b * cy + c * y))
        self._to(pts)
        self._emit("Q", cx, cy, x, y)
        self.cur = (x, y)
        return self

    def C(self, c1x, c1y, c2x, c2y, x, y):
        x0, y0 = self.cur
        pts = []
        for i in range(1, 2 * CURVE_STEPS + 1):
            t = i / (2 * CURVE_STEPS)
            a, b, c, d = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3
            pts.append((a * x0 + b * c1x + c * c2x + d * x, a * y0 + b * c1y + c * c2y + d * y))
        self._to(pts)
        self._emit("C", c1x, c1y, c2x, c2y, x, y)
        self.cur = (x, y)
        return self

    def A(self, r, x, y, large=0, sweep=1):
        """A circular arc of radius r to (x, y)."""
        x0, y0 = self.cur
        self._to(arc_points(x0, y0, r, large, sweep, x, y))
        self._emit("A", r, r, 0, large, sweep, x, y)
        self.cur = (x, y)
        return self

    def Z(self):
        self.parts.append("Z")
        self.cur = self.start
        self.closed = True
        return self

    def d(self):
        return " ".join(self.parts)

    def tag(self, attrs=""):
        rule = ' fill-rule="evenodd"' if self.evenodd else ""
        return f'<path d="{self.d()}"{rule}{attrs}/>'

    def box(self):
        b = Box()
        for x, y in self.pts:
            b.add(x, y)
        return b

    def geom(self):
        if not self.closed:
            return LineString(self.subpaths[0])
        out = None
        for ring_pts in self.subpaths:
            p = Polygon(ring_pts).buffer(0)
            if out is None:
                out = p
            elif self.evenodd:
                out = out.symmetric_difference(p)
            else:
                out = out.union(p)
        return out


def arc_points(x0, y0, r, large, sweep, x1, y1, n=32):
    """Points along a circular arc given SVG-style (endpoint parameterisation)."""
    dx, dy = (x1 - x0) / 2, (y1 - y0) / 2
    d2 = dx * dx + dy * dy
    if d2 == 0:
        return []
    r = max(r, math.sqrt(d2))
    h = math.sqrt(max(0.0, r * r - d2))
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    ln = math.sqrt(d2)
    # the centre lies on the perpendicular bisector; the flags pick the side
    ux, uy = -dy / ln, dx / ln
    sign = 1 if large != sweep else -1
    cx, cy = mx + sign * h * ux, my + sign * h * uy
    a0 = math.atan2(y0 - cy, x0 - cx)
    a1 = math.atan2(y1 - cy, x1 - cx)
    da = a1 - a0
    if sweep and da < 0:
        da += 2 * math.pi
    if not sweep and da > 0:
        da -= 2 * math.pi
    return [(cx + r * math.cos(a0 + da * i / n), cy + r * math.sin(a0 + da * i / n))
            for i in range(1, n + 1)]


def poly(points, r=0, evenodd=False, path=None):
    """A closed polygon whose corners are rounded by r (a number or one per corner)."""
    p = path or Path(evenodd)
    n = len(points)
    radii = r if isinstance(r, (list, tuple)) else [r] * n

    def toward(a, b, d):
        ln = math.hypot(b[0] - a[0], b[1] - a[1])
        d = min(d, ln / 2)
        return (a[0] + (b[0] - a[0]) * d / ln, a[1] + (b[1] - a[1]) * d / ln)

    for i in range(n):
        prev, cur, nxt = points[i - 1], points[i], points[(i + 1) % n]
        rr = radii[i]
        if rr:
            a, b = toward(cur, prev, rr), toward(cur, nxt, rr)
            (p.M if i == 0 else p.L)(*a)
            p.Q(cur[0], cur[1], *b)
        else:
            (p.M if i == 0 else p.L)(*cur)
    return p.Z()


def open_line(points, curve=False):
    """An open line through points; with curve, a smooth line through their midpoints."""
    p = Path().M(*points[0])
    if not curve or len(points) < 3:
        for q in points[1:]:
            p.L(*q)
        return p
    for i in range(1, len(points) - 1):
        mx = (points[i][0] + points[i + 1][0]) / 2
        my = (points[i][1] + points[i + 1][1]) / 2
        if i == len(points) - 2:
            mx, my = points[-1]
        p.Q(points[i][0], points[i][1], mx, my)
    return p


def cloud(cx, cy, w, h):
    """A cloud: a flat bottom and round bumps along the top."""
    p = Path()
    x0, x1, yb = cx - w / 2, cx + w / 2, cy + h / 2
    p.M(x0 + h * 0.3, yb)
    p.A(h * 0.32, x0 + w * 0.12, cy, 0, 1)
    p.A(h * 0.42, x0 + w * 0.42, cy - h * 0.32, 0, 1)
    p.A(h * 0.5, x0 + w * 0.78, cy - h * 0.12, 0, 1)
    p.A(h * 0.36, x1 - h * 0.3, yb, 0, 1)
    return p.Z()


def star(cx, cy, r_out, r_in, n=5, turn=-90, r=0):
    pts = []
    for i in range(2 * n):
        a = math.radians(turn + 180 * i / n)
        rr = r_out if i % 2 == 0 else r_in
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, r)


def rotated(points, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def ring(cx, cy, r_out, r_in):
    """A ring: two circles, the inner one a hole."""
    p = Path(evenodd=True)
    p.M(cx + r_out, cy).A(r_out, cx - r_out, cy, 0, 1).A(r_out, cx + r_out, cy, 0, 1).Z()
    p.M(cx + r_in, cy).A(r_in, cx - r_in, cy, 0, 1).A(r_in, cx + r_in, cy, 0, 1).Z()
    return p


def cross(cx, cy, arm, thick, r=6):
    a, t = arm, thick / 2
    pts = [(cx - t, cy - a), (cx + t, cy - a), (cx + t, cy - t), (cx + a, cy - t), (cx + a, cy + t),
           (cx + t, cy + t), (cx + t, cy + a), (cx - t, cy + a), (cx - t, cy + t), (cx - a, cy + t),
           (cx - a, cy - t), (cx - t, cy - t)]
    radii = [r if i in (0, 1, 3, 4, 6, 7, 9, 10) else 0 for i in range(12)]
    return poly(pts, radii)


# --- drawings ---------------------------------------------------------------------------------

class Element:
    """kind: 'region' (paintable, hides what is below it) or 'line' (a line of the outline
    only)."""

    def __init__(self, name, shape, kind="region", colour="#ffffff", width=LINE, within=None):
        self.name, self.shape, self.kind = name, shape, kind
        self.colour, self.width, self.within = colour, width, within
        self._fill = None

    def hides(self):
        return self.kind == "region"

    def fill(self):
        """What the element covers: its shape, clipped to the shape it lies within."""
        if self._fill is None:
            g = self.shape.geom()
            self._fill = g.intersection(self.within.geom()) if self.within else g
        return self._fill


class Drawing:
    def __init__(self, name):
        self.name = name
        self.elements = []

    def region(self, name, shape, colour="#ffffff", within=None, width=LINE):
        assert all(e.name != name for e in self.elements), name
        self.elements.append(Element(name, shape, "region", colour, width, within))
        return shape

    def line(self, shape, width=7, within=None):
        self.elements.append(Element("", shape, "line", INK, width, within))
        return shape

    def regions(self):
        return [e for e in self.elements if e.kind == "region"]

    def hidden_by(self, i, keep_lines_of=None):
        """What the elements above element i cover. Those that lie within `keep_lines_of` do
        not count: they are cut to that shape, whose line stays whole."""
        parts = [e.fill() for e in self.elements[i + 1:]
                 if e.hides() and (keep_lines_of is None or e.within is not keep_lines_of)]
        return unary_union(parts) if parts else None

    def visible(self, i):
        e = self.elements[i]
        cover = self.hidden_by(i)
        g = e.fill() if cover is None else e.fill().difference(cover)
        return g.simplify(SIMPLIFY, preserve_topology=True)

    def seen_line(self, i):
        """The part of element i's line that is not under anything above it."""
        e = self.elements[i]
        line = e.fill() if e.kind == "line" else e.fill().boundary
        cover = self.hidden_by(i, keep_lines_of=e.shape)
        if cover is not None:
            line = line.difference(cover)
        return line.simplify(SIMPLIFY)


def svg_file(box, body, comment=None):
    b = box.whole()
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(b.w)}" height="{num(b.h)}" '
            f'viewBox="{num(b.x0)} {num(b.y0)} {num(b.w)} {num(b.h)}">')
    c = f"<!-- {comment} -->\n" if comment else ""
    return head + "\n" + c + body + "\n</svg>\n"


def coords(pts, close):
    """Path data for a run of points: the first absolute, the rest relative, on tenths."""
    q = [(round(x * 10), round(y * 10)) for x, y in pts]
    if close and len(q) > 1 and q[0] == q[-1]:
        q = q[:-1]
    out = [f"M{num(q[0][0] / 10)} {num(q[0][1] / 10)}"]
    steps = []
    for (ax, ay), (bx, by) in zip(q, q[1:]):
        if (ax, ay) == (bx, by):
            continue
        steps.append(f"{num((bx - ax) / 10)} {num((by - ay) / 10)}")
    if steps:
        out.append("l" + " ".join(steps).replace(" -", "-"))
    if close:
        out.append("z")
    return "".join(out)


def polygons(g):
    if g.is_empty:
        return []
    if g.geom_type == "Polygon":
        return [g]
    return [p for p in getattr(g, "geoms", []) if p.geom_type == "Polygon" and not p.is_empty]


def lines(g):
    if g.is_empty:
        return []
    if g.geom_type == "LineString":
        return [g]
    if g.geom_type == "LinearRing":
        return [LineString(g.coords)]
    out = []
    for p in getattr(g, "geoms", []):
        out += lines(p)
    return out


def area_d(g):
    parts = []
    for p in polygons(g):
        parts.append(coords(p.exterior.coords, True))
        parts += [coords(r.coords, True) for r in p.interiors]
    return "".join(parts)


def line_d(g):
    parts = []
    for ln in lines(g):
        c = list(ln.coords)
        parts.append(coords(c, len(c) > 2 and c[0] == c[-1]))
    return "".join(parts)


def bounds(g):
    x0, y0, x1, y1 = g.bounds
    return Box().add(x0, y0).add(x1, y1)


def pieces(g, grid=None, waste=None):
    """Parts that together cover what `g` paints, as (box, cells): each box tight around its
    part, each part the grid cells it was gathered from (the parts never share a cell). A
    drawing whose box is mostly empty (a ring of lines, a sky with a vehicle cut out of it) then
    costs what it paints, not its whole box. Neighbouring parts are merged, cheapest first,
    while a merged box wastes less than `waste` square units: about what one more draw costs."""
    grid = grid or PIECE_GRID
    waste = PIECE_WASTE if waste is None else waste
    x0, y0, x1, y1 = g.bounds
    found = []
    for iy in range(math.floor(y0 / grid), math.ceil(y1 / grid)):
        for ix in range(math.floor(x0 / grid), math.ceil(x1 / grid)):
            cell = sbox(ix * grid, iy * grid, (ix + 1) * grid, (iy + 1) * grid)
            part = g.intersection(cell)
            if not part.is_empty and part.area >= 1:
                found.append((bounds(part), [cell]))

    def area(b):
        return b.w * b.h

    def extra(a, b):
        return area(Box().union(a).union(b)) - area(a) - area(b)

    def near(a, b):
        return a.grown(grid).overlaps(b)

    live = dict(enumerate(found))
    version = {i: 0 for i in live}
    heap = []
    for i in live:
        for j in live:
            if i < j and near(live[i][0], live[j][0]):
                heapq.heappush(heap, (extra(live[i][0], live[j][0]), i, j, 0, 0))
    while heap:
        cost, i, j, vi, vj = heapq.heappop(heap)
        if i not in live or j not in live or version[i] != vi or version[j] != vj:
            continue
        if cost > waste:
            break
        live[i] = (Box().union(live[i][0]).union(live[j][0]), live[i][1] + live[j][1])
        del live[j]
        version[i] += 1
        for k, (b, _) in live.items():
            if k != i and near(live[i][0], b):
                a, c = (i, k) if i < k else (k, i)
                heapq.heappush(heap, (extra(live[i][0], b), a, c, version[a], version[c]))
    return [(b, unary_union(cells)) for b, cells in live.values()]


def piece_files(g, body_of, overlap=2, grid=None, waste=None, unit=1, own_cells=False):
    """(box, svg text) for each piece of a drawing; each piece shows the drawing through its own
    view box, on whole multiples of `unit` and grown by `overlap` into its neighbours. With
    `own_cells` a piece draws only what lies in its own cells, so that nothing is drawn twice."""
    out = []
    for b, cells in pieces(g, grid, waste):
        box = b.grown(overlap).whole(unit)
        if own_cells:
            # what lies in the piece's own cells and nothing beyond them, a line's round end
            # neither: its neighbour draws that
            body = (f'<defs><clipPath id="c"><path d="{area_d(cells)}"/></clipPath></defs>\n'
                    f'<g clip-path="url(#c)">{body_of(cells.buffer(8, join_style=2))}</g>')
        else:
            body = body_of(sbox(box.x0 - 8, box.y0 - 8, box.x1 + 8, box.y1 + 8))
        out.append((box, svg_file(box, body)))
    return out


def region_pieces(drawing, i):
    """The visible part of region i, painted white, as one or more cropped files: a list of
    (box, svg text), empty when nothing of it is seen."""
    g = drawing.visible(i)
    if g.is_empty or g.area < 1:
        return []

    def body(keep):
        return f'<path d="{area_d(g.intersection(keep))}" fill="#fff" fill-rule="evenodd"/>'
    return piece_files(g, body)


def outline_pieces(drawing):
    """Every line that is seen, as cropped files: a list of (box, svg text)."""
    seen = []
    for i, e in enumerate(drawing.elements):
        g = drawing.seen_line(i)
        if not g.is_empty:
            seen.append((e.width, g))
    painted = unary_union([g.buffer(w / 2 + 1, resolution=4) for w, g in seen])

    def body(keep):
        by_width = {}
        for w, g in seen:
            part = g.intersection(keep)
            if not part.is_empty:
                by_width.setdefault(w, []).append(line_d(part))
        paths = [f'<path stroke-width="{num(w)}" d="{"".join(ds)}"/>'
                 for w, ds in sorted(by_width.items())]
        return (f'<g fill="none" stroke="{INK}" stroke-linejoin="round" stroke-linecap="round">\n'
                + "\n".join(paths) + "\n</g>")
    # Lines are cut where pieces meet, without overlap: twice-drawn soft edges would show as
    # darker nubs. On even units the cuts fall between pixels at the full and half size.
    return piece_files(painted, body, overlap=0, grid=LINE_GRID, waste=LINE_WASTE, unit=2,
                       own_cells=True)


def painted_svg(drawing, colours=None, width_scale=1.0, box=None, comment=None, tolerance=1.5):
    """The drawing as a finished picture, for small sizes: each region's visible part filled
    with its own colour, then every line, coarser. Without `colours` the lines alone, for a
    white ground."""
    fills = {}
    total = Box()
    for i, e in enumerate(drawing.elements):
        if e.kind != "region" or not colours:
            continue
        g = drawing.visible(i).simplify(tolerance, preserve_topology=True)
        if g.is_empty:
            continue
        colour = e.colour if colours else "#ffffff"
        fills.setdefault(colour, []).append(area_d(g))
        total.union(bounds(g))
    body = [f'<path fill="{c}" stroke="none" fill-rule="evenodd" d="{"".join(ds)}"/>'
            for c, ds in fills.items()]
    widths = {}
    for i, e in enumerate(drawing.elements):
        g = drawing.seen_line(i).simplify(tolerance)
        if not g.is_empty:
            widths.setdefault(e.width, []).append(line_d(g))
    body += [f'<path fill="none" stroke-width="{num(w * width_scale)}" d="{"".join(ds)}"/>'
             for w, ds in sorted(widths.items())]
    text = (f'<g stroke="{INK}" stroke-linejoin="round" stroke-linecap="round">\n' +
            "\n".join(body) + "\n</g>")
    return svg_file(box or total, text, comment)


ARC_STEPS = 12     # segments per quarter circle of rounded corners
CURVE_STEPS = 16   # segments per quadratic curve (twice that per cubic)
SIMPLIFY = 0.25    # page units: a tenth of a pixel at the largest size
# Pieces: parts are gathered on a grid and merged while a merged box wastes less than a draw
# costs. Measured with bench/coloring_bench.cpp on the software renderer: finer pieces save
# pixels but add draws and files (each file is read at start), and these balance the three.
PIECE_GRID, PIECE_WASTE = 128, 24000
LINE_GRID, LINE_WASTE = 128, 24000
