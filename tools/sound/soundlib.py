"""Shared helpers for the sound generators: running sox and lame, reading
samples back, and the measurements used to normalise and check the output.

Only the Python standard library is used, so the generators run on a plain
Debian machine with sox, lame and the speech packages installed.
"""

import array
import cmath
import math
import os
import subprocess
import sys
import tempfile

RATE = 22050  # every shipped file: 22050 Hz mono
VOICE_LUFS = -18.0  # all voice lines share this loudness
EFFECT_LUFS = -23.0  # effects sit a few dB under the voice
EFFECT_CEILING = -21.5  # full-band: no effect within 3 dB of the voice
MUSIC_LUFS = -24.0  # the music is also turned down by the app itself
PEAK_LIMIT_DB = -1.0  # headroom kept after MP3 encoding


def run(cmd, **kw):
    """Runs a command and fails loudly, so a broken step never yields a
    half-made asset set."""
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)
    if res.returncode != 0:
        sys.stderr.write("failed: %s\n%s\n" % (" ".join(cmd), res.stderr.decode(errors="replace")))
        raise SystemExit(1)
    return res


def sox(*args):
    # -R seeds sox's noise and dither generators with a fixed value, so the
    # same script always gives the same samples.
    run(["sox", "-R", "-V1"] + [str(a) for a in args])


def encode_mp3(wav, mp3, vbr=5):
    """Mono MPEG-2 layer III at 22050 Hz, VBR; small and decodable anywhere."""
    run(["lame", "--quiet", "-m", "m", "--resample", "22.05", "-V", str(vbr),
         "--noreplaygain", wav, mp3])


