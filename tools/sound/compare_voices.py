#!/usr/bin/env python3
"""Compares the English text-to-speech voices that Debian packages offer, by
measures computed from the audio alone (intelligibility.py has a speech
recogniser judge the words).

Usage: compare_voices.py [--lines N] [--jobs J] [--styles]
Speaks N lines of voice_lines.tsv with every voice found on this machine and
prints one row of measures per voice; with --styles, compares instead the
ways of lifting Bazo's voice to its pitch (voices.STYLES), with where each
leaves the formants. README.md explains the measures and records the
results that picked the guide's voice and its lift.
"""

import argparse
import concurrent.futures
import math
import os
import re
import shutil
import tempfile

import soundlib as sl
import tts
import voices

HERE = os.path.dirname(os.path.abspath(__file__))


def syllables(text):
    # vowel groups per word, at least one: a rough count that treats every
    # voice alike, which is all the rate comparison needs
    n = 0
    for w in re.findall(r"[a-z']+", text.lower()):
        g = len(re.findall(r"[aeiouy]+", w))
        if w.endswith("e") and g > 1 and not w.endswith("le"):
            g -= 1
        n += max(1, g)
    return n


def measure(wav, text):
    rate = sl.file_rate(wav)
    full = sl.read_samples(wav)
    s8 = sl.read_samples(wav, 8000)
    fr = sl.frame_analysis(s8, 8000, fmin=60, fmax=400, size=256, hop=80)
    top = max(f["rms"] for f in fr)
    speech = [f for f in fr if f["rms"] > top * 0.03]  # within 30 dB of the peak
    quiet = [f["rms"] for f in fr if f["rms"] <= top * 0.03]
    voiced = [f for f in speech if f["f0"]]
    f0 = [sl.semitones(f["f0"]) for f in voiced]
    jumps = []
    for a, b in zip(fr, fr[1:]):
        if a["f0"] and b["f0"]:
            jumps.append(abs(sl.semitones(a["f0"]) - sl.semitones(b["f0"])))
    hnr = [10 * math.log10(min(f["r"], 0.999) / (1 - min(f["r"], 0.999))) for f in voiced]
    flat = [sl.flatness(f["power"], f["binhz"], 100, 3800) for f in speech]
    # spectral flux between neighbouring speech frames, in dB: joins of
    # recorded units and pitch-marking faults show up as large steps
    flux = []
    for a, b in zip(fr, fr[1:]):
        if a["rms"] > top * 0.03 and b["rms"] > top * 0.03:
            pairs = zip(a["power"][2:60], b["power"][2:60])
            d = [10 * math.log10((pa + 1e-9) / (pb + 1e-9)) for pa, pb in pairs]
            flux.append(math.sqrt(sum(x * x for x in d) / len(d)))
    # share of energy above 4 kHz in the full-rate file: bandwidth / crispness
    hi = lo = 0.0
    if rate >= 16000:
        fr2 = sl.frame_analysis(sl.read_samples(wav, 16000), 16000, size=512, hop=1024)
        for f in fr2:
            for i, p in enumerate(f["power"]):
                if i * f["binhz"] >= 4000:
                    hi += p
                else:
                    lo += p
    speech_time = len(speech) * 80 / 8000
    return {
        "rate": rate,
        "dur": len(full) / rate,
        "syl_s": syllables(text) / speech_time if speech_time else 0,
        "voiced": len(voiced) / max(1, len(speech)),
        "f0_hz": 100 * 2 ** (sl.median(f0) / 12) if f0 else 0,
        "f0_sd": sl.stdev(f0),
        "jump": sl.median(jumps),
        "jump95": sl.percentile(jumps, 95),
        "hnr": sl.median(hnr),
        "flat": 10 * math.log10(sl.median(flat)),
        "flux95": sl.percentile(flux, 95),
        "hf": 100 * hi / (hi + lo) if hi + lo else 0,
        "floor": 20 * math.log10(sl.median(quiet) / top) if quiet and sl.median(quiet) > 0 else -99,
    }


def final(args):
    ident, text = args
    path = os.path.join(HERE, "..", "..", "assets", "sound", "gadanie", ident + ".mp3")
    return measure(path, text) if os.path.exists(path) else None


def one(args):
    engine, voice, idx, text, tmp = args
    name = engine + " " + voice
    out = os.path.join(tmp, "%s_%d.wav" % (re.sub(r"\W+", "_", name), idx))
    tts.speak(engine, voice, text, out)
    return name, measure(out, text)


