#!/usr/bin/env python3
"""Writes the timelines of the desktop's simulated interstitial card, assets/symbols/ad.json, and
the card's bleed under assets/art/ad/.

The card (art/ad/card.svg) and its close button are drawn by hand: a full-stage dimming with the
advertisement's panel on it. On a screen wider or taller than the stage the dimming goes on past
its edges (the bleed, four pieces of the same colour), so the screen under the card is dimmed to
its edges and the panel is never repeated there. Run:
    python3 tools/art/ad_symbols.py
"""
import json
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))

from svgkit import BLEED_EXTENT, write, write_bleed  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
ART = "art/ad/"


def dimming():
    """The card's own dimming, read from its drawing: colour and opacity."""
    card = (ASSETS / ART / "card.svg").read_text()
    m = re.search(r'<rect width="2048" height="1536" fill="(#[0-9a-f]{6})" opacity="([\d.]+)"/>', card)
    return m.group(1), m.group(2)


def build():
    colour, opacity = dimming()
    x0, y0, x1, y1 = BLEED_EXTENT
    # opacity on the shape, as the card has it: one flat layer
    body = f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="{colour}" opacity="{opacity}"/>'
    bleed = write_bleed(lambda name, box, b, d: write(ASSETS, ART + name + ".svg", box, b, d),
                        "card", body)
    return {"symbols": {
        "ad_card": {"children": [
            {"name": "panel", "symbol": "ad_panel"},
            {"name": "close", "symbol": "ad_close", "x": 1700, "y": 120},
        ]},
        "ad_panel": {"svg": ART + "card.svg", "bleed": bleed},
        "ad_close": {"svg": ART + "close.svg"},
    }}


def main():
    out = ASSETS / "symbols" / "ad.json"
    out.write_text(json.dumps(build(), indent=1) + "\n")
    print(out)


if __name__ == "__main__":
    main()
