#!/usr/bin/env python3
"""Writes the visit scenarios of the vehicles' parts (tests/scenarios/parts_visit_*.rgs).

Each visit shows one vehicle parked and works every one of its moving parts in turn, as a child
would: opens and closes each door, trunk, hood and shutter, switches each beacon, light and
searchlight on and off, starts and parks the wipers, presses the throttle. The trace must show
each part's sounds at its frames and the line it asks for. The doors', trunks' and hoods' rows
(their sounds, their frames K and M, their lines) come from their table,
assets/parts/toggles.json, which the app reads too; the ticks follow from it:

- a toggle touched at t is on its frame 2 at t, so its frame F comes at t + F - 2 while opening
  and, touched to close at t, at t + F - 62 while closing;
- a line asked for is heard at once, while the guide is silent: the visit waits for each line to
  end (the longest lasts 6.3 s) before the next touch, and never asks `ogolne` twice in a row
  for the line it rests on (that request speaks nothing).
Run after changing the table:
    python3 tests/scenarios/parts_scenarios.py
"""
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
TABLE = HERE.parents[1] / "assets" / "parts" / "toggles.json"
TOGGLES = {row["class"]: row for row in json.loads(TABLE.read_text())["toggles"]}
BODY = "samochody.calosc.samochod."
QUIET = 450    # ticks after a touch with a line: that line is over
SHORT = 120    # between opening a part and closing it
IDLE_BACK = 54     # 0.9 s after a release
HIGH_REVS = 57     # 0.95 s after a press


def s(name):
    return f"play sound/{name}.mp3 ch=* loops=1"


def played(path):
    return f"play {path} ch=* loops=1"


def line(name):
    return f"play sound/gadanie/{name}.mp3 ch=* loops=1"


class Visit:
    def __init__(self):
        self.t = 0
        self.script = []
        self.expect = []  # (tick, order, text)
        self.absent = []

    def at(self, tick, text):
        self.expect.append((tick, len(self.expect), text))

    def wait(self, n):
        self.script.append(f"wait {n}")
        self.t += n

    def tap(self, path):
        self.script.append(f"tap {path}")

    def toggle(self, cls):
        """Opens and closes the door, trunk or hood of class `cls`, by its row of the table."""
        row = TOGGLES[cls]
        if row["button"]:
            open_path = close_path = BODY + row["button"]
        else:
            open_path, close_path = BODY + row["name"] + ".btn1", BODY + row["name"] + ".btn2"
        opening, closing = row["open"], row["close"]
        t = self.t
        self.tap(open_path)
        self.at(t, line(opening["line"]))
        self.at(t + opening["frame"] - 2, played(opening["sound"]))
        # a line on closing needs the guide silent
        self.wait(QUIET if closing["line"] else SHORT)
        t = self.t
        self.tap(close_path)
        if closing["line"]:
            self.at(t, line(closing["line"]))
        self.at(t + closing["frame"] - 62, played(closing["sound"]))
        self.wait(QUIET)

    def switch(self, on_path, off_path, on_line, loop_sound=None):
        t = self.t
        self.tap(on_path)
        self.at(t, line(on_line))
        if loop_sound:
            self.at(t, f"play sound/{loop_sound}.mp3 ch=* loops=999")
        self.wait(SHORT)
        self.tap(off_path)
        if loop_sound:
            self.at(self.t, "stop ch=*")
        self.wait(QUIET)

    def wipers(self, on_path, off_path, check, loop):
        t = self.t
        self.tap(on_path)
        self.at(t, line("OG_06"))
        self.at(t, s("wycieraczki"))
        sweep = loop - 2
        self.at(t + sweep, s("wycieraczki"))  # the second sweep, with its sound again
        self.wait(sweep + 10)
        self.tap(off_path)  # parks at the end of the second sweep
        self.wait(check - 2 - 10)
        self.script.append(f"expect frame {BODY}wycieraczki 1")
        self.wait(QUIET)


def to_vehicle(v, vehicle):
    v.script += ["tap btnstart", "wait 102", "tap btnvehs"]
    v.t = 102
    if vehicle == 1:
        v.at(210, line("RC_01"))
        v.wait(600)
        return
    v.wait(300)
    v.tap(f"samochody.btn0{vehicle}")
    title = {2: "LG_01", 3: "HR_01"}[vehicle]
    v.at(v.t + 180 + 108, line(title))
    v.wait(180 + 108 + 330)


