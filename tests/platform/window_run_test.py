#!/usr/bin/env python3
"""The real app in a window, on the display that with_xvfb.py started: how it ends and what it says.

usage: window_run_test.py RESCUE_GARAGE
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

problems = []


def check(what, ok, detail=""):
    if not ok:
        problems.append(f"{what}: {detail}")


def window(binary, extra_env=None, env_drop=(), stop=None, after=1.5, args=(), size="640x480",
           limit=10):
    env = dict(os.environ, **(extra_env or {}))
    for k in env_drop:
        env.pop(k, None)
    p = subprocess.Popen([binary, "--window", size, *args], env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True)
    if stop is not None:
        try:
            p.wait(timeout=after)
        except subprocess.TimeoutExpired:
            p.send_signal(stop)
    try:
        out, err = p.communicate(timeout=limit)
    except subprocess.TimeoutExpired:
        p.kill()
        out, err = p.communicate()
        problems.append(f"the app did not end within {limit} s")
    return p.returncode, err


def scripted(binary):
    """A script played in the window in real time, and the frame log of its ticks and frames."""
    with tempfile.TemporaryDirectory() as d:
        script, log = os.path.join(d, "s.rgs"), os.path.join(d, "f.log")
        with open(script, "w") as f:
            f.write("tap btnstart\nwait 60\nexpect screen 1\n")
        start = time.monotonic()
        rc, err = window(binary, {"SDL_AUDIODRIVER": "dummy"},
                         args=("--script", script, "--frame-log", log))
        took = time.monotonic() - start
        check("script: status", rc == 0, f"{rc}, stderr {err!r}")
        # 60 ticks at 60 a second, not as fast as it can nor for ever.
        check("script: real time", 0.9 < took < 8, f"{took:.1f} s")
        lines = open(log).read().splitlines()
        ticks = [int(l.split()[1]) for l in lines if l.startswith("tick ")]
        frames = [l for l in lines if l.startswith("frame ")]
        check("log: every tick", ticks == list(range(1, 61)), str(ticks[:5]))
        check("log: frames drawn", 30 <= len(frames) <= 62, str(len(frames)))
        check("log: the end", lines[-1].startswith("end ") and "peak_rss_kib=" in lines[-1],
              lines[-1])
        stamps = [float(l.split(" t=")[1].split()[0]) for l in lines if l.startswith("tick ")]
        check("log: paced", 0.8 < stamps[-1] - stamps[0] < 6, str(stamps[-1] - stamps[0]))
        # A failed expectation ends the window as it ends a headless run.
        with open(script, "w") as f:
            f.write("expect screen 2\n")
        rc, err = window(binary, {"SDL_AUDIODRIVER": "dummy"}, args=("--script", script))
        check("script: expectation", rc == 1 and "expected screen 2" in err, f"{rc} {err!r}")
        # The Back key (Escape) ends the app, and so the script, as it does headless.
        with open(script, "w") as f:
            f.write("key back\nwait 600\n")
        start = time.monotonic()
        rc, err = window(binary, {"SDL_AUDIODRIVER": "dummy"}, args=("--script", script))
        check("script: exit", rc == 0 and time.monotonic() - start < 5, f"{rc} {err!r}")
        # A frame log that cannot be written: one line, status 2, no window.
        rc, err = window(binary, {"SDL_AUDIODRIVER": "dummy"},
                         args=("--frame-log", os.path.join(d, "no", "f.log")))
        check("log: unwritable", rc == 2 and err.count("\n") == 1 and "frame log" in err,
              f"{rc} {err!r}")
        # A still screen whose large drawings came soft at first (the window's rasterizing
        # budget) is drawn until they are exact: the last frame shown is settled. (On a quiet
        # machine the board is exact about 1 s after it opens; 10 s leave room for a busy one.)
        with open(script, "w") as f:
            f.write("tap btnstart\nwait 3s\ntap btnpuzzle\nwait 1s\n"
                    "tap puzlasrednie.thumb04\nwait 10s\n")
        rc, err = window(binary, {"SDL_AUDIODRIVER": "dummy"}, size="1024x768", limit=40,
                         args=("--script", script, "--frame-log", log))
        frames = [l for l in open(log).read().splitlines() if l.startswith("frame ")]
        check("still board: status", rc == 0, f"{rc} {err!r}")
        check("still board: sharp at the end", frames and " settled=1" in frames[-1],
              frames[-1] if frames else "no frames")


def main():
    binary = sys.argv[1]
    # A stop signal ends the window promptly, with the shell's status for it.
    for sig, status in ((signal.SIGINT, 130), (signal.SIGTERM, 143)):
        rc, err = window(binary, {"SDL_AUDIODRIVER": "dummy"}, stop=sig)
        check(f"{sig.name} status", rc == status, f"{rc}, stderr {err!r}")
        check(f"{sig.name} stderr", err == "", repr(err))

    # No sound device: one line says so, and the sound library's own noise stays off the terminal.
    rc, err = window(binary, {"SDL_AUDIODRIVER": "alsa", "ALSA_CONFIG_PATH": "/dev/null"},
                     stop=signal.SIGTERM)
    check("no sound: status", rc == 143, str(rc))
    check("no sound: one line", err.count("\n") == 1 and
          "no sound device could be opened" in err and "runs without sound" in err, repr(err))
    check("no sound: no ALSA noise", "ALSA lib" not in err, repr(err))

    # No display, or a wrong one: at once, one line, exit 1 (not an invisible run for ever).
    for what, env, drop in (("unset", {}, ("DISPLAY", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY")),
                            ("wrong", {"DISPLAY": ":9876"}, ("SDL_VIDEODRIVER",))):
        start = time.monotonic()
        rc, err = window(binary, dict(env, SDL_AUDIODRIVER="dummy"), env_drop=drop)
        check(f"display {what}: status", rc == 1, str(rc))
        check(f"display {what}: one line", err.count("\n") == 1 and
              "no display could be opened" in err and "--headless" in err, repr(err))
        check(f"display {what}: at once", time.monotonic() - start < 5)

    scripted(binary)

    if problems:
        print("\n".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
