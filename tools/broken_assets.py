#!/usr/bin/env python3
"""Breaks every file under assets/ in turn and plays a tour of every screen over each.

    python3 tools/broken_assets.py BINARY [--jobs N] [--sample K] [--match TEXT,...] [--modes M,...]
                                         [--tour FILE]

Each file is, one at a time and one way at a time (the modes):
- removed; truncated (its first half kept); replaced by garbage of the same size;
- pipe: a named pipe with no writer; device: a link to /dev/zero; huge: 1.5 GB (a sparse file);
- and by kind: bomb, a sound that is an hour of silence in 34 KB (FLAC under the .mp3 name);
  bomb-mp3, an hour of silent MP3 frames in 3.6 MB; filter, a drawing (its own root, so its
  size) whose one element takes a turbulence filter of 1000 octaves; middle, a drawing whose root
  and closing tag are intact and whose body is garbage.
The app (BINARY, headless) then plays the tour (tools/tour.rgs: monkeys whose seeds reach every
screen) over a copy of the assets with that one file broken. A run passes when:
- the tour ends normally (exit 0), with no crash and no sanitizer report; the monkey in the tour
  checks the app's invariants after every event;
- it takes at most twice the CPU time of the tour over the shipped assets (measured first,
  alone) plus 5 s, and at most twice its peak resident memory, and it ends within ten times the
  tour's wall time plus a minute (else it is killed: a run that waits on something);
- standard error holds only lines "assets: ...", each said once, and when the broken file is a
  drawing or a sound, one line that names it and no other (none when the tour never used it, or
  when the broken copy still reads: half an MP3 is a shorter sound);
- the file is the timeline that holds the main stage: then there is no app to run, and the
  program says so in one line and exits 2.
It prints a line per failing run, the totals, and the slowest and largest run of each mode; it
exits 1 when any run failed. --sample K breaks every K-th file of those each mode applies to
(CI runs a sample). The copies are trees of symbolic links in a temporary folder, one per run,
so runs go in parallel.
"""
import argparse
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")


def asset_files():
    out = []
    for folder, _, files in os.walk(ASSETS):
        for f in files:
            out.append(os.path.relpath(os.path.join(folder, f), ASSETS))
    return sorted(out)


ALL_MODES = "removed,truncated,garbage,pipe,device,huge,bomb,bomb-mp3,filter,middle"
KIND_OF_MODE = {"bomb": ".mp3", "bomb-mp3": ".mp3", "filter": ".svg", "middle": ".svg"}


def applies(mode, rel):
    kind = KIND_OF_MODE.get(mode)
    return kind is None or rel.endswith(kind)


def crc8(data):
    c = 0
    for b in data:
        c ^= b
        for _ in range(8):
            c = ((c << 1) ^ 0x07) & 0xFF if c & 0x80 else (c << 1) & 0xFF
    return c


def crc16(data):
    c = 0
    for b in data:
        c ^= b << 8
        for _ in range(8):
            c = ((c << 1) ^ 0x8005) & 0xFFFF if c & 0x8000 else (c << 1) & 0xFFFF
    return c


def utf8_number(n):
    if n < 0x80:
        return bytes([n])
    if n < 0x800:
        return bytes([0xC0 | n >> 6, 0x80 | n & 0x3F])
    return bytes([0xE0 | n >> 12, 0x80 | (n >> 6) & 0x3F, 0x80 | n & 0x3F])


def flac_silence(seconds, rate=44100):
    """FLAC of silence: each block of 65,535 samples is one constant, a few bytes."""
    block, total = 65535, int(seconds * rate)
    info = rate << 44 | 15 << 36 | total  # rate, mono, 16 bits, samples
    out = bytearray(b"fLaC\x80\x00\x00\x22" + block.to_bytes(2, "big") * 2 + bytes(6)
                    + info.to_bytes(8, "big") + bytes(16))
    number, left = 0, total
    while left > 0:
        n = min(block, left)
        head = b"\xff\xf8\x70\x00" + utf8_number(number) + (n - 1).to_bytes(2, "big")
        frame = head + bytes([crc8(head)]) + b"\x00\x00\x00"
        out += frame + crc16(frame).to_bytes(2, "big")
        number, left = number + 1, left - n
    return bytes(out)


