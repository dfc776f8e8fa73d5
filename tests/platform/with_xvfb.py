#!/usr/bin/env python3
"""Runs a command against its own virtual X display, for tests of the real window.

usage: with_xvfb.py WIDTHxHEIGHT COMMAND [ARGS...]

Starts Xvfb on a free display number (Xvfb picks it and reports it), runs COMMAND with DISPLAY
set to it and SDL told to use X11, and returns the command's exit status. Xvfb ends with it.
"""
import contextlib
import os
import subprocess
import sys


@contextlib.contextmanager
def display(size):
    """A virtual display of WIDTHxHEIGHT for the block: its DISPLAY value, or None when Xvfb
    did not start (said on stdout). Xvfb ends with the block."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", size + "x24", "-nolisten", "tcp",
         # Without it the server resets whenever its last client leaves, and a window opened
         # just then finds no display.
         "-noreset"],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            print("Xvfb did not start (is the xvfb package installed?)")
            os.close(read)
            xvfb.wait()
            yield None
            return
        number += chunk
    os.close(read)
    try:
        yield ":" + number.decode().strip()
    finally:
        xvfb.terminate()
        xvfb.wait()


def main():
    size, command = sys.argv[1], sys.argv[2:]
    with display(size) as name:
        if name is None:
            return 1
        env = dict(os.environ, DISPLAY=name, SDL_VIDEODRIVER="x11")
        return subprocess.run(command, env=env, timeout=300).returncode


if __name__ == "__main__":
    sys.exit(main())
