#!/usr/bin/env python3
"""Runs one scenario script through the real app's headless driver and checks its trace.

A scenario is a driver script whose comments also say what must happen:
  #> 112 screen 2     a line that must appear in the trace, after the one matched before it
  #> * play sound/muzyka.mp3 ch=* loops=1   '*' matches any text within a word
  #! exit 1           the exit status (default 0)
  #! stderr TEXT      text that stderr must contain
  #! args --seed 7    extra arguments for the app ({here} is the scenario's folder)
  #! absent TEXT      text that must appear nowhere in the trace
  #! once TEXT        text that must appear on exactly one line of the trace
  #! count N TEXT     text that must appear on exactly N lines of the trace

A touch by name that no point of the element reaches (the trace's `TICK blocked PATH by OTHER`)
fails the scenario unless a `#>` line expects it: every scenario checks that what it touches is
within a finger's reach.

With `--recorded DIR` in place of the binary, the run is not made here: its stdout, stderr and exit
status are read from DIR/NAME.out, NAME.err and NAME.status (the browser's scenario runner's).
"""
import fnmatch
import os
import subprocess
import sys


def matches(pattern, line):
    p, w = pattern.split(), line.split()
    return len(p) == len(w) and all(fnmatch.fnmatchcase(b, a) for a, b in zip(p, w))


class Recorded:
    """A run made elsewhere, read back from its files."""

    def __init__(self, folder, script):
        base = os.path.join(folder, os.path.splitext(os.path.basename(script))[0])
        with open(base + ".out", encoding="utf-8") as f:
            self.stdout = f.read()
        with open(base + ".err", encoding="utf-8") as f:
            self.stderr = f.read()
        with open(base + ".status", encoding="utf-8") as f:
            self.returncode = int(f.read())


def main():
    recorded = sys.argv[1] == "--recorded"
    if recorded:
        sys.argv.pop(1)
    binary, script = sys.argv[1], sys.argv[2]
    expected, absent, once, status, stderr_has, args = [], [], [], 0, [], []
    with open(script, encoding="utf-8") as f:
        text = f.read()
    for raw in text.splitlines():
        line = raw.strip()
        if line.startswith("#>"):
            expected.append(line[2:].strip())
        elif line.startswith("#! exit"):
            status = int(line.split()[2])
        elif line.startswith("#! stderr"):
            stderr_has.append(line[len("#! stderr"):].strip())
        elif line.startswith("#! args"):
            here = os.path.dirname(os.path.abspath(script))
            args += [a.replace("{here}", here) for a in line[len("#! args"):].split()]
        elif line.startswith("#! absent"):
            absent.append(line[len("#! absent"):].strip())
        elif line.startswith("#! once"):
            once.append((1, line[len("#! once"):].strip()))
        elif line.startswith("#! count"):
            n, what = line[len("#! count"):].strip().split(None, 1)
            once.append((int(n), what))
    if recorded:
        run = Recorded(binary, script)
    else:
        run = subprocess.run([binary, "--headless", "--script", "-", "--trace", *args],
                             input=text, capture_output=True, text=True, timeout=600)
    out = run.stdout.splitlines()
    problems = []
    if run.returncode != status:
        problems.append(f"exit status {run.returncode}, expected {status}")
    for s in stderr_has:
        if s not in run.stderr:
            problems.append(f"stderr lacks {s!r}")
    at = 0
    for e in expected:
        while at < len(out) and not matches(e, out[at]):
            at += 1
        if at == len(out):
            problems.append(f"trace lacks {e!r} (in order)")
            break
        at += 1
    step = None  # the monkey's step the line follows, if any: its touches go where they may
    for line in out:
        w = line.split()
        if len(w) > 1 and w[1] == "monkey":
            step = line
        elif len(w) > 1 and w[1] == "blocked":
            if step is None and not any(matches(e, line) for e in expected):
                problems.append(f"a touch by name went elsewhere: {line!r}")
        else:
            step = None
    for a in absent:
        if any(a in line for line in out):
            problems.append(f"trace has {a!r}")
    for times, o in once:
        n = sum(1 for line in out if o in line)
        if n != times:
            problems.append(f"trace has {o!r} {n} times, expected {times}")
    if problems:
        print("\n".join(problems))
        print("--- stderr ---\n" + run.stderr)
        print("--- trace ---\n" + "\n".join(out[:400]))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
