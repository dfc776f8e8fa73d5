"""Short mechanical sounds: doors, trunks, hoods, roller shutters, wipers.

Each sound is put together from a few primitives (a latch click, a body
thud, a hinge creak, a rush of air, metal ringing), placed at set times.
The primitives ring like the real parts do: a struck panel is a few damped
resonances, a creak is a stick-slip pulse train through a resonance.
"""

import math
import random

import soundlib as sl


def damped(freqs, dur, seed=0):
    """Sum of damped sinusoids [(Hz, decay s, amplitude)], random phases."""
    rnd = random.Random(seed)
    n = sl.secs(dur)
    out = [0.0] * n
    for f, tau, a in freqs:
        ph = rnd.random()
        w = 2 * math.pi * f / sl.RATE
        k = math.exp(-1.0 / (tau * sl.RATE))
        g = a
        for i in range(n):
            out[i] += g * math.sin(w * i + 2 * math.pi * ph)
            g *= k
    return sl.fade_edges(out, 0.0005, 0.005)


def burst(dur, lo, hi, tau, seed):
    """A band of noise struck and decaying."""
    nz = sl.noise(dur, "whitenoise", fx=("sinc", "%d-%d" % (lo, hi)), seed=seed)
    return sl.decay(nz, 0.0005, tau)


def click(seed, ring=(2300, 3500), tone=0.5, level=1.0):
    """A latch: a sharp tick and the short ring of small metal parts."""
    s = burst(0.03, 1500, 8000, 0.002, seed)
    r = damped([(ring[0], 0.012, tone), (ring[1], 0.008, tone * 0.6)], 0.05, seed)
    return sl.scale(sl.normalize_peak(sl.add(r, s), 1.0), 20 * math.log10(level))


def thud(f=95.0, tau=0.07, body=230.0, seed=0, dur=0.35, level=1.0):
    """A door or lid meeting the frame: a low knock whose pitch drops as it
    settles, with the panel's own resonance and a puff of air."""
    knock = sl.osc(lambda t: f * (1 + 0.3 * math.exp(-t / 0.015)), dur, ((1, 1.0), (2, 0.15)))
    knock = sl.decay(knock, 0.001, tau)
    panel = damped([(body, tau * 0.5, 0.5), (body * 2.3, tau * 0.25, 0.2)], dur, seed)
    air = burst(dur, 60, 600, 0.02, seed + 1)
    mix = [a + b + 0.8 * c for a, b, c in zip(knock, panel, air)]
    return sl.scale(sl.normalize_peak(mix, 1.0), 20 * math.log10(level))


def creak(dur, f0, f1, band, q=6.0, seed=0, level=1.0):
    """A hinge: stick-slip pulses whose rate glides from f0 to f1 Hz, voiced
    by one resonance."""
    rnd = random.Random(seed)
    n = sl.secs(dur)
    out = [0.0] * n
    t = 0.0
    while True:
        u = t / dur
        f = f0 + (f1 - f0) * u
        t += (1.0 / f) * (1 + rnd.uniform(-0.25, 0.25))
        i = sl.secs(t)
        if i >= n - 2:
            break
        amp = math.sin(math.pi * u) ** 0.7 * (0.6 + 0.4 * rnd.random())
        out[i] += amp
        out[i + 1] -= 0.6 * amp
    voiced = sl.process(out, "bandpass", band, "%sq" % q, "bandpass", band * 1.9, "3q")
    voiced = sl.normalize_peak(sl.fade_edges(voiced, 0.01, 0.02), 1.0)
    return sl.scale(voiced, 20 * math.log10(level))


def whoosh(dur, lo, hi, seed, peak_at=0.5):
    nz = sl.noise(dur, "pinknoise", fx=("sinc", "%d-%d" % (lo, hi)), seed=seed)
    return sl.normalize_peak(sl.envelope(nz, [(0, 0), (dur * peak_at, 1.0), (dur, 0)]), 1.0)


def clank(freqs, tau, seed, level=1.0):
    """Metal struck: inharmonic partials that ring a little longer."""
    parts = [(f, tau * (1.0 - 0.15 * k), 1.0 / (1 + k)) for k, f in enumerate(freqs)]
    r = damped(parts, tau * 6, seed)
    s = burst(0.02, 1000, 6000, 0.002, seed + 5)
    return sl.scale(sl.normalize_peak(sl.add(r, s, 0, -4), 1.0), 20 * math.log10(level))


