#!/usr/bin/env python3
"""The real app in a window, on the display that with_xvfb.py started: how it ends and what it says.

usage: window_run_test.py RESCUE_GARAGE
"""
import os
import signal
import subprocess
import sys
import time

problems = []


def check(what, ok, detail=""):
    if not ok:
        problems.append(f"{what}: {detail}")


def window(binary, extra_env=None, env_drop=(), stop=None, after=1.5):
    env = dict(os.environ, **(extra_env or {}))
    for k in env_drop:
        env.pop(k, None)
    p = subprocess.Popen([binary, "--window", "640x480"], env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True)
    if stop is not None:
        try:
            p.wait(timeout=after)
        except subprocess.TimeoutExpired:
            p.send_signal(stop)
    try:
        out, err = p.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        p.kill()
        out, err = p.communicate()
        problems.append("the app did not end within 10 s")
    return p.returncode, err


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

    if problems:
        print("\n".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
