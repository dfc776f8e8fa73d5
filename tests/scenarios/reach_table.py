#!/usr/bin/env python3
"""The reach table: every screen and state of the app, as a finger meets it.

Tours the real app through its headless driver: the menu before and after Start; each vehicle
parked with the guide shown and switched off, and each of its parts open (or switched on) in
turn; the puzzle picker, each board with its pieces in the tray, half placed and complete; the
coloring book's picker and pages; the more-apps page with its parental gate, the break and the
paid page. In each state
the driver's `reach` measures every control (the share of its visible area that a finger
reaches) and lists the screen's faults: a control answering on less than 0.8 of itself, a
drawing at alpha 0 that takes touches without being a touch area, a control moved off the
stage that still sticks out onto it. With each vehicle parked and the guide shown, the middle of
every part's drawing is touched and must reach the part's button.

    python3 tests/scenarios/reach_table.py BINARY [--all]

prints the table (with --all every control, else the faults) and exits 1 on any fault.
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import puzzle_scenarios as PS  # noqa: E402

BODY = "samochody.calosc.samochod."
TO_MENU = ["tap btnstart", "wait 2s"]
PARK = 600  # ticks from the vehicles button to the first vehicle parked and its title spoken
SWITCH = 630  # from another vehicle's button to it parked

# Each vehicle's parts: (what, the part's clip, how it opens, how it closes) where a step is a
# path to tap. The first button is also what the middle of the part's drawing must reach.
POLICE = [
    ("front left door", "drzwi_przednie_lewe", "btndrzwileweprzod", "btndrzwileweprzod"),
    ("rear left door", "drzwi_tylne_lewe", "btndrzwilewetyl", "btndrzwilewetyl"),
    ("front right door", "drzwi_przednie_prawe", "btndrzwipraweprzod", "btndrzwipraweprzod"),
    ("rear right door", "drzwi_tylne_prawe", "btndrzwiprawetyl", "btndrzwiprawetyl"),
    ("trunk", "bagaznik", "btnbagaznik", "btnbagaznik"),
    ("hood", "silnik", "btnsilnik", "btnsilnik"),
    ("lights", "swiatla", "btnswiatla", "btnswiatla"),
    ("beacons", "koguty", "btnkoguty", "btnkoguty"),
    ("searchlights", "szperacze", "btnszperacze", "btnszperacze"),
    ("wipers", "wycieraczki", "btnwycieraczki", "btnwycieraczki"),
    ("front wheel", "kolo1", "btn_kolo1", None),
    ("rear wheel", "kolo2", "btn_kolo2", None),
]
LIFEGUARD = POLICE
FIRE = [
    ("front left door", "drzwi_przednie_lewe", "btndrzwileweprzod", "btndrzwileweprzod"),
    ("front right door", "drzwi_przednie_prawe", "drzwi_przednie_prawe.btn1",
     "drzwi_przednie_prawe.btn2"),
    ("big side door", "drzwi_boczne_duze", "drzwi_boczne_duze.btn1", "drzwi_boczne_duze.btn2"),
    ("small side door", "drzwi_boczne_male", "drzwi_boczne_male.btn1", "drzwi_boczne_male.btn2"),
    ("first shutter", "rolety.roleta1", "rolety.roleta1.btn1", "rolety.roleta1.btn2"),
    ("second shutter", "rolety.roleta2", "rolety.roleta2.btn1", "rolety.roleta2.btn2"),
    ("engine cover", "silnik", "silnik.btn1", "silnik.btn2"),
    ("beacons", "koguty", "koguty.btn1", "koguty.btn2"),
    ("wipers", "wycieraczki", "wycieraczki.btn1", "wycieraczki.btn2"),
    ("throttle", "dym", "dym.btn", None),
    ("front wheel", "kolo1", "btn_kolo1", None),
    ("rear wheel", "kolo2", "btn_kolo2", None),
]
VEHICLES = [("police car", 1, POLICE), ("lifeguard pickup", 2, LIFEGUARD), ("fire engine", 3, FIRE)]
# The fire engine's cover lights: switched on while the cover rests closed.
COVER_LIGHTS = ("engine cover lights", "silnik.btnswiatla", "silnik.btnswiatla")


# The most of a part's seen drawing that the guide may hide, in any state.
MOST_HIDDEN = 0.2


class Tour:
    def __init__(self):
        self.lines = []
        self.states = []  # names, one per `reach`
        self.covers = []  # (state, part), one per `reach PATH`: how much of it the guide hides

    def add(self, *lines):
        self.lines += lines

    def reach(self, name):
        self.lines.append("reach")
        self.states.append(name)

    def hidden(self, state, path):
        self.lines.append(f"reach {path}")
        self.covers.append((state, path))

    def script(self):
        return "\n".join(self.lines) + "\n"


def to_vehicle(tour, number):
    tour.add("restart", "tap btnstart", "wait 102", "tap btnvehs")
    if number == 1:
        tour.add(f"wait {PARK}")
    else:
        tour.add("wait 300", f"tap samochody.btn0{number}", f"wait {SWITCH}")


def vehicle_states(tour, name, number, parts):
    to_vehicle(tour, number)
    tour.reach(f"{name} parked, guide shown")
    for what, clip, *_ in parts:
        tour.hidden(f"{name} parked, guide shown", BODY + clip)
    for what, clip, open_step, close_step in parts:
        if close_step is None:
            continue
        # a line is spoken meanwhile: the guide's mouth moves, and he points, as in play
        tour.add(f"tap {BODY}{open_step}", "wait 100")
        state = f"{name}, {what} open or on, guide shown"
        tour.reach(state)
        tour.hidden(state, BODY + clip)
        tour.add(f"tap {BODY}{close_step}", "wait 120")
    if number == 3:
        tour.add(f"tap {BODY}{COVER_LIGHTS[1]}", "wait 30")
        tour.reach(f"{name}, {COVER_LIGHTS[0]} on, guide shown")
        tour.add(f"tap {BODY}silnik.btn1", "wait 100")
        tour.reach(f"{name}, engine cover open with its lights on")
        tour.add(f"tap {BODY}silnik.btn2", "wait 120", f"tap {BODY}{COVER_LIGHTS[2]}", "wait 30")
        tour.add(f"down {BODY}dym.btn", "wait 60")
        tour.reach(f"{name}, throttle held")
        tour.add(f"up {BODY}dym.btn", "wait 60")
    tour.add("tap samochody.ikonabazoa.bazoon", "wait 90")
    tour.reach(f"{name} parked, guide off")
    for what, _clip, open_step, close_step in parts:
        if close_step is None:
            continue
        tour.add(f"tap {BODY}{open_step}", "wait 100")
        tour.reach(f"{name}, {what} open or on, guide off")
        tour.add(f"tap {BODY}{close_step}", "wait 120")
    tour.add("tap samochody.ikonabazoa.bazooff", "wait 90")
    tour.reach(f"{name} parked, guide back")


def teaser_states(tour):
    to_vehicle(tour, 1)
    for k in range(4, 11):
        tour.add(f"tap samochody.btn{k:02d}", "wait 40")
        tour.reach(f"garage, teaser {k - 3} passing")
        tour.add("wait 200")


def puzzle_states(tour):
    tour.add("restart", *TO_MENU, "tap btnpuzzle", "wait 2s")
    tour.reach("puzzle picker")
    for n in range(1, 11):
        tour.add("ad ready", f"tap puzlasrednie.thumb{n:02d}", "wait 1s")
        tour.reach(f"board {n}, pieces in the tray")
        half = len(PS.ORDER) // 2
        for piece in PS.ORDER[:half]:
            tour.add(*PS.drag(piece), "wait 8")
        tour.add("wait 30")
        tour.reach(f"board {n}, half placed")
        for piece in PS.ORDER[half:]:
            tour.add(*PS.drag(piece), "wait 8")
        tour.add("wait 2s")
        tour.reach(f"board {n}, complete (the reward)")
        # forward: through the loaded interstitial, closed, back to the picker
        tour.add("tap puzlasrednie.btnforward", "wait 1", "ad close", "wait 2s")
        tour.reach(f"puzzle picker after board {n}")


def coloring_states(tour):
    tour.add("restart", *TO_MENU, "tap btncol", "wait 2s")
    tour.reach("coloring picker")
    for page, (x, y) in (("ambulance", (345, 415)), ("fire engine", (1305, 415)),
                         ("helicopter", (825, 1135))):
        tour.add(f"tap {x} {y}", "wait 1s")
        tour.reach(f"coloring page: {page}")
        tour.add("tap btnback", "wait 1s")


def shell_states(tour):
    tour.add("wait 1")
    tour.reach("menu before Start")
    tour.add(*TO_MENU)
    tour.reach("menu")
    tour.add("restart", "tap btn_moreappsikona", "wait 1s")
    tour.reach("more apps")
    # a link asks for the parental gate first; a touch off its card closes it
    tour.add("tap moreapps.btn01", "wait 1s")
    tour.reach("the parental gate")
    tour.add("tap 280 500", "wait 1s")
    tour.add("tap btnback", "wait 1s")
    tour.reach("the break")
    tour.add("wait 1975")
    tour.reach("paid edition")
    tour.add("tap btnback", "wait 2s")
    tour.reach("menu, back from the paid page")


def middles(binary, vehicles):
    """Touches the middle of what a child sees of each part on each parked vehicle, the guide shown:
    each must reach the part's button. Also measures, informally, how much of each vehicle's
    drawn body answers a touch (the share of a grid over it that reaches a button or hotspot).
    Returns (lines, faults)."""
    looking = Tour()
    for _name, number, parts in vehicles:
        to_vehicle(looking, number)
        looking.add(f"reach {BODY[:-1]}", *[f"reach {BODY}{clip}" for _w, clip, *_ in parts])
    lines_out = [l for l in run(binary, looking.script()).splitlines() if l.startswith("reach ")]
    seen = [[float(v) for v in re.search(r" seen=(\S+)", l).group(1).split(",")] for l in lines_out]
    mids = [re.search(r" middle=(\S+)", l).group(1) for l in lines_out]
    hitting = Tour()
    wanted = []
    k = 0
    grids = []
    for name, number, parts in vehicles:
        to_vehicle(hitting, number)
        x0, y0, x1, y1 = seen[k]
        k += 1
        grid = [(round(x0 + (x1 - x0) * (i + 0.5) / 32, 1), round(y0 + (y1 - y0) * (j + 0.5) / 24, 1))
                for j in range(24) for i in range(32)]
        hitting.add(*[f"hit {x} {y}" for x, y in grid])
        grids.append((name, len(grid)))
        for what, _clip, button, _close in parts:
            # the middle of what a child sees of the part (its bounds' centre, or the nearest
            # point where the part itself shows); a part wholly hidden while closed (a far door,
            # behind the body) by the centre of its bounds, where its button lies
            if mids[k] != "-":
                x, y = (float(v) for v in mids[k].split(","))
            else:
                x0, y0, x1, y1 = seen[k]
                x, y = round((x0 + x1) / 2, 1), round((y0 + y1) / 2, 1)
            k += 1
            hitting.add(f"hit {x} {y}")
            wanted.append((f"{name}, {what}", x, y, BODY + button))
    out = [l.split()[3] for l in run(binary, hitting.script()).splitlines() if l.startswith("hit ")]
    lines, faults = [], []
    at = 0
    for (name, n), (_v, _number, parts) in zip(grids, vehicles):
        body = [t for t in out[at:at + n] if t == BODY[:-1] or t.startswith(BODY)]
        answers = [t for t in body if any(p.startswith("btn") for p in t[len(BODY):].split("."))]
        at += n
        lines.append(f"  {name}: {len(answers)} of {len(body)} grid points of its drawn body "
                     f"answer ({len(answers) / max(1, len(body)):.2f})")
        for what, x, y, button in wanted[:len(parts)]:
            target = out[at]
            at += 1
            ok = target == button or target.startswith(button + ".")
            lines.append(f"  {what}: middle {x} {y} -> {target}" + ("" if ok else "  <- FAULT"))
            if not ok:
                faults.append(f"{what}: the middle of its drawing ({x} {y}) reaches {target}")
        wanted = wanted[len(parts):]
    return lines, faults


def run(binary, script):
    r = subprocess.run([binary, "--headless", "--script", "-"], input=script,
                       capture_output=True, text=True, timeout=1200)
    if r.returncode != 0:
        sys.exit(f"reach_table: the tour failed ({r.returncode}): {r.stderr}")
    return r.stdout


def main():
    binary = sys.argv[1]
    show_all = "--all" in sys.argv[2:]
    tour = Tour()
    shell_states(tour)
    for name, number, parts in VEHICLES:
        vehicle_states(tour, name, number, parts)
    teaser_states(tour)
    puzzle_states(tour)
    coloring_states(tour)
    out = run(binary, tour.script())
    blocks, block, covers = [], [], []
    for line in out.splitlines():
        if " shows=" in line:
            covers.append(line)
        elif line.startswith("reach done"):
            blocks.append(block)
            block = []
        elif line.startswith(("reach ", "fault ")):
            block.append(line)
    if len(blocks) != len(tour.states):
        sys.exit(f"reach_table: {len(blocks)} tables for {len(tour.states)} states")
    faults = 0
    for name, lines in zip(tour.states, blocks):
        bad = [l for l in lines if l.startswith("fault ")]
        faults += len(bad)
        print(f"{name}: {'ok' if not bad else str(len(bad)) + ' faults'}")
        for l in lines:
            if show_all or l.startswith("fault "):
                print("  " + l)
    print(f"the parts behind the guide (at most {MOST_HIDDEN:.0%} of what is seen of each):")
    for (state, path), line in zip(tour.covers, covers):
        shows = int(re.search(r" shows=(\d+)", line).group(1))
        guide = sum(int(n) for n in re.findall(r" samochody\.bazo\S*=(\d+)", line))
        share = guide / shows if shows else 0
        if share > MOST_HIDDEN or show_all:
            print(f"  {state}: {path[len(BODY):]} {guide} of {shows} hidden ({share:.2f})"
                  + ("  <- FAULT" if share > MOST_HIDDEN else ""))
        faults += share > MOST_HIDDEN
    lines, bad = middles(binary, VEHICLES)
    print("the middle of each part's drawing, parked, guide shown:")
    print("\n".join(lines))
    faults += len(bad)
    print(f"{len(tour.states)} states, {faults} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
