#!/usr/bin/python3
"""Onset and chart quality of trilane-chart on rendered songs with known note times.

Renders the test songs (clean, with reverb, with noise, low-passed, and 12 dB down, both
re-encoded and as the same MP3 with its gain fields lowered), runs
`trilane-chart --onsets` and `trilane-chart` on each, runs every `aubioonset` method on
the same files, and scores them with the onset F-measure (one-to-one matching within
+-50 ms). Per style it reports the chart: notes per second over the song and in its
densest 5 s, precision against the real onsets, and the share of the strong accents kept.
With --play every chart is also played by `trilane --autoplay` in both modes, and by the
same bot with a person's reaction and lane-change times. --difficulty easy measures the
Easy charts the game makes from those charts (`trilane-chart --difficulty easy`), played
by a slower human-like player (a reaction of 0.25 s unless --reaction says otherwise).
Usage: quality.py [--bin build/bin] [--work DIR] [--seeds 1 2] [--seconds 45] [--play]
                  [--difficulty normal|easy] [--reaction S]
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
FLURRY = 0.12  # accents closer than this (sixteenths above 125 BPM) are one gesture
LEAD_IN = 1.0  # no chart note comes earlier
MODES = ["slash", "archer"]
HEARTS = 3
HUMAN_REACTION = {"normal": 0.15, "easy": 0.25}  # seconds before a monster that appeared is acted on
HUMAN_LANE_CHANGE = 0.15  # seconds to move from one lane or shoot button to the next


def run_chart(binary, path, onsets, difficulty="normal"):
    args = [str(binary), str(path)] + (["--onsets"] if onsets else ["--difficulty", difficulty])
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


def densest(chart, seconds=5.0):
    """Notes per second in the busiest `seconds` of a chart."""
    times = np.sort(np.asarray(chart, dtype=float))
    if len(times) == 0:
        return 0.0
    most = max(np.searchsorted(times, t + seconds, side="left") - i for i, t in enumerate(times))
    return most / seconds


def accents_kept(accents, chart):
    """Share of the strong accents that have a chart note within the onset window."""
    if len(accents) == 0:
        return 1.0
    if len(chart) == 0:
        return 0.0
    return len(mir_eval.util.match_events(np.asarray(accents), np.sort(np.asarray(chart)), WINDOW)) / len(accents)


def accent_groups(accents):
    """The strong accents as a player can follow them: hits closer than FLURRY to the one
    before (the sixteenths of a drum fill, a flam) are one gesture, played as one note."""
    groups = []
    for a in sorted(accents):
        if groups and a - groups[-1][-1] < FLURRY:
            groups[-1].append(a)
        else:
            groups.append([a])
    return groups


def groups_kept(accents, chart):
    """Share of the accent gestures with a chart note on one of their hits."""
    groups = accent_groups(accents)
    if not groups:
        return 1.0
    times = np.sort(np.asarray(chart, dtype=float))
    near = lambda a: len(times) and np.min(np.abs(times - a)) <= WINDOW
    return sum(any(near(a) for a in g) for g in groups) / len(groups)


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
    parser.add_argument("--play", action="store_true",
                        help="also play every chart with trilane --autoplay, and the busy ones with the human-like player")
    parser.add_argument("--difficulty", choices=["normal", "easy"], default="normal")
    parser.add_argument("--reaction", type=float, help="the human-like player's reaction in seconds")
    args = parser.parse_args()
    reaction = args.reaction if args.reaction is not None else HUMAN_REACTION[args.difficulty]
    chart_bin = Path(args.bin) / "trilane-chart"
    folder = Path(args.work) / "material"
    entries = material.make_set(folder, args.seconds, tuple(args.seeds))
    # The same MP3 files 12 dB down without re-encoding them (only their gain fields change).
    for e in [e for e in entries if e["kind"] == "clean"]:
        quieter = e["file"].replace(".mp3", "-gain.mp3")
        if not (folder / quieter).exists() or (folder / quieter).stat().st_mtime < (folder / e["file"]).stat().st_mtime:
            mp3gain.lower_gain(folder / e["file"], folder / quieter)
        entries.append({**e, "file": quieter, "kind": "gain"})

    # Every command runs once, in parallel; the table below only reads the results.
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        jobs = {}
        for e in entries:
            path = folder / e["file"]
            jobs[(e["file"], "chart")] = pool.submit(run_chart, chart_bin, path, False, args.difficulty)
            if e["kind"] not in ("quiet", "gain"):
                jobs[(e["file"], "onsets")] = pool.submit(run_chart, chart_bin, path, True)
                for m in AUBIO_METHODS:
                    jobs[(e["file"], m)] = pool.submit(run_aubio, path, m)
        results = {key: job.result() for key, job in jobs.items()}

    kinds = ["clean", "reverb", "noise", "lowpass"]
    ours = {k: [] for k in kinds}
    aubio = {k: {m: [] for m in AUBIO_METHODS} for k in kinds}
    songs = {}
    print(f"{'file':28} {'ours F':>7} {'best aubio':>18}   chart P  notes/s")
    for e in entries:
        song = songs.setdefault(e["song"], {"style": e["style"], "busy": e["busy"], "F": {}})
        if e["kind"] in ("quiet", "gain"):
            song[e["kind"]] = results[(e["file"], "chart")]
            continue
        ref = e["onsets"]
        times, _ = results[(e["file"], "onsets")]
        f = f_measure(ref, times)[0]
        ours[e["kind"]].append(f)
        song["F"][e["kind"]] = f
        scores = {m: f_measure(ref, results[(e["file"], m)])[0] for m in AUBIO_METHODS}
        for m, v in scores.items():
            aubio[e["kind"]][m].append(v)
        best = max(scores, key=scores.get)
        line = f"{e['file']:28} {f:7.3f} {best:>10} {scores[best]:7.3f}"
        if e["kind"] == "clean":
            chart = results[(e["file"], "chart")]
            song.update(chart=chart, path=folder / e["file"], precision=f_measure(ref, chart)[1],
                        rate=len(chart) / args.seconds, densest=densest(chart),
                        strict=accents_kept([a for a in e["accents"] if a > LEAD_IN + WINDOW], chart),
                        kept=groups_kept([a for a in e["accents"] if a > LEAD_IN + WINDOW], chart))
            line += f"   {song['precision']:6.3f}  {song['rate']:6.2f}"
        print(line)

    print()
    print(f"{'renders':10} {'ours':>6}  " + " ".join(f"{m:>8}" for m in AUBIO_METHODS))
    for k in kinds:
        row = " ".join(f"{np.mean(aubio[k][m]):8.3f}" for m in AUBIO_METHODS)
        print(f"{k:10} {np.mean(ours[k]):6.3f}  {row}")

    play = play_charts(songs, Path(args.bin), Path(args.work) / f"charts-{args.difficulty}", reaction) if args.play else None
    print(f"\n{args.difficulty} charts")
    print_styles(songs, play)

    degraded = [f for k in kinds[1:] for f in ours[k]]
    best_clean = max(np.mean(aubio["clean"][m]) for m in AUBIO_METHODS)
    best_degraded = max(np.mean([f for k in kinds[1:] for f in aubio[k][m]]) for m in AUBIO_METHODS)
    print(f"\nevery onset, clean:    F {np.mean(ours['clean']):.3f} (target >= 0.95; aubio's best {best_clean:.3f})")
    print(f"every onset, degraded: F {np.mean(degraded):.3f} (target >= 0.85; aubio's best {best_degraded:.3f})")
    every = list(songs.values())
    print(f"chart precision: min {min(c['precision'] for c in every):.3f}, "
          f"mean {np.mean([c['precision'] for c in every]):.3f} (target >= 0.97)")
    print(f"chart notes per second: {min(c['rate'] for c in every):.2f} to {max(c['rate'] for c in every):.2f} "
          f"(target {'at most 60 % of Normal' if args.difficulty == 'easy' else '0.8 to 4'}); densest 5 s at most "
          f"{max(c['densest'] for c in every):.2f} (target <= {2.5 if args.difficulty == 'easy' else 5})")
    print(f"strong accents kept: min {min(c['kept'] for c in every):.3f} (target >= 0.9; a drum fill's sixteenths "
          f"count as one); every hit on its own: min {min(c['strict'] for c in every):.3f}")
    gain_diffs = [chart_difference(c["chart"], c["gain"]) for c in every]
    diffs = [chart_difference(c["chart"], c["quiet"]) for c in every]
    share = sum(diffs) / sum(len(c["chart"]) for c in every)
    print(f"chart of the same MP3 at -12 dB: differs by at most {max(gain_diffs)} note(s) (target <= 1); per song {gain_diffs}")
    print(f"chart of the song rendered at -12 dB and encoded again: differs by at most {max(diffs)} note(s), "
          f"{100 * share:.1f} % of all notes (target <= 1 %); per song {diffs}")
    if play:
        print_play_summary(songs, play, reaction, args.difficulty)


def play_level(binary, chart, mode, reaction):
    """A level of the chart by the bot, or (with a reaction) by the human-like player."""
    args = [str(binary), "--headless", "--chart", str(chart), "--mode", mode, "--autoplay", "--decline-continue"]
    if reaction:
        args += ["--reaction", str(reaction), "--lane-change", str(HUMAN_LANE_CHANGE)]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return json.loads(out.strip().splitlines()[-1])


def play_charts(songs, bin_dir, folder, reaction):
    """Plays every clean song's chart in both modes, by the bot and by the human-like player."""
    folder.mkdir(parents=True, exist_ok=True)
    jobs = {}
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        for name, song in songs.items():
            chart = folder / f"{name}.json"
            chart.write_text(json.dumps({"noteDatas": [{"timeAppear": float(t)} for t in song["chart"]]}))
            for mode in MODES:
                jobs[(name, mode)] = pool.submit(play_level, bin_dir / "trilane", chart, mode, 0)
                jobs[(name, mode, "human")] = pool.submit(play_level, bin_dir / "trilane", chart, mode, reaction)
        return {key: job.result() for key, job in jobs.items()}


