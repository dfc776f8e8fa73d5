#!/usr/bin/env python3
"""The window's figures against a bare SDL window, side by side under one X server of their own.

For each size and run: a few starts of each (process start to the first frame shown), the bare
window for a few seconds, the app in a real window playing the tour of every screen of
bench/screens.h in real time (rescue-garage --window WxH --script TOUR --frame-log LOG), then
the bare window again. From the app's frame log, for each screen's measured span: the frames
shown a second against the bare window's, the logic's tick time, the drawing time, the drawings
rasterized and the CPU a second; over the whole tour the peak resident memory against the bare
window's (both read by wait4 when each process ends). Headless, the same tour with and without
a screenshot at its end. Prints the table (min / median / max over the runs) and writes JSON.

usage: window_tour.py BUILD_DIR [--sizes 1024x768,2048x1536] [--runs 3] [--seconds 5]
                      [--rows NAME,...] [--json FILE] [--no-headless | --headless-only]
Run from the project folder (the assets are read from assets/). Needs Xvfb.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

LINE = re.compile(r"(\w+)(?: (\d+))?")


def read_log(path):
    ticks, frames, end = [], [], {}
    with open(path) as f:
        for line in f:
            m = LINE.match(line)
            if not m:
                continue
            fields = {k: float(v) for k, v in re.findall(r"(\w+)=([-\d.]+)", line)}
            if m.group(1) == "tick":
                ticks.append(dict(fields, n=int(m.group(2))))
            elif m.group(1) == "frame":
                frames.append(dict(fields, n=int(m.group(2))))
            elif m.group(1) == "end":
                end = fields
    return ticks, frames, end


def wait_ticks(line):
    """Ticks a `wait` line advances (the driver's rounding of seconds), else 0."""
    m = re.match(r"wait ([\d.]+)(s?)$", line.strip())
    if not m:
        return 0
    return round(float(m.group(1)) * 60) if m.group(2) else int(m.group(1))


def tour_sections(path):
    """The tick each "# NAME" section of a tour script starts at, (tick, name), in order, and
    the ticks of its taps (each may open a screen)."""
    out, taps, tick = [], [], 0
    for line in open(path):
        if line.startswith("# "):
            out.append((tick, line[2:].strip()))
        if line.startswith("tap "):
            taps.append(tick)
        tick += wait_ticks(line)
    return out, taps


def transition_seconds(command):
    """How long what a script line starts takes before the screen it leads to stands: the
    buttons' fly-in after Start (the glow follows), a vehicle's drive-off, the fade between
    screens after any other tap; the ad's close shows the page at once."""
    if command == "tap btnstart":
        return 1.7
    if command.startswith("tap samochody.btn0"):
        return 3.0
    if command == "ad close":
        return 0.0
    return 0.8


def after_transitions(frames, path):
    """For every tap, finger lifted and ad closed in the tour: the frames, and the drawings in
    them, drawn soft in the first second after its transition ends (by ticks; cut short by the
    next such line)."""
    events, tick, section = [], 0, "-"
    for line in open(path):
        line = line.strip()
        if line.startswith("# "):
            section = line[2:]
        if line.startswith(("tap ", "up ")) or line == "ad close":
            events.append((tick, section, line))
        tick += wait_ticks(line)
    out = []
    for i, (at, section, command) in enumerate(events):
        start = at + round(transition_seconds(command) * 60)
        end = min(start + 60, events[i + 1][0] if i + 1 < len(events) else start + 60)
        if end <= start:
            continue
        shown = [f for f in frames if start < f["n"] <= end]
        soft = [f for f in shown if f.get("soft", 0) > 0]
        out.append({"section": section, "command": command, "tick": at,
                    "frames": len(shown), "soft_frames": len(soft),
                    "soft_drawings": sum(f["soft"] for f in soft)})
    return out


def soft_stretches(frames, sections, soft=lambda f: f.get("soft", 0) > 0):
    """Runs of frames that drew some drawing softer than its scale (or that `soft` tells): the
    section each begins in, its start in seconds after the section's start, its length in
    seconds and its frames."""
    sections, taps = sections
    out, run = [], []
    for f in frames + [None]:
        if f is not None and soft(f):
            run.append(f)
            continue
        if run:
            start = run[0]
            sec = max((s for s in sections if s[0] <= start["n"]), default=(0, "-"))
            first = min((fr["t"] for fr in frames if fr["n"] >= sec[0]), default=start["t"])
            end_t = f["t"] if f is not None else run[-1]["t"]
            tap = max((t for t in taps if t <= start["n"]), default=None)
            since = None
            if tap is not None:
                at = min((fr["t"] for fr in frames if fr["n"] >= tap), default=start["t"])
                since = start["t"] - at
            out.append({"section": sec[1], "after_s": start["t"] - first,
                        "seconds": end_t - start["t"], "frames": len(run),
                        "after_tap_s": since})
            run = []
    return out


def spawn(cmd, env):
    """Runs cmd to its end; its monotonic start time, status and rusage."""
    t0 = time.monotonic()
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    err = p.stderr.read().decode(errors="replace")
    p.stderr.close()
    if p.returncode != 0:
        sys.exit(f"{' '.join(cmd)} ended with {p.returncode}: {err}")
    return t0, usage


def steady_fps(frames):
    """Frames a second after the first second."""
    ts = [f["t"] for f in frames]
    s = [t for t in ts if t - ts[0] >= 1.0]
    return (len(s) - 1) / (s[-1] - s[0]) if len(s) > 2 else 0.0


class Display:
    def __init__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "2200x1700x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            self.name = ":" + f.readline().strip()

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def spread(values):
    v = [x for x in values if x is not None]
    if not v:
        return None
    return [min(v), statistics.median(v), max(v)]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("build")
    ap.add_argument("--sizes", default="1024x768,2048x1536")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=5)
    ap.add_argument("--rows", default="")
    ap.add_argument("--starts", type=int, default=3)
    ap.add_argument("--json", default="")
    ap.add_argument("--no-headless", action="store_true")
    ap.add_argument("--headless-only", action="store_true")
    a = ap.parse_args()
    app = os.path.join(a.build, "rescue-garage")
    bare = os.path.join(a.build, "bench", "rg_bare_window")
    scripts = os.path.join(a.build, "bench", "rg_screen_scripts")
    for f in (app, bare, scripts):
        if not os.access(f, os.X_OK):
            sys.exit(f"no {f}: build the benchmarks first")
    if not shutil.which("Xvfb"):
        sys.exit("no Xvfb (tools/setup.sh installs it)")
    tmp = tempfile.mkdtemp(prefix="rg_window_tour_")

    rows = [l.split() for l in subprocess.check_output([scripts, "list"], text=True).splitlines()]
    wanted = set(a.rows.split(",")) if a.rows else None
    names, skipped = [], []
    for name, kind, reach, frames, needs in rows:
        if wanted and name not in wanted:
            continue
        if needs != "-":
            probe = subprocess.run(
                [app, "--headless", "--script", "-"], text=True, capture_output=True,
                input=subprocess.check_output([scripts, name, "0"], text=True) + f"print {needs}\n")
            if probe.returncode != 0:
                skipped.append(f"{name} (needs {needs})")
                continue
        names.append(name)
    tour = os.path.join(tmp, "tour.rgs")
    with open(tour, "w") as f:
        f.write(subprocess.check_output([scripts, "tour", str(a.seconds)] + names, text=True))
    sections = tour_sections(tour)
    spans = []
    for line in open(tour):
        if line.startswith("#@ "):
            n, start, count = line.split()[1:]
            spans.append((n, int(start), int(count)))
    one_tick = os.path.join(tmp, "one.rgs")
    with open(one_tick, "w") as f:
        f.write("wait 1\n")

    display = Display()
    env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    results = {"skipped": skipped, "sizes": {}}
    try:
        for size in ([] if a.headless_only else a.sizes.split(",")):
            w, h = size.split("x")
            res = results["sizes"][size] = {"runs": []}
            for run in range(a.runs):
                r = {"start_app": [], "start_bare": [], "bare": [], "screens": {}}
                log = os.path.join(tmp, "f.log")
                for _ in range(a.starts):
                    t0, _u = spawn([bare, w, h, "0", log], env)
                    r["start_bare"].append(read_log(log)[1][0]["t"] - t0)
                    t0, _u = spawn([app, "--assets", "assets", "--window", size, "--script",
                                    one_tick, "--frame-log", log], env)
                    r["start_app"].append(read_log(log)[1][0]["t"] - t0)

                def bare_run(key="bare", extra=()):
                    t0, u = spawn([bare, w, h, "6", log, *extra], env)
                    _, frames, end = read_log(log)
                    secs = frames[-1]["t"] - frames[0]["t"]
                    r.setdefault(key, []).append({
                        "fps": steady_fps(frames), "rss_kib": u.ru_maxrss,
                        "cpu_s": (end["cpu"] - frames[0]["cpu"]) / secs,
                        "start_s": frames[0]["t"] - t0})
                bare_run()
                # The second floor: a blank window with the app's drawing libraries started.
                bare_run("blank", ("libraries",))
                t0, u = spawn([app, "--assets", "assets", "--window", size, "--script", tour,
                               "--frame-log", log], env)
                ticks, frames, end = read_log(log)
                r["rss_kib"] = u.ru_maxrss
                r["texture_bytes_max"] = max(f["texture_bytes"] for f in frames)
                bare_run()
                at = {t["n"]: t for t in ticks}
                for name, start, count in spans:
                    t_a, t_b = at[start], at[start + count]
                    fr = [f for f in frames if start < f["n"] <= start + count]
                    tk = [t for t in ticks if start < t["n"] <= start + count]
                    secs = t_b["t"] - t_a["t"]
                    # Rasterizing in the first second of a screen settles its art; a steady
                    # screen rasterizes nothing after that.
                    late = [f for f in fr if f["t"] - t_a["t"] >= 1.0]
                    early = [f for f in fr if f["t"] - t_a["t"] < 1.0]
                    r["screens"][name] = {
                        "fps": len(fr) / secs,
                        "logic_ms": statistics.median(t["logic_ms"] for t in tk),
                        "logic_max_ms": max(t["logic_ms"] for t in tk),
                        "draw_ms": statistics.median(f["draw_ms"] for f in fr) if fr else 0,
                        "draw_max_ms": max((f["draw_ms"] for f in fr), default=0),
                        "rasters": sum(f["rasters"] for f in fr),
                        "rasters_late": sum(f["rasters"] for f in late),
                        # Frames that drew some drawing softer than its scale (a stand-in).
                        "soft_first_s": sum(1 for f in early if f.get("soft", 0) > 0),
                        "soft_late": sum(1 for f in late if f.get("soft", 0) > 0),
                        # Frames whose art was not all as it will stay (stand-ins, art waiting
                        # to be made exact): logged by builds that log no soft count too.
                        "unsettled_first_s": sum(1 for f in early if f.get("settled", 1) == 0),
                        "unsettled_late": sum(1 for f in late if f.get("settled", 1) == 0),
                        "calls": statistics.median(f["calls"] for f in fr) if fr else 0,
                        "texture_mib": max((f["texture_bytes"] for f in fr), default=0) / 2**20,
                        "cpu_s": (t_b["cpu"] - t_a["cpu"]) / secs,
                        "frames_per_tick": len(fr) / count,
                    }
                r["soft_stretches"] = soft_stretches(frames, sections)
                r["soft_after_transitions"] = after_transitions(frames, tour)
                r["unsettled_stretches"] = soft_stretches(
                    frames, sections, lambda f: f.get("settled", 1) == 0)
                res["runs"].append(r)
                print(f"{size} run {run + 1}: tour peak {r['rss_kib'] / 1024:.0f} MiB, bare "
                      f"{r['bare'][0]['rss_kib'] / 1024:.0f} MiB", file=sys.stderr)
        if not a.no_headless:
            results["headless"] = headless(app, tour, tmp)
    finally:
        display.close()
    summarize(results, a)
    if a.json:
        with open(a.json, "w") as f:
            json.dump(results, f, indent=1)
    shutil.rmtree(tmp, ignore_errors=True)


