#!/usr/bin/env python3
"""Writes the visit scenarios of the vehicles' parts (tests/scenarios/parts_visit_*.rgs).

Each visit shows one vehicle parked and works every one of its moving parts in turn, as a child
would: opens and closes each door, trunk, hood and shutter, switches each beacon, light and
searchlight on and off, starts and parks the wipers, presses the throttle. The trace must show
each part's sounds at its frames and the line it asks for. The table below is the parts' own
(their sounds, their frames K and M, their lines); the ticks follow from it:

- a toggle touched at t is on its frame 2 at t, so its frame F comes at t + F - 2 while opening
  and, touched to close at t, at t + F - 62 while closing;
- a line asked for is heard at once, while the guide is silent: the visit waits for each line to
  end (the longest lasts 6.3 s) before the next touch, and never asks `ogolne` twice in a row
  for the line it rests on (that request speaks nothing).
Run after changing the table:
    python3 tests/scenarios/parts_scenarios.py
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
BODY = "samochody.calosc.samochod."
QUIET = 450    # ticks after a touch with a line: that line is over
SHORT = 120    # between opening a part and closing it
IDLE_BACK = 54     # 0.9 s after a release
HIGH_REVS = 57     # 0.95 s after a press


def s(name):
    return f"play sound/{name}.mp3 ch=* loops=1"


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

    def toggle(self, open_path, close_path, open_sound, k, close_sound, m, open_line,
               close_line=None):
        t = self.t
        self.tap(open_path)
        self.at(t, line(open_line))
        self.at(t + k - 2, s(open_sound))
        self.wait(QUIET if close_line else SHORT)  # a line on closing needs the guide silent
        t = self.t
        self.tap(close_path)
        if close_line:
            self.at(t, line(close_line))
        self.at(t + m - 62, s(close_sound))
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
    door = ("drzwi_open2", 11, "drzwi_close4", 76, "OG_05")
    v.toggle(b + "btndrzwipraweprzod", b + "btndrzwipraweprzod", *door)
    v.toggle(b + "btnsilnik", b + "btnsilnik", "silnik_open1", 6, "silnik_close1", 79, "OG_15",
             "OG_16")
    v.toggle(b + "btndrzwiprawetyl", b + "btndrzwiprawetyl", *door)
    v.switch(b + "btnswiatla", b + "btnswiatla", "OG_09")
    v.toggle(b + "btndrzwileweprzod", b + "btndrzwileweprzod", *door)
    v.switch(b + "btnszperacze", b + "btnszperacze", "OG_02")
    v.toggle(b + "btndrzwilewetyl", b + "btndrzwilewetyl", *door)
    v.wipers(b + "btnwycieraczki", b + "btnwycieraczki", 89, 90)
    v.toggle(b + "btnbagaznik", b + "btnbagaznik", "drzwi_open1", 4, "drzwi_close5", 78, "OG_14")
    v.switch(b + "btnkoguty", b + "btnkoguty", "RC_07", "syrena3")
    return v


def lifeguard():
    v = Visit()
    to_vehicle(v, 2)
    b = BODY
    front = ("drzwi_open2", 2, "drzwi_close4", 75, "OG_05")
    rear = ("drzwi_open3", 2, "drzwi_close5", 75, "OG_05")
    v.toggle(b + "btndrzwipraweprzod", b + "btndrzwipraweprzod", *front)
    v.toggle(b + "btnsilnik", b + "btnsilnik", "silnik_open2", 2, "silnik_close2", 79, "OG_15",
             "OG_16")
    v.toggle(b + "btndrzwiprawetyl", b + "btndrzwiprawetyl", *rear)
    v.switch(b + "btnkoguty", b + "btnkoguty", "OG_01", "syrena2")
    v.toggle(b + "btndrzwileweprzod", b + "btndrzwileweprzod", *front)
    v.switch(b + "btnswiatla", b + "btnswiatla", "OG_09")
    v.toggle(b + "btndrzwilewetyl", b + "btndrzwilewetyl", *rear)
    v.switch(b + "btnszperacze", b + "btnszperacze", "LG_07")
    v.wipers(b + "btnwycieraczki", b + "btnwycieraczki", 89, 90)
    v.toggle(b + "btnbagaznik", b + "btnbagaznik", "drzwi_open5", 5, "drzwi_close6", 70, "LG_08")
    return v


def fire():
    v = Visit()
    to_vehicle(v, 3)
    b = BODY
    heavy = ("drzwismiecotw", 11, "drzwismieczam")
    v.toggle(b + "btndrzwileweprzod", b + "btndrzwileweprzod", *heavy, 62, "OG_05")
    shutter(v, b + "rolety.roleta1")
    p = b + "drzwi_przednie_prawe"
    v.toggle(p + ".btn1", p + ".btn2", *heavy, 62, "OG_05")
    # the engine cover: its lights on while it rests closed, then open and shut
    c = b + "silnik"
    t = v.t
    v.tap(c + ".btnswiatla")
    v.at(t, line("OG_09"))
    v.wait(QUIET)
    t = v.t
    v.tap(c + ".btn1")
    v.at(t, line("OG_15"))
    v.at(t + 9, s("drzwismiecotw"))
    v.wait(QUIET)
    t = v.t
    v.tap(c + ".btn2")
    v.at(t, line("OG_16"))
    v.at(t + 1, s("drzwismieczam"))
    v.wait(QUIET)
    p = b + "drzwi_boczne_duze"
    v.toggle(p + ".btn1", p + ".btn2", *heavy, 63, "OG_05")
    v.switch(b + "koguty.btn1", b + "koguty.btn2", "OG_01", "karetka")
    p = b + "drzwi_boczne_male"
    v.toggle(p + ".btn1", p + ".btn2", *heavy, 63, "OG_04")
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
