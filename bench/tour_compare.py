#!/usr/bin/env python3
"""Two builds' window tours side by side: a markdown table of each screen's figures, before and
after, from the JSON files of bench/window_tour.py (one or more runs each; runs taken in turns
with the other build's are the fair comparison on a shared machine).

usage: tour_compare.py --before A.json [B.json ...] --after C.json [D.json ...] [--size WxH]
Every figure is the median (min to max) over the runs, each a ratio to the floor of its own run.
"""
import argparse
import json
import statistics


def runs_of(files, size):
    out = []
    for f in files:
        d = json.load(open(f))
        out += d.get("sizes", {}).get(size, {}).get("runs", [])
    return out


def spread(v):
    v = [x for x in v if x is not None]
    return (min(v), statistics.median(v), max(v)) if v else None


def fmt(s, digits=2):
    if s is None:
        return "-"
    lo, mid, hi = s
    if lo == hi:
        return f"{mid:.{digits}f}"
    return f"{mid:.{digits}f} ({lo:.{digits}f} to {hi:.{digits}f})"


def bare(r, key="fps"):
    return statistics.mean(b[key] for b in r["bare"])


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--before", nargs="+", required=True)
    ap.add_argument("--after", nargs="+", required=True)
    ap.add_argument("--size", default="1024x768")
    a = ap.parse_args()
    before, after = runs_of(a.before, a.size), runs_of(a.after, a.size)
    if not before or not after:
        raise SystemExit(f"no runs at {a.size}")
    print(f"{a.size}: {len(before)} runs before, {len(after)} after\n")
    print("| screen | frames a second against the bare window: before | after "
          "| rasters after 1 s: before / after | frames soft after 1 s: before / after "
          "| frames not settled in the 1st s / after it: before; after "
          "| CPU a second against the bare window: before | after |")
    print("|---|---|---|---|---|---|---|---|")
    for name in before[0]["screens"]:
        if name not in after[0]["screens"]:
            continue
        row = [name]
        for runs in (before, after):
            row.append(fmt(spread([r["screens"][name]["fps"] / bare(r) for r in runs])))
        row.append(" / ".join(f"{max(r['screens'][name]['rasters_late'] for r in runs):.0f}"
                              for runs in (before, after)))
        row.append(" / ".join(
            "-" if not all("soft_late" in r["screens"][name] for r in runs) else
            f"{max(r['screens'][name]['soft_late'] for r in runs):.0f}" for runs in (before, after)))
        row.append("; ".join(
            "-" if not all("unsettled_late" in r["screens"][name] for r in runs) else
            f"{max(r['screens'][name]['unsettled_first_s'] for r in runs):.0f} / "
            f"{max(r['screens'][name]['unsettled_late'] for r in runs):.0f}"
            for runs in (before, after)))
        for runs in (before, after):
            row.append(fmt(spread([r["screens"][name]["cpu_s"] / bare(r, "cpu_s") for r in runs]),
                           1))
        print("| " + " | ".join(row) + " |")
    print()
    for label, runs in (("before", before), ("after", after)):
        start = spread([statistics.median(r["start_app"]) / statistics.median(r["start_bare"])
                        for r in runs])
        rss = spread([r["rss_kib"] / statistics.mean(b["rss_kib"] for b in r["bare"])
                      for r in runs])
        app = statistics.median(r["rss_kib"] for r in runs) / 1024
        floor = statistics.median(b["rss_kib"] for r in runs for b in r["bare"]) / 1024
        blank = [b["rss_kib"] for r in runs for b in r.get("blank", [])]
        over = spread([r["rss_kib"] / statistics.mean(b["rss_kib"] for b in r["blank"])
                       for r in runs if r.get("blank")])
        tex = statistics.median(r["texture_bytes_max"] for r in runs) / 2**20
        print(f"- {label}: start {fmt(start)} x the bare window; peak resident {app:.0f} MiB "
              f"against the bare window's {floor:.0f}: {fmt(rss)} x"
              + (f"; against the blank window with the libraries "
                 f"({statistics.median(blank) / 1024:.0f} MiB): {fmt(over)} x" if blank else "")
              + f"; texture cache at most {tex:.0f} MiB")
        for key, what in (("soft_stretches", "soft art"),
                          ("unsettled_stretches", "frames not settled")):
            stretches = [x for r in runs for x in r.get(key, [])]
            if not any(key in r for r in runs):
                continue
            late = [x for x in stretches if x.get("after_tap_s") is not None
                    and x["after_tap_s"] + x["seconds"] > 0.8]
            longest = max((x["seconds"] for x in stretches), default=0)
            print(f"  {what}: {sum(x['frames'] for x in stretches)} frames in "
                  f"{len(stretches)} stretches over {len(runs)} tours, the longest "
                  f"{longest:.2f} s; {len(late)} stretches, {sum(x['frames'] for x in late)} "
                  f"frames, reach past 0.8 s after the tap that opened their screen"
                  + (": " + ", ".join(sorted({x["section"] for x in late})) if late else ""))


if __name__ == "__main__":
    main()
