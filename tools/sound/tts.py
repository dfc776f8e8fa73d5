"""The text-to-speech engines that Debian packages offer, behind one call."""

import os
import re
import shutil
import subprocess

import soundlib as sl

FESTIVAL_VOICES = ["cmu_us_slt_arctic_hts", "kal_diphone", "ked_diphone"]
FLITE_VOICES = ["slt", "awb", "rms", "kal16"]
ESPEAK_VOICES = ["en-us", "en-us+f3"]


def speak(engine, voice, text, out):
    """Writes `text` spoken by `voice` of `engine` to the WAV file `out`."""
    if engine == "festival":
        txt = out + ".txt"
        with open(txt, "w") as f:
            f.write(text + "\n")
        try:
            sl.run(["text2wave", "-eval", "(voice_%s)" % voice, txt, "-o", out])
        finally:
            os.remove(txt)
    elif engine == "flite":
        sl.run(["flite", "-voice", voice, "-t", text, "-o", out])
    elif engine == "espeak-ng":
        sl.run(["espeak-ng", "-v", voice, "-w", out, text])
    else:
        raise ValueError(engine)


def festival_has(voice):
    if not shutil.which("festival"):
        return False
    res = subprocess.run(["festival", "-b", "(voice_%s)" % voice],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return res.returncode == 0 and b"SIOD ERROR" not in res.stderr + res.stdout


def available():
    """Every (engine, voice) pair installed on this machine."""
    out = [("festival", v) for v in FESTIVAL_VOICES if festival_has(v)]
    if shutil.which("flite"):
        have = subprocess.run(["flite", "-lv"], stdout=subprocess.PIPE).stdout.decode()
        out += [("flite", v) for v in FLITE_VOICES if re.search(r"\b%s\b" % v, have)]
    if shutil.which("espeak-ng"):
        out += [("espeak-ng", v) for v in ESPEAK_VOICES]
    return out
