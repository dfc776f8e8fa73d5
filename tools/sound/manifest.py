#!/usr/bin/env python3
"""Writes assets/sound/manifest.txt: every sound path as the app asks for it
("sound/...mp3"), a tab, and its kind (music, loop, effect or voice)."""

import os

import effects
import voices

MANIFEST = os.path.join(effects.OUT_DIR, "manifest.txt")


def entries():
    out = [("sound/%s.mp3" % name, kind) for name, (kind, _, _) in sorted(effects.SOUNDS.items())]
    out += [("sound/gadanie/%s.mp3" % ident, "voice") for ident, _, _ in voices.read_table()]
    return out


def main():
    with open(MANIFEST, "w", encoding="utf-8", newline="\n") as f:
        for path, kind in entries():
            f.write("%s\t%s\n" % (path, kind))
    print("manifest: %d sounds" % len(entries()))


if __name__ == "__main__":
    main()