def police():
    v = Visit()
    to_vehicle(v, 1)
    b = BODY
    v.toggle("police_dodge_drzwi_przednie_prawe")
    v.toggle("police_dodge_silnik")
    v.toggle("police_dodge_drzwi_tylne_prawe")
    v.switch(b + "btnswiatla", b + "btnswiatla", "OG_09")
    v.toggle("police_dodge_drzwi_przednie_lewe")
    v.switch(b + "btnszperacze", b + "btnszperacze", "OG_02")
    v.toggle("police_dodge_drzwi_tylne_lewe")
    v.wipers(b + "btnwycieraczki", b + "btnwycieraczki", 89, 90)
    v.toggle("police_dodge_bagaznik")
    v.switch(b + "btnkoguty", b + "btnkoguty", "RC_07", "syrena3")
    return v


def lifeguard():
    v = Visit()
    to_vehicle(v, 2)
    b = BODY
    v.toggle("colorado_drzwi_przednie_prawe")
    v.toggle("colorado_silnik")
    v.toggle("colorado_drzwi_tylne_prawe")
    v.switch(b + "btnkoguty", b + "btnkoguty", "OG_01", "syrena2")
    v.toggle("colorado_drzwi_przednie_lewe")
    v.switch(b + "btnswiatla", b + "btnswiatla", "OG_09")
    v.toggle("colorado_drzwi_tylne_lewe")
    v.switch(b + "btnszperacze", b + "btnszperacze", "LG_07")
    v.wipers(b + "btnwycieraczki", b + "btnwycieraczki", 89, 90)
    v.toggle("colorado_bagaznik")
    return v


def fire():
    v = Visit()
    to_vehicle(v, 3)
    b = BODY
    v.toggle("sterling_fire_drzwi_przednie_lewe")
    shutter(v, b + "rolety.roleta1")
    v.toggle("sterling_fire_drzwi_przednie_prawe")
    # the engine cover: its lights on while it rests closed, then open and shut; it rests closed
    # on frame 2 and open on 62, so a touch sends it on from 3 or 63
    cover = TOGGLES["sterling_fire_silnik"]
    c = b + cover["name"]
    t = v.t
    v.tap(c + ".btnswiatla")
    v.at(t, line("OG_09"))
    v.wait(QUIET)
    t = v.t
    v.tap(c + ".btn1")
    v.at(t, line(cover["open"]["line"]))
    v.at(t + cover["open"]["frame"] - 3, played(cover["open"]["sound"]))
    v.wait(QUIET)
    t = v.t
    v.tap(c + ".btn2")
    v.at(t, line(cover["close"]["line"]))
    v.at(t + cover["close"]["frame"] - 63, played(cover["close"]["sound"]))
    v.wait(QUIET)
    v.toggle("sterling_fire_drzwi_boczne_duze")
    v.switch(b + "koguty.btn1", b + "koguty.btn2", "OG_01", "karetka")
    v.toggle("sterling_fire_drzwi_boczne_male")
    v.wipers(b + "wycieraczki.btn1", b + "wycieraczki.btn2", 81, 82)
    shutter(v, b + "rolety.roleta2")
    # the throttle, held for 2 s and released over itself
    t = v.t
    v.script.append(f"down {b}dym.btn")
    v.at(t, line("OG_23"))
    v.at(t, s("silnikup"))
    v.at(t, "stop ch=*")  # the garage's idle
    v.at(t + HIGH_REVS, "play sound/silnikwysokie.mp3 ch=* loops=999")
    v.wait(120)
    v.script.append(f"up {b}dym.btn")
    v.at(v.t, "stop ch=*")
    v.at(v.t, s("silnikdown"))
    v.at(v.t + IDLE_BACK, "play sound/idle3.mp3 ch=* loops=999")
    v.wait(QUIET)
    return v


def shutter(v, path):
    t = v.t
    v.tap(path + ".btn1")
    v.at(t, line("OG_04"))
    v.at(t, s("roletaotw"))
    v.wait(QUIET)
    t = v.t
    v.tap(path + ".btn2")
    v.at(t, s("roletazam"))
    v.at(t, line("OG_03"))
    v.wait(QUIET)


def write(name, what, v):
    lines = [f"# The {what}: a visit that works every moving part in turn, each with its sounds",
             "# at its frames and its line. Written by tests/scenarios/parts_scenarios.py from the",
             "# parts' table; run it after changing the table."]
    for tick, _, text in sorted(v.expect):
        lines.append(f"#> {tick} {text}")
    lines += v.script
    (HERE / f"parts_visit_{name}.rgs").write_text("\n".join(lines) + "\n")


write("police", "police car", police())
write("lifeguard", "lifeguard pickup", lifeguard())
write("fire", "fire engine", fire())
