#!/usr/bin/env python3
"""The program as a user or a script meets it: the command line, bad input of every kind, stop
signals and screenshots. Each bad input gets one clear line on stderr and a non-zero exit, never a
hang or a silent success.

usage: headless_run_test.py RESCUE_GARAGE SOURCE_DIR
"""
import json
import os
import signal
import stat
import subprocess
import sys
import tempfile
import time

problems = []


def run(binary, args, stdin="", env=None, timeout=60):
    e = dict(os.environ, SDL_AUDIODRIVER="dummy", **(env or {}))
    return subprocess.run([binary, *args], input=stdin.encode() if isinstance(stdin, str) else stdin,
                          capture_output=True, env=e, timeout=timeout)


def expect(what, r, status, err=None, out=None):
    stderr = r.stderr.decode("utf-8", "replace")
    if r.returncode != status:
        problems.append(f"{what}: status {r.returncode}, expected {status}; stderr {stderr[:300]!r}")
    if err is not None:
        if err not in stderr:
            problems.append(f"{what}: stderr lacks {err!r}: {stderr[:300]!r}")
        if stderr.count("\n") != 1 or len(stderr) > 400:
            problems.append(f"{what}: stderr is not one short line: {stderr[:300]!r}")
        if any(ord(c) < 0x20 and c != "\n" for c in stderr):
            problems.append(f"{what}: raw control bytes on stderr: {stderr[:300]!r}")
    if out is not None and out not in r.stdout.decode("utf-8", "replace"):
        problems.append(f"{what}: stdout lacks {out!r}")


def command_line(binary):
    expect("--help", run(binary, ["--help"]), 0, out="usage:")
    expect("--version", run(binary, ["--version"]), 0, out="rescue-garage ")
    expect("unknown option", run(binary, ["--bogus"]), 2,
           "unknown option '--bogus' (see rescue-garage --help)")
    expect("leading space", run(binary, ["--headless", "--script", "-", "--size", " 800x600"]), 2,
           "--size takes WIDTHxHEIGHT")


def assets(binary, tmp):
    empty = os.path.join(tmp, "empty")
    os.mkdir(empty)
    nostage = os.path.join(tmp, "nostage")
    os.makedirs(os.path.join(nostage, "symbols"))
    with open(os.path.join(nostage, "symbols", "a.json"), "w") as f:
        f.write('{"symbols": {"dot": {"frames": 2}}}')
    afile = os.path.join(tmp, "afile")
    open(afile, "w").close()
    for what, folder, says in (("missing", os.path.join(tmp, "none"), "does not exist"),
                               ("empty", empty, "has no symbol library"),
                               ("a file", afile, "is not a folder"),
                               ("no main stage", nostage, "has no main stage")):
        expect(f"assets {what}", run(binary, ["--headless", "--script", "-", "--assets", folder],
                                     "wait 1\n"), 2, says)


def scripts(binary, tmp):
    expect("script folder", run(binary, ["--headless", "--script", tmp]), 2,
           "is a folder, not a file")
    expect("script /dev/zero", run(binary, ["--headless", "--script", "/dev/zero"]), 2,
           "is larger than 4 MiB")
    expect("script on stdin, endless", run(binary, ["--headless", "--script", "-"],
                                           b"wait 1\n" * (700 * 1024)), 2, "is larger than 4 MiB")
    binary_file = os.path.join(tmp, "garbage")
    with open(binary_file, "wb") as f:
        f.write(b"\x7fELF\x02\x01\x01\x00\x00\x1b[2J\x07" + bytes(range(256)))
    expect("binary script", run(binary, ["--headless", "--script", binary_file]), 2, "NUL byte")
    expect("control bytes", run(binary, ["--headless", "--script", "-"], b"\x1b[31mred\x07\n"), 2,
           "unknown command '\\x1b[31mred\\x07'")
    r = run(binary, ["--headless", "--script", "-"], "x" * 100000 + "\n")
    expect("a 100 KB line", r, 2, "unknown command 'xxxx")


