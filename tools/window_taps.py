#!/usr/bin/env python3
"""Taps the middle of every part of each vehicle in a real window, as a new user would.

Starts the app in a 1024 x 768 window on a virtual X display (Xvfb), goes to the garage with
real mouse clicks (xdotool), and on each parked vehicle, with the guide shown, clicks the middle
of what is seen of each part's drawing (the points the reach table finds headless). A part
answers when something moves within a second of the click: the part itself (a door opens, a
light comes on, the wipers sweep) or the guide's mouth (a hotspot asks for a line). The window's
picture is read with xwd before and after each click; the pictures are written to OUT.

    python3 tools/window_taps.py BUILD/rescue-garage [OUT]

Needs Debian's xvfb, xdotool and x11-apps (xwd). Prints one line per part and exits 1 when one
did not answer.
"""
import os
import pathlib
import re
import struct
import subprocess
import sys
import time
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "platform"))
sys.path.insert(0, str(ROOT / "tests" / "scenarios"))
import reach_table as RT  # noqa: E402
import with_xvfb  # noqa: E402

W, H = 1024, 768
SCALE = W / 2048  # the stage fills the window exactly at 4:3
SETTLE = 7.0  # seconds between clicks: the guide's longest line is over


def headless_points(binary):
    """Each vehicle's parts' middles (stage units) and what the garage's buttons are."""
    t = RT.Tour()
    for _name, number, parts in RT.VEHICLES:
        RT.to_vehicle(t, number)
        t.add(*[f"reach {RT.BODY}{clip}" for _w, clip, *_ in parts])
    t.add("restart", "print btnstart", "tap btnstart", "wait 2s", "print btnvehs", "tap btnvehs",
          "wait 5s", "print samochody.btn02", "print samochody.btn03",
          "print samochody.bazo.usta")
    out = RT.run(binary, t.script()).splitlines()
    mids = []
    for l in out:
        if not l.startswith("reach "):
            continue
        mid = re.search(r" middle=(\S+)", l).group(1)
        if mid == "-":  # hidden while closed (a far door): the middle of its bounds
            x0, y0, x1, y1 = (float(v) for v in re.search(r" seen=(\S+)", l).group(1).split(","))
            mid = f"{(x0 + x1) / 2},{(y0 + y1) / 2}"
        mids.append(mid)
    boxes = {}
    for l in out:
        m = re.match(r"(\S+) frame=.* bounds=(\S+)", l)
        if m:
            boxes[m.group(1)] = [float(v) for v in m.group(2).split(",")]
    return mids, boxes


def centre(box):
    return (box[0] + box[2]) / 2, (box[1] + box[3]) / 2


def grab(env):
    """The root window's pixels, as rows of (r, g, b) bytes, through xwd (ZPixmap, 32 bits)."""
    raw = subprocess.run(["xwd", "-root", "-silent"], env=env, capture_output=True,
                         check=True).stdout
    header = struct.unpack(">25I", raw[:100])
    size, w, h = header[0], header[4], header[5]
    bpl, ncolors = header[12], header[19]
    pixels = raw[size + ncolors * 12:]
    rows = []
    for y in range(h):
        line = pixels[y * bpl: y * bpl + w * 4]
        rows.append(bytes(b for x in range(w) for b in (line[4 * x + 2], line[4 * x + 1],
                                                          line[4 * x])))
    return w, h, rows


def save_png(path, w, h, rows):
    raw = b"".join(b"\0" + r for r in rows)

    def chunk(t, c):
        return struct.pack(">I", len(c)) + t + c + struct.pack(">I", zlib.crc32(t + c) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def changed(a, b, box):
    """Pixels that differ between two pictures within a box of window pixels."""
    x0, y0, x1, y1 = (max(0, int(v)) for v in box)
    n = 0
    for y in range(y0, min(y1, len(a[2]))):
        ra, rb = a[2][y], b[2][y]
        for x in range(x0, min(x1, a[0])):
            if abs(ra[3 * x] - rb[3 * x]) + abs(ra[3 * x + 1] - rb[3 * x + 1]) > 24:
                n += 1
    return n


def click(env, x, y):
    subprocess.run(["xdotool", "mousemove", str(int(x)), str(int(y)), "click", "1"], env=env,
                   check=True)


def main():
    binary = sys.argv[1]
    out = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "window_taps")
    out.mkdir(parents=True, exist_ok=True)
    mids, boxes = headless_points(binary)
    px = lambda p: (p[0] * SCALE, p[1] * SCALE)  # noqa: E731
    mouth = [v * SCALE for v in boxes["samochody.bazo.usta"]]
    failed = 0
    with with_xvfb.display(f"{W}x{H}") as display:
        if display is None:
            return 1
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
        app = subprocess.Popen([binary, "--window", f"{W}x{H}"], env=env)
        try:
            time.sleep(3)
            click(env, *px(centre(boxes["btnstart"])))
            time.sleep(2.5)
            click(env, *px(centre(boxes["btnvehs"])))
            k = 0
            for name, number, parts in RT.VEHICLES:
                if number > 1:
                    click(env, *px(centre(boxes[f"samochody.btn0{number}"])))
                    time.sleep(17)  # the drive-off, the drive-in and the title line
                else:
                    time.sleep(11)
                # the rear wheel second: right after the front one (or the last vehicle's) it
                # would ask `ogolne` for the line it rests on, which speaks nothing (the design's
                # go-to rule)
                order = [i for i in range(len(parts)) if parts[i][0] != "rear wheel"]
                order.insert(1, next(i for i in range(len(parts)) if parts[i][0] == "rear wheel"))
                for i in order:
                    what, clip, *_ = parts[i]
                    mid = mids[k + i]
                    x, y = px([float(v) for v in mid.split(",")])
                    before = grab(env)
                    click(env, x, y)
                    time.sleep(0.7)
                    after = grab(env)
                    tag = f"{number}_{clip.replace('.', '_')}"
                    save_png(out / f"{tag}_before.png", *before)
                    save_png(out / f"{tag}_after.png", *after)
                    near = changed(before, after, (x - 160, y - 160, x + 160, y + 160))
                    talk = changed(before, after, mouth)
                    ok = near > 40 or talk > 20
                    failed += not ok
                    print(f"{name}, {what}: click {x:.0f},{y:.0f}: {near} pixels moved near it, "
                          f"{talk} at the guide's mouth" + ("" if ok else "  <- NO ANSWER"),
                          flush=True)
                    time.sleep(SETTLE)
                k += len(parts)
        finally:
            app.terminate()
            app.wait(timeout=10)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
