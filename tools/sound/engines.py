"""Engine sounds of the three garage vehicles: arrival, idle loop, departure,
and the fire engine's rev-up, high-revs loop and rev-down.

An engine is modelled as its firing pulses: every cylinder firing excites
the short ringing of the exhaust and body (two damped resonances) plus a
short burst of noise. The firing rate follows an rpm curve, so the
fundamental is the firing frequency (30 to 100 Hz here), while the
resonances put the sound where a phone speaker can play it. sox adds
intake noise, the filter voicing and a little garage room.
"""

import math
import random

import soundlib as sl

# Per vehicle: cylinders, idle rpm, loudness pattern of the cylinders over
# one engine cycle (uneven firing is what makes a V8 burble), the two
# resonances (Hz, decay s), noise bark, diesel clatter, final voicing.
VEHICLES = {
    "police": dict(cyl=8, idle=720, pattern=[1.0, 0.62, 0.9, 0.55, 1.0, 0.7, 0.84, 0.6],
                   res=[(165, 0.010), (410, 0.004)], bark=0.35, clatter=0.0,
                   lowpass=1500, eq=[(120, 1.0, 4), (900, 1.0, -3)], seed=11),
    "lifeguard": dict(cyl=6, idle=760, pattern=[1.0, 0.85, 0.95, 0.8, 1.0, 0.88],
                      res=[(230, 0.008), (620, 0.003)], bark=0.3, clatter=0.0,
                      lowpass=2200, eq=[(300, 1.0, 3)], seed=22),
    "fire": dict(cyl=6, idle=600, pattern=[1.0, 0.9, 0.97, 0.88, 1.0, 0.92],
                 res=[(105, 0.016), (330, 0.005)], bark=0.25, clatter=0.3,
                 lowpass=2600, eq=[(90, 1.0, 4), (2400, 1.5, 2)], seed=33),
}


def _pulses(car, variants=16):
    """Pre-made firing pulses; the noise part differs per variant so no two
    neighbouring firings are identical."""
    rnd = random.Random(car["seed"])
    n = sl.secs(0.09)
    burst = sl.noise(2.0, "whitenoise", seed=car["seed"])
    out = []
    for v in range(variants):
        p = [0.0] * n
        for f, tau in car["res"]:
            f = f * (1 + rnd.uniform(-0.03, 0.03))
            ph = rnd.uniform(0, 0.2)
            for i in range(n):
                t = i / sl.RATE
                p[i] += math.exp(-t / tau) * math.sin(2 * math.pi * (f * t + ph))
        off = rnd.randrange(0, len(burst) - n)
        for i in range(sl.secs(0.012)):
            t = i / sl.RATE
            p[i] += car["bark"] * burst[off + i] * math.exp(-t / 0.003)
        if car["clatter"]:
            # diesel knock: a bright tick right at the start of the firing
            off = rnd.randrange(0, len(burst) - n)
            tick = [burst[off + i] * math.exp(-i / sl.RATE / 0.0012) for i in range(sl.secs(0.008))]
            tick = sl.process(tick, "bandpass", 3200, "1.2q")
            for i, x in enumerate(tick):
                p[i] += car["clatter"] * 4 * x
        out.append(sl.fade_edges(p, 0.0005, 0.02))
    return out


def firing(car, rpm, dur, loop=False, seed=0):
    """The pulse train for an rpm curve. With loop, the firing rate is
    nudged so a whole number of engine cycles fits, and pulses past the end
    wrap to the start: the result repeats seamlessly."""
    cyl = car["cyl"]
    fire = lambda t: rpm(t) / 60.0 * cyl / 2.0  # noqa: E731
    if loop:
        c = sl.cycles(fire, dur)
        nudge = (round(c / cyl) * cyl) / c
        base = fire
        fire = lambda t: base(t) * nudge  # noqa: E731
    rnd = random.Random(car["seed"] * 1000 + seed)
    pulses = _pulses(car)
    n = sl.secs(dur)
    buf = [0.0] * n
    ph, k = 0.0, 0
    for i in range(n):
        ph += fire(i / sl.RATE) / sl.RATE
        if ph >= 1.0:
            ph -= 1.0
            amp = car["pattern"][k % cyl] * (1 + rnd.uniform(-0.08, 0.08))
            # louder firing under load: the pulse level follows the rpm a little
            amp *= (rpm(i / sl.RATE) / car["idle"]) ** 0.3
            sl.add(buf, pulses[rnd.randrange(len(pulses))], i / sl.RATE, 20 * math.log10(amp), wrap=loop)
            k += 1
    return buf


def rumble(car, rpm, dur, loop=False):
    """Intake and mechanical noise, louder and brighter with rpm."""
    take = dur + (0.3 if loop else 0)
    nz = sl.noise(take, "pinknoise", fx=("lowpass", 700, "highpass", 60), seed=car["seed"] + 1)
    nz = [v * 0.05 * (rpm(min(i / sl.RATE, dur)) / car["idle"]) ** 0.8 for i, v in enumerate(nz)]
    return sl.crossfade_loop(nz, dur, 0.3) if loop else nz