def headless(app, tour, tmp):
    """Peak resident memory of the headless tour, without and with one screenshot at its end."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    out = {}
    for label, tail in (("none", ""), ("1024x768", "1024x768"), ("2048x1536", "2048x1536")):
        script = os.path.join(tmp, "headless.rgs")
        with open(script, "w") as f:
            f.write(open(tour).read())
            if tail:
                f.write(f"screenshot {tmp}/shot.png\n")
        cmd = [app, "--headless", "--assets", "assets", "--script", script]
        if tail:
            cmd += ["--size", tail]
        out[label] = [spawn(cmd, env)[1].ru_maxrss for _ in range(3)]
    return out


def late_screens(runs):
    """Where soft frames fell after transitions: section and line, frames in each run."""
    out = {}
    for n, r in enumerate(runs):
        for x in r["soft_after_transitions"]:
            if x["soft_frames"]:
                key = f"{x['section']} ({x['command']})"
                out.setdefault(key, [0] * len(runs))[n] += x["soft_frames"]
    return {k: "/".join(str(v) for v in vs) for k, vs in out.items()}


def fmt(s, digits=2, scale=1.0):
    if s is None:
        return "-"
    lo, mid, hi = (x * scale for x in s)
    return f"{mid:.{digits}f} ({lo:.{digits}f} to {hi:.{digits}f})"


def summarize(results, a):
    for size, res in results["sizes"].items():
        runs = res["runs"]
        print(f"\n## window {size}, {len(runs)} runs (median (min to max) of the runs' figures)")
        bare_fps = [statistics.mean(b["fps"] for b in r["bare"]) for r in runs]
        bare_cpu = [statistics.mean(b["cpu_s"] for b in r["bare"]) for r in runs]
        print("| screen | frames a second: app / bare | ratio | logic ms (max) | draw ms (max) "
              "| rasters after 1 s | soft frames in 1st s / after | CPU a second: app / bare |")
        print("|---|---|---|---|---|---|---|---|")
        for name in runs[0]["screens"]:
            s = [r["screens"][name] for r in runs]
            ratio = spread([x["fps"] / b for x, b in zip(s, bare_fps)])
            cpu = spread([x["cpu_s"] / b for x, b in zip(s, bare_cpu)])
            print(f"| {name} | {statistics.median(x['fps'] for x in s):.1f} / "
                  f"{statistics.median(bare_fps):.1f} | {fmt(ratio)} | "
                  f"{statistics.median(x['logic_ms'] for x in s):.3f} "
                  f"({max(x['logic_max_ms'] for x in s):.1f}) | "
                  f"{statistics.median(x['draw_ms'] for x in s):.1f} "
                  f"({max(x['draw_max_ms'] for x in s):.1f}) | "
                  f"{max(x['rasters_late'] for x in s):.0f} | "
                  f"{max(x.get('soft_first_s', 0) for x in s):.0f} / "
                  f"{max(x.get('soft_late', 0) for x in s):.0f} | "
                  f"{statistics.median(x['cpu_s'] for x in s):.2f} / "
                  f"{statistics.median(bare_cpu):.2f} = {fmt(cpu)} |")
        stretches = [x for r in runs for x in r.get("soft_stretches", [])]
        if any("soft_stretches" in r for r in runs):
            longest = max(stretches, key=lambda x: x["seconds"], default=None)
            print(f"\nsoft art over the whole tour: {len(stretches)} stretches in "
                  f"{len(runs)} runs, {sum(x['frames'] for x in stretches)} frames; longest "
                  + (f"{longest['seconds']:.2f} s ({longest['section']}, from "
                     f"{longest['after_s']:.2f} s after its start)" if longest else "none"))
            # A tap opens the next screen; its transition (a fade) takes 0.8 s.
            late = [x for x in stretches
                    if x.get("after_tap_s") is not None and x["after_tap_s"] + x["seconds"] > 0.8]
            if late:
                print("soft past a transition (0.8 s after the tap that opened the screen): " +
                      "; ".join(f"{x['section']} {x['after_tap_s']:.2f}+{x['seconds']:.2f} s"
                                for x in late))
        if all("soft_after_transitions" in r for r in runs):
            # A screen's first second after its transition should show no soft art.
            per = [sum(x["soft_frames"] for x in r["soft_after_transitions"]) for r in runs]
            print(f"soft frames in screens' first second after their transitions, a tour: "
                  f"{fmt(spread(per), 0)}" + "".join(
                      f"; {k}: {v}" for k, v in late_screens(runs).items()))
        start = spread([statistics.median(r["start_app"]) / statistics.median(r["start_bare"])
                        for r in runs])
        app_ms = statistics.median(x for r in runs for x in r["start_app"]) * 1000
        bare_ms = statistics.median(x for r in runs for x in r["start_bare"]) * 1000
        print(f"\nstart to first frame: app {app_ms:.0f} ms / bare {bare_ms:.0f} ms = "
              f"{fmt(start)} (goal <= 2)")
        rss = spread([r["rss_kib"] / statistics.mean(b["rss_kib"] for b in r["bare"])
                      for r in runs])
        app_mib = statistics.median(r["rss_kib"] for r in runs) / 1024
        bare_mib = statistics.median(b["rss_kib"] for r in runs for b in r["bare"]) / 1024
        tex = statistics.median(r["texture_bytes_max"] for r in runs) / 2**20
        goal = 1.6 if size == "1024x768" else 2.0
        print(f"peak resident over the tour: app {app_mib:.0f} MiB / bare {bare_mib:.0f} MiB = "
              f"{fmt(rss)} (goal <= {goal}); texture cache at most {tex:.0f} MiB")
        if all("blank" in r for r in runs):
            blank_mib = statistics.median(b["rss_kib"] for r in runs for b in r["blank"]) / 1024
            over = spread([r["rss_kib"] / statistics.mean(b["rss_kib"] for b in r["blank"])
                           for r in runs])
            print(f"second floor, a blank window with the app's drawing libraries started: "
                  f"{blank_mib:.0f} MiB (the libraries' and driver's share over the bare window: "
                  f"{blank_mib - bare_mib:.0f} MiB); the tour against it: {fmt(over)}")
    if "headless" in results:
        h = results["headless"]
        print("\nheadless tour, peak resident MiB (min / median / max of 3): " + "; ".join(
            f"screenshot {k}: " + "/".join(f"{x / 1024:.0f}" for x in sorted(v))
            for k, v in h.items()))
        none = statistics.median(h["none"])
        print("headless screenshot against the run without one (goal 2048x1536 <= 2): " +
              "; ".join(f"{k} {statistics.median(v) / none:.2f}" for k, v in h.items()
                        if k != "none"))
    if results["skipped"]:
        print("\nskipped: " + ", ".join(results["skipped"]))


if __name__ == "__main__":
    main()
