"""Engine sounds of the three garage vehicles: arrival, idle loop, departure,
and the fire engine's rev-up, high-revs loop and rev-down.

An engine is modelled as its firing pulses: every cylinder firing excites
the short ringing of the exhaust and body (damped resonances) plus a burst
of exhaust rasp (band-limited noise). The firing rate follows an rpm curve,
so the rhythm is the firing frequency (24 to 90 Hz here). A phone or tablet
speaker plays little below 300 Hz, so the engine must also be heard in the
mid band: the upper resonances and the rasp (500 Hz to 3 kHz) carry each
firing there, the valve gear ticks between firings, and the intake hisses
with the throttle; the rhythm of those is what the ear follows on a small
speaker. sox adds the filter voicing and a little garage room.
"""

import math
import random

import soundlib as sl

# Per vehicle: cylinders, idle rpm, loudness pattern of the cylinders over
# one engine cycle (uneven firing is what makes a V8 burble), the
# resonances (Hz, decay s, amplitude), the exhaust rasp (band Hz, decay s,
# level), valve tick (band centre Hz, level), intake (band Hz, level),
# diesel clatter, final voicing.
VEHICLES = {
    # police V8: deep, uneven burble with a throaty rasp
    "police": dict(cyl=8, idle=720, pattern=[1.0, 0.62, 0.9, 0.55, 1.0, 0.7, 0.84, 0.6],
                   res=[(165, 0.010, 1.0), (410, 0.004, 1.0), (760, 0.0030, 0.75)],
                   rasp=((450, 1500), 0.006, 1.2), tick=(2600, 0.05), intake=((300, 900), 0.5),
                   bark=0.35, clatter=0.0,
                   lowpass=3200, eq=[(120, 1.0, 3), (650, 1.0, 3)], seed=11),
    # lifeguard V6 pickup: smoother and higher, with more intake breath
    "lifeguard": dict(cyl=6, idle=760, pattern=[1.0, 0.85, 0.95, 0.8, 1.0, 0.88],
                      res=[(230, 0.008, 1.0), (620, 0.003, 1.0), (1150, 0.0022, 0.45)],
                      rasp=((800, 2400), 0.004, 0.55), tick=(3200, 0.06), intake=((500, 1600), 0.9),
                      bark=0.3, clatter=0.0,
                      lowpass=3800, eq=[(300, 1.0, 3), (1300, 1.2, 2)], seed=22),
    # fire engine diesel: low thump, hard clatter at each firing, turbo
    "fire": dict(cyl=6, idle=600, pattern=[1.0, 0.95, 0.98, 0.93, 1.0, 0.96],
                 res=[(105, 0.016, 0.6), (330, 0.005, 1.0), (560, 0.0035, 0.9)],
                 rasp=((350, 1300), 0.007, 1.3), tick=None, intake=((450, 1400), 1.0),
                 bark=0.25, clatter=0.6,
                 lowpass=3600, eq=[(90, 1.0, 2), (1800, 1.0, 3)], seed=33),
}


def _pulses(car, variants=16, tight=1.0):
    """Pre-made firing pulses; the noise part differs per variant so no two
    neighbouring firings are identical. `tight` shortens the ringing and
    the rasp, for high revs: each firing must end before the next one, or
    the rhythm blurs into a drone."""
    rnd = random.Random(car["seed"])
    n = sl.secs(0.09)
    burst = sl.noise(2.0, "whitenoise", seed=car["seed"])
    (lo, hi), rtau, rlevel = car["rasp"]
    rasp_src = sl.noise(2.0, "whitenoise", fx=("sinc", "%d-%d" % (lo, hi)), seed=car["seed"] + 5)
    out = []
    for v in range(variants):
        p = [0.0] * n
        for f, tau, amp in car["res"]:
            f = f * (1 + rnd.uniform(-0.03, 0.03))
            tau *= tight
            ph = rnd.uniform(0, 0.2)
            for i in range(n):
                t = i / sl.RATE
                p[i] += amp * math.exp(-t / tau) * math.sin(2 * math.pi * (f * t + ph))
        off = rnd.randrange(0, len(burst) - n)
        for i in range(sl.secs(0.012)):
            t = i / sl.RATE
            p[i] += car["bark"] * burst[off + i] * math.exp(-t / 0.003)
        # the exhaust's rasp: a burst of mid-band noise at every firing, so
        # the firing rhythm survives on a speaker without bass
        off = rnd.randrange(0, len(rasp_src) - n)
        g = rlevel * 4 * (1 + rnd.uniform(-0.15, 0.15))
        for i in range(sl.secs(0.04)):
            t = i / sl.RATE
            p[i] += g * rasp_src[off + i] * (1 - math.exp(-t / 0.0008)) * math.exp(-t / (rtau * tight))
        if car["clatter"]:
            # diesel knock: a bright tick right at the start of the firing
            off = rnd.randrange(0, len(burst) - n)
            tick = [burst[off + i] * math.exp(-i / sl.RATE / 0.0012) for i in range(sl.secs(0.008))]
            tick = sl.process(tick, "bandpass", 2600, "0.9q")
            for i, x in enumerate(tick):
                p[i] += car["clatter"] * 4 * x
        out.append(sl.fade_edges(p, 0.0005, 0.02))
    return out


def _ticks(car, variants=8):
    """Valve gear: small clicks of the lifters, one between firings."""
    if not car["tick"]:
        return []
    centre, _ = car["tick"]
    src = sl.noise(1.0, "whitenoise", fx=("bandpass", centre, "2q"), seed=car["seed"] + 7)
    rnd = random.Random(car["seed"] + 7)
    n = sl.secs(0.006)
    out = []
    for _ in range(variants):
        off = rnd.randrange(0, len(src) - n)
        out.append([src[off + i] * math.exp(-i / sl.RATE / 0.0009) for i in range(n)])
    return out


