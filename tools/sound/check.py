#!/usr/bin/env python3
"""Checks the generated sound set against assets/sound/manifest.txt and
prints what it measured. Exits non-zero on any failure.

- the manifest lists 101 sounds, each file exists, and no stray MP3 lies
  beside them;
- every file decodes, is mono at 22050 Hz, and lasts as long as its kind
  should (voice 1-8 s, effect 0.2-5 s, loop 0.5-8 s, music 30-60 s);
- no file reaches 0 dBFS; all voice lines share one loudness; effects,
  loops and music sit under the voice;
- heard on a small speaker (loudness after a 4-pole high-pass at 300 Hz,
  see soundlib.speaker_lufs), every effect and loop is within SPEAKER_SPAN
  dB of the sirens, and the voice stays the loudest by SPEAKER_MARGIN dB;
- loops join seamlessly: decoded gaplessly (mpg123 reads the encoder's
  delay and padding from the LAME header, as the app's decoder does), the
  step across the loop point is no larger than steps inside the loop;
- listening by measuring: sirens sweep in pitch, engines have a low
  firing fundamental that a small speaker still conveys, the rev-up rises
  and the rev-down falls;
- sounds of different things (the police car's and the pickup's hoods, a
  shutter going up and coming down) differ in colour or shape;
- the whole set stays well under 10 MB.
"""

import math
import os
import shutil
import subprocess
import sys
import tempfile

import soundlib as sl

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
MANIFEST = os.path.join(ASSETS, "sound", "manifest.txt")

DURATION = {"voice": (1.0, 8.0), "effect": (0.2, 5.0), "loop": (0.5, 8.0), "music": (30.0, 60.0)}
EXPECTED = 101
SIRENS = ("syrena2", "syrena3", "karetka", "straz")
SPEAKER_SPAN = 6.0  # no effect more than this under the sirens on a small speaker
SPEAKER_MARGIN = 2.0  # the voice at least this far above every effect there
MAX_TOTAL = 10 * 1024 * 1024

failures = []


def fail(msg):
    failures.append(msg)
    print("FAIL " + msg)