def print_play_summary(songs, play, reaction, difficulty):
    bot = [play[(n, m)] for n in songs for m in MODES]
    three = sum(r["stars"] == 3 and r["result"] == "complete" for r in bot)
    print(f"autoplay: {three} of {len(bot)} levels (every chart, both modes) complete with 3 stars (target: all)")
    # On Normal the busy styles are the test; on Easy every style must be kind to a slower player.
    easy = difficulty == "easy"
    levels = [(n, m) for n, song in songs.items() if easy or song["busy"] for m in MODES]
    kept = [HEARTS - play[(n, m, "human")]["heartsLost"] for n, m in levels]
    print(f"human-like player (reaction {reaction * 1000:.0f} ms, lane change {HUMAN_LANE_CHANGE} s) on "
          f"{'every style' if easy else 'the busy styles'}: at least {min(kept)} of {HEARTS} hearts kept over "
          f"{len(levels)} levels (target {'3' if easy else '>= 2'}); hearts lost per level {[HEARTS - k for k in kept]}")


def print_styles(songs, play):
    """One line per style, over its seeds: the chart's density, precision and accents, the
    detector's F, the re-encoded quieter copy and, when played, the levels."""
    print()
    header = (f"{'style':11} {'notes/s':>7} {'dense5s':>7} {'chart P':>7} {'accents':>7} {'strict':>7} {'F clean':>7} {'F degr':>7} "
              f"{'-12dB':>6}")
    if play:
        header += f" {'auto stars':>10} {'human hearts':>12}"
    print(header)
    styles = {}
    for name, song in songs.items():
        styles.setdefault(song["style"], []).append(name)
    for style, names in styles.items():
        group = [songs[n] for n in names]
        changed = sum(chart_difference(c["chart"], c["quiet"]) for c in group)
        total = sum(len(c["chart"]) for c in group)
        degraded = [f for c in group for k, f in c["F"].items() if k != "clean"]
        line = (f"{style:11} {np.mean([c['rate'] for c in group]):7.2f} {max(c['densest'] for c in group):7.2f} "
                f"{min(c['precision'] for c in group):7.3f} {min(c['kept'] for c in group):7.3f} {min(c['strict'] for c in group):7.3f} "
                f"{np.mean([c['F']['clean'] for c in group]):7.3f} {np.mean(degraded):7.3f} "
                f"{100 * changed / max(total, 1):5.1f}%")
        if play:
            stars = min(play[(n, m)]["stars"] for n in names for m in MODES)
            hearts = [HEARTS - play[(n, m, "human")]["heartsLost"] for n in names for m in MODES if (n, m, "human") in play]
            line += f" {stars:10d} {min(hearts) if hearts else '-':>12}"
        print(line)


if __name__ == "__main__":
    main()