def voice_engine(car, buf, loop=False):
    fx = ["lowpass", car["lowpass"]]
    for f, q, g in car["eq"]:
        fx += ["equalizer", f, "%sq" % q, g]
    fx += ["highpass", 35, "reverb", 18, 40, 25, 100, 0, 0]
    return sl.tile_process(buf, *fx) if loop else sl.process(buf, *fx)


def engine(car, rpm, dur, loop=False, seed=0):
    a = firing(car, rpm, dur, loop, seed)
    b = rumble(car, rpm, dur, loop)
    return voice_engine(car, [x + y for x, y in zip(a, b)], loop)


def ease_in(u):
    return 1 - math.cos(u * math.pi / 2)


def ease_out(u):
    return math.sin(u * math.pi / 2)


def clamp01(u):
    return max(0.0, min(1.0, u))


def idle_loop(name):
    car = VEHICLES[name]
    idle = car["idle"]
    # a slow, slight hunting of the idle speed keeps the loop alive; its
    # period divides the loop length, so it too repeats exactly
    rpm = lambda t: idle * (1 + 0.015 * math.sin(2 * math.pi * t / 1.5))  # noqa: E731
    return sl.rotate_to_zero(engine(car, rpm, 3.0, loop=True, seed=1))


def arrival(name):
    """The vehicle rolls in from far away and slows to a stop (the garage's
    drive-in eases out over 2.6 s), ending at idle."""
    car = VEHICLES[name]
    idle = car["idle"]
    dur = 2.8
    rpm = lambda t: idle * (1 + 0.9 * (1 - ease_out(clamp01(t / 2.5))))  # noqa: E731
    s = engine(car, rpm, dur, seed=2)
    s = sl.envelope(s, [(0, 0.15), (0.9, 0.8), (2.3, 1.0), (2.6, 0.8), (2.8, 0.0)])
    if name == "fire":
        # the air brakes sigh as the big truck stops
        hiss = sl.noise(0.7, "whitenoise", seed=3, fx=("highpass", 2500, "lowpass", 7000))
        hiss = sl.envelope(hiss, [(0, 0), (0.03, 1.0), (0.25, 0.5), (0.7, 0)], curve="lin")
        sl.add(s, hiss, 2.05, -8)
    else:
        # a soft brake squeal, short and quiet
        sq = sl.synth(0.35, "sine", "2300-2150", fx=("tremolo", 18, 30))
        sq = sl.envelope(sq, [(0, 0), (0.08, 1), (0.3, 0.6), (0.35, 0)])
        sl.add(s, sq, 2.2, -30)
    return sl.fade_edges(s, 0.01, 0.05)


def departure(name):
    """Idle, then the engine pulls away (the drive-off eases in over 3 s) and
    fades into the distance."""
    car = VEHICLES[name]
    idle = car["idle"]
    dur = 3.0
    rpm = lambda t: idle * (1 + 1.4 * ease_in(clamp01((t - 0.15) / 2.0)))  # noqa: E731
    s = engine(car, rpm, dur, seed=3)
    s = sl.envelope(s, [(0, 0.8), (0.3, 1.0), (1.2, 1.0), (2.9, 0.05), (3.0, 0.0)], curve="lin")
    return sl.fade_edges(s, 0.02, 0.05)


FIRE_HIGH = 1800  # rpm of the fire engine's held throttle


def rev_up():
    car = VEHICLES["fire"]
    idle = car["idle"]
    dur = 1.2
    # reaches high revs at 0.95 s, when the high-revs loop takes over
    rpm = lambda t: idle + (FIRE_HIGH - idle) * ease_out(clamp01(t / 0.95))  # noqa: E731
    s = engine(car, rpm, dur, seed=4)
    s = sl.add(s, turbo(rpm, dur), 0, -6)
    s = sl.envelope(s, [(0, 0.6), (0.5, 1.0), (0.95, 1.0), (1.2, 0.0)])
    return sl.fade_edges(s, 0.01, 0.05)


def high_revs_loop():
    car = VEHICLES["fire"]
    rpm = lambda t: FIRE_HIGH * (1 + 0.01 * math.sin(2 * math.pi * t / 0.5))  # noqa: E731
    dur = 1.5
    s = firing(car, rpm, dur, loop=True, seed=5)
    r = rumble(car, rpm, dur, loop=True)
    w = turbo(rpm, dur, loop=True)
    mix = [a + b + 0.5 * c for a, b, c in zip(s, r, w)]
    return sl.rotate_to_zero(voice_engine(car, mix, loop=True))


def rev_down():
    car = VEHICLES["fire"]
    idle = car["idle"]
    dur = 1.2
    rpm = lambda t: idle + (FIRE_HIGH - idle) * (1 - ease_out(clamp01(t / 0.9)))  # noqa: E731
    s = engine(car, rpm, dur, seed=6)
    s = sl.add(s, turbo(rpm, dur), 0, -8)
    s = sl.envelope(s, [(0, 1.0), (0.9, 0.6), (1.1, 0.5), (1.2, 0.0)])
    return sl.fade_edges(s, 0.005, 0.05)


def turbo(rpm, dur, loop=False):
    """A faint turbo whistle that rises with the revs."""
    f = lambda t: 2.2 * rpm(t)  # noqa: E731
    if loop:
        f = sl.periodic(f, dur)
    s = sl.osc(f, dur, ((1, 0.05), (2, 0.01)))
    return s
