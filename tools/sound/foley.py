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


def thud(f=95.0, tau=0.07, body=230.0, seed=0, dur=0.35, level=1.0, slap=1.0, knock=1.0):
    """A door or lid meeting the frame: a low knock whose pitch drops as it
    settles, the panel's own resonances and a puff of air. The slap, the
    edge striking the seal (a short burst of mid-band noise), and the
    panel's upper modes are what a small speaker plays of a slam: the knock
    itself lies below it."""
    low = sl.osc(lambda t: f * (1 + 0.3 * math.exp(-t / 0.015)), dur, ((1, knock), (2, 0.15 * knock)))
    low = sl.decay(low, 0.001, tau)
    panel = damped([(body, tau * 0.5, 0.5), (body * 2.3, tau * 0.4, 0.45 * slap),
                    (body * 3.9, tau * 0.3, 0.35 * slap), (body * 6.1, tau * 0.2, 0.25 * slap)],
                   dur, seed)
    air = burst(dur, 60, 600, 0.02, seed + 1)
    smack = burst(dur, 300, 2500, 0.03, seed + 2)
    mix = [a + b + 0.8 * c + 1.6 * slap * d for a, b, c, d in zip(low, panel, air, smack)]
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
        (0.05, thud(95, 0.07, 230, seed=19, dur=0.4, knock=0.6), 0),
        (0.055, click(20, (1900, 2900), level=0.6), -8),
    ])


def door_close_rear():  # drzwi_close5: a slightly higher, tighter thunk
    return assemble(0.5, [
        (0.00, whoosh(0.06, 120, 800, 21, 0.8), -14),
        (0.05, thud(120, 0.055, 280, seed=22, dur=0.4, knock=0.6), 0),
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
        (0.08, thud(70, 0.09, 170, seed=34, dur=0.55, knock=0.7), 0),
        (0.08, clank([430, 980, 1560], 0.07, 35), -10),
        (0.09, click(36, (1500, 2400), level=0.8), -6),
    ])


# ------------------------------------------------------------------ hoods
#
# The police sedan's hood and the pickup's are told apart by how they are
# built: the sedan's is damped and rises on gas struts, the pickup's is
# bare sheet metal on a propped rod, with squeaky hinges.


def strut(dur, seed, rise=True):
    """A gas strut: a smooth hiss that swells as the lid moves."""
    nz = sl.noise(dur, "pinknoise", fx=("sinc", "1200-6000"), seed=seed)
    pts = [(0, 0), (dur * 0.25, 1.0), (dur * 0.8, 0.7), (dur, 0)] if rise else \
        [(0, 0), (dur * 0.6, 1.0), (dur, 0)]
    return sl.normalize_peak(sl.envelope(nz, pts), 1.0)


def rattle(dur, count, seed, ring=(1900, 3100), level=1.0):
    """Loose metal: a few small irregular knocks dying away."""
    rnd = random.Random(seed)
    buf = sl.silence(dur)
    t = 0.0
    for k in range(count):
        g = -3 * k + rnd.uniform(-2, 0)
        r = (ring[0] * rnd.uniform(0.9, 1.1), ring[1] * rnd.uniform(0.9, 1.1))
        sl.add(buf, click(seed * 10 + k, r, tone=0.7, level=0.8), t, g)
        t += rnd.uniform(0.025, 0.05) * (1 + 0.3 * k)
        if t >= dur - 0.06:
            break
    return sl.scale(sl.normalize_peak(buf, 1.0), 20 * math.log10(level))