def settings(binary, source, tmp):
    expect("settings /dev/zero", run(binary, ["--headless", "--script", "-", "--settings",
                                              "/dev/zero"], "wait 1\n"), 2, "larger than 64 KiB")
    expect("settings folder", run(binary, ["--headless", "--script", "-", "--settings", tmp],
                                  "wait 1\n"), 2, "is a folder")
    weird = os.path.join(tmp, "weird.json")
    with open(weird, "w") as f:
        f.write('{"a\\n\\u001b[2Jb": 1}')
    expect("settings key escaped", run(binary, ["--headless", "--script", "-", "--settings", weird],
                                       "wait 1\n"), 2, "unknown setting 'a\\x0a\\x1b[2Jb'")
    twice = os.path.join(tmp, "twice.json")
    with open(twice, "w") as f:
        f.write('{"ads": {"network": "fail", "network": "fill"}}')
    expect("settings key twice", run(binary, ["--headless", "--script", "-", "--settings", twice],
                                     "wait 1\n"), 2, "'ads.network' is given twice")
    # The shell's document shows the shipped example as it is.
    with open(os.path.join(source, "docs", "shell.md"), encoding="utf-8") as f:
        doc = f.read()
    shown = doc.split("```json\n", 1)[1].split("```", 1)[0] if "```json\n" in doc else "null"
    with open(os.path.join(source, "docs", "settings.example.json"), encoding="utf-8") as f:
        if json.loads(shown) != json.load(f):
            problems.append("docs/shell.md's settings example differs from "
                            "docs/settings.example.json")
    # The shipped example works as written: its links are the ones opened, through the parental
    # gate (with the default seed it asks for three, seven, eight, five and four).
    r = run(binary, ["--headless", "--script", "-", "--trace", "--settings",
                     os.path.join(source, "docs", "settings.example.json")],
            "tap btn_moreappsikona\ntap moreapps.btn01\n"
            + "".join(f"expect frame gate.code.n{i} {d}\n" for i, d in enumerate("37854", 1))
            + "".join(f"tap gate.keys.key{d}\n" for d in "37854"))
    expect("settings example", r, 0, out="link market://details?id=com.rescuegarage.diggers")


