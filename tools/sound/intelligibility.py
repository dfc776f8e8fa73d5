#!/usr/bin/env python3
"""How well the guide's words come across, judged by an offline speech
recogniser (pocketsphinx with its US English model): every voice line is
transcribed and compared with its text in voice_lines.tsv.

Besides the shipped files, the same lines are spoken again in other styles
(voices.STYLES) and judged alike; "unshaped" (the same synthesis with no
change of pitch) is the baseline. Everything goes through the shipped chain:
levelled, encoded to MP3, decoded, resampled to the recogniser's 16 kHz.

The recogniser's frequency warp is fixed (WARP), so that every voice is
heard through the same filter bank whatever its pitch.

Usage: intelligibility.py [--jobs N] [--styles S,S,...] [--quiet] [--dump FILE]
Default styles: shipped,unshaped. Prints one row per line (its word error
rate in each style), the pooled rate of each style, and the words that every
style missed.
Exits non-zero when the shipped voice is more than GOAL_POINTS behind the
unshaped one.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

import soundlib as sl
import voices

HERE = os.path.dirname(os.path.abspath(__file__))
MODEL = "/usr/share/pocketsphinx/model/en-us"
WARP = "3.0"
GOAL_POINTS = 3.0  # the shipped voice may trail the unshaped one by this much


# Words that sound alike: no voice can make the recogniser, or a listener,
# tell them apart, so they count as the same word.
HOMOPHONES = [("to", "too", "two"), ("where", "wear"), ("there", "their", "they're"),
              ("here", "hear"), ("see", "sea"), ("by", "buy", "bye"), ("for", "four"),
              ("no", "know"), ("one", "won"), ("right", "write"), ("road", "rode", "rowed"),
              ("roll", "role"), ("its", "it's"), ("knocks", "knox")]
SAME = {w: group[0] for group in HOMOPHONES for w in group}


def words(text):
    """Lower-case words without punctuation; hyphenated words count as
    their parts, as the recogniser's dictionary spells most of them."""
    text = text.lower().replace("-", " ")
    return re.findall(r"[a-z']+", text)


def spelled_alike(hyp, ref):
    """A compound heard as its parts ("search lights" for "searchlights"),
    or two words heard as one ("seatbelt" for "seat belt"), is the same
    sound spelled another way: it is respelled as the text has it."""
    whole = set(ref)
    parts = {x + y: (x, y) for x, y in zip(ref, ref[1:])}
    out, i = [], 0
    while i < len(hyp):
        if i + 1 < len(hyp) and hyp[i] + hyp[i + 1] in whole:
            out.append(hyp[i] + hyp[i + 1])
            i += 2
            continue
        if hyp[i] in parts and hyp[i] not in whole:
            out.extend(parts[hyp[i]])
        else:
            out.append(hyp[i])
        i += 1
    return out


def score(text, heard, strict=False):
    """Errors (word-level edit distance) against the text and, per word of
    the text, whether it came through. Strict: spelling as the recogniser
    wrote it, without the two allowances above."""
    ref, hyp = words(text), words(heard)
    if not strict:
        hyp = spelled_alike(hyp, ref)
        ref = [SAME.get(w, w) for w in ref]
        hyp = [SAME.get(w, w) for w in hyp]
    return align(ref, hyp)


def align(ref, hyp):
    """Word-level edit distance, and for each reference word whether it
    came through (matched exactly in the cheapest alignment)."""
    n, m = len(ref), len(hyp)
    d = [[0] * (m + 1) for _ in range(n + 1)]
    for i in range(n + 1):
        d[i][0] = i
    for j in range(m + 1):
        d[0][j] = j
    for i in range(1, n + 1):
        for j in range(1, m + 1):
            d[i][j] = min(d[i - 1][j] + 1, d[i][j - 1] + 1,
                          d[i - 1][j - 1] + (ref[i - 1] != hyp[j - 1]))
    heard = [False] * n
    i, j = n, m
    while i > 0 and j > 0:
        if ref[i - 1] == hyp[j - 1] and d[i][j] == d[i - 1][j - 1]:
            heard[i - 1] = True
            i, j = i - 1, j - 1
        elif d[i][j] == d[i - 1][j - 1] + 1:
            i, j = i - 1, j - 1
        elif d[i][j] == d[i - 1][j] + 1:
            i -= 1
        else:
            j -= 1
    return d[n][m], heard


def recognise(mp3, tmp):
    wav = os.path.join(tmp, os.path.basename(mp3) + ".16k.wav")
    sl.sox(mp3, "-c", "1", "-b", "16", "-r", "16000", wav)
    res = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-warp_params", WARP,
                          "-hmm", os.path.join(MODEL, "en-us"),
                          "-lm", os.path.join(MODEL, "en-us.lm.bin"),
                          "-dict", os.path.join(MODEL, "cmudict-en-us.dict"),
                          "-logfn", "/dev/null"],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    os.remove(wav)
    if res.returncode != 0:
        raise SystemExit("pocketsphinx failed on %s: %s" % (mp3, res.stderr.decode(errors="replace")))
    return " ".join(res.stdout.decode(errors="replace").split())


