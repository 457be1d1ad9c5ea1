#!/usr/bin/python3
"""Speed of trilane-chart on a 4-minute MP3, side by side with decoding alone
(`mpg123 -q -t`) and with `aubioonset` on the same file, as ratios measured in one run;
then what importing a 4-minute song leaves in the game's memory once its analysis ended
(`bench_notelocal`).

Each command runs --repeat times (best time kept, after one warm-up run of each).
Usage: speed.py [--bin build/bin] [--work DIR] [--repeat 7]
"""

import argparse
import json
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import material  # noqa: E402


def best_time(command, repeat):
    subprocess.run(command, check=True, capture_output=True)
    best = float("inf")
    for _ in range(repeat):
        start = time.perf_counter()
        subprocess.run(command, check=True, capture_output=True)
        best = min(best, time.perf_counter() - start)
    return best


def import_memory_mb(bin_dir):
    out = subprocess.run([str(Path(bin_dir) / "bench_notelocal"), "--benchmark_format=json"], check=True,
                         capture_output=True, text=True).stdout
    return json.loads(out)["benchmarks"][0]["rss_added_mb"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", default="build/bin")
    parser.add_argument("--work", default="build/bench-onset")
    parser.add_argument("--repeat", type=int, default=7)
    args = parser.parse_args()
    song_file = Path(args.work) / "speed" / "pop-4min.mp3"
    if not song_file.exists():
        song_file.parent.mkdir(parents=True, exist_ok=True)
        material.write_mp3(song_file, material.pop(7, seconds=240).render())

    chart = best_time([str(Path(args.bin) / "trilane-chart"), str(song_file)], args.repeat)
    decode = best_time(["mpg123", "-q", "-t", str(song_file)], args.repeat)
    aubio = best_time(["aubioonset", "-i", str(song_file)], args.repeat)
    print(f"file: {song_file} (4 minutes, 44.1 kHz stereo)")
    print(f"mpg123 -q -t (decoding only): {decode * 1000:7.1f} ms")
    print(f"trilane-chart:                {chart * 1000:7.1f} ms   {chart / decode:.2f} x decoding (target <= 1.0)")
    print(f"aubioonset:                   {aubio * 1000:7.1f} ms   trilane-chart takes {chart / aubio:.2f} of it (target <= 0.4)")
    print(f"an import's memory:           {import_memory_mb(args.bin):7.1f} MB left once its analysis ended (target <= 10)")


if __name__ == "__main__":
    main()