def ltas(path, lifter=40):
    """Mean spectral envelope of the voiced frames in dB, on a quarter-
    semitone grid from 250 Hz. Each frame's log spectrum is smoothed by
    keeping only its low quefrencies (below the pitch period), so the
    harmonics drop out and the formants remain."""
    s = sl.read_samples(path, 16000)
    fr = sl.frame_analysis(s, 16000, fmin=60, fmax=400, size=512, hop=256)
    top = max(f["rms"] for f in fr)
    voiced = [f for f in fr if f["f0"] and f["rms"] > top * 0.03]
    half = len(voiced[0]["power"])  # 0 .. rate/2
    n = 2 * (half - 1)
    binhz = voiced[0]["binhz"]
    env = [0.0] * half
    for f in voiced:
        logp = [math.log(p + 1e-12) for p in f["power"]]
        full = logp + logp[-2:0:-1]
        cep = sl.fft(full)
        cep = [c if k <= lifter or k >= n - lifter else 0j for k, c in enumerate(cep)]
        smooth = sl.fft([c.conjugate() for c in cep])
        for i in range(half):
            env[i] += smooth[i].real / n
    env = [10 / math.log(10) * v / len(voiced) for v in env]
    out = []
    for k in range(GRID):
        x = 250.0 * 2 ** (k / 48.0) / binhz
        i = int(x)
        out.append(env[i] + (env[i + 1] - env[i]) * (x - i))
    return out


GRID = 201  # 250 Hz to 4.5 kHz in quarter semitones


def envelope_shift(a, b, lo=550.0, hi=3800.0):
    """How many semitones the envelope `a` lies above `b`: the shift that
    best lays one over the other between lo and hi (their levels aside).
    The range starts above the first harmonics, which follow the pitch
    whatever happens to the formants."""
    k0 = int(round(48 * math.log2(lo / 250.0)))
    k1 = int(round(48 * math.log2(hi / 250.0)))
    best = None
    for j in range(-12, 37):
        d = [a[k] - b[k - j] for k in range(k0, k1) if 0 <= k - j < GRID]
        m = sum(d) / len(d)
        err = math.sqrt(sum((x - m) ** 2 for x in d) / len(d))
        if best is None or err < best[0]:
            best = (err, j / 4.0)
    return best[1]


def styled(args):
    style, ident, text, tmp = args
    mp3 = os.path.join(tmp, "%s_%s.mp3" % (ident, style))
    voices.render(ident, text, mp3, tmp, style)
    m = measure(mp3, text)
    m["ltas"] = ltas(mp3)
    return style, m


def compare_styles(picked, jobs):
    """The ways of lifting Bazo's voice (voices.STYLES), side by side: the
    audio measures and where the formants went against the unshaped voice."""
    tmp = tempfile.mkdtemp(prefix="styles_")
    res = {}
    try:
        with concurrent.futures.ProcessPoolExecutor(jobs) as ex:
            work = [(st, r[0], r[2], tmp) for st in voices.STYLES for r in picked]
            for style, m in ex.map(styled, work):
                res.setdefault(style, []).append(m)
    finally:
        shutil.rmtree(tmp)
    keys = ["f0_hz", "f0_sd", "jump95", "hnr", "flat", "flux95", "hf"]
    print("| style | " + " | ".join(keys) + " | formant shift st |")
    print("|---" * (len(keys) + 2) + "|")
    base = res["unshaped"]
    for style in voices.STYLES:
        ms = res[style]
        row = ["%.1f" % sl.median([m[k] for m in ms]) for k in keys]
        shift = sl.median([envelope_shift(m["ltas"], u["ltas"]) for m, u in zip(ms, base)])
        print("| %s | %s | %+.2f |" % (style, " | ".join(row), shift))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--lines", type=int, default=12)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--styles", action="store_true",
                    help="compare the ways of lifting Bazo's voice instead of the engines")
    a = ap.parse_args()
    with open(os.path.join(HERE, "voice_lines.tsv")) as f:
        rows = [l.rstrip("\n").split("\t") for l in f][1:]
    step = max(1, len(rows) // a.lines)
    picked = rows[::step][: a.lines]
    if a.styles:
        compare_styles(picked, a.jobs)
        return
    texts = [r[2] for r in picked]
    cands = tts.available()
    tmp = tempfile.mkdtemp(prefix="voices_")
    jobs = [(e, v, i, t, tmp) for e, v in cands for i, t in enumerate(texts)]
    res = {}
    with concurrent.futures.ProcessPoolExecutor(a.jobs) as ex:
        for name, m in ex.map(one, jobs):
            res.setdefault(name, []).append(m)
        done = [m for m in ex.map(final, [(r[0], r[2]) for r in picked]) if m]
    bazo = "Bazo as shipped (HTS slt, slower, +4 semitones, formants kept)"
    if done:
        res[bazo] = done
    keys = ["rate", "syl_s", "voiced", "f0_hz", "f0_sd", "jump", "jump95", "hnr", "flat",
            "flux95", "hf", "floor"]
    print("| voice | " + " | ".join(keys) + " |")
    print("|---" * (len(keys) + 1) + "|")
    for name in [e + " " + v for e, v in cands] + ([bazo] if done else []):
        ms = res[name]
        row = []
        for k in keys:
            v = sl.median([m[k] for m in ms])
            row.append("%d" % v if k == "rate" else "%.2f" % v if abs(v) < 10 else "%.1f" % v)
        print("| %s | %s |" % (name, " | ".join(row)))
    shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
