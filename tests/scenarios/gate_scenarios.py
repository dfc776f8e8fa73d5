#!/usr/bin/env python3
"""Writes the scenarios that pass the parental gate (tests/scenarios/gate/*.rgs.in ->
tests/scenarios/*.rgs), reading each gate as a grown-up would: what it asks for is drawn from
the app's random source, so the app itself is run up to each gate to read its five numbers.

In a source, a line of its own at a gate shown:
  @solve [N] [points]   read the numbers and tap the keys up to the Nth (default all five),
                        by path or, with `points`, where each key is on the screen; a later
                        @solve on the same gate goes on from there
  @solve 1 press        the first key pressed, held, and lifted off the card
  @wrong N              the first N keys, then one whose number the gate does not ask for
  @outoforder           the second number's key first
Each reading is written out as `expect frame gate.code.nI N` lines, so a scenario whose gate
asks for something else fails there, saying so. Run after changing what draws random numbers:
    python3 tests/scenarios/gate_scenarios.py build/rescue-garage
"""
import pathlib
import re
import shlex
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
CODE = 5  # the numbers a gate asks for
OFF_THE_CARD = (1000, 1450)


def run(binary, args, lines, probe):
    r = subprocess.run([binary, "--headless", "--script", "-", *args],
                       input="\n".join(lines + probe) + "\n", capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"gate_scenarios: the app stopped: {r.stderr.strip()}")
    return r.stdout


def code_of(binary, args, lines):
    out = run(binary, args, lines, [f"print gate.code.n{i}" for i in range(1, CODE + 1)])
    found = re.findall(r"gate\.code\.n\d frame=(\d) label=(\w+)", out)
    if len(found) != CODE:
        sys.exit("gate_scenarios: no gate is shown at an @ line")
    return found


def key_points(binary, args, lines):
    out = run(binary, args, lines, [f"print gate.keys.key{d}" for d in range(1, 10)])
    at = {}
    for m in re.finditer(r"gate\.keys\.key(\d) .* bounds=([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+)",
                         out):
        x0, y0, x1, y1 = map(float, m.groups()[1:])
        at[m.group(1)] = (round((x0 + x1) / 2), round((y0 + y1) / 2))
    return at


def expand(binary, source):
    text = source.read_text()
    args = []
    for line in text.splitlines():
        if line.startswith("#! args"):
            here = str(HERE)
            args += [a.replace("{here}", here) for a in shlex.split(line[len("#! args"):])]
    out, tapped = [], 0
    for line in text.splitlines():
        words = line.split()
        if not words or not words[0].startswith("@"):
            out.append(line)
            continue
        code = code_of(binary, args, out)
        digits = [d for d, _ in code]
        out.append("# the grown-up reads " + ", ".join(word for _, word in code))
        out += [f"expect frame gate.code.n{i} {d}" for i, d in enumerate(digits, 1)]
        if words[0] == "@solve":
            upto = int(words[1]) if len(words) > 1 and words[1].isdigit() else CODE
            if "press" in words:
                out += [f"down gate.keys.key{digits[0]}", "wait 20",
                        "move %d %d" % OFF_THE_CARD, "up %d %d" % OFF_THE_CARD,
                        f"expect frame gate.keys.key{digits[0]} 2"]
                tapped = 1
                continue
            if "points" in words:
                at = key_points(binary, args, out)
                out.append("# each key touched where it is on the screen")
                out += [f"tap {at[d][0]} {at[d][1]}" for d in digits[tapped:upto]]
            else:
                out += [f"tap gate.keys.key{d}" for d in digits[tapped:upto]]
            tapped = upto if upto < CODE else 0
        elif words[0] == "@wrong":
            done = int(words[1])
            wrong = next(str(d) for d in range(1, 10) if str(d) not in digits)
            out += [f"tap gate.keys.key{d}" for d in digits[:done]]
            out.append(f"tap gate.keys.key{wrong}")
            tapped = 0
        elif words[0] == "@outoforder":
            out.append(f"tap gate.keys.key{digits[1]}")
            tapped = 0
        else:
            sys.exit(f"gate_scenarios: {source.name}: unknown line {line!r}")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gate_scenarios.py RESCUE_GARAGE")
    for source in sorted((HERE / "gate").glob("*.rgs.in")):
        target = HERE / source.name[: -len(".in")]
        target.write_text(expand(sys.argv[1], source))
        print(target)


if __name__ == "__main__":
    main()
