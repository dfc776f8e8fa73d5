"""The four siren loops, each a different kind so a child can tell them apart:

- syrena3: the police car's wail, a slow rise and fall;
- syrena2: the lifeguard pickup's yelp, a quick warble;
- karetka: the two-tone "nee-naw" of an ambulance (also on the fire engine);
- straz: the fire brigade's mechanical siren, a low growl that winds up
  and down, with its rotor's flutter.

Every loop is one or more whole cycles of its pitch curve, and the
oscillator is tuned to complete a whole number of waves over the loop, so
the end joins the start without a step. Harsh upper partials are rolled
off: these sirens are for small ears.
"""

import math

import soundlib as sl

# harmonic recipes (multiple, amplitude)
SOFT_SQUARE = [(1, 1.0), (2, 0.08), (3, 0.30), (5, 0.14), (7, 0.07), (9, 0.035)]
HORN = [(1, 1.0), (2, 0.55), (3, 0.38), (4, 0.22), (5, 0.14), (6, 0.08), (7, 0.05), (8, 0.03)]
ROTOR = [(1, 1.0), (2, 0.35), (3, 0.25), (4, 0.1), (5, 0.08)]


def smooth_wave(u):
    """0..1..0 over one cycle with rounded turns."""
    return 0.5 - 0.5 * math.cos(2 * math.pi * u)


def finish(loop, fx):
    s = sl.tile_process(loop, *fx)
    return sl.rotate_to_zero(s)


def wail():
    period = 4.0
    lo, hi = 620.0, 1350.0

    def f(t):
        u = (t % period) / period
        # rises for 45 % of the cycle, falls more slowly
        v = math.sin(0.5 * math.pi * u / 0.45) if u < 0.45 else math.cos(0.5 * math.pi * (u - 0.45) / 0.55)
        return lo + (hi - lo) * v * v

    dur = period
    s = sl.osc(sl.periodic(f, dur), dur, SOFT_SQUARE)
    return finish(s, ["lowpass", 3500, "equalizer", 1500, "1q", 2, "reverb", 20, 50, 30, 100, 0, 0])


def yelp():
    period = 0.3
    lo, hi = 700.0, 1500.0

    def f(t):
        return lo + (hi - lo) * smooth_wave((t % period) / period)

    dur = period * 8
    s = sl.osc(sl.periodic(f, dur), dur, SOFT_SQUARE)
    return finish(s, ["lowpass", 3200, "reverb", 20, 50, 30, 100, 0, 0])


def two_tone():
    half = 0.6
    lo, hi = 440.0, 587.3  # A4 and D5: the classic fourth
    glide = 0.02

    def f(t):
        u = t % (2 * half)
        if u < half:
            k = min(1.0, u / glide)
            return hi + (lo - hi) * k if u < glide else lo
        u -= half
        return lo + (hi - lo) * min(1.0, u / glide)

    dur = 4 * half
    s = sl.osc(sl.periodic(f, dur), dur, HORN)
    return finish(s, ["lowpass", 3800, "equalizer", 1100, "1.2q", 3, "reverb", 18, 50, 30, 100, 0, 0])


def mechanical():
    period = 5.0
    lo, hi = 240.0, 760.0

    def f(t):
        u = (t % period) / period
        # winds up quickly, holds, then runs down slowly like a motor
        if u < 0.35:
            v = 1 - (1 - u / 0.35) ** 2
        elif u < 0.45:
            v = 1.0
        else:
            v = ((1 - (u - 0.45) / 0.55) ** 1.5)
        return lo + (hi - lo) * v

    dur = period
    fp = sl.periodic(f, dur)
    tone = sl.osc(fp, dur, ROTOR)
    # rotor flutter: a fast amplitude ripple tied to the pitch
    flutter = sl.osc(sl.periodic(lambda t: fp(t) / 8.0, dur), dur, ((1, 1.0),))
    s = [v * (0.85 + 0.15 * m) for v, m in zip(tone, flutter)]
    # the rush of air through the rotor, rising with the pitch
    air = sl.noise(dur + 0.3, "pinknoise", fx=("bandpass", 900, "0.7q"), seed=41)
    air = sl.crossfade_loop(air, dur, 0.3)
    air = [a * 0.12 * (fp(i / sl.RATE) / hi) for i, a in enumerate(air)]
    mix = [a + b for a, b in zip(s, air)]
    return finish(mix, ["lowpass", 3000, "equalizer", 500, "1q", 2, "reverb", 25, 50, 40, 100, 0, 0])