def stop_signals(binary, tmp):
    # A long wait, and a script still being typed on a terminal that never ends: both stop
    # promptly on SIGINT and SIGTERM, with 130 and 143.
    for what, args, stdin in (("a long wait", ["--script", "-"], b"wait 10000000\n"),
                              ("reading the script", ["--script", "-"], None)):
        for sig, status in ((signal.SIGINT, 130), (signal.SIGTERM, 143)):
            p = subprocess.Popen([binary, "--headless", "--trace", *args], stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                 env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
            if stdin is not None:
                p.stdin.write(stdin)
                p.stdin.close()
            time.sleep(0.7)
            p.send_signal(sig)
            try:
                p.wait(timeout=5)  # standard input stays open: the script is still "typed"
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
                problems.append(f"{what}: {sig.name} did not stop the run")
                continue
            out = p.stdout.read()
            p.stdout.close()
            p.stderr.close()
            if stdin is None:
                p.stdin.close()
            if p.returncode != status:
                problems.append(f"{what}: {sig.name} gave status {p.returncode}, not {status}")
            if stdin is not None and not out.decode().startswith("0 screen 1\n"):
                problems.append(f"{what}: the trace was not flushed: {out[:80]!r}")
    # Stopped while taking screenshots: only whole pictures, no temporary files left behind.
    shots = os.path.join(tmp, "shots")
    os.mkdir(shots)
    script = "".join(f"screenshot {shots}/s{i}.png\nwait 1\n" for i in range(400))
    p = subprocess.Popen([binary, "--headless", "--script", "-", "--size", "320x240"],
                         stdin=subprocess.PIPE, stderr=subprocess.PIPE,
                         env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    p.stdin.write(script.encode())
    p.stdin.close()
    # Stopped once the first pictures are written, whatever the machine's load: while it is in
    # the middle of the later ones.
    deadline = time.monotonic() + 60
    while (time.monotonic() < deadline and p.poll() is None
           and not any(n.endswith(".png") for n in os.listdir(shots))):
        time.sleep(0.05)
    time.sleep(0.2)
    p.send_signal(signal.SIGTERM)
    p.wait(timeout=10)
    p.stderr.close()
    names = os.listdir(shots)
    if p.returncode != 143:
        problems.append(f"screenshots: SIGTERM gave status {p.returncode}")
    if not names or any(not (n.startswith("s") and n.endswith(".png")) for n in names):
        problems.append(f"screenshots: files left: {sorted(names)[:5]}")
    for n in names:
        with open(os.path.join(shots, n), "rb") as f:
            data = f.read()
        if not data.startswith(b"\x89PNG") or not data.endswith(b"IEND\xaeB`\x82"):
            problems.append(f"screenshots: {n} is not a whole PNG")


def screenshots(binary, tmp):
    shot = lambda target: run(binary, ["--headless", "--script", "-", "--size", "64x48"],
                              f"screenshot {target}\n")
    victim = os.path.join(tmp, "victim.txt")
    with open(victim, "w") as f:
        f.write("keep me")
    link = os.path.join(tmp, "link.png")
    os.symlink(victim, link)
    expect("screenshot onto a symbolic link", shot(link), 2, "it is a symbolic link")
    if not os.path.islink(link) or open(victim).read() != "keep me":
        problems.append("screenshot: the symbolic link or its target was changed")
    fifo = os.path.join(tmp, "pipe.png")
    os.mkfifo(fifo)
    expect("screenshot onto a named pipe", shot(fifo), 2, "it is a named pipe")
    if not stat.S_ISFIFO(os.lstat(fifo).st_mode):
        problems.append("screenshot: the named pipe was replaced")
    expect("screenshot onto a folder", shot(tmp), 2, "it is a folder")
    expect("screenshot into no folder", shot(os.path.join(tmp, "none", "a.png")), 2, "no folder")
    # A regular file is replaced, and a FILE.tmp beside it is left alone.
    target = os.path.join(tmp, "shot.png")
    with open(target, "w") as f:
        f.write("old")
    with open(target + ".tmp", "w") as f:
        f.write("not ours")
    expect("screenshot onto a regular file", shot(target), 0)
    if not open(target, "rb").read().startswith(b"\x89PNG"):
        problems.append("screenshot: the regular file was not replaced by a PNG")
    if open(target + ".tmp").read() != "not ours":
        problems.append("screenshot: FILE.tmp was overwritten")
    left = [n for n in os.listdir(tmp) if n.startswith(".shot.png")]
    if left:
        problems.append(f"screenshot: temporary files left: {left}")


def output(binary):
    """A trace or prints that could not be written are a failed run, never a silent success."""
    e = dict(os.environ, SDL_AUDIODRIVER="dummy")
    for what, args, script in (("trace", ["--trace"], "wait 10\n"),
                               ("print", [], "print btnstart\nwait 10\n")):
        with open("/dev/full", "w") as full:
            r = subprocess.run([binary, "--headless", "--script", "-", *args], input=script.encode(),
                               stdout=full, stderr=subprocess.PIPE, env=e, timeout=60)
        r.stdout = b""
        expect(f"{what} onto a full device", r, 1, "standard output could not be written")


def main():
    binary, source = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        command_line(binary)
        output(binary)
        for part, where in ((assets, "assets"), (scripts, "scripts"), (stop_signals, "signals"),
                            (screenshots, "shots")):
            folder = os.path.join(tmp, where)
            os.mkdir(folder)
            part(binary, folder)
        folder = os.path.join(tmp, "settings")
        os.mkdir(folder)
        settings(binary, source, folder)
    if problems:
        print("\n".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