FAST_FIRING = 60.0  # Hz: above this, firings ring shorter


def firing(car, rpm, dur, loop=False, seed=0, load=None):
    """The pulse train for an rpm curve. With loop, the firing rate is
    nudged so a whole number of engine cycles fits, and pulses past the end
    wrap to the start: the result repeats seamlessly. `load` (t -> gain)
    scales the firings, e.g. off the throttle while a gear changes."""
    cyl = car["cyl"]
    fire = lambda t: rpm(t) / 60.0 * cyl / 2.0  # noqa: E731
    if loop:
        c = sl.cycles(fire, dur)
        nudge = (round(c / cyl) * cyl) / c
        base = fire
        fire = lambda t: base(t) * nudge  # noqa: E731
    rnd = random.Random(car["seed"] * 1000 + seed)
    pulses = _pulses(car)
    fast = _pulses(car, tight=0.5)
    ticks = _ticks(car)
    tick_level = 20 * math.log10(car["tick"][1] * 4) if car["tick"] else 0
    n = sl.secs(dur)
    buf = [0.0] * n
    ph, k = 0.0, 0
    for i in range(n):
        ph += fire(i / sl.RATE) / sl.RATE
        if ph >= 1.0:
            ph -= 1.0
            t = i / sl.RATE
            amp = car["pattern"][k % cyl] * (1 + rnd.uniform(-0.08, 0.08))
            # louder firing under load: the pulse level follows the rpm a little
            amp *= (rpm(t) / car["idle"]) ** 0.3
            if load:
                amp *= max(1e-3, load(t))
            bank = fast if fire(t) > FAST_FIRING else pulses
            sl.add(buf, bank[rnd.randrange(len(bank))], t, 20 * math.log10(amp), wrap=loop)
            if ticks and k % 2 == 0:
                # half-way to the next firing
                sl.add(buf, ticks[rnd.randrange(len(ticks))], t + 0.5 / fire(t),
                       tick_level + rnd.uniform(-2, 0), wrap=loop)
            k += 1
    return buf


def rumble(car, rpm, dur, loop=False, load=None):
    """Intake and mechanical noise, louder and brighter with rpm: a low
    rumble and the intake's breath in the mid band."""
    take = dur + (0.3 if loop else 0)
    nz = sl.noise(take, "pinknoise", fx=("lowpass", 700, "highpass", 60), seed=car["seed"] + 1)
    (lo, hi), level = car["intake"]
    air = sl.noise(take, "pinknoise", fx=("sinc", "%d-%d" % (lo, hi)), seed=car["seed"] + 2)

    def gain(i, p):
        t = min(i / sl.RATE, dur)
        g = (rpm(t) / car["idle"]) ** p
        return g * (max(0.2, load(t)) if load else 1.0)
    out = [0.05 * v * gain(i, 0.8) + 0.05 * level * a * gain(i, 1.3)
           for i, (v, a) in enumerate(zip(nz, air))]
    return sl.crossfade_loop(out, dur, 0.3) if loop else out


def voice_engine(car, buf, loop=False):
    fx = ["lowpass", car["lowpass"]]
    for f, q, g in car["eq"]:
        fx += ["equalizer", f, "%sq" % q, g]
    fx += ["highpass", 35, "reverb", 18, 40, 25, 100, 0, 0]
    return sl.tile_process(buf, *fx) if loop else sl.process(buf, *fx)


def engine(car, rpm, dur, loop=False, seed=0, load=None):
    a = firing(car, rpm, dur, loop, seed, load)
    b = rumble(car, rpm, dur, loop, load)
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


def smooth(u):
    """0 to 1 with level ends (raised cosine)."""
    return 0.5 - 0.5 * math.cos(math.pi * clamp01(u))


# the drive-off: first gear from idle, a shift, second gear easing off
SHIFT_AT, SHIFT_LEN = 1.25, 0.2  # s
FIRST_TOP, SECOND_FROM, SECOND_TOP = 2.3, 1.55, 2.2  # x idle rpm


def drive_off_rpm(t):
    """Engine speed over the drive-off, as a multiple of idle: it pulls up
    through first gear, drops as the gear changes and rises again, gently
    levelling out as the vehicle rolls away; it never stops rising
    abruptly."""
    if t < 0.15:
        return 1.0
    if t < SHIFT_AT:
        return 1.0 + (FIRST_TOP - 1.0) * ease_in((t - 0.15) / (SHIFT_AT - 0.15))
    if t < SHIFT_AT + SHIFT_LEN:
        return FIRST_TOP + (SECOND_FROM - FIRST_TOP) * smooth((t - SHIFT_AT) / SHIFT_LEN)
    return SECOND_FROM + (SECOND_TOP - SECOND_FROM) * smooth((t - SHIFT_AT - SHIFT_LEN) / 1.6)


def drive_off_load(t):
    """Throttle: lifted while the clutch is out for the shift."""
    dip = smooth((t - SHIFT_AT + 0.04) / 0.06) * (1 - smooth((t - SHIFT_AT - SHIFT_LEN + 0.02) / 0.1))
    return 1.0 - 0.65 * dip


def departure(name):
    """Idle, then the engine pulls away through a gear change (the drive-off
    eases in over 3 s) and fades into the distance."""
    car = VEHICLES[name]
    idle = car["idle"]
    dur = 3.0
    rpm = lambda t: idle * drive_off_rpm(t)  # noqa: E731
    s = engine(car, rpm, dur, seed=3, load=drive_off_load)
    s = sl.envelope(s, [(0, 0.8), (0.3, 1.0), (1.4, 1.0), (2.9, 0.05), (3.0, 0.0)], curve="lin")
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