def decode(path):
    """Samples as the app will hear them: mpg123 where installed (gapless,
    like the app's decoder), else sox."""
    if shutil.which("mpg123"):
        fd, wav = tempfile.mkstemp(suffix=".wav")
        os.close(fd)
        res = subprocess.run(["mpg123", "-q", "-m", "-w", wav, path],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if res.returncode != 0:
            os.remove(wav)
            raise RuntimeError(res.stderr.decode(errors="replace"))
        s = sl.read_samples(wav)
        os.remove(wav)
        return s, True
    return sl.read_samples(path), False


def seam(s):
    """Largest second difference across the loop point, over the 99.9th
    percentile of those inside: about 1 or less means no click."""
    d2 = [abs(s[i + 1] - 2 * s[i] + s[i - 1]) for i in range(1, len(s) - 1)]
    n = len(s)
    at = [abs(s[(i + 1) % n] - 2 * s[i % n] + s[(i - 1) % n]) for i in range(n - 2, n + 2)]
    ref = sl.percentile(d2, 99.9)
    return max(at) / ref if ref > 0 else 0.0


def level_step(s):
    """Loudness of the last and the first 50 ms, in dB apart."""
    k = sl.secs(0.05)

    def rms(x):
        return math.sqrt(sum(v * v for v in x) / len(x)) + 1e-9
    return abs(20 * math.log10(rms(s[-k:]) / rms(s[:k])))


def dominant_freqs(s, lo=150, hi=2500):
    out = []
    for f in sl.frame_analysis(s, sl.RATE, fmin=100, fmax=3000, size=1024, hop=1102):
        bins = [(p, i) for i, p in enumerate(f["power"]) if lo <= i * f["binhz"] <= hi]
        out.append(max(bins)[1] * f["binhz"])
    return out


def firing_f0(s, size=1024):
    """Engine firing frequency, 20-150 Hz: the periodicity of the amplitude
    envelope (each firing is a burst), which the exhaust's resonances, far
    above it, do not disturb. The envelope is smoothed below 400 Hz: the
    flicker of the exhaust's noise within a burst is not the rhythm."""
    env = [abs(v) for v in s]
    fd, p = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    sl.write_float(p, sl.normalize_peak(sl.process(env, "lowpass", 400), 0.5))
    e4 = sl.read_samples(p, 4000)
    os.remove(p)
    m = sum(e4) / len(e4)
    e4 = [v - m for v in e4]
    fr = sl.frame_analysis(e4, 4000, fmin=20, fmax=150, size=size, hop=size // 4, octave_guard=0.85)
    return [f["f0"] for f in fr if f["f0"]]


# sounds of different things that a child must be able to tell apart
# (the police car's and the pickup's hoods; a shutter going up and coming
# down; the truck's door opening and slamming)
DISTINCT = [("silnik_open1", "silnik_open2"), ("silnik_close1", "silnik_close2"),
            ("roletaotw", "roletazam"), ("drzwismiecotw", "drzwismieczam")]
ALIKE_COLOUR, ALIKE_SHAPE = 3.0, 0.6  # closer in colour and shape than this: alike
BANDS = (250, 500, 1000, 2000, 4000, 8000)  # octave bands a small speaker plays


def band_levels(s):
    """Long-term level per octave band in dB, their mean removed: the
    sound's colour, whatever its loudness."""
    out = []
    for fc in BANDS:
        y = sl.speaker_filter(s, sl.RATE, fc / math.sqrt(2))
        y = sl.lowpass4(y, sl.RATE, min(fc * math.sqrt(2), 0.47 * sl.RATE))
        out.append(10 * math.log10(sum(v * v for v in y) / len(y) + 1e-20))
    m = sum(out) / len(out)
    return [v - m for v in out]


def loudness_track(s, hop=0.01):
    """RMS per 10 ms of what a small speaker plays."""
    y = sl.speaker_filter(s, sl.RATE)
    k = sl.secs(hop)
    return [math.sqrt(sum(v * v for v in y[i:i + k]) / k) for i in range(0, len(y) - k + 1, k)]


def likeness(a, b):
    """(colour distance dB, shape correlation): the RMS difference of the
    band levels, and the best correlation of the loudness tracks within a
    150 ms shift. Two takes of one sound come out near (0 dB, 1)."""
    la, lb = band_levels(a), band_levels(b)
    colour = math.sqrt(sum((x - y) ** 2 for x, y in zip(la, lb)) / len(la))
    ta, tb = loudness_track(a), loudness_track(b)
    n = max(len(ta), len(tb))
    ta += [0.0] * (n - len(ta))
    tb += [0.0] * (n - len(tb))
    best = -1.0
    for lag in range(-15, 16):
        x = ta[max(0, lag):n + min(0, lag)]
        y = tb[max(0, -lag):n + min(0, -lag)]
        mx, my = sum(x) / len(x), sum(y) / len(y)
        sxy = sum((u - mx) * (v - my) for u, v in zip(x, y))
        sxx = sum((u - mx) ** 2 for u in x)
        syy = sum((v - my) ** 2 for v in y)
        if sxx > 0 and syy > 0:
            best = max(best, sxy / math.sqrt(sxx * syy))
    return colour, best


def distinct(info):
    print("\nsounds of different things, colour distance (dB) and shape correlation:")
    for x, y in DISTINCT:
        a, b = info.get("sound/%s.mp3" % x), info.get("sound/%s.mp3" % y)
        if not a or not b:
            continue
        colour, shape = likeness(a["s"], b["s"])
        print("  %-14s %-14s %5.1f dB  %5.2f" % (x, y, colour, shape))
        if colour < ALIKE_COLOUR and shape > ALIKE_SHAPE:
            fail("%s and %s sound alike (colour %.1f dB apart, shapes correlate %.2f)"
                 % (x, y, colour, shape))


def speaker_goals(others, vspk):
    """Small-speaker loudness: every effect and loop near the sirens, the
    voice above them all. The music is left out: the app turns it down
    under everything else."""
    sirens = [v["spk"] for p, v in others.items() if os.path.basename(p)[:-4] in SIRENS]
    if not sirens or vspk is None:
        return
    ref = sl.median(sirens)
    fx = {p: v for p, v in others.items() if v["kind"] != "music"}
    low = min(fx, key=lambda p: fx[p]["spk"])
    high = max(fx, key=lambda p: fx[p]["spk"])
    print("\nsmall speaker: sirens %.1f LUFS; effects and loops %.1f (%s) to %.1f (%s); voice %.1f"
          % (ref, fx[low]["spk"], os.path.basename(low), fx[high]["spk"], os.path.basename(high), vspk))
    for p, v in sorted(fx.items()):
        if v["spk"] < ref - SPEAKER_SPAN:
            fail("%s: %.1f LUFS on a small speaker, more than %.0f dB under the sirens (%.1f)"
                 % (p, v["spk"], SPEAKER_SPAN, ref))
        if v["spk"] > vspk - SPEAKER_MARGIN:
            fail("%s: %.1f LUFS on a small speaker, not %.0f dB under the voice (%.1f)"
                 % (p, v["spk"], SPEAKER_MARGIN, vspk))
    print("goal: every effect within %.0f dB of the sirens, the voice %.0f dB above all: %s"
          % (SPEAKER_SPAN, SPEAKER_MARGIN,
             "met" if fx[low]["spk"] >= ref - SPEAKER_SPAN and fx[high]["spk"] <= vspk - SPEAKER_MARGIN
             else "MISSED"))


def main():
    with open(MANIFEST, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    if len(rows) != EXPECTED:
        fail("manifest lists %d sounds, expected %d" % (len(rows), EXPECTED))
    paths = [r[0] for r in rows]
    if len(set(paths)) != len(paths):
        fail("manifest repeats a path")
    listed = set(os.path.normpath(os.path.join(ASSETS, p)) for p in paths)
    on_disk = set()
    for d, _, files in os.walk(os.path.join(ASSETS, "sound")):
        on_disk |= {os.path.normpath(os.path.join(d, x)) for x in files if x.endswith(".mp3")}
    for extra in sorted(on_disk - listed):
        fail("not in the manifest: %s" % os.path.relpath(extra, ASSETS))

    total = 0
    info = {}
    gapless = False
    for row in rows:
        if len(row) != 2 or row[1] not in DURATION:
            fail("bad manifest row %r" % (row,))
            continue
        path, kind = row
        full = os.path.join(ASSETS, path)
        if not os.path.exists(full):
            fail("missing %s" % path)
            continue
        total += os.path.getsize(full)
        try:
            ch = int(sl.run(["soxi", "-c", full]).stdout)
            rate = sl.file_rate(full)
            s, gapless = decode(full)
        except (SystemExit, RuntimeError, ValueError):
            fail("%s does not decode" % path)
            continue
        dur = len(s) / sl.RATE
        lo, hi = DURATION[kind]
        if ch != 1 or rate != sl.RATE:
            fail("%s: %d channels at %d Hz, want mono 22050 Hz" % (path, ch, rate))
        if not lo <= dur <= hi:
            fail("%s: %.2f s, a %s should last %.1f-%.1f s" % (path, dur, kind, lo, hi))
        pk = sl.peak_db(s)
        if pk >= -0.5:
            fail("%s: peak %.2f dBFS" % (path, pk))
        info[path] = dict(kind=kind, s=s, dur=dur, peak=pk, lufs=sl.lufs(s, sl.RATE),
                          spk=sl.speaker_lufs(s, sl.RATE), low=sl.low_share(s, sl.RATE),
                          size=os.path.getsize(full))

    voice = [v["lufs"] for v in info.values() if v["kind"] == "voice"]
    others = {p: v for p, v in info.items() if v["kind"] != "voice"}
    vspk = None
    if voice:
        vmed = sl.median(voice)
        spread = max(voice) - min(voice)
        vspk = sl.median([v["spk"] for v in info.values() if v["kind"] == "voice"])
        print("voice lines: %d, loudness %.2f LUFS median, spread %.2f dB, %.1f-%.1f s; "
              "small speaker %.1f LUFS (%.1f to %.1f)"
              % (len(voice), vmed, spread,
                 min(v["dur"] for v in info.values() if v["kind"] == "voice"),
                 max(v["dur"] for v in info.values() if v["kind"] == "voice"), vspk,
                 min(v["spk"] for v in info.values() if v["kind"] == "voice"),
                 max(v["spk"] for v in info.values() if v["kind"] == "voice")))
        if spread > 1.0:
            fail("voice loudness spreads over %.2f dB" % spread)
        for p, v in others.items():
            if v["lufs"] > vmed - 3.0:
                fail("%s: %.1f LUFS, not under the voice (%.1f)" % (p, v["lufs"], vmed))

    print("\n%-28s %-6s %6s %7s %7s %5s %6s %6s  %s"
          % ("file", "kind", "s", "LUFS", "speaker", "<200", "peak", "kB", "notes"))
    for p, v in sorted(others.items()):
        notes = []
        s = v["s"]
        name = os.path.basename(p)[:-4]
        if v["kind"] in ("loop", "music"):
            r = seam(s)
            st = level_step(s)
            notes.append("seam %.2f, level step %.1f dB, ends %.4f/%.4f" % (r, st, abs(s[0]), abs(s[-1])))
            steady = name not in ("muzyka", "szelest")  # music and rustle vary by nature
            if gapless and (r > 3.0 or (steady and st > 3.0)):
                fail("%s: audible join (seam %.2f, step %.1f dB)" % (p, r, st))
        if name in ("syrena2", "syrena3", "karetka", "straz"):
            fq = dominant_freqs(s)
            notes.append("pitch %d-%d Hz" % (min(fq), max(fq)))
            if max(fq) / min(fq) < 1.25:
                fail("%s: the siren's pitch hardly moves" % p)
        if name.startswith("idle") or name == "silnikwysokie":
            f0 = firing_f0(s)
            med = sl.median(f0) if f0 else float("nan")
            # the rhythm must survive a speaker without bass
            f0s = firing_f0(sl.speaker_filter(s, sl.RATE))
            meds = sl.median(f0s) if f0s else float("nan")
            notes.append("firing %.0f Hz (small speaker %.0f Hz)" % (med, meds))
            v["f0"] = med
            if not 20 <= med <= 110:
                fail("%s: engine fundamental %.0f Hz" % (p, med))
            if not 20 <= meds <= 110:
                fail("%s: no firing rhythm on a small speaker (%.0f Hz)" % (p, meds))
        if name in ("silnikup", "silnikdown"):
            a = sl.median(firing_f0(s[: sl.secs(0.3)], 512))
            b = sl.median(firing_f0(s[sl.secs(0.65): sl.secs(0.95)], 512))
            notes.append("firing %.0f -> %.0f Hz" % (a, b))
            if (name == "silnikup") != (b > a * 1.5):
                fail("%s: pitch goes the wrong way (%.0f -> %.0f Hz)" % (p, a, b))
        print("%-28s %-6s %6.2f %7.1f %7.1f %4.0f%% %6.1f %6.1f  %s"
              % (p, v["kind"], v["dur"], v["lufs"], v["spk"], 100 * v["low"], v["peak"],
                 v["size"] / 1024, "; ".join(notes)))
    hi = info.get("sound/silnikwysokie.mp3", {}).get("f0")
    idle = info.get("sound/idle3.mp3", {}).get("f0")
    if hi and idle and not hi > 2 * idle:
        fail("high revs (%.0f Hz) not well above the fire engine's idle (%.0f Hz)" % (hi, idle))

    speaker_goals(others, vspk)
    distinct(info)

    print("\n%d files, %.2f MB in all%s" % (len(info), total / 1024 / 1024,
                                           "" if gapless else " (no mpg123: seams not judged)"))
    if total > MAX_TOTAL:
        fail("the set is %.1f MB" % (total / 1024 / 1024))
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)
    print("all checks passed")


if __name__ == "__main__":
    main()
