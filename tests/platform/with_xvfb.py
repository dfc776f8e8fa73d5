#!/usr/bin/env python3
"""Runs a command against its own virtual X display, for tests of the real window.

usage: with_xvfb.py WIDTHxHEIGHT COMMAND [ARGS...]

Starts Xvfb on a free display number (Xvfb picks it and reports it), runs COMMAND with DISPLAY
set to it and SDL told to use X11, and returns the command's exit status. Xvfb ends with it.
"""
import os
import subprocess
import sys


def main():
    size, command = sys.argv[1], sys.argv[2:]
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
            print("with_xvfb: Xvfb did not start (is the xvfb package installed?)")
            return 1
        number += chunk
    os.close(read)
    env = dict(os.environ, DISPLAY=":" + number.decode().strip(), SDL_VIDEODRIVER="x11")
    try:
        return subprocess.run(command, env=env, timeout=300).returncode
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