def mp3_silence(seconds):
    """Silent MP3 frames (MPEG-2.5 at 8 kHz and 8 kbit/s: 72 bytes for 72 ms)."""
    frame = b"\xff\xe3\x18\xc0" + bytes(68)
    return frame * int(seconds * 8000 / 576)


def svg_root(data):
    """The drawing's text up to the end of its root's start tag, or a root of its own."""
    text = data.decode("utf-8", "replace")
    at = text.find("<svg")
    end = text.find(">", at)
    if at < 0 or end < 0 or text[end - 1] == "/":
        return '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">'
    return text[: end + 1]


def broken_bytes(rel, data, mode):
    rng = random.Random(rel if mode == "garbage" else rel + mode)
    if mode == "truncated":
        return data[: len(data) // 2]
    if mode == "garbage":
        return bytes(rng.randrange(256) for _ in range(max(len(data), 64)))
    if mode == "bomb":
        return flac_silence(3600)
    if mode == "bomb-mp3":
        return mp3_silence(3600)
    if mode == "filter":
        return (svg_root(data) + '<filter id="rg_turbulence"><feTurbulence baseFrequency="0.05" '
                'numOctaves="1000"/></filter><rect width="100%" height="100%" '
                'filter="url(#rg_turbulence)"/></svg>\n').encode()
    if mode == "middle":
        junk = "".join(rng.choice("<>&\"'=/ abc{}") for _ in range(max(64, len(data) // 2)))
        return (svg_root(data) + '<g><path d="M0 0 L10 10"/>' + junk + "</svg>\n").encode()
    raise ValueError(mode)


def farm(dest, files, broken, mode):
    """A copy of the assets as links, with `broken` broken the way `mode` says."""
    for rel in files:
        target = os.path.join(dest, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        source = os.path.join(ASSETS, rel)
        if rel != broken:
            os.symlink(source, target)
            continue
        if mode == "removed":
            continue
        if mode == "pipe":
            os.mkfifo(target)
            continue
        if mode == "device":
            os.symlink("/dev/zero", target)
            continue
        if mode == "huge":
            with open(target, "wb") as f:
                f.truncate(1536 << 20)  # sparse: no room taken
            continue
        with open(source, "rb") as f:
            data = f.read()
        with open(target, "wb") as f:
            f.write(broken_bytes(rel, data, mode))


def run(binary, tour, files, broken, mode, limit=900):
    """(exit status, stdout, stderr, wall seconds, CPU seconds, peak resident MiB); the status is
    None when the run was killed at `limit` seconds of wall time."""
    with tempfile.TemporaryDirectory(prefix="rg_broken_") as tmp:
        assets = os.path.join(tmp, "assets")
        os.makedirs(assets)
        farm(assets, files, broken, mode)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        start = time.monotonic()
        p = subprocess.Popen([binary, "--headless", "--assets", assets, "--script", tour],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        streams = {}
        readers = [threading.Thread(target=lambda k=k, f=f: streams.__setitem__(k, f.read()))
                   for k, f in (("out", p.stdout), ("err", p.stderr))]
        for r in readers:
            r.start()
        killer = threading.Timer(limit, p.kill)
        killer.start()
        # Waited for here, not by Popen, to have the run's own peak memory.
        _, wait_status, usage = os.wait4(p.pid, 0)
        killer.cancel()
        seconds = time.monotonic() - start
        p.returncode = os.waitstatus_to_exitcode(wait_status)
        for r in readers:
            r.join()
        timed_out = seconds >= limit
    out = streams["out"].decode("utf-8", "replace")
    err = streams["err"].decode("utf-8", "replace")
    cpu = usage.ru_utime + usage.ru_stime
    return (None if timed_out else p.returncode), out, err, seconds, cpu, usage.ru_maxrss / 1024


def screens(stdout):
    return sorted({int(l.split()[1].split("=")[1]) for l in stdout.splitlines()
                   if l.startswith("monkey screen=")})


def verdict(broken, mode, status, stdout, stderr):
    """(problem or None, whether the file was named)."""
    if status is None:
        return "still running at the time limit: killed", False
    lines = [l for l in stderr.splitlines() if l]
    if "Sanitizer" in stderr or "runtime error" in stderr:
        return "a sanitizer spoke: " + stderr[-600:], False
    if status == 2 and any("has no main stage" in l for l in lines):
        ok = len(lines) >= 1 and lines[-1].startswith("rescue-garage: ")
        return (None if ok else "no main stage, but: " + stderr[-300:]), True
    if status != 0:
        return f"exit {status}: " + stderr[-600:], False
    bad = [l for l in lines if not l.startswith("assets: ")]
    if bad:
        return "a line that is not an asset problem: " + bad[0][:300], False
    if len(set(lines)) != len(lines):
        return "a line said twice: " + next(l for l in lines if lines.count(l) > 1)[:300], False
    # Drawings are named by their path in the assets, sounds by theirs ("sound/x.mp3").
    named = [l for l in lines if broken in l]
    if broken.endswith((".svg", ".mp3")) and len(lines) > len(named):
        return "lines about other files: " + [l for l in lines if broken not in l][0][:300], False
    if len(named) > 1:
        return f"{len(named)} lines name the file", True
    return None, bool(named)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--sample", type=int, default=1)
    ap.add_argument("--modes", default=ALL_MODES)
    ap.add_argument("--tour", default=os.path.join(ROOT, "tools", "tour.rgs"))
    ap.add_argument("--match", default="",
                    help="only files whose path holds this text (or one of these, by commas)")
    a = ap.parse_args()
    # A copy of the program: a rebuild during the runs must not pull it from under them.
    keep = tempfile.TemporaryDirectory(prefix="rg_broken_bin_")
    binary = os.path.join(keep.name, os.path.basename(a.binary))
    shutil.copy2(a.binary, binary)
    a.binary = binary
    files = asset_files()
    # The tour must reach every screen with the shipped assets, and say nothing. Its time and
    # memory, alone, are what every run is measured against.
    status, out, err, floor_seconds, floor_cpu, floor_mib = run(a.binary, a.tour, files, None,
                                                                None)
    if status != 0 or err or screens(out) != list(range(1, 8)):
        print(f"broken assets: the tour fails with the shipped assets (exit {status}, screens "
              f"{screens(out)}): {err[-400:]}")
        return 1
    # CPU time, not wall time: runs side by side on a busy machine wait for each other. A run
    # that waits on something uses none, and is killed at the wall-time limit.
    most_cpu, most_mib, wall_limit = 2 * floor_cpu + 5, 2 * floor_mib, 10 * floor_seconds + 60
    modes = a.modes.split(",")
    chosen = [f for f in files if any(m in f for m in a.match.split(","))]
    cases = [(f, m) for m in modes for f in [f for f in chosen if applies(m, f)][:: a.sample]]
    failures, named, partial = [], 0, 0
    worst = {}  # mode -> (seconds, file), (MiB, file)
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        results = pool.map(lambda c: (c, run(a.binary, a.tour, files, *c, limit=wall_limit)),
                           cases)
        for (broken, mode), (status, out, err, seconds, cpu, mib) in results:
            problem, said = verdict(broken, mode, status, out, err)
            if not problem and cpu > most_cpu:
                problem = f"took {cpu:.1f} s of CPU, more than {most_cpu:.1f} s"
            if not problem and mib > most_mib:
                problem = f"held {mib:.0f} MiB, more than {most_mib:.0f} MiB"
            named += said
            slow, large = worst.get(mode, ((0, ""), (0, "")))
            worst[mode] = (max(slow, (cpu, broken)), max(large, (mib, broken)))
            if problem:
                failures.append(f"{mode} {broken}: {problem}")
                print(f"broken assets: FAILED {mode} {broken}: {problem}", flush=True)
            elif status == 0 and screens(out) != list(range(1, 8)):
                partial += 1
    print(f"broken assets: the shipped assets' tour took {floor_seconds:.1f} s ({floor_cpu:.1f} s "
          f"of CPU) and {floor_mib:.0f} MiB; each run may take {most_cpu:.1f} s of CPU and "
          f"{most_mib:.0f} MiB, and is killed after {wall_limit:.0f} s")
    for mode in modes:
        if mode in worst:
            (s, sf), (m, mf) = worst[mode]
            print(f"broken assets: {mode}: most CPU {s:.1f} s ({sf}), largest {m:.0f} MiB ({mf})")
    print(f"broken assets: {len(cases)} runs ({len(chosen)} files, modes {a.modes}), "
          f"{len(failures)} failed, {named} named the broken file on stderr, "
          f"{partial} reached fewer than all screens")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
