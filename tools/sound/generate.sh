#!/bin/sh
# Regenerates every sound of the app: the guide's 63 voice lines, the 38
# effects, loops and music, and assets/sound/manifest.txt; then checks them
# and has a speech recogniser judge how well the guide's words come across.
# The generated files are committed, so nothing here runs at build time.
#
# Usage: tools/sound/generate.sh [--jobs N]
set -eu
here=$(cd "$(dirname "$0")" && pwd)

missing=""
need_cmd() { command -v "$1" >/dev/null 2>&1 || missing="$missing $2"; }
need_cmd python3 python3
need_cmd sox sox
need_cmd soxi sox
need_cmd lame lame
need_cmd text2wave festival
need_cmd flite flite
need_cmd espeak-ng espeak-ng
need_cmd rubberband rubberband-cli
need_cmd pocketsphinx_continuous pocketsphinx
if command -v sox >/dev/null 2>&1 && ! sox -h 2>/dev/null | grep -q 'mp3'; then
    missing="$missing libsox-fmt-mp3"
fi
[ -d /usr/share/festival/voices/us/cmu_us_slt_arctic_hts ] || missing="$missing festvox-us-slt-hts"
[ -f /usr/share/pocketsphinx/model/en-us/en-us.lm.bin ] || missing="$missing pocketsphinx-en-us"
if [ -n "$missing" ]; then
    echo "missing Debian packages:$missing" >&2
    echo "install them with: apt-get install$missing" >&2
    exit 1
fi
if ! command -v mpg123 >/dev/null 2>&1; then
    echo "note: without mpg123 (apt-get install mpg123) the loop joins are not judged" >&2
fi

cd "$here"
python3 voices.py "$@"
python3 effects.py "$@"
python3 manifest.py
python3 check.py
python3 intelligibility.py "$@"