def read_samples(path, rate=None):
    """Decodes any file sox reads into a list of floats in [-1, 1]."""
    cmd = ["sox", "-R", "-V1", path, "-t", "f32", "-c", "1"]
    if rate:
        cmd += ["-r", str(rate)]
    cmd += ["-"]
    raw = run(cmd).stdout
    a = array.array("f")
    a.frombytes(raw[: len(raw) // 4 * 4])
    if sys.byteorder != "little":
        a.byteswap()
    return list(a)


def file_rate(path):
    return int(float(run(["soxi", "-r", path]).stdout.decode().strip()))


def file_duration(path):
    return float(run(["soxi", "-D", path]).stdout.decode().strip())


def write_samples(path, samples, rate=RATE):
    a = array.array("f", samples)
    if sys.byteorder != "little":
        a.byteswap()
    run(["sox", "-R", "-V1", "-t", "f32", "-r", str(rate), "-c", "1", "-",
         "-b", "16", path], input=a.tobytes())


# ---------------------------------------------------------------- levels


def peak_db(samples):
    p = max((abs(s) for s in samples), default=0.0)
    return 20 * math.log10(p) if p > 0 else -200.0


def _biquad(x, b0, b1, b2, a1, a2):
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        o = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y[i] = o
    return y


def _k_weight(x, rate):
    # ITU-R BS.1770 pre-filter (high shelf) and RLB high-pass, designed for
    # the file's own rate with the bilinear transform.
    f0, g, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (g / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    y = _biquad(x, (vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
                (1 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    return _biquad(y, 1.0, -2.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)


SPEAKER_HZ = 300.0  # a phone or tablet speaker gives little below this


def speaker_filter(x, rate, fc=SPEAKER_HZ):
    """A 4-pole Butterworth high-pass at fc: two biquads (Q 0.541 and
    1.307), standing in for a small speaker's bass roll-off."""
    k = math.tan(math.pi * fc / rate)
    for q in (0.5411961001461969, 1.3065629648763766):
        a0 = 1 + k / q + k * k
        x = _biquad(x, 1 / a0, -2 / a0, 1 / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return x


def speaker_lufs(samples, rate):
    """Loudness as a small speaker plays it: gated BS.1770 loudness after
    speaker_filter."""
    return lufs(speaker_filter(samples, rate), rate)


def lowpass4(x, rate, fc):
    """A 4-pole Butterworth low-pass at fc."""
    k = math.tan(math.pi * fc / rate)
    for q in (0.5411961001461969, 1.3065629648763766):
        a0 = 1 + k / q + k * k
        x = _biquad(x, k * k / a0, 2 * k * k / a0, k * k / a0, 2 * (k * k - 1) / a0,
                    (1 - k / q + k * k) / a0)
    return x


def low_share(samples, rate, fc=200.0):
    """Share of the energy below fc (0 to 1): what a small speaker drops."""
    total = sum(v * v for v in samples)
    if total <= 0:
        return 0.0
    return sum(v * v for v in lowpass4(samples, rate, fc)) / total


def lufs(samples, rate):
    """Gated integrated loudness (BS.1770, mono), in LUFS."""
    if not samples:
        return -200.0
    y = _k_weight(samples, rate)
    block, hop = int(0.4 * rate), int(0.1 * rate)
    if len(y) < block:
        block = hop = len(y)
    powers = []
    for start in range(0, len(y) - block + 1, hop):
        seg = y[start:start + block]
        powers.append(sum(v * v for v in seg) / block)

    def loud(p):
        return -0.691 + 10 * math.log10(p) if p > 0 else -200.0

    gated = [p for p in powers if loud(p) > -70]
    if not gated:
        return -200.0
    rel = loud(sum(gated) / len(gated)) - 10
    gated = [p for p in gated if loud(p) > rel]
    return loud(sum(gated) / len(gated))


def level(src, dst, target_lufs, peak_max=-2.0, strict=True, measure=None):
    """Writes `src` to the 16-bit WAV `dst` at `target_lufs`, with no sample
    above `peak_max` dBFS. Loud transients are held down by a look-ahead
    limiter placed before the gain (sox computes in fixed point, so a gain
    above full scale would clip inside the chain). A very spiky sound (a
    latch click) may not reach the target without audible squashing; unless
    strict, it then stays as loud as its peak allows. `measure` (samples,
    rate) -> dB is what the target is met on; full-band loudness unless
    given. Returns the level reached on it."""
    lufs = measure or globals()["lufs"]
    src_samples = read_samples(src)
    rate = file_rate(src)
    gain = target_lufs - lufs(src_samples, rate)
    src_peak = peak_db(src_samples)
    for _ in range(6):
        chain = []
        if src_peak + gain > peak_max:
            thr = peak_max - gain  # the limit, seen before the gain
            chain = ["compand", "0.0005,0.08", "4:-90,-90,%.2f,%.2f,0,%.2f" % (thr - 4, thr - 4, thr - 1.2),
                     "0", "-90", "0.002"]
        sox(src, "-b", "16", dst, *(chain + ["gain", "%.3f" % gain]))
        out = read_samples(dst)
        miss = target_lufs - lufs(out, rate)
        if abs(miss) < 0.05 and peak_db(out) <= peak_max + 0.3:
            return target_lufs - miss
        gain += miss
        if gain - (target_lufs - lufs(src_samples, rate)) > 6:
            break  # more than 6 dB of limiting: stop pushing
    if strict:
        raise SystemExit("%s: cannot reach %.1f LUFS below %.1f dBFS" % (src, target_lufs, peak_max))
    # as loud as the peak allows, with at most light limiting
    gain = min(peak_max - src_peak + 3.0, target_lufs - lufs(src_samples, rate))
    thr = peak_max - gain
    sox(src, "-b", "16", dst, "compand", "0.0005,0.08",
        "4:-90,-90,%.2f,%.2f,0,%.2f" % (thr - 4, thr - 4, thr - 1.2), "0", "-90", "0.002",
        "gain", "%.3f" % gain)
    out = read_samples(dst)
    if peak_db(out) > peak_max + 0.5:
        sox(src, "-b", "16", dst, "gain", "%.3f" % (peak_max - src_peak))
        out = read_samples(dst)
    return lufs(out, rate)


# --------------------------------------------------------------- spectra

_twiddles = {}


def fft(x):
    """Iterative radix-2 FFT of a list whose length is a power of two."""
    n = len(x)
    a = [complex(v) for v in x]
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            a[i], a[j] = a[j], a[i]
    if n not in _twiddles:
        _twiddles[n] = [cmath.exp(-2j * math.pi * k / n) for k in range(n // 2)]
    tw = _twiddles[n]
    size = 2
    while size <= n:
        half, step = size // 2, n // size
        for start in range(0, n, size):
            for k in range(half):
                t = tw[k * step] * a[start + k + half]
                u = a[start + k]
                a[start + k] = u + t
                a[start + k + half] = u - t
        size *= 2
    return a


def frames(samples, size, hop):
    win = [0.5 - 0.5 * math.cos(2 * math.pi * i / size) for i in range(size)]
    for start in range(0, len(samples) - size + 1, hop):
        yield start, [samples[start + i] * win[i] for i in range(size)]


def frame_analysis(samples, rate, fmin=60.0, fmax=600.0, size=512, hop=None, octave_guard=None):
    """Per frame: rms, f0 (or None), autocorrelation peak, power spectrum.

    The pitch comes from the normalised autocorrelation (computed through the
    FFT); a frame counts as voiced when the peak exceeds 0.5. With
    octave_guard (0 to 1), the shortest lag whose peak reaches that share of
    the best one wins: a period of two or three cycles, which a slightly
    uneven pulse train also shows, is then not taken for the pitch."""
    hop = hop or size // 4
    out = []
    n2 = size * 2
    lag_lo, lag_hi = int(rate / fmax), min(int(rate / fmin), size - 1)
    for start, fr in frames(samples, size, hop):
        rms = math.sqrt(sum(v * v for v in fr) / size)
        bins = fft(fr + [0.0] * size)
        power = [abs(c) ** 2 for c in bins[: size + 1]]
        ac = fft([complex(p) for p in power] + [complex(p) for p in power[size - 1:0:-1]])
        r0 = ac[0].real
        f0, best = None, 0.0
        if r0 > 1e-12:
            # normalise by the window's own autocorrelation so that long lags
            # are not penalised
            bestlag = 0
            rs = {}
            for lag in range(lag_lo, lag_hi + 1):
                r = ac[lag].real / r0 / (1 - lag / size)
                rs[lag] = r
                if r > best:
                    best, bestlag = r, lag
            if octave_guard and best > 0.5:
                for lag in range(lag_lo + 1, bestlag):
                    r = rs[lag]
                    if r > 0.5 and r >= octave_guard * best and r >= rs[lag - 1] and r >= rs[lag + 1]:
                        best, bestlag = r, lag
                        break
            if best > 0.5 and 0 < bestlag < lag_hi:
                # parabolic interpolation around the peak
                ym = ac[bestlag - 1].real
                y0 = ac[bestlag].real
                yp = ac[bestlag + 1].real
                d = ym - 2 * y0 + yp
                shift = 0.5 * (ym - yp) / d if d < 0 else 0.0
                f0 = rate / (bestlag + max(-0.5, min(0.5, shift)))
        out.append({"t": start / rate, "rms": rms, "f0": f0, "r": best,
                    "power": power[::2], "binhz": rate / size})
    return out


def flatness(power, binhz, lo=100.0, hi=4000.0):
    vals = [p for i, p in enumerate(power) if lo <= i * binhz <= hi]
    vals = [max(p, 1e-12) for p in vals]
    g = math.exp(sum(math.log(p) for p in vals) / len(vals))
    return g / (sum(vals) / len(vals))


def semitones(f, ref=100.0):
    return 12 * math.log2(f / ref)


def median(v):
    v = sorted(v)
    if not v:
        return float("nan")
    m = len(v) // 2
    return v[m] if len(v) % 2 else 0.5 * (v[m - 1] + v[m])


def percentile(v, q):
    v = sorted(v)
    if not v:
        return float("nan")
    return v[min(len(v) - 1, int(q / 100 * len(v)))]


def stdev(v):
    if len(v) < 2:
        return 0.0
    m = sum(v) / len(v)
    return math.sqrt(sum((x - m) ** 2 for x in v) / (len(v) - 1))


def ensure_dir(path):
    os.makedirs(path, exist_ok=True)


# ------------------------------------------------------------ synthesis
#
# Sounds are built as lists of float samples at RATE. sox makes the raw
# material (tones, noise) and does all filtering and reverb; Python places
# events at exact sample positions, draws envelopes, and runs the few
# oscillators whose pitch follows a curve (sirens, engine firing), which
# sox's synth cannot keep phase-continuous.


_tmpdir = None


def _tmp(suffix=".wav"):
    global _tmpdir
    if _tmpdir is None:
        _tmpdir = tempfile.mkdtemp(prefix="sndgen_")
    fd, p = tempfile.mkstemp(suffix=suffix, dir=_tmpdir)
    os.close(fd)
    return p


def use_tmpdir(path):
    """Worker processes share the parent's scratch folder, which the parent
    removes when it is done."""
    global _tmpdir
    _tmpdir = tempfile.mkdtemp(prefix="w", dir=path)


def cleanup():
    import shutil
    if _tmpdir:
        shutil.rmtree(_tmpdir, ignore_errors=True)


def secs(n):
    return int(round(n * RATE))


def silence(dur):
    return [0.0] * secs(dur)


def synth(dur, *args, channels=1, fx=()):
    """sox's synth, e.g. synth(0.5, 'pinknoise') or synth(1, 'sine', 220).
    With channels > 1 each channel takes its own tone and they are summed,
    so several partials come out of one call."""
    p = _tmp()
    cmd = ["-n", "-r", RATE, "-c", channels, "-b", "32", "-e", "floating-point", p,
           "synth", "%.6f" % dur] + list(args)
    if channels > 1:
        cmd += ["remix", "-"]
    sox(*(cmd + ["gain", "-12"] + list(fx)))
    s = read_samples(p)
    os.remove(p)
    n = secs(dur)
    s = s[:n] + [0.0] * (n - len(s))
    return [v * 4.0 for v in s]  # undo the -12 dB headroom (about x4)


def process(samples, *fx, keep_length=True):
    """Runs a sox effect chain over a buffer. Input is scaled down first so
    that sox's fixed-point chain never clips, then scaled back."""
    peak = max((abs(v) for v in samples), default=0.0)
    scale = 0.25 / peak if peak > 0 else 1.0
    a, b = _tmp(), _tmp()
    write_float(a, [v * scale for v in samples])
    sox(a, "-b", "32", "-e", "floating-point", b, *fx)
    out = read_samples(b)
    os.remove(a)
    os.remove(b)
    if keep_length:
        out = out[: len(samples)] + [0.0] * (len(samples) - len(out))
    return [v / scale for v in out]


def write_float(path, samples, rate=RATE):
    a = array.array("f", samples)
    if sys.byteorder != "little":
        a.byteswap()
    run(["sox", "-R", "-V1", "-t", "f32", "-r", str(rate), "-c", "1", "-",
         "-b", "32", "-e", "floating-point", path], input=a.tobytes())


def add(buf, src, at=0.0, gain_db=0.0, wrap=False):
    """Mixes `src` into `buf` starting at `at` seconds. With wrap, whatever
    runs past the end continues at the start: used for loops, so that tails
    of notes and events join the loop seamlessly."""
    g = 10 ** (gain_db / 20)
    start = secs(at)
    n = len(buf)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v * g
    return buf


def scale(samples, gain_db):
    g = 10 ** (gain_db / 20)
    return [v * g for v in samples]


def envelope(samples, points, curve="lin"):
    """Multiplies by a piecewise envelope given as (time, gain) points;
    'exp' interpolates in dB, which gives natural decays."""
    out = list(samples)
    pts = sorted(points)
    for i in range(len(out)):
        t = i / RATE
        if t <= pts[0][0]:
            g = pts[0][1]
        elif t >= pts[-1][0]:
            g = pts[-1][1]
        else:
            k = 1
            while pts[k][0] < t:
                k += 1
            (t0, g0), (t1, g1) = pts[k - 1], pts[k]
            u = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
            if curve == "exp" and g0 > 0 and g1 > 0:
                g = g0 * (g1 / g0) ** u
            else:
                g = g0 + (g1 - g0) * u
        out[i] *= g
    return out


def decay(samples, attack, tau, hold=0.0):
    """A percussive envelope: linear attack, optional hold, exponential decay
    with time constant tau, and a short fade to exact zero at the end."""
    out = list(samples)
    n = len(out)
    na, nh = max(1, secs(attack)), secs(hold)
    k = math.exp(-1.0 / (tau * RATE))
    g = 1.0
    tail = min(n, secs(0.01))
    for i in range(n):
        if i < na:
            e = i / na
        elif i < na + nh:
            e = 1.0
        else:
            g *= k
            e = g
        if i >= n - tail:
            e *= (n - i) / tail
        out[i] *= e
    return out


def fade_edges(samples, fin=0.005, fout=0.01):
    out = list(samples)
    a, b = secs(fin), secs(fout)
    for i in range(min(a, len(out))):
        out[i] *= i / a
    for i in range(min(b, len(out))):
        out[len(out) - 1 - i] *= i / b
    return out


def osc(freq, dur, partials=((1, 1.0),), phase=0.0, nyquist_guard=0.45):
    """Additive oscillator whose frequency follows `freq(t)` (Hz). Partials
    are (multiple, amplitude); those above 0.45 x the rate are left out at
    each sample, so fast sweeps never alias."""
    n = secs(dur)
    out = [0.0] * n
    ph = phase
    lim = nyquist_guard * RATE
    two_pi = 2 * math.pi
    for i in range(n):
        f = freq(i / RATE)
        ph += f / RATE
        ph -= math.floor(ph)
        v = 0.0
        for m, amp in partials:
            if m * f < lim:
                v += amp * math.sin(two_pi * m * ph)
        out[i] = v
    return out


def cycles(freq, dur):
    """How many cycles `freq(t)` runs through in `dur` seconds."""
    n = secs(dur)
    return sum(freq(i / RATE) for i in range(n)) / RATE


def periodic(freq, dur):
    """Returns freq scaled by a hair so that it runs a whole number of
    cycles in dur: an oscillator looping over dur then joins without a step."""
    c = cycles(freq, dur)
    k = round(c) / c
    return lambda t: freq(t) * k


def tile_process(loop, *fx):
    """Filters a loop as if it had been playing forever: the chain runs over
    three copies and the middle one is kept, so filter and reverb tails that
    cross the loop point are already in place."""
    n = len(loop)
    out = process(loop * 3, *fx)
    return out[n:2 * n]


def crossfade_loop(samples, length, xfade):
    """Turns a longer take into a seamless loop of `length` seconds: the part
    past the loop point is faded over the start (raised-cosine, gains sum to
    one)."""
    n, x = secs(length), secs(xfade)
    if len(samples) < n + x:
        raise ValueError("take too short for the loop")
    out = samples[:n]
    for i in range(x):
        w = 0.5 - 0.5 * math.cos(math.pi * i / x)
        out[i] = samples[i] * w + samples[n + i] * (1 - w)
    return out


def rotate_to_zero(loop, search=0.25):
    """Rotates a loop to start at a zero crossing where both neighbouring
    samples are tiny, so a player that leaves a gap at the loop point steps
    neither into the first sample nor out of the last one."""
    n = len(loop)
    best, best_i = None, 0
    win = secs(0.005)
    for i in range(1, min(n, max(2, secs(search)))):
        if (loop[i - 1] <= 0 < loop[i]) or (loop[i - 1] >= 0 > loop[i]):
            lvl = sum(abs(loop[(i + k) % n]) for k in range(-win, win)) / (2 * win)
            score = abs(loop[i - 1]) + abs(loop[i]) + 0.1 * lvl
            if best is None or score < best:
                best, best_i = score, i
    return loop[best_i:] + loop[:best_i]


def noise(dur, kind="whitenoise", fx=(), seed=0):
    """Repeatable noise; different seeds give different stretches of sox's
    (fixed-seed) generator, so two sounds never share the same noise."""
    skip = (seed * 7919) % 40000 / 10000.0  # up to 4 s into the sequence
    s = synth(dur + skip, kind, fx=fx)
    return s[secs(skip):][:secs(dur)]


def normalize_peak(samples, peak=0.5):
    p = max((abs(v) for v in samples), default=0.0)
    return [v * peak / p for v in samples] if p > 0 else list(samples)


def asset_level(target, ceiling):
    """The measure effects are levelled on: small-speaker loudness relative
    to `target`, or full-band loudness relative to `ceiling`, whichever is
    higher; levelling it to `target` gives the small-speaker target unless
    that would push the full-band loudness over the ceiling (a bass-heavy
    sound would then boom on a large speaker)."""
    def measure(samples, rate):
        return max(speaker_lufs(samples, rate), lufs(samples, rate) - ceiling + target)
    return measure


def write_asset(samples, mp3, target, peak_max=-3.0, loop=False, vbr=5, ceiling=EFFECT_CEILING):
    """Levels a finished buffer to the small-speaker loudness `target`
    (never above `ceiling` full-band; with no ceiling, to the full-band
    loudness `target`), encodes it and returns (full-band
    loudness, small-speaker loudness, peak) of the WAV that went into the
    encoder. Loops are never limited (a limiter's state would differ on
    either side of the loop point): if the loudness target would push the
    peak over, the loop stays quieter instead."""
    ensure_dir(os.path.dirname(mp3))
    src, dst = _tmp(), _tmp()
    write_float(src, normalize_peak(samples, 0.5))
    measure = asset_level(target, ceiling) if ceiling is not None else lufs
    if loop:
        s = read_samples(src)
        gain = target - measure(s, RATE)
        gain = min(gain, peak_max - peak_db(s))
        sox(src, "-b", "16", dst, "gain", "%.3f" % gain)
    else:
        level(src, dst, target, peak_max, strict=False, measure=measure)
    encode_mp3(dst, mp3, vbr)
    out = read_samples(dst)
    os.remove(src)
    os.remove(dst)
    return lufs(out, RATE), speaker_lufs(out, RATE), peak_db(out)
