#!/usr/bin/python3
"""Onset and chart quality of trilane-chart on rendered songs with known note times.

Renders the test songs (clean, with reverb, with noise, low-passed, and 12 dB down, both
re-encoded and as the same MP3 with its gain fields lowered), runs
`trilane-chart --onsets` and `trilane-chart` on each, runs every `aubioonset` method on
the same files, and scores them with the onset F-measure (one-to-one matching within
+-50 ms). Usage: quality.py [--bin build/bin] [--work DIR] [--seeds 1 2] [--seconds 45]
"""

import argparse
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import mir_eval
import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))
import material  # noqa: E402
import mp3gain  # noqa: E402

AUBIO_METHODS = ["hfc", "energy", "complex", "phase", "specdiff", "kl", "mkl", "specflux"]
WINDOW = 0.05


def run_chart(binary, path, onsets):
    args = [str(binary), str(path)] + (["--onsets"] if onsets else [])
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    if onsets:
        rows = [line.split() for line in out.splitlines() if line.strip()]
        return np.array([float(r[0]) for r in rows]), np.array([float(r[1]) for r in rows])
    return np.array([n["timeAppear"] for n in json.loads(out)["noteDatas"]])


def run_aubio(path, method):
    out = subprocess.run(["aubioonset", "-i", str(path), "-O", method], check=True,
                         capture_output=True, text=True).stdout
    return np.array([float(v) for v in out.split()])


def f_measure(reference, estimated):
    reference = np.asarray(reference, dtype=float)
    estimated = np.sort(np.asarray(estimated, dtype=float))
    if len(reference) == 0 or len(estimated) == 0:
        return 0.0, 0.0, 0.0
    return mir_eval.onset.f_measure(reference, estimated, window=WINDOW)


def chart_difference(a, b, tolerance=0.01):
    """Notes in one chart and not in the other (one-to-one within 10 ms)."""
    matched = len(mir_eval.util.match_events(np.asarray(a), np.asarray(b), tolerance)) if len(a) and len(b) else 0
    return (len(a) - matched) + (len(b) - matched)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default="build/bin")
    parser.add_argument("--work", default="build/bench-onset")
    parser.add_argument("--seeds", type=int, nargs="+", default=[1, 2])
    parser.add_argument("--seconds", type=float, default=45)
    args = parser.parse_args()
    chart_bin = Path(args.bin) / "trilane-chart"
    folder = Path(args.work) / "material"
    entries = material.make_set(folder, args.seconds, tuple(args.seeds))
    # The same MP3 files 12 dB down without re-encoding them (only their gain fields change).
    for e in [e for e in entries if e["kind"] == "clean"]:
        quieter = e["file"].replace(".mp3", "-gain.mp3")
        if not (folder / quieter).exists():
            mp3gain.lower_gain(folder / e["file"], folder / quieter)
        entries.append({**e, "file": quieter, "kind": "gain"})

    # Every command runs once, in parallel; the table below only reads the results.
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        jobs = {}
        for e in entries:
            path = folder / e["file"]
            jobs[(e["file"], "chart")] = pool.submit(run_chart, chart_bin, path, False)
            if e["kind"] not in ("quiet", "gain"):
                jobs[(e["file"], "onsets")] = pool.submit(run_chart, chart_bin, path, True)
                for m in AUBIO_METHODS:
                    jobs[(e["file"], m)] = pool.submit(run_aubio, path, m)
        results = {key: job.result() for key, job in jobs.items()}

    kinds = ["clean", "reverb", "noise", "lowpass"]
    ours = {k: [] for k in kinds}
    aubio = {k: {m: [] for m in AUBIO_METHODS} for k in kinds}
    charts = {}
    print(f"{'file':28} {'ours F':>7} {'best aubio':>18}   chart P  notes/s")
    for e in entries:
        ref = e["onsets"]
        if e["kind"] in ("quiet", "gain"):
            charts.setdefault(e["song"], {})[e["kind"]] = results[(e["file"], "chart")]
            continue
        times, _ = results[(e["file"], "onsets")]
        f = f_measure(ref, times)[0]
        ours[e["kind"]].append(f)
        scores = {m: f_measure(ref, results[(e["file"], m)])[0] for m in AUBIO_METHODS}
        for m, v in scores.items():
            aubio[e["kind"]][m].append(v)
        best = max(scores, key=scores.get)
        line = f"{e['file']:28} {f:7.3f} {best:>10} {scores[best]:7.3f}"
        if e["kind"] == "clean":
            chart = results[(e["file"], "chart")]
            charts.setdefault(e["song"], {})["clean"] = chart
            p = f_measure(ref, chart)[1]
            rate = len(chart) / args.seconds
            charts[e["song"]]["precision"] = p
            charts[e["song"]]["rate"] = rate
            line += f"   {p:6.3f}  {rate:6.2f}"
        print(line)

    print()
    print(f"{'renders':10} {'ours':>6}  " + " ".join(f"{m:>8}" for m in AUBIO_METHODS))
    for k in kinds:
        row = " ".join(f"{np.mean(aubio[k][m]):8.3f}" for m in AUBIO_METHODS)
        print(f"{k:10} {np.mean(ours[k]):6.3f}  {row}")
    degraded = [f for k in kinds[1:] for f in ours[k]]
    best_clean = max(np.mean(aubio["clean"][m]) for m in AUBIO_METHODS)
    best_degraded = max(np.mean([f for k in kinds[1:] for f in aubio[k][m]]) for m in AUBIO_METHODS)
    print(f"\nevery onset, clean:    F {np.mean(ours['clean']):.3f} (target >= 0.95; aubio's best {best_clean:.3f})")
    print(f"every onset, degraded: F {np.mean(degraded):.3f} (target >= 0.85; aubio's best {best_degraded:.3f})")
    precision = [c["precision"] for c in charts.values()]
    rates = [c["rate"] for c in charts.values()]
    gain_diffs = [chart_difference(c["clean"], c["gain"]) for c in charts.values()]
    diffs = [chart_difference(c["clean"], c["quiet"]) for c in charts.values()]
    share = sum(diffs) / sum(len(c["clean"]) for c in charts.values())
    print(f"chart precision: min {min(precision):.3f}, mean {np.mean(precision):.3f} (target >= 0.97)")
    print(f"chart notes per second: {min(rates):.2f} to {max(rates):.2f} (target 0.8 to 4)")
    print(f"chart of the same MP3 at -12 dB: differs by at most {max(gain_diffs)} note(s) (target <= 1); per song {gain_diffs}")
    print(f"chart of the song rendered at -12 dB and encoded again: differs by at most {max(diffs)} note(s), "
          f"{100 * share:.1f} % of all notes; per song {diffs}")


if __name__ == "__main__":
    main()
