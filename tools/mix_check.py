#!/usr/bin/env python3
"""Records what the app's sound output would play, and counts the samples at full scale.

Runs the real app in a window on a virtual X display (Xvfb) with SDL's disk audio driver, which
writes the device's samples to a file instead of a sound card, and plays each case's script in
real time. A sample at full scale is a clipped one: the mix went past what the output can hold.

    python3 tools/mix_check.py BUILD/rescue-garage [--repeat N]

Cases: the garage entered from the menu (the arrival sound starts twice on one tick); the
police car with its siren on, its guide line and the lights; the fire engine with its siren, the
throttle held and a guide line; a puzzle completed (siren, both cheers). For each: the samples
recorded, how many at full scale, and the loudest, in 16-bit units (32767 is full scale).
"""
import argparse
import array
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "platform"))
sys.path.insert(0, os.path.join(ROOT, "tests", "scenarios"))
import with_xvfb  # noqa: E402
import puzzle_scenarios as PS  # noqa: E402

BODY = "samochody.calosc.samochod."
CASES = {
    "garage entry": ["tap btnstart", "wait 2s", "tap btnvehs", "wait 5s"],
    "police siren, lights, line": ["tap btnstart", "wait 2s", "tap btnvehs", "wait 10s",
                                   f"tap {BODY}btnkoguty", "wait 1s", f"tap {BODY}btnswiatla",
                                   "wait 1s", "tap samochody.bazo.bazobat", "wait 4s"],
    "fire siren, throttle, line": ["tap btnstart", "wait 2s", "tap btnvehs", "wait 5s",
                                   "tap samochody.btn03", "wait 11s", f"tap {BODY}koguty.btn1",
                                   "wait 1s", f"down {BODY}dym.btn", "wait 1s",
                                   "tap samochody.bazo.bazobat", "wait 3s", f"up {BODY}dym.btn",
                                   "wait 2s"],
    "puzzle complete": ["tap btnstart", "wait 2s", "tap btnpuzzle", "wait 1s",
                        "tap puzlasrednie.thumb04", "wait 1s"]
    + [line for piece in PS.ORDER for line in PS.drag(piece) + ["wait 8"]] + ["wait 4s"],
}


def samples(raw):
    """The recording's samples as numbers of full scale 1: 32-bit floats when every value reads
    as a plain float of modest size, else 16-bit integers."""
    floats = array.array("f")
    floats.frombytes(raw[: len(raw) // 4 * 4])
    if floats and all(math.isfinite(v) and abs(v) <= 16 for v in floats):
        return list(floats), "f32"
    ints = array.array("h")
    ints.frombytes(raw[: len(raw) // 2 * 2])
    return [v / 32768 for v in ints], "s16"


def record(binary, script, display):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out.raw")
        path = os.path.join(tmp, "case.rgs")
        with open(path, "w") as f:
            f.write("\n".join(script) + "\n")
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="disk",
                   SDL_DISKAUDIOFILE=out)
        r = subprocess.run([binary, "--window", "640x480", "--script", path], env=env,
                           capture_output=True, text=True, timeout=600)
        if r.returncode != 0:
            sys.exit(f"mix_check: the app failed ({r.returncode}): {r.stderr}")
        with open(out, "rb") as f:
            return samples(f.read())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--repeat", type=int, default=1)
    a = ap.parse_args()
    with with_xvfb.display("1024x768") as display:
        if display is None:
            return 1
        for name, script in CASES.items():
            for _ in range(a.repeat):
                s, kind = record(a.binary, script, display)
                full = sum(1 for v in s if abs(v) >= 32767 / 32768)
                loudest = max((abs(v) for v in s), default=0)
                print(f"{name}: {len(s)} samples ({kind}), {full} at full scale, "
                      f"loudest {round(loudest * 32768)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
