#!/usr/bin/env python3
"""Speaks every guide line of voice_lines.tsv as Bazo and writes
assets/sound/gadanie/<ID>.mp3.

Voice: festival with the HTS voice cmu_us_slt_arctic_hts (package
festvox-us-slt-hts); README.md says why. The engine itself slows the speech
(its speed rate), rubberband raises the pitch to Bazo's cartoon register
keeping the formants in place (package rubberband-cli), sox trims the
edges, and every line is brought to the same loudness.

Usage: voices.py [--jobs N] [IDS...]   (no ids: all lines)
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import tempfile

import soundlib as sl
import tts

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "sound", "gadanie")
TABLE = os.path.join(HERE, "voice_lines.tsv")

VOICE = "cmu_us_slt_arctic_hts"
SPEED_RATE = 0.82  # hts_engine speed rate: below 1 is slower, for small listeners
ID_RE = re.compile(r"^[A-Z]{2}_\d{2}(_\d{2})?$")


def read_table(path=TABLE):
    rows = []
    with open(path, encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        if header != ["id", "subject", "text"]:
            raise SystemExit("%s: unexpected header %r" % (path, header))
        for n, line in enumerate(f, start=2):
            line = line.rstrip("\n")
            if not line:
                continue
            parts = line.split("\t")
            if len(parts) != 3 or not ID_RE.match(parts[0]) or not parts[2].strip():
                raise SystemExit("%s:%d: bad row" % (path, n))
            rows.append(tuple(parts))
    ids = [r[0] for r in rows]
    if len(ids) != len(set(ids)):
        raise SystemExit("%s: duplicate identifiers" % path)
    return rows


def speak_raw(text, out):
    """Festival's HTS voice at a slower speed rate."""
    txt = out + ".txt"
    with open(txt, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    setup = ("(set! hts_engine_params (append %s::hts_engine_params (list '(\"-r\" %.2f))))"
             % (VOICE, SPEED_RATE))
    sl.run(["text2wave", "-eval", "(voice_%s)" % VOICE, "-eval", setup, txt, "-o", out])
    os.remove(txt)


# How the synthetic voice is lifted to Bazo's register. Each style maps a
# raw festival take to a lifted take at the same length; "unshaped" is the
# same synthesis with no change of pitch, the baseline the others are heard
# against.
PITCH_SEMIS = 4  # four semitones up: a bright, friendly cartoon guide
STYLES = ("formant", "middle", "resample", "unshaped")
SHIPPED_STYLE = "formant"
MIDDLE_FORMANT_SEMIS = 2  # "middle": how far the formants follow the pitch


def lift(src, dst, style):
    """Raises the pitch of the WAV `src` into `dst` by PITCH_SEMIS.

    - formant: a formant-preserving shift (rubberband's R3 engine with -F):
      the harmonics move up, the spectral envelope that carries the vowels
      stays where the speaker put it;
    - middle: the formants move part of the way (a resampling by
      MIDDLE_FORMANT_SEMIS, then a formant-preserving shift for the rest and
      a stretch back to the original length): a smaller-sounding speaker;
    - resample: sox's pitch effect, which moves the formants with the pitch;
    - unshaped: no change."""
    if style == "unshaped":
        shutil.copyfile(src, dst)
    elif style == "resample":
        sl.sox(src, "-b", "32", "-e", "floating-point", dst, "pitch", PITCH_SEMIS * 100)
    elif style == "formant":
        sl.run(["rubberband", "-q", "-3", "-F", "-p", str(PITCH_SEMIS), src, dst])
    elif style == "middle":
        k = MIDDLE_FORMANT_SEMIS
        ratio = 2 ** (k / 12.0)
        fast = dst + ".fast.wav"
        sl.sox(src, "-b", "32", "-e", "floating-point", fast, "speed", "%.6f" % ratio,
               "rate", "-v", sl.file_rate(src))
        sl.run(["rubberband", "-q", "-3", "-F", "-p", str(PITCH_SEMIS - k), "-t", "%.6f" % ratio,
                fast, dst])
        os.remove(fast)
    else:
        raise ValueError(style)


def render(ident, text, out_mp3, tmp, style=SHIPPED_STYLE):
    """Speaks one line in the given style into `out_mp3`, levelled and
    encoded exactly as a shipped line is."""
    base = os.path.join(tmp, "%s_%s" % (ident, style))
    raw, clean, lifted = base + "_raw.wav", base + "_clean.wav", base + "_lifted.wav"
    shaped, final = base + "_shaped.wav", base + ".wav"
    speak_raw(text, raw)
    # a gentle cut below 250 Hz: at the same loudness the words then sit
    # about a decibel higher on a phone or tablet speaker, which plays little
    # of the voice's lowest harmonics anyway
    sl.sox(raw, "-b", "32", "-e", "floating-point", clean, "highpass", "70", "bass", "-5", "250")
    lift(clean, lifted, style)
    # Trim silence at both ends (keeping a short lead-in and tail so the
    # mouth animation does not start on a cut breath) and drop to the
    # shipped rate.
    sl.sox(lifted, "-b", "32", "-e", "floating-point", shaped,
           "silence", "1", "0.02", "-45d", "reverse", "silence", "1", "0.02", "-45d", "reverse",
           "pad", "0.06", "0.18",
           "rate", "-v", sl.RATE)
    # a shipped line must reach the voice's loudness; a comparison take that
    # cannot may stay a little quieter, which the recogniser does not mind
    sl.level(shaped, final, sl.VOICE_LUFS, strict=style == SHIPPED_STYLE)
    sl.encode_mp3(final, out_mp3)
    for p in (raw, clean, lifted, shaped, final):
        os.remove(p)


def make_line(args):
    ident, text, tmp = args
    out = os.path.join(OUT_DIR, ident + ".mp3")
    render(ident, text, out, tmp)
    return ident, sl.file_duration(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("ids", nargs="*")
    a = ap.parse_args()
    if not tts.festival_has(VOICE):
        raise SystemExit("festival voice %s missing: apt-get install festvox-us-slt-hts" % VOICE)
    rows = read_table()
    if a.ids:
        rows = [r for r in rows if r[0] in a.ids]
    sl.ensure_dir(OUT_DIR)
    tmp = tempfile.mkdtemp(prefix="bazo_")
    try:
        with concurrent.futures.ProcessPoolExecutor(a.jobs) as ex:
            for ident, dur in ex.map(make_line, [(r[0], r[2], tmp) for r in rows]):
                print("voice %-9s %.2f s" % (ident, dur))
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