def judge(args):
    style, ident, text, tmp = args
    if style == "shipped":
        mp3 = os.path.join(voices.OUT_DIR, ident + ".mp3")
    else:
        mp3 = os.path.join(tmp, "%s_%s.mp3" % (ident, style))
        voices.render(ident, text, mp3, tmp, style)
    hyp = recognise(mp3, tmp)
    if style != "shipped":
        os.remove(mp3)
    errors, heard = score(text, hyp)
    strict, _ = score(text, hyp, strict=True)
    return style, ident, dict(words=len(heard), errors=errors, strict=strict, heard=heard, hyp=hyp)


def available():
    missing = [p for p, ok in (("pocketsphinx", shutil.which("pocketsphinx_continuous")),
                               ("pocketsphinx-en-us", os.path.isdir(MODEL)),
                               ("rubberband-cli", shutil.which("rubberband"))) if not ok]
    return missing


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--styles", default="shipped,unshaped")
    ap.add_argument("--quiet", action="store_true", help="no row per voice line")
    ap.add_argument("--dump", help="write every transcript to this TSV file")
    a = ap.parse_args()
    styles = a.styles.split(",")
    bad = [s for s in styles if s != "shipped" and s not in voices.STYLES]
    if bad:
        raise SystemExit("unknown styles: %s (known: shipped %s)" % (" ".join(bad), " ".join(voices.STYLES)))
    missing = available()
    if missing:
        raise SystemExit("missing Debian packages: %s" % " ".join(missing))
    rows = voices.read_table()
    tmp = tempfile.mkdtemp(prefix="asr_")
    res = {}
    try:
        jobs = [(s, r[0], r[2], tmp) for s in styles for r in rows]
        with concurrent.futures.ProcessPoolExecutor(a.jobs) as ex:
            for style, ident, r in ex.map(judge, jobs):
                res[(style, ident)] = r
    finally:
        shutil.rmtree(tmp)
    report(rows, styles, res, a.quiet, a.dump)
    if "shipped" in styles and "unshaped" in styles:
        gap = pooled(rows, res, "shipped") - pooled(rows, res, "unshaped")
        print("the shipped voice is %.1f points from the unshaped one (goal: at most %.0f): %s"
              % (gap, GOAL_POINTS, "goal met" if gap <= GOAL_POINTS else "GOAL MISSED"))
        if gap > GOAL_POINTS:
            sys.exit(1)


def pooled(rows, res, style, key="errors"):
    return 100.0 * sum(res[(style, r[0])][key] for r in rows) / sum(res[(style, r[0])]["words"] for r in rows)


def report(rows, styles, res, quiet, dump):
    if dump:
        with open(dump, "w", encoding="utf-8") as f:
            f.write("style\tid\twords\terrors\theard\n")
            for s in styles:
                for ident, _, _ in rows:
                    r = res[(s, ident)]
                    f.write("%s\t%s\t%d\t%d\t%s\n" % (s, ident, r["words"], r["errors"], r["hyp"]))
    if not quiet:
        print("word error rate per line, and what the recogniser heard (%s)" % styles[0])
        print("%-9s %5s  %s" % ("line", "words", "  ".join("%9s" % s[:9] for s in styles)))
        for ident, _, _ in rows:
            first = res[(styles[0], ident)]
            rates = "  ".join("%8.0f%%" % (100.0 * res[(s, ident)]["errors"] / first["words"])
                              for s in styles)
            print("%-9s %5d  %s  %s" % (ident, first["words"], rates, first["hyp"]))
        print()
    total = sum(res[(styles[0], r[0])]["words"] for r in rows)
    for s in styles:
        errors = sum(res[(s, r[0])]["errors"] for r in rows)
        print("word error rate %-9s %5.1f %%  (%d errors in %d words, %d lines; strict spelling %.1f %%)"
              % (s, pooled(rows, res, s), errors, total, len(rows), pooled(rows, res, s, "strict")))
    # words that no style got across: the synthesis or the word itself is
    # at fault there, not the shaping
    missed = {}
    for ident, _, text in rows:
        for k, w in enumerate(words(text)):
            if not any(res[(s, ident)]["heard"][k] for s in styles):
                missed[w] = missed.get(w, 0) + 1
    common = sorted(missed.items(), key=lambda kv: (-kv[1], kv[0]))
    print("missed in every style: %s" % (", ".join("%s (%d)" % kv for kv in common[:30]) or "none"))


if __name__ == "__main__":
    main()
