"""The one piece layout of the ten puzzle boards, and the twelve jigsaw shapes cut from it.

Board coordinates: the picture (1644 x 1233) lies at (0, 0); a piece's origin is the board's
origin, so at (0, 0) and scale 1 every piece covers exactly its own place in the picture.
Imported by the symbol and art generators and by the scenario generator.
"""
import math
import random

PICTURE_W, PICTURE_H = 1644, 1233
COLS, ROWS = 4, 3
CELL = 411
TRAY_SCALE = 0.38

# Where the board sits on the puzzle screen (stage units). Scale 0.9 keeps the picture clear of
# the music button in the stage's top-right corner and leaves the right edge to the buttons.
BOARD_X, BOARD_Y, BOARD_SCALE = 282, 104, 0.9

# name, target, pick-up point, tray slot (board coordinates): the logic holds the same table.
PIECES = [
    ("a1", "ka1", (-266, 660), (-246, 760)),
    ("a2", "ka2", (664, 1111), (1064, 1283)),
    ("a3", "ka3", (-890, 995), (-291, 1265)),
    ("a4", "ka4", (116, 1115), (1016, 1283)),
    ("b1", "kb1", (796, 725), (956, 1125)),
    ("b2", "kb2", (-762, -420), (-402, -120)),
    ("b3", "kb3", (-463, 679), (153, 1128)),
    ("b4", "kb4", (-1558, 500), (-715, 874)),
    ("c1", "kc1", (-300, -412), (-242, 232)),
    ("c2", "kc2", (210, 322), (573, 972)),
    ("c3", "kc3", (-1158, -657), (-558, -7)),
    ("c4", "kc4", (-1100, 272), (-223, 972)),
]

# A loose piece takes touches this far round its outline too (an unseen band along its edge), as a
# finger on a small piece lands a little off it as often as on it.
GRIP_MARGIN = 56

# The collider of a piece and its target: squares of this side round the cell's centre, so a
# drop snaps while the piece lies within this distance of its place on both axes.
COLLIDER = 150


def cell_of(name):
    """(column, row) of a piece name: 'b3' is column 2, row 1 (from 0)."""
    return int(name[1]) - 1, "abc".index(name[0])


# --- the cut ---------------------------------------------------------------------------------
# Grid vertices, a little irregular as a hand-cut puzzle is. The a/b cut dips under a3: the point
# that a3 grows about when picked up (from the pick-up table) lies just below the straight cut,
# and the finger that holds a3 must stay on a3.
VERTEX_SHIFT = {
    (1, 1): (14, -10), (2, 1): (-12, 88), (3, 1): (10, 84),
    (1, 2): (-16, 12), (2, 2): (18, -8), (3, 2): (-10, 14),
    (1, 0): (-18, 0), (2, 0): (12, 0), (3, 0): (-8, 0),
    (1, 3): (16, 0), (2, 3): (-14, 0), (3, 3): (10, 0),
    (0, 1): (0, 10), (0, 2): (0, -12), (4, 1): (0, -14), (4, 2): (0, 10),
}


def vertex(i, j):
    dx, dy = VERTEX_SHIFT.get((i, j), (0, 0))
    return (i * CELL + dx, j * CELL + dy)


# The knob of a tab along an edge of length 1 from (0, 0) to (1, 0), h > 0 out of the piece that
# owns the edge's left side: cubic segments (c1, c2, end).
KNOB = [
    ((0.22, 0.0), (0.37, -0.03), (0.39, 0.05)),
    ((0.41, 0.11), (0.30, 0.19), (0.38, 0.25)),
    ((0.45, 0.31), (0.55, 0.31), (0.62, 0.25)),
    ((0.70, 0.19), (0.59, 0.11), (0.61, 0.05)),
    ((0.63, -0.03), (0.78, 0.0), (1.0, 0.0)),
]

SEED = 46
H_TABS = {}  # (i, j): edge from vertex(i, j) to vertex(i + 1, j), j = 1..ROWS-1; +1 points down
V_TABS = {}  # (i, j): edge from vertex(i, j) to vertex(i, j + 1), i = 1..COLS-1; +1 points right


def cut(seed):
    """For every inner edge: which way its tab points (+1 or -1), where along the edge it sits
    and how big it is. Fixed by the seed, so the cut never changes between runs."""
    rng = random.Random(seed)
    H_TABS.clear()
    V_TABS.clear()
    for j in range(1, ROWS):
        for i in range(COLS):
            H_TABS[(i, j)] = (rng.choice((-1, 1)), rng.uniform(-0.05, 0.05), rng.uniform(0.84, 0.94))
    for i in range(1, COLS):
        for j in range(ROWS):
            V_TABS[(i, j)] = (rng.choice((-1, 1)), rng.uniform(-0.05, 0.05), rng.uniform(0.84, 0.94))
    # a3 keeps the room round its grip, low in its cell: its bottom tab points down into b3, and
    # the tab of a2 that reaches into it sits high on the cut.
    H_TABS[(2, 1)] = (1, 0.0, 0.9)
    V_TABS[(2, 0)] = (1, -0.12, 0.75)
    # and b1's tab into b2 stays small, clear of b2's grip
    V_TABS[(1, 1)] = (1, 0.03, 0.8)


