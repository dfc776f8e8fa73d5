"""The background music: a gentle 16-bar tune in C major at 96 beats per
minute, exactly 40 s long, written to loop.

Voices: a celesta-like bell carries the tune, a soft flute doubles it in
the second half, a warm pad holds the chords, a plucked bass and a plucked
harp arpeggio keep it moving, and a quiet shaker and wood block keep time.
Every note is mixed into a circular buffer, so a note still ringing at the
end of bar 16 carries on over bar 1: the loop joins without a seam. The
room reverb is applied as if the loop had been playing already.
"""

import math

import foley
import jingles
import soundlib as sl

BPM = 96
BEAT = 60.0 / BPM
BARS = 16
LENGTH = BARS * 4 * BEAT  # 40.0 s
LEAD = 0.03  # the first downbeat sits just after the loop start (see below)

CHORDS = ["C", "Am", "F", "G", "C", "Am", "Dm/G", "C",
          "F", "G", "Em", "Am", "F", "G", "C", "G"]

PAD = {"C": ["C4", "E4", "G4"], "Am": ["A3", "C4", "E4"], "F": ["F3", "A3", "C4"],
       "G": ["G3", "B3", "D4"], "Dm": ["A3", "D4", "F4"], "Em": ["G3", "B3", "E4"]}
ROOT = {"C": "C3", "Am": "A2", "F": "F2", "G": "G2", "Dm": "D3", "Em": "E3"}

# (note or None for a rest, beats), bar by bar
MELODY = [
    [("C5", 1), ("E5", 1), ("G5", 1), ("E5", 1)],
    [("A5", 1), ("G5", .5), ("E5", .5), ("C5", 2)],
    [("F5", 1), ("A5", 1), ("G5", .5), ("F5", .5), ("E5", 1)],
    [("D5", 1), ("E5", .5), ("F5", .5), ("G5", 2)],
    [("C5", 1), ("E5", 1), ("G5", 1), ("C6", 1)],
    [("B5", .5), ("A5", .5), ("G5", 1), ("A5", 1), ("E5", 1)],
    [("F5", 1), ("D5", 1), ("G5", .5), ("F5", .5), ("D5", 1)],
    [("C5", 3), (None, 1)],
    [("A5", 1), ("A5", .5), ("G5", .5), ("F5", 1), ("A5", 1)],
    [("G5", 1), ("G5", .5), ("F5", .5), ("E5", 1), ("D5", 1)],
    [("E5", 1), ("G5", 1), ("B5", 1), ("G5", 1)],
    [("A5", 2), ("C6", 1), ("A5", 1)],
    [("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1)],
    [("G5", 1), ("B5", 1), ("D6", 1), ("B5", 1)],
    [("C6", 1), ("G5", 1), ("E5", 1), ("G5", 1)],
    [("D5", 1), ("E5", 1), ("F5", .5), ("E5", .5), ("D5", 1)],
]

_cache = {}


def cached(key, make):
    if key not in _cache:
        _cache[key] = make()
    return _cache[key]


def celesta(n):
    f = jingles.note(n)
    return cached(("cel", n), lambda: foley.damped(
        [(f, 0.42, 1.0), (2 * f, 0.16, 0.22), (3 * f, 0.08, 0.07), (4 * f, 0.05, 0.04)], 1.6, seed=1))


def flute(n, dur):
    f = jingles.note(n)

    def make():
        s = sl.osc(lambda t: f * (1 + (0.003 * math.sin(2 * math.pi * 5 * t) if t > 0.15 else 0)),
                   dur + 0.12, ((1, 1.0), (2, 0.12), (3, 0.04)))
        return sl.envelope(s, [(0, 0), (0.05, 1.0), (dur, 0.8), (dur + 0.12, 0)])
    return cached(("fl", n, dur), make)


def pad(chord, dur):
    def make():
        tones = []
        for n in PAD[chord]:
            f = jingles.note(n)
            tones += ["triangle", "%.3f" % (f * 0.998), "sine", "%.3f" % (f * 1.002)]
        s = sl.synth(dur + 0.5, *tones, channels=len(tones) // 2,
                     fx=("lowpass", 1400))
        return sl.envelope(s, [(0, 0), (0.35, 1.0), (dur, 0.85), (dur + 0.5, 0)])
    return cached(("pad", chord, dur), make)


def pluck(n, dur, fx=()):
    return cached(("pl", n, dur, fx), lambda: sl.decay(
        sl.synth(dur, "pluck", "%.3f" % jingles.note(n), fx=fx), 0.002, dur / 3))


def shaker(accent):
    s = cached("sh", lambda: sl.decay(sl.noise(0.06, "whitenoise", fx=("highpass", 5000), seed=111),
                                      0.004, 0.012))
    return sl.scale(s, 0 if accent else -5)


def woodblock():
    return cached("wb", lambda: foley.damped([(820, 0.03, 1.0), (1930, 0.015, 0.4)], 0.15, seed=5))


def bar_time(bar, beat=0.0):
    return LEAD + (bar * 4 + beat) * BEAT


def compose():
    buf = sl.silence(LENGTH)
    for b, bar in enumerate(MELODY):
        beat = 0.0
        for n, length in bar:
            if n:
                sl.add(buf, celesta(n), bar_time(b, beat), 0, wrap=True)
                if b >= 8:
                    sl.add(buf, flute(n, length * BEAT * 0.92), bar_time(b, beat), -11, wrap=True)
            beat += length
        assert abs(beat - 4) < 1e-9, "bar %d does not add up to four beats" % (b + 1)
    for b, name in enumerate(CHORDS):
        halves = name.split("/") if "/" in name else [name]
        span = 4 / len(halves)
        for k, ch in enumerate(halves):
            sl.add(buf, pad(ch, span * BEAT), bar_time(b, k * span), -17, wrap=True)
            for beat in (0, 2) if len(halves) == 1 else (0,):
                bass = pluck(ROOT[ch], 1.2, ("lowpass", 700))
                sl.add(buf, bass, bar_time(b, k * span + beat), -6, wrap=True)
            # harp: chord tones an octave up, rising in eighths on the off-beats
            if b % 4 in (1, 3) or b >= 12:
                tones = [n[:-1] + str(int(n[-1]) + 1) for n in PAD[ch]]
                for i in range(int(span * 2)):
                    if i % 2:
                        harp = pluck(tones[(i // 2) % 3], 0.8, ("lowpass", 2500))
                        sl.add(buf, harp, bar_time(b, k * span + i * 0.5), -17, wrap=True)
    for b in range(BARS):
        for i in range(8):
            sl.add(buf, shaker(i % 2 == 1), bar_time(b, i * 0.5), -26, wrap=True)
        for beat in (1, 3):
            sl.add(buf, woodblock(), bar_time(b, beat), -24, wrap=True)
    return buf


def music():
    buf = compose()
    buf = sl.tile_process(buf, "highpass", 40, "reverb", 45, 50, 70, 100, 8, 0)
    # only the quiet tails wrapped from bar 16 lie before the first note;
    # start the file at a zero crossing among them
    return sl.rotate_to_zero(buf, search=LEAD)
