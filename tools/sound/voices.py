#!/usr/bin/env python3
"""Speaks every guide line of voice_lines.tsv as Bazo and writes
assets/sound/gadanie/<ID>.mp3.

Voice: festival with the HTS voice cmu_us_slt_arctic_hts (package
festvox-us-slt-hts); README.md says why. The engine itself slows the speech
(its speed rate), sox raises the pitch to Bazo's cartoon register, trims the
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
PITCH_CENTS = 400  # four semitones up: a bright, friendly cartoon guide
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


def make_line(args):
    ident, text, tmp = args
    raw = os.path.join(tmp, ident + "_raw.wav")
    shaped = os.path.join(tmp, ident + "_shaped.wav")
    final = os.path.join(tmp, ident + ".wav")
    speak_raw(text, raw)
    # Trim silence at both ends (keeping a short lead-in and tail so the
    # mouth animation does not start on a cut breath), lift the pitch and
    # drop to the shipped rate.
    sl.sox(raw, "-b", "32", "-e", "floating-point", shaped,
           "highpass", "70",
           "pitch", PITCH_CENTS,
           "silence", "1", "0.02", "-45d", "reverse", "silence", "1", "0.02", "-45d", "reverse",
           "pad", "0.06", "0.18",
           "rate", "-v", sl.RATE)
    sl.level(shaped, final, sl.VOICE_LUFS)
    out = os.path.join(OUT_DIR, ident + ".mp3")
    sl.encode_mp3(final, out)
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