def hood_open(variant):  # silnik_open1 (police sedan) / silnik_open2 (pickup)
    if variant == 1:
        # the release pops the latch, the safety catch clicks, the gas
        # struts lift the hood smoothly to a soft stop
        return assemble(1.0, [
            (0.00, click(41, (1600, 2500), level=0.9), 0),
            (0.01, thud(150, 0.025, 320, seed=42, dur=0.2, slap=0.6), -9),
            (0.22, click(43, (2400, 3600), level=0.7), -4),
            (0.26, strut(0.55, 44), -8),
            (0.80, thud(190, 0.02, 480, seed=45, dur=0.15, slap=0.5), -14),
        ])
    # the release cable twangs and the hood jumps up with a rattle, the
    # bare hinges squeak as it is lifted, the prop rod clatters into place
    return assemble(1.0, [
        (0.00, clank([740, 1630, 2490], 0.03, 51, level=0.7), -6),
        (0.02, rattle(0.2, 4, 52, (2100, 3300)), -8),
        (0.18, creak(0.5, 70, 95, 1850, q=9, seed=53), -3),
        (0.70, rattle(0.2, 3, 54, (2700, 4000)), -8),
        (0.80, clank([1250, 2780], 0.025, 55, level=0.8), -4),
    ])


def hood_close(variant):  # silnik_close1 (police sedan) / silnik_close2 (pickup)
    if variant == 1:
        # lowered and pressed shut: one firm, well-damped thump and the
        # latch catching
        return assemble(0.6, [
            (0.00, strut(0.1, 61, rise=False), -18),
            (0.09, thud(85, 0.05, 230, seed=62, dur=0.4, knock=0.6), 0),
            (0.095, click(63, (1900, 2900), level=0.8), -7),
        ])
    # dropped from the prop: a ringing sheet-metal bang, a bounce and a
    # rattle as it settles
    return assemble(0.75, [
        (0.00, whoosh(0.12, 300, 1800, 71, 0.9), -14),
        (0.10, thud(110, 0.045, 290, seed=72, dur=0.4, slap=1.2), 0),
        (0.10, clank([430, 910, 1480, 2250], 0.09, 73), -5),
        (0.19, thud(140, 0.02, 340, seed=74, dur=0.2, slap=0.8), -11),
        (0.21, rattle(0.3, 5, 75, (1700, 2800)), -10),
    ])


# ---------------------------------------------------------- roller shutter
#
# The shutter moves with a sine in-out easing over 1.5 s. Its slats pass the
# drum at a rate that follows the speed; the roll's rumble follows it too,
# but never drops out, so the last slats lead straight into the stop, which
# lands as the shutter visibly comes to rest (97 % of the way, 1.33 s).


SHUTTER_DUR, SHUTTER_STOP, SHUTTER_SLATS = 1.5, 1.33, 24


def _travel(t, dur=SHUTTER_DUR):
    return 0.5 - 0.5 * math.cos(math.pi * min(t, dur) / dur)


def _slat_times(slats=SHUTTER_SLATS, stop=SHUTTER_STOP, dur=SHUTTER_DUR):
    """When each slat passes the drum: evenly spaced in travel, the last one
    with the stop."""
    end = _travel(stop, dur)
    out = []
    for k in range(1, slats + 1):
        u = end * k / slats
        out.append(math.acos(1 - 2 * u) / math.pi * dur)
    return out


