"""Puzzle and reward sounds: the well-done chime, the gentle wrong sound, the
paper rustle loop, the cheering crowd and the ta-da fanfare."""

import math
import os
import random

import foley
import soundlib as sl
import tts


def note(name):
    """Frequency of a note such as 'C5' or 'F#4' (equal temperament)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


def bell(f, dur=0.6, bright=1.0, seed=0):
    """A small glockenspiel bar: a clear fundamental and quickly fading
    overtones."""
    return foley.damped([(f, dur * 0.45, 1.0), (f * 2.0, dur * 0.2, 0.25 * bright),
                         (f * 3.0, dur * 0.12, 0.12 * bright), (f * 4.17, dur * 0.07, 0.06 * bright)],
                        dur, seed)


def well_done():  # dobrze: two rising chimes, bright and short
    buf = sl.silence(0.8)
    sl.add(buf, bell(note("E6"), 0.7, seed=1), 0.0, -2)
    sl.add(buf, bell(note("A6"), 0.7, seed=2), 0.09, 0)
    buf = sl.process(buf, "reverb", 30, 50, 40, 100, 0, 0)
    return sl.fade_edges(buf, 0.002, 0.05)


def wrong():  # zle: a soft, round "bom-bom" going down; never harsh
    buf = sl.silence(0.5)
    for t, n in ((0.0, "E4"), (0.17, "C4")):
        f0 = note(n)
        tone = sl.osc(lambda x, f0=f0: f0 * (1 - 0.04 * x / 0.2), 0.22, ((1, 1.0), (2, 0.25), (3, 0.05)))
        tone = sl.envelope(tone, [(0, 0), (0.015, 1.0), (0.1, 0.6), (0.22, 0)])
        sl.add(buf, tone, t, 0)
    buf = sl.process(buf, "lowpass", 1500, "reverb", 15, 50, 30, 100, 0, 0)
    return sl.fade_edges(buf, 0.002, 0.05)


def rustle_loop():
    """szelest: paper being moved about, 2 s that repeat seamlessly: sparse
    crinkles (tiny noise bursts of random strength) over a soft hiss."""
    dur = 2.0
    rnd = random.Random(91)
    n = sl.secs(dur)
    buf = [0.0] * n
    grains = sl.noise(1.0, "whitenoise", seed=92)
    t = 0.0
    while True:
        t += rnd.expovariate(70.0)
        if t >= dur:
            break
        # slow swells of activity, periodic over the loop
        busy = 0.55 + 0.45 * math.sin(2 * math.pi * t / 1.0 + 0.3) * math.sin(2 * math.pi * t / 2.0)
        if rnd.random() > busy:
            continue
        amp = rnd.paretovariate(2.5) * 0.3
        length = sl.secs(rnd.uniform(0.002, 0.012))
        off = rnd.randrange(0, len(grains) - length)
        tau = rnd.uniform(0.0008, 0.004)
        g = [grains[off + i] * math.exp(-i / sl.RATE / tau) for i in range(length)]
        sl.add(buf, g, t, 20 * math.log10(amp), wrap=True)
    hiss = sl.noise(dur + 0.3, "pinknoise", fx=("sinc", "1200-6500"), seed=93)
    hiss = sl.crossfade_loop(hiss, dur, 0.3)
    hiss = [h * 0.06 * (0.7 + 0.3 * math.sin(2 * math.pi * i / n * 2)) for i, h in enumerate(hiss)]
    mix = [a + b for a, b in zip(buf, hiss)]
    mix = sl.tile_process(mix, "sinc", "900-8000", "equalizer", 3500, "1q", 3)
    return sl.rotate_to_zero(mix)


def fanfare():  # good: ta-da! a bright rising arpeggio into a sparkling chord
    buf = sl.silence(1.8)
    brass = [(1, 1.0), (2, 0.6), (3, 0.4), (4, 0.25), (5, 0.15), (6, 0.08)]

    def horn(f, dur, vib=True):
        s = sl.osc(lambda t: f * (1 + (0.004 * math.sin(2 * math.pi * 5.5 * t) if vib and t > 0.25 else 0)),
                   dur, brass)
        return sl.envelope(s, [(0, 0), (0.02, 1.0), (0.08, 0.75), (dur - 0.3, 0.6), (dur, 0)])

    for t, n in ((0.0, "G4"), (0.11, "C5"), (0.22, "E5")):
        sl.add(buf, horn(note(n), 0.16, vib=False), t, -3)
    for n in ("C5", "E5", "G5", "C6"):
        sl.add(buf, horn(note(n), 1.2), 0.36, -6)
    rnd = random.Random(95)
    for k in range(9):
        n = rnd.choice(["C7", "D7", "E7", "G7", "A7", "C8"])
        sl.add(buf, bell(min(note(n), 4000), 0.4, bright=0.5, seed=100 + k), 0.4 + k * 0.11, -14)
    buf = sl.process(buf, "lowpass", 5000, "reverb", 35, 50, 50, 100, 0, 0)
    return sl.fade_edges(buf, 0.002, 0.08)


CHEER_VOICES = [
    # engine, voice, word, semitones up, start s, gain dB: a "yay!" from
    # everyone, then a "hooray!" wave
    ("festival", "cmu_us_slt_arctic_hts", "Yay!", 5, 0.00, 0),
    ("flite", "slt", "Yay!", 7, 0.07, -2),
    ("flite", "awb", "Yay!", 10, 0.04, -3),
    ("flite", "rms", "Yay!", 11, 0.12, -4),
    ("espeak-ng", "en-us+f3", "Yay!", 4, 0.09, -5),
    ("flite", "kal16", "Yay!", 12, 0.15, -4),
    ("festival", "cmu_us_slt_arctic_hts", "Hooray!", 8, 0.85, -1),
    ("flite", "slt", "Hooray!", 6, 0.92, -3),
    ("flite", "awb", "Hooray!", 11, 0.88, -4),
    ("espeak-ng", "en-us+f4", "Hooray!", 5, 0.97, -6),
    ("flite", "rms", "Hooray!", 12, 1.02, -5),
]


def cheer():
    """cheer: a small crowd of children shouting "yay!" and "hooray!" over
    applause. The voices are speech-synthesiser voices lifted to children's
    pitch and blurred together by a chorus and the room."""
    dur = 2.6
    buf = sl.silence(dur)
    have = set(tts.available())
    for engine, voice, word, semis, delay, gain in CHEER_VOICES:
        if (engine, voice) not in have and not (engine == "espeak-ng" and ("espeak-ng", "en-us") in have):
            continue
        raw = sl._tmp()
        tts.speak(engine, voice, word, raw)
        s = sl.read_samples(raw, sl.RATE)
        os.remove(raw)
        # children hold the vowel: stretch the word a little as it is lifted
        s = sl.process(s, "pitch", semis * 100, "tempo", "-s", 0.8, keep_length=False)
        s = sl.normalize_peak(_trim(s), 0.5)
        sl.add(buf, s, delay, gain)
    buf = sl.process(buf, "highpass", 200, "chorus", 0.6, 0.9, 55, 0.4, 0.25, 2, "-t",
                     "reverb", 40, 50, 60, 100, 0, 0)
    claps = applause(dur)
    mix = [a + 0.6 * b for a, b in zip(buf, claps)]
    mix = sl.envelope(mix, [(0, 1.0), (1.6, 1.0), (dur, 0.0)])
    return sl.fade_edges(mix, 0.003, 0.05)


def _trim(s, thr=0.01):
    i = next((k for k, v in enumerate(s) if abs(v) > thr), 0)
    j = len(s) - next((k for k, v in enumerate(reversed(s)) if abs(v) > thr), 0)
    return s[max(0, i - 100):j]


def applause(dur):
    rnd = random.Random(97)
    buf = sl.silence(dur)
    src = sl.noise(1.0, "whitenoise", seed=98)
    t = 0.0
    while t < dur:
        t += rnd.expovariate(70.0 * max(0.15, 1 - t / dur))
        f = rnd.uniform(900, 2200)
        length = sl.secs(0.03)
        off = rnd.randrange(0, len(src) - length)
        g = [src[off + i] * math.exp(-i / sl.RATE / rnd.uniform(0.004, 0.009)) for i in range(length)]
        g = sl.process(g, "bandpass", int(f), "1.4q")
        sl.add(buf, g, t, rnd.uniform(-10, -2))
    return sl.process(buf, "reverb", 30, 50, 60, 100, 0, 0)