def knob_segments(p0, p1, sign, shift, size):
    """Cubic segments from p0 to p1 with a knob; sign +1 bulges to the right of p0 -> p1
    (in y-down screen terms: clockwise side)."""
    ux, uy = p1[0] - p0[0], p1[1] - p0[1]
    length = math.hypot(ux, uy)
    # normal to the right of the direction of travel, in y-down coordinates
    nx, ny = -uy / length, ux / length
    segs = []

    def at(t, h):
        t = 0.5 + (t - 0.5) * size + shift if 0 < t < 1 else t
        h = h * size * sign
        return (p0[0] + ux * t + nx * h * length, p0[1] + uy * t + ny * h * length)

    for c1, c2, end in KNOB:
        segs.append((at(*c1), at(*c2), at(*end)))
    return segs


def straight(p0, p1):
    return [(p0, p1, p1)]


def reverse(p0, segs):
    """The same curve walked from its end back to p0."""
    out = []
    starts = [p0] + [s[2] for s in segs[:-1]]
    for (c1, c2, _end), start in zip(reversed(segs), reversed(starts)):
        out.append((c2, c1, start))
    return out


def h_edge(i, j):
    """Segments of the horizontal cut from vertex(i, j) to vertex(i + 1, j)."""
    p0, p1 = vertex(i, j), vertex(i + 1, j)
    if j in (0, ROWS):
        return straight(p0, p1)
    sign, shift, size = H_TABS[(i, j)]
    # travelling right, the right-hand side is down (+y): +1 bulges down
    return knob_segments(p0, p1, sign, shift, size)


def v_edge(i, j):
    """Segments of the vertical cut from vertex(i, j) to vertex(i, j + 1)."""
    p0, p1 = vertex(i, j), vertex(i, j + 1)
    if i in (0, COLS):
        return straight(p0, p1)
    sign, shift, size = V_TABS[(i, j)]
    # travelling down, the right-hand side (screen) is -x: flip so +1 bulges right (+x)
    return knob_segments(p0, p1, -sign, shift, size)


def outline(name):
    """The piece's closed outline, clockwise: start point and cubic segments."""
    i, j = cell_of(name)
    start = vertex(i, j)
    segs = []
    segs += h_edge(i, j)  # top, left to right
    segs += v_edge(i + 1, j)  # right, top to bottom
    segs += reverse(vertex(i, j + 1), h_edge(i, j + 1))  # bottom, right to left
    segs += reverse(vertex(i, j), v_edge(i, j))  # left, bottom to top
    return start, segs


def path_d(start, segs, dx=0.0, dy=0.0):
    def p(pt):
        return f"{pt[0] + dx:.1f} {pt[1] + dy:.1f}"

    d = [f"M{p(start)}"]
    for c1, c2, end in segs:
        d.append(f"C{p(c1)} {p(c2)} {p(end)}")
    return " ".join(d) + " Z"


def bezier(p0, c1, c2, p1, t):
    u = 1 - t
    return (u ** 3 * p0[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t ** 3 * p1[0],
            u ** 3 * p0[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t ** 3 * p1[1])


def polygon(name, steps=24):
    start, segs = outline(name)
    pts = [start]
    at = start
    for c1, c2, end in segs:
        for k in range(1, steps + 1):
            pts.append(bezier(at, c1, c2, end, k / steps))
        at = end
    return pts


def inside(pts, q):
    x, y = q
    hit = False
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def distance(pts, q):
    """How far the point lies from the outline."""
    best = float("inf")
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        dx, dy = x1 - x0, y1 - y0
        l2 = dx * dx + dy * dy
        t = 0 if l2 == 0 else max(0.0, min(1.0, ((q[0] - x0) * dx + (q[1] - y0) * dy) / l2))
        best = min(best, math.hypot(q[0] - x0 - t * dx, q[1] - y0 - t * dy))
    return best


def bbox(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def centre(name):
    """The middle of the piece's cell (between its four corners)."""
    i, j = cell_of(name)
    corners = [vertex(i, j), vertex(i + 1, j), vertex(i, j + 1), vertex(i + 1, j + 1)]
    return (sum(c[0] for c in corners) / 4, sum(c[1] for c in corners) / 4)


def grip(pickup, slot):
    """The board point that a piece grows about when picked up: the tween from the tray slot at
    0.38 to the pick-up point at 1 leaves it where it is."""
    k = 1 - TRAY_SCALE
    return ((slot[0] - pickup[0]) / k, (slot[1] - pickup[1]) / k)


def check_grips(grid=40, steps=24, slack=GRIP_MARGIN - 6):
    """Every finger on a tray piece must stay on it while the piece grows: as it grows about its
    grip, the finger's point of the piece slides from where it touched toward the grip, to 0.38
    of the way back from it, and must stay on the piece or within `slack` of its edge (inside
    the band that takes touches). Returns the failures."""
    bad = []
    for name, _target, pickup, slot in PIECES:
        pts = polygon(name, steps)
        g = grip(pickup, slot)
        x0, y0, x1, y1 = bbox(pts)
        for yi in range(grid + 1):
            for xi in range(grid + 1):
                q = (x0 + (x1 - x0) * xi / grid, y0 + (y1 - y0) * yi / grid)
                if not inside(pts, q):
                    continue
                for k in range(1, 9):
                    w = 1 - (1 - TRAY_SCALE) * k / 8
                    held = (g[0] * (1 - w) + q[0] * w, g[1] * (1 - w) + q[1] * w)
                    if not inside(pts, held) and (slack <= 0 or distance(pts, held) > slack):
                        bad.append((name, q, held))
                        break
    return bad


cut(SEED)

if __name__ == "__main__":
    failures = check_grips()
    for f in failures[:20]:
        print("finger leaves", f)
    print(len(failures), "failures")