def shutter(opening):
    """roletaotw: the slats wind onto the drum, clicking brighter as the coil
    grows, over the whirr of the spring-loaded drum; the bottom bar knocks
    into the housing. roletazam: a tug releases it, the slats unroll with
    a darker, double clatter that grows heavier, and the bar slams onto the
    sill with a rattle and a bounce."""
    dur, stop = SHUTTER_DUR, SHUTTER_STOP
    rnd = random.Random(71 if opening else 72)
    buf = sl.silence(1.9)
    times = _slat_times()
    for k, t in enumerate(times[:-1]):
        u = k / len(times)
        if opening:
            ring = (2200 + 1200 * u, 3500 + 1500 * u)  # the coil grows: higher
            g = -5 + rnd.uniform(-2, 1)
            sl.add(buf, click(100 + k, ring, tone=0.35, level=0.6), t, g)
        else:
            ring = (1500 - 600 * u, 2500 - 900 * u)  # lower as it comes down
            g = -11 + 7 * u + rnd.uniform(-2, 1)  # heavier towards the sill
            sl.add(buf, click(130 + k, ring, tone=0.45, level=0.6), t, g)
            sl.add(buf, click(160 + k, (ring[0] * 0.8, ring[1] * 0.8), tone=0.4, level=0.5),
                   t + 0.018, g - 5)
    # the roll's rumble follows the speed, but keeps a floor to the stop
    speed = lambda t: max(0.3, math.sin(math.pi * min(t, stop) / dur)) if t < stop else 0.0  # noqa: E731
    if opening:
        roll = sl.noise(dur, "pinknoise", fx=("sinc", "700-3500"), seed=73)
        whirr = sl.osc(lambda t: 260 + 260 * _travel(t), dur, ((1, 1.0), (2, 0.5), (3, 0.25)))
        roll = [a + 0.35 * b for a, b in zip(sl.normalize_peak(roll, 1.0), whirr)]
    else:
        roll = sl.noise(dur, "brownnoise", fx=("sinc", "120-900"), seed=74)
        roll = sl.normalize_peak(roll, 1.0)
    roll = [v * speed(i / sl.RATE) for i, v in enumerate(roll)]
    roll = sl.fade_edges(roll, 0.05, 0.01)
    sl.add(buf, roll, 0, -12 if opening else -10)
    if opening:
        sl.add(buf, thud(180, 0.03, 460, seed=75, dur=0.25, slap=0.7), stop, -10)
        sl.add(buf, clank([1150, 2450], 0.03, 78, level=0.6), stop, -14)
    else:
        sl.add(buf, click(79, (1500, 2400), level=0.8), 0.0, -4)  # the tug on the handle
        sl.add(buf, thud(85, 0.07, 240, seed=76, dur=0.4, slap=1.2), stop, 0)
        sl.add(buf, clank([600, 1350, 2100], 0.05, 77), stop, -9)
        sl.add(buf, rattle(0.35, 5, 80, (1500, 2500)), stop + 0.03, -9)
        sl.add(buf, thud(120, 0.02, 300, seed=81, dur=0.2, slap=0.8), stop + 0.12, -14)
    buf = sl.process(buf, "reverb", 15, 50, 20, 100, 0, 0)
    return sl.fade_edges(buf, 0.001, 0.05)


# ------------------------------------------------------------------ wipers


def wipers():
    """wycieraczki: one sweep, out and back, in 1.3 s (the wipers restart the
    sound every sweep). The rubber's swish across the wet glass is the
    point, as the guide announces it: it swells and brightens with the
    blade's speed on each stroke, with a faint judder of the rubber; the
    motor is only a soft hum underneath, a small squeak at each turn."""
    dur = 1.3
    turns = (0.0, 0.62, 1.22)  # the blade rests at the ends of its strokes

    def speed(t):
        for a, b in zip(turns, turns[1:]):
            if a <= t < b:
                return math.sin(math.pi * (t - a) / (b - a))
        return 0.0
    motor = sl.osc(lambda t: 110 + 8 * math.sin(math.pi * t / dur), dur,
                   ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.2)))
    motor = sl.process(motor, "lowpass", 500)
    motor = sl.envelope(motor, [(0, 0), (0.08, 1), (1.2, 1), (1.3, 0)])
    # the swish: noise through a band that opens up with the speed
    dark = sl.normalize_peak(sl.noise(dur, "pinknoise", fx=("sinc", "500-2500"), seed=81), 1.0)
    bright = sl.normalize_peak(sl.noise(dur, "whitenoise", fx=("sinc", "1800-7000"), seed=82), 1.0)
    swish = []
    for i, (d, b) in enumerate(zip(dark, bright)):
        t = i / sl.RATE
        v = speed(t)
        judder = 1 + 0.25 * math.sin(2 * math.pi * 38 * t)
        swish.append((v ** 1.5) * judder * (d * (1 - 0.6 * v) + b * 0.8 * v))
    buf = sl.silence(dur)
    sl.add(buf, motor, 0, -34)
    sl.add(buf, swish, 0, 0)
    for t in turns[1:]:
        sq = sl.osc(lambda x: 1800 + 500 * x / 0.07, 0.07, ((1, 1.0), (2, 0.2)))
        sq = sl.envelope(sq, [(0, 0), (0.02, 1), (0.07, 0)])
        sl.add(buf, sq, t - 0.05, -20)
    buf = sl.process(buf, "reverb", 10, 50, 20, 100, 0, 0)
    return sl.fade_edges(buf, 0.005, 0.04)
