#!/usr/bin/env python3
"""Breaks every file under assets/ in turn and plays a tour of every screen over each.

    python3 tools/broken_assets.py BINARY [--jobs N] [--sample K] [--match TEXT] [--modes M,...]
                                         [--tour FILE]

Each file is, one at a time and one way at a time: removed, truncated (its first half kept), and
replaced by garbage of the same size. The app (BINARY, headless) then plays the tour
(tools/tour.rgs: monkeys whose seeds reach every screen) over a copy of the assets with that one
file broken. A run passes when:
- the tour ends normally (exit 0), with no crash and no sanitizer report; the monkey in the tour
  checks the app's invariants after every event;
- standard error holds only lines "assets: ...", each said once, and when the broken file is a
  drawing or a sound, one line that names it and no other (none when the tour never used it, or
  when the broken copy still reads: half an MP3 is a shorter sound);
- the file is the timeline that holds the main stage: then there is no app to run, and the
  program says so in one line and exits 2.
It prints a line per failing run and the totals, and exits 1 when any run failed. --sample K
breaks every K-th file only (CI runs a sample). The copies are trees of symbolic links in a
temporary folder, one per run, so runs go in parallel.
"""
import argparse
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")


def asset_files():
    out = []
    for folder, _, files in os.walk(ASSETS):
        for f in files:
            out.append(os.path.relpath(os.path.join(folder, f), ASSETS))
    return sorted(out)


def farm(dest, files, broken, mode):
    """A copy of the assets as links, with `broken` removed, truncated or garbage."""
    for rel in files:
        target = os.path.join(dest, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        source = os.path.join(ASSETS, rel)
        if rel != broken:
            os.symlink(source, target)
            continue
        if mode == "removed":
            continue
        with open(source, "rb") as f:
            data = f.read()
        if mode == "truncated":
            data = data[: len(data) // 2]
        else:
            rng = random.Random(rel)
            data = bytes(rng.randrange(256) for _ in range(max(len(data), 64)))
        with open(target, "wb") as f:
            f.write(data)


def run(binary, tour, files, broken, mode):
    with tempfile.TemporaryDirectory(prefix="rg_broken_") as tmp:
        assets = os.path.join(tmp, "assets")
        os.makedirs(assets)
        farm(assets, files, broken, mode)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        p = subprocess.run([binary, "--headless", "--assets", assets, "--script", tour],
                           capture_output=True, text=True, errors="replace", env=env,
                           timeout=900)
    return p.returncode, p.stdout, p.stderr


def screens(stdout):
    return sorted({int(l.split()[1].split("=")[1]) for l in stdout.splitlines()
                   if l.startswith("monkey screen=")})


def verdict(broken, mode, status, stdout, stderr):
    """(problem or None, whether the file was named)."""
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
    ap.add_argument("--modes", default="removed,truncated,garbage")
    ap.add_argument("--tour", default=os.path.join(ROOT, "tools", "tour.rgs"))
    ap.add_argument("--match", default="", help="only files whose path holds this text")
    a = ap.parse_args()
    # A copy of the program: a rebuild during the runs must not pull it from under them.
    keep = tempfile.TemporaryDirectory(prefix="rg_broken_bin_")
    binary = os.path.join(keep.name, os.path.basename(a.binary))
    shutil.copy2(a.binary, binary)
    a.binary = binary
    files = asset_files()
    # The tour must reach every screen with the shipped assets, and say nothing.
    status, out, err = run(a.binary, a.tour, files, None, None)
    if status != 0 or err or screens(out) != list(range(1, 8)):
        print(f"broken assets: the tour fails with the shipped assets (exit {status}, screens "
              f"{screens(out)}): {err[-400:]}")
        return 1
    chosen = [f for f in files if a.match in f][:: a.sample]
    cases = [(f, m) for f in chosen for m in a.modes.split(",")]
    failures, named, partial = [], 0, 0
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        results = pool.map(lambda c: (c, run(a.binary, a.tour, files, *c)), cases)
        for (broken, mode), (status, out, err) in results:
            problem, said = verdict(broken, mode, status, out, err)
            named += said
            if problem:
                failures.append(f"{mode} {broken}: {problem}")
                print(f"broken assets: FAILED {mode} {broken}: {problem}", flush=True)
            elif status == 0 and screens(out) != list(range(1, 8)):
                partial += 1
    print(f"broken assets: {len(cases)} runs ({len(chosen)} files x {a.modes}), "
          f"{len(failures)} failed, {named} named the broken file on stderr, "
          f"{partial} reached fewer than all screens")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
