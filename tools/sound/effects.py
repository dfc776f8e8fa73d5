#!/usr/bin/env python3
"""Makes every effect, loop and the music under assets/sound/ (the voice
lines are voices.py's).

Usage: effects.py [--jobs N] [NAMES...]   (no names: all of them)
Prints one line per file: kind, loudness (full-band and on a small
speaker) and peak of what went into the encoder, and the length.
"""

import argparse
import concurrent.futures
import os
import shutil
import tempfile

import engines
import foley
import jingles
import music
import sirens
import soundlib as sl

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "sound")

# Loudness targets, LUFS as a small speaker plays them (soundlib.
# speaker_lufs): that is where the app is heard. Effects sit a few dB under
# the voice (about -22 there), the long-running loops lower still, so they
# stay behind the guide. No effect goes above EFFECT_CEILING full-band, so
# a bass-heavy one does not boom on headphones; the music is levelled
# full-band, as the app turns it down under everything else.
EFFECT = -25.0
ENGINE_LOOP = -27.0
HIGH_REVS_LOOP = -26.5
SIREN_LOOP = -25.0
RUSTLE_LOOP = -27.0

# name: (kind, loudness, maker)
SOUNDS = {
    "muzyka": ("music", sl.MUSIC_LUFS, music.music),
    # garage engines: police Dodge 1, lifeguard pickup 2, fire engine 3
    "wjazd1": ("effect", EFFECT, lambda: engines.arrival("police")),
    "wjazd2": ("effect", EFFECT, lambda: engines.arrival("lifeguard")),
    "wjazd3": ("effect", EFFECT, lambda: engines.arrival("fire")),
    "idle1": ("loop", ENGINE_LOOP, lambda: engines.idle_loop("police")),
    "idle2": ("loop", ENGINE_LOOP, lambda: engines.idle_loop("lifeguard")),
    "idle3": ("loop", ENGINE_LOOP, lambda: engines.idle_loop("fire")),
    "wyjazd1": ("effect", EFFECT, lambda: engines.departure("police")),
    "wyjazd2": ("effect", EFFECT, lambda: engines.departure("lifeguard")),
    "wyjazd3": ("effect", EFFECT, lambda: engines.departure("fire")),
    "silnikup": ("effect", EFFECT, engines.rev_up),
    "silnikwysokie": ("loop", HIGH_REVS_LOOP, engines.high_revs_loop),
    "silnikdown": ("effect", EFFECT, engines.rev_down),
    # doors, trunks, hoods, shutters
    "drzwi_open1": ("effect", EFFECT, foley.trunk_open_police),
    "drzwi_open2": ("effect", EFFECT, foley.door_open_front),
    "drzwi_open3": ("effect", EFFECT, foley.door_open_rear),
    "drzwi_open5": ("effect", EFFECT, foley.tailgate_open),
    "drzwi_close4": ("effect", EFFECT, foley.door_close_front),
    "drzwi_close5": ("effect", EFFECT, foley.door_close_rear),
    "drzwi_close6": ("effect", EFFECT, foley.tailgate_close),
    "drzwismiecotw": ("effect", EFFECT, foley.truck_door_open),
    "drzwismieczam": ("effect", EFFECT, foley.truck_door_close),
    "silnik_open1": ("effect", EFFECT, lambda: foley.hood_open(1)),
    "silnik_open2": ("effect", EFFECT, lambda: foley.hood_open(2)),
    "silnik_close1": ("effect", EFFECT, lambda: foley.hood_close(1)),
    "silnik_close2": ("effect", EFFECT, lambda: foley.hood_close(2)),
    "roletaotw": ("effect", EFFECT, lambda: foley.shutter(True)),
    "roletazam": ("effect", EFFECT, lambda: foley.shutter(False)),
    "wycieraczki": ("effect", EFFECT, foley.wipers),
    # sirens: police, lifeguard, ambulance (fire engine beacons), fire brigade
    "syrena3": ("loop", SIREN_LOOP, sirens.wail),
    "syrena2": ("loop", SIREN_LOOP, sirens.yelp),
    "karetka": ("loop", SIREN_LOOP, sirens.two_tone),
    "straz": ("loop", SIREN_LOOP, sirens.mechanical),
    # puzzle board and reward
    "dobrze": ("effect", EFFECT, jingles.well_done),
    "zle": ("effect", EFFECT, jingles.wrong),
    "szelest": ("loop", RUSTLE_LOOP, jingles.rustle_loop),
    "cheer": ("effect", EFFECT, jingles.cheer),
    "good": ("effect", EFFECT, jingles.fanfare),
}


def make(name):
    kind, target, maker = SOUNDS[name]
    samples = maker()
    out = os.path.join(OUT_DIR, name + ".mp3")
    looped = kind in ("loop", "music")
    # loops get a finer encoding: coding noise at the loop point is what
    # would be heard as a tick when the file wraps
    ceiling = None if kind == "music" else sl.EFFECT_CEILING
    loud, spk, peak = sl.write_asset(samples, out, target, loop=looped, vbr=3 if looped else 5,
                                     ceiling=ceiling)
    return name, kind, loud, spk, peak, sl.file_duration(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("names", nargs="*")
    a = ap.parse_args()
    names = a.names or list(SOUNDS)
    unknown = [n for n in names if n not in SOUNDS]
    if unknown:
        raise SystemExit("unknown sounds: %s" % " ".join(unknown))
    tmp = tempfile.mkdtemp(prefix="sndfx_")
    try:
        # the music takes longest: start it first
        names.sort(key=lambda n: SOUNDS[n][0] != "music")
        with concurrent.futures.ProcessPoolExecutor(a.jobs, initializer=sl.use_tmpdir,
                                                    initargs=(tmp,)) as ex:
            for name, kind, loud, spk, peak, dur in ex.map(make, names):
                print("%-7s %-14s %6.1f LUFS (small speaker %6.1f) %6.1f dBFS %6.2f s"
                      % (kind, name, loud, spk, peak, dur))
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