def assemble(dur, parts, room=True):
    """parts: (time s, samples, gain dB)."""
    buf = sl.silence(dur)
    for t, s, g in parts:
        sl.add(buf, s, t, g)
    if room:
        buf = sl.process(buf, "reverb", 15, 50, 20, 100, 0, 0)
    return sl.fade_edges(buf, 0.001, 0.03)


# ------------------------------------------------------------------ doors


def door_open_front():  # drzwi_open2: the handle, the latch, a soft hinge
    return assemble(0.6, [
        (0.00, click(1, (2300, 3600), level=0.8), -2),
        (0.07, click(2, (1900, 3000), level=1.0), 0),
        (0.10, creak(0.4, 55, 35, 1300, seed=3), -8),
        (0.09, whoosh(0.35, 100, 900, 4, 0.3), -12),
    ])


def door_open_rear():  # drzwi_open3: the same family, a bigger door
    return assemble(0.7, [
        (0.00, click(5, (2100, 3300), level=0.8), -2),
        (0.06, click(6, (1750, 2800), level=1.0), 0),
        (0.10, creak(0.5, 45, 30, 1100, seed=7), -7),
        (0.08, whoosh(0.4, 90, 800, 8, 0.3), -12),
    ])


def trunk_open_police():  # drzwi_open1: latch pops, the gas struts lift the lid
    return assemble(0.85, [
        (0.00, click(9, (2500, 3900)), 0),
        (0.02, thud(160, 0.03, 380, seed=10, dur=0.2), -10),
        (0.08, whoosh(0.7, 2500, 6000, 11, 0.4), -12),
        (0.12, creak(0.45, 35, 28, 1600, q=8, seed=12), -12),
    ])


def tailgate_open():  # drzwi_open5: the pickup's tailgate drops onto its cables
    return assemble(0.9, [
        (0.00, click(13, (2000, 3100)), 0),
        (0.05, creak(0.45, 40, 60, 900, q=5, seed=14), -12),
        (0.52, clank([620, 1190, 1870, 2620], 0.05, 15), -4),
        (0.52, thud(130, 0.05, 300, seed=16, dur=0.3), -6),
        (0.60, click(17, (2800, 4100), level=0.5), -8),
    ])


def door_close_front():  # drzwi_close4: a solid, friendly thunk
    return assemble(0.5, [
        (0.00, whoosh(0.06, 100, 700, 18, 0.8), -14),
        (0.05, thud(95, 0.07, 230, seed=19, dur=0.4), 0),
        (0.055, click(20, (1900, 2900), level=0.6), -8),
    ])


def door_close_rear():  # drzwi_close5: a slightly higher, tighter thunk
    return assemble(0.5, [
        (0.00, whoosh(0.06, 120, 800, 21, 0.8), -14),
        (0.05, thud(120, 0.055, 280, seed=22, dur=0.4), 0),
        (0.055, click(23, (2200, 3300), level=0.6), -6),
        (0.10, click(24, (2500, 3700), level=0.4), -10),
    ])


def tailgate_close():  # drzwi_close6: the tailgate slams with a clang
    return assemble(0.65, [
        (0.00, whoosh(0.08, 150, 900, 25, 0.8), -14),
        (0.07, thud(140, 0.06, 320, seed=26, dur=0.45), 0),
        (0.07, clank([540, 1020, 1650, 2390], 0.06, 27), -6),
        (0.08, click(28, (2100, 3200), level=0.7), -6),
    ])


def truck_door_open():  # drzwismiecotw: a heavy cab door or cover opens
    return assemble(0.95, [
        (0.00, click(29, (1300, 2100), level=1.0), 0),
        (0.05, thud(75, 0.04, 180, seed=30, dur=0.25), -10),
        (0.12, creak(0.7, 38, 22, 750, q=5, seed=31), -4),
        (0.15, clank([410, 930, 1480], 0.05, 32, level=0.5), -16),
    ])


def truck_door_close():  # drzwismieczam: a big steel door booms shut
    return assemble(0.75, [
        (0.00, whoosh(0.09, 80, 600, 33, 0.8), -12),
        (0.08, thud(70, 0.09, 170, seed=34, dur=0.55), 0),
        (0.08, clank([430, 980, 1560], 0.07, 35), -10),
        (0.09, click(36, (1500, 2400), level=0.8), -6),
    ])


