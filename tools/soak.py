#!/usr/bin/env python3
"""A soak: an hour of app time on every screen, headless, and minutes in the window, with memory
sampled. Nothing may grow beyond the peak of the first visit.

    python3 tools/soak.py BINARY [--minutes 60] [--monkey-minutes 360] [--window-minutes 3]
                         [--jobs 8] [--slack KIB] [--monkey-slack KIB]

Headless, one run per screen, each in parallel:
- the menu, the garage, the puzzle picker, the coloring book (a page open), the more-apps page
  and the paid-edition page: the screen is reached and left to itself (its animations, loops,
  timers and guide) for MINUTES of app time, sampled every minute with the driver's `memory`;
- the break: for MINUTES of app time, break after break (more apps, back, the break times out,
  the paid page, back to the menu), sampled after each;
- all screens at play: the monkey, in bursts of 200 events, for MONKEY_MINUTES of app time
  (default 360), sampled after each burst. Each drawing it touches has its shape rasterized once
  for hit tests and kept, so its memory rises while it meets new drawings: its first visit is the
  first half of the run, and its second half may add --monkey-slack KiB (default 8192: fewer
  than 40 new drawings' masks; a leak of 200 bytes an event would cross it).
The first tenth of each run is its first visit (for the monkey: until it has been on every
screen); a run passes when no later sample's resident
memory exceeds that part's peak by more than --slack KiB (default 0) and no later sample holds
more live elements than it did. In the window (under a virtual display of its own, Xvfb: the menu
and its scenery, drawn at 60 frames a second) the process's resident memory is read from /proc
every 5 s and judged the same way, its first visit being at least its first two minutes.
It prints one line per run and exits 1 when any grew.
"""
import argparse
import concurrent.futures
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "platform"))
import with_xvfb  # noqa: E402  (the virtual display the window tests use)
MINUTE = 3600  # ticks
START = "tap btnstart\nwait 2s\n"
SCREENS = [
    ("1 menu", START),
    ("2 garage", START + "tap btnvehs\n"),
    ("3 puzzles", START + "tap btnpuzzle\n"),
    ("4 coloring", START + "tap btncol\nwait 1s\ntap 345 415\n"),
    ("5 more apps", START + "tap btnmore\n"),
    ("6 paid edition", START + "tap fullvesrionbutton\n"),
]
# One break and back: from the menu to more apps, the back button, the break's time-out, the
# paid page and its back button: about 37 s of app time.
BREAK = START + "tap btnmore\nwait 1s\ntap btnback\nwait 1980\ntap btnback\nwait 1s\nmemory\n"


def scripts(minutes, monkey_minutes):
    out = [(name, nav + "memory\n" + ("wait %d\nmemory\n" % MINUTE) * minutes)
           for name, nav in SCREENS]
    out.append(("7 break", "memory\n" + BREAK * int(minutes * MINUTE / 2226 + 1)))
    bursts = int(monkey_minutes * MINUTE / 2800) + 1  # a burst of 200 events is about 50 s
    if monkey_minutes > 0:
        out.append(("all, monkey",
                    "".join("monkey 200 %d\nmemory\n" % (i + 1) for i in range(bursts))))
    return out


def samples(text):
    """(tick, rss, elements, whether every screen had been seen by then) of each `memory`."""
    out, seen = [], set()
    for line in text.splitlines():
        m = re.match(r"monkey screen=(\d+) ", line)
        if m:
            seen.add(int(m.group(1)))
        m = re.match(r"memory tick=(\d+) rss=(\d+) screen=(\d+) elements=(\d+)", line)
        if m:
            seen.add(int(m.group(3)))
            out.append((int(m.group(1)), int(m.group(2)), int(m.group(4)), len(seen) == 7))
    return out


def judge(name, points, slack, unit="samples", warm=None):
    """One line, and whether it grew. The first visit is the first tenth of the samples, or the
    first `warm` of them."""
    if len(points) < 10:
        return f"soak {name}: only {len(points)} {unit}", True
    first = points[: warm or max(1, len(points) // 10)]
    rest = points[len(first):]
    peak = max(p[1] for p in first)
    most = max(p[1] for p in rest)
    peak_el = max(p[2] for p in first)
    most_el = max(p[2] for p in rest)
    grew = most > peak + slack or most_el > peak_el
    return (f"soak {name}: {len(points)} {unit}, resident {points[0][1]} KiB at the start, "
            f"{peak} KiB peak in the first visit, {most} KiB at most after it"
            f" ({most - peak:+d}); live elements {peak_el} then at most {most_el}"
            f"{'  GREW' if grew else ''}"), grew


def headless(binary, name, script, slack, monkey_slack):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    t = time.time()
    p = subprocess.run([binary, "--headless", "--script", "-"], input=script, text=True,
                       capture_output=True, env=env)
    wall = time.time() - t
    pts = samples(p.stdout)
    ticks = sum(b[0] - a[0] for a, b in zip(pts, pts[1:]) if b[0] > a[0])
    if p.returncode != 0 or p.stderr:
        return f"soak {name}: exit {p.returncode}: {p.stderr[-300:]}", True
    warm = None
    if name.startswith("all"):
        # The monkey meets new drawings for hours (each touched drawing's shape is rasterized
        # once for hit tests and kept): its first visit is the first half of the run.
        warm = len(pts) // 2
    line, grew = judge(name, pts, monkey_slack if warm else slack, warm=warm)
    return f"{line}; {ticks / MINUTE:.0f} min of app time in {wall:.0f} s", grew


def window_child(binary, seconds):
    """Runs inside the virtual display: the window, sampled from /proc."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    p = subprocess.Popen([binary, "--window", "1024x768"], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    pts = []
    start = time.time()
    while time.time() - start < seconds and p.poll() is None:
        time.sleep(5)
        try:
            with open(f"/proc/{p.pid}/status") as f:
                rss = int(re.search(r"VmRSS:\s+(\d+)", f.read()).group(1))
            pts.append((int(time.time() - start), rss, 0, True))
        except (OSError, AttributeError):
            break
    alive = p.poll() is None
    p.send_signal(signal.SIGTERM)
    err = p.communicate(timeout=30)[1]
    if not alive:
        print(f"soak window: ended by itself (exit {p.returncode}): {err[-300:]}")
        return 1
    # The menu's scenery shows all its scales only after about 65 s (its second house starts half
    # a trip later), so the window's first visit is its first two minutes at least.
    warm = max(len(pts) // 10, sum(1 for p in pts if p[0] <= 120))
    line, grew = judge("window", pts, 0, "samples over %d s" % seconds, warm=min(warm, len(pts) - 1))
    print(line)
    print("soak window: resident KiB each minute: " +
          " ".join(str(p[1]) for p in pts[11::12]))
    return 1 if grew else 0


def window(binary, seconds):
    """Starts a virtual display of its own (Xvfb picks the number) and runs the window on it."""
    with with_xvfb.display("1024x768") as name:
        if name is None:
            return 1
        os.environ.update(DISPLAY=name, SDL_VIDEODRIVER="x11")
        return window_child(binary, seconds)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--minutes", type=int, default=60)
    ap.add_argument("--window-minutes", type=float, default=3)
    ap.add_argument("--monkey-minutes", type=int, default=360)
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--slack", type=int, default=0)
    ap.add_argument("--monkey-slack", type=int, default=8192)
    a = ap.parse_args()
    # A copy of the program: a rebuild meanwhile must not pull it from under the runs.
    keep = tempfile.TemporaryDirectory(prefix="rg_soak_bin_")
    binary = os.path.join(keep.name, "rescue-garage")
    subprocess.run(["cp", a.binary, binary], check=True)
    failed = False
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for line, grew in pool.map(lambda c: headless(binary, c[0], c[1], a.slack, a.monkey_slack),
                                   scripts(a.minutes, a.monkey_minutes)):
            print(line, flush=True)
            failed |= grew
    if a.window_minutes > 0:
        failed |= window(binary, a.window_minutes * 60) != 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