# ------------------------------------------------------------------ hoods


def hood_open(variant):  # silnik_open1 / silnik_open2
    s = 40 + 10 * variant
    f = [1200, 1000][variant - 1]
    return assemble(1.0, [
        (0.00, click(s, (1800, 2700)), 0),
        (0.01, thud(110, 0.03, 260, seed=s + 1, dur=0.2), -8),
        (0.15, creak(0.6, 32, 24, f, q=6, seed=s + 2), -5),
        (0.78, click(s + 3, (2600, 3900), level=0.6), -6),  # the prop rod clicks in
    ])


def hood_close(variant):  # silnik_close1 / silnik_close2
    s = 60 + 10 * variant
    f = [85, 100][variant - 1]
    return assemble(0.7, [
        (0.00, whoosh(0.12, 80, 700, s, 0.9), -10),
        (0.11, thud(f, 0.08, 200 + 30 * variant, seed=s + 1, dur=0.5), 0),
        (0.11, clank([520, 1100, 1720], 0.05, s + 2), -12),
        (0.12, click(s + 3, (2000, 3100), level=0.7), -8),
    ])


# ---------------------------------------------------------- roller shutter


def shutter(opening):
    """roletaotw / roletazam: the slats clatter over the drum (fast in the
    middle of the 1.5 s roll, slow at its ends), over the rumble of the
    roll; the shutter stops with a knock at the top or a thud at the sill."""
    dur = 1.5
    rnd = random.Random(71 if opening else 72)
    buf = sl.silence(1.9)
    # slat passes follow the sine in-out travel: ~22 slats over the roll
    slats = 22
    for k in range(1, slats):
        u = k / slats
        t = math.acos(1 - 2 * u) / math.pi * dur
        ring = (1700 + rnd.uniform(-150, 150), 2900 + rnd.uniform(-200, 200))
        sl.add(buf, click(100 + k, ring, tone=0.35, level=0.6), t, -4 + rnd.uniform(-2, 1))
    roll = sl.noise(dur, "brownnoise", fx=("lowpass", 500, "highpass", 60), seed=73 if opening else 74)
    roll = sl.envelope(roll, [(0, 0), (dur * 0.5, 1.0), (dur, 0)])
    sl.add(buf, roll, 0, -8)
    if opening:
        sl.add(buf, thud(160, 0.03, 420, seed=75, dur=0.25), dur, -4)
    else:
        sl.add(buf, thud(90, 0.07, 240, seed=76, dur=0.35), dur, 0)
        sl.add(buf, clank([600, 1350, 2100], 0.04, 77), dur, -12)
    buf = sl.process(buf, "reverb", 15, 50, 20, 100, 0, 0)
    return sl.fade_edges(buf, 0.001, 0.05)


# ------------------------------------------------------------------ wipers


def wipers():
    """wycieraczki: one sweep, out and back, in 1.3 s (the wipers restart the
    sound every sweep): motor whirr, the rubber's swish across the glass,
    a little squeak at each turn."""
    dur = 1.3
    motor = sl.osc(lambda t: 110 + 8 * math.sin(math.pi * t / dur), dur,
                   ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.2), (6, 0.1)))
    motor = sl.process(motor, "lowpass", 900)
    motor = sl.envelope(motor, [(0, 0), (0.08, 1), (1.2, 1), (1.3, 0)])
    swish = sl.noise(dur, "pinknoise", fx=("sinc", "600-5000"), seed=81)
    swish = sl.envelope(swish, [(0, 0), (0.3, 1.0), (0.6, 0.15), (0.68, 0.15), (0.95, 1.0),
                                (1.25, 0.0), (1.3, 0)])
    buf = sl.silence(dur)
    sl.add(buf, motor, 0, -18)
    sl.add(buf, swish, 0, 0)
    for t in (0.62, 1.22):
        sq = sl.osc(lambda x: 1800 + 500 * x / 0.07, 0.07, ((1, 1.0), (2, 0.2)))
        sq = sl.envelope(sq, [(0, 0), (0.02, 1), (0.07, 0)])
        sl.add(buf, sq, t - 0.05, -14)
    buf = sl.process(buf, "reverb", 10, 50, 20, 100, 0, 0)
    return sl.fade_edges(buf, 0.005, 0.04)
