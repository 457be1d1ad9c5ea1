"""Test songs with known note times for the onset benchmarks.

Each song is rendered from a seeded arrangement (drums, bass, chords, melody, pads) and
written as an MP3 with LAME, together with the exact start time of every note and of its
strong accents: the kicks, the snares that are not ghost notes, and the first note of each
bar. Degraded copies add reverb, noise or a low-pass filter; a quiet copy is the same song
12 dB down.
"""

import json
import subprocess
from concurrent.futures import ProcessPoolExecutor
import wave
from pathlib import Path

import numpy as np
from scipy import signal

RATE = 44100
MERGE = 0.03  # note starts closer than this are heard as one onset
FADE = int(0.005 * RATE)
GHOST = 0.5  # a snare played softer than this is a ghost note, not an accent
VERSION = 4  # of the rendered set; a folder rendered by another version is rendered again


# ---------------------------------------------------------------------------------------
# Instruments: each returns a mono signal for one note.

def _env(n, attack, decay, rate=RATE):
    t = np.arange(n) / rate
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-t / decay)


def kick(rng, vel):
    n = int(1.2 * RATE)
    t = np.arange(n) / RATE
    freq = 45 + 90 * np.exp(-t / 0.035)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    body = np.sin(phase) * np.exp(-t / 0.18)
    click = rng.standard_normal(n) * np.exp(-t / 0.003) * 0.3
    return vel * (body + click)


def snare(rng, vel):
    n = int(0.3 * RATE)
    t = np.arange(n) / RATE
    tone = np.sin(2 * np.pi * 185 * t) * np.exp(-t / 0.05)
    b, a = signal.butter(2, [1200 / (RATE / 2), 9000 / (RATE / 2)], "band")
    noise = signal.lfilter(b, a, rng.standard_normal(n)) * np.exp(-t / 0.09) * 1.6
    return vel * 0.8 * (0.6 * tone + noise)


def hat(rng, vel, open_=False):
    n = int((0.4 if open_ else 0.08) * RATE)
    t = np.arange(n) / RATE
    b, a = signal.butter(4, 6000 / (RATE / 2), "high")
    noise = signal.lfilter(b, a, rng.standard_normal(n))
    return vel * 0.35 * noise * np.exp(-t / (0.15 if open_ else 0.02))


def _midi(p):
    return 440.0 * 2 ** ((p - 69) / 12)


def bass(rng, vel, pitch, dur):
    n = int((dur + 0.1) * RATE)
    t = np.arange(n) / RATE
    f = _midi(pitch)
    saw = 2 * ((f * t) % 1.0) - 1
    b, a = signal.butter(2, min(0.99, 900 / (RATE / 2)))
    tone = signal.lfilter(b, a, saw)
    env = _env(n, 0.004, 0.35) * (t < dur) + (t >= dur) * np.exp(-(t - dur) / 0.02) * np.exp(-dur / 0.35)
    return vel * 0.7 * tone * env


def pluck(rng, vel, pitch, dur):
    """Karplus-Strong string."""
    n = int((dur + 0.3) * RATE)
    period = max(2, int(round(RATE / _midi(pitch))))
    buf = rng.uniform(-1, 1, period)
    out = np.empty(n)
    # The loop runs per period, not per sample, to stay quick in numpy.
    pos = 0
    while pos < n:
        m = min(period, n - pos)
        out[pos:pos + m] = buf[:m]
        buf = 0.996 * 0.5 * (buf + np.roll(buf, -1))
        pos += m
    t = np.arange(n) / RATE
    out *= np.where(t < dur, 1.0, np.exp(-(t - dur) / 0.05))
    return vel * 0.5 * out


def piano(rng, vel, pitch, dur):
    n = int((dur + 0.5) * RATE)
    t = np.arange(n) / RATE
    f = _midi(pitch)
    out = np.zeros(n)
    for k in range(1, 9):
        fk = f * k * np.sqrt(1 + 0.0004 * k * k)
        if fk > RATE / 2 - 500:
            break
        out += np.sin(2 * np.pi * fk * t + rng.uniform(0, 6.28)) * np.exp(-t * (1.2 + 0.9 * k)) / k
    hammer = rng.standard_normal(n) * np.exp(-t / 0.004) * 0.15
    out = (out + hammer) * np.clip(t / 0.002, 0, 1)
    out *= np.where(t < dur, 1.0, np.exp(-(t - dur) / 0.08))
    return vel * 0.5 * out


def lead(rng, vel, pitch, dur):
    n = int((dur + 0.1) * RATE)
    t = np.arange(n) / RATE
    f = _midi(pitch) * (1 + 0.006 * np.sin(2 * np.pi * 5.5 * t) * np.clip((t - 0.15) / 0.2, 0, 1))
    phase = 2 * np.pi * np.cumsum(f) / RATE
    # Band-limited square with a touch of second harmonic, rolled off above 3 kHz.
    tone = 0.5 * np.sin(2 * phase)
    for k in range(1, 40, 2):
        if _midi(pitch) * k > 8000:
            break
        tone += np.sin(k * phase) / k / (1 + (_midi(pitch) * k / 3000) ** 2)
    env = np.clip(t / 0.008, 0, 1) * (0.6 + 0.4 * np.exp(-t / 0.1)) * np.where(t < dur, 1.0, np.exp(-(t - dur) / 0.03))
    return vel * 0.25 * tone * env


def pad(rng, vel, pitches, dur):
    """Slow swell under the chords; it starts with a chord, so it adds no onset of its own."""
    n = int((dur + 0.6) * RATE)
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for p in pitches:
        for detune in (-0.004, 0.004):
            f = _midi(p) * (1 + detune)
            out += 2 * ((f * t + rng.uniform()) % 1.0) - 1
    b, a = signal.butter(2, 1500 / (RATE / 2))
    out = signal.lfilter(b, a, out)
    env = np.clip(t / 0.4, 0, 1) * np.where(t < dur, 1.0, np.exp(-(t - dur) / 0.25))
    return vel * 0.04 * out * env


# ---------------------------------------------------------------------------------------
# Arrangements: a list of (time, instrument, arguments), with the note starts.

SCALE = [0, 2, 4, 5, 7, 9, 11]
PROGRESSIONS = [[0, 5, 3, 4], [0, 3, 4, 4], [5, 3, 0, 4], [0, 4, 5, 3]]


def _grid(song, bpm_range, lowest_key, keys):
    """Tempo, bar length, bar count, key and chord progression of a song, drawn from its seed."""
    beat = 60 / song.rng.uniform(*bpm_range)
    bar_len = 4 * beat
    song.bar_len = bar_len
    key = lowest_key + int(song.rng.integers(0, keys))
    prog = PROGRESSIONS[int(song.rng.integers(0, 4))]
    return beat, bar_len, int(song.seconds / bar_len) + 1, key, prog


def _bars(bars, bar_len, key, prog):
    """Each bar's index, chord and start time."""
    for bar in range(bars):
        yield bar, _chord(prog[bar % 4], key), bar * bar_len


def _chord(root_degree, key):
    return [key + SCALE[(root_degree + i) % 7] + 12 * ((root_degree + i) // 7) for i in (0, 2, 4)]


class Song:
    def __init__(self, name, seed, seconds):
        self.name = name
        self.rng = np.random.default_rng(seed)
        self.seconds = seconds
        self.notes = []  # (start, instrument function, args)
        self.bar_len = None  # bars start at multiples of this; None: the song has no bars

    def add(self, time, func, *args, jitter=0.004):
        if 0 <= time < self.seconds - 0.3:
            self.notes.append((max(0.0, time + self.rng.uniform(-jitter, jitter)), func, args))

    def render(self):
        out = np.zeros(int((self.seconds + 1.0) * RATE))
        pan = {}
        left = np.zeros_like(out)
        for start, func, args in self.notes:
            x = func(self.rng, *args)
            x[-FADE:] *= np.linspace(1, 0, FADE)  # no click where the note's buffer ends
            i = int(round(start * RATE))
            m = min(len(x), len(out) - i)
            p = pan.setdefault(func.__name__, self.rng.uniform(0.3, 0.7))
            out[i:i + m] += x[:m] * (1 - p)
            left[i:i + m] += x[:m] * p
        stereo = np.stack([left, out], axis=1)[: int(self.seconds * RATE)]
        return master(stereo)

    def onsets(self):
        return _merge(s for s, _, _ in self.notes)

    def accents(self):
        """The strong accents a chart must keep: kicks, snares louder than a ghost note, and
        the first note of each bar."""
        hits = [s for s, func, args in self.notes if func is kick or (func is snare and args[0] >= GHOST)]
        if self.bar_len:
            starts = sorted(s for s, _, _ in self.notes)
            for bar in range(int(self.seconds / self.bar_len) + 1):
                t0 = bar * self.bar_len
                first = next((s for s in starts if s >= t0 - MERGE), None)
                if first is not None and first < t0 + self.bar_len / 2:
                    hits.append(first)
        return _merge(hits)


def _merge(starts):
    """Note starts closer than MERGE are heard as one onset."""
    merged = []
    for s in sorted(starts):
        if not merged or s - merged[-1] > MERGE:
            merged.append(s)
    return merged


def master(x):
    """Gentle bus compression and a soft limiter to -1 dBFS, like a finished track."""
    level = np.sqrt(np.mean(x ** 2)) + 1e-9
    x = x * (0.18 / level)
    x = np.tanh(x * 1.2) / 1.2
    return x * (0.89 / (np.max(np.abs(x)) + 1e-9))


def _drums(song, beat, bars, bar_len, pattern, rng, start=0.0):
    for bar in range(bars):
        t0 = start + bar * bar_len
        for step, kind, vel in pattern(bar, rng):
            func = {"k": kick, "s": snare, "h": hat, "o": hat}[kind]
            args = (vel, True) if kind == "o" else (vel,)
            song.add(t0 + step * beat / 4, func, *args)


def pop(seed, seconds=45):
    song = Song("pop", seed, seconds)
    rng = song.rng
    beat, bar_len, bars, key, prog = _grid(song, (96, 124), 48, 7)

    def pattern(bar, rng):
        hits = [(0, "k", 1.0), (8, "k", 0.9), (4, "s", 0.9), (12, "s", 0.9)]
        if rng.uniform() < 0.5:
            hits.append((10, "k", 0.7))
        hits += [(i, "h", 0.5 + 0.2 * (i % 4 == 0)) for i in range(0, 16, 2)]
        return hits

    _drums(song, beat, bars, bar_len, pattern, rng)
    for bar in range(bars):
        chord = _chord(prog[bar % 4], key + 12)
        t0 = bar * bar_len
        for p in chord:
            song.add(t0, piano, 0.5, p, bar_len * 0.9, jitter=0.002)
        for i in range(8):
            song.add(t0 + i * beat / 2, bass, 0.8, chord[0] - 12, beat / 2 * 0.8)
        for i in range(8):
            if rng.uniform() < 0.6:
                p = key + 24 + SCALE[int(rng.integers(0, 7))]
                song.add(t0 + i * beat / 2, pluck, 0.7, p, beat / 2)
    return song


def rock(seed, seconds=45):
    song = Song("rock", seed, seconds)
    rng = song.rng
    beat, bar_len, bars, key, prog = _grid(song, (140, 172), 40, 7)

    def pattern(bar, rng):
        hits = [(0, "k", 1.0), (6, "k", 0.8), (8, "k", 0.9), (4, "s", 1.0), (12, "s", 1.0)]
        hits += [(i, "h", 0.6) for i in range(0, 16, 2)]
        if bar % 4 == 3:
            hits += [(13, "s", 0.7), (14, "s", 0.8), (15, "s", 0.9)]
        return hits

    _drums(song, beat, bars, bar_len, pattern, rng)
    for bar, chord, t0 in _bars(bars, bar_len, key, prog):
        for i in range(8):
            song.add(t0 + i * beat / 2, bass, 0.9, chord[0], beat / 2 * 0.9)
            if i % 2 == 0:
                for p in (chord[0] + 12, chord[0] + 19):
                    song.add(t0 + i * beat / 2, lead, 0.8, p, beat * 0.9, jitter=0.002)
    return song


def ballad(seed, seconds=45):
    song = Song("ballad", seed, seconds)
    rng = song.rng
    beat, bar_len, bars, key, prog = _grid(song, (62, 80), 50, 5)
    for bar, chord, t0 in _bars(bars, bar_len, key, prog):
        song.add(t0, pad, 1.0, chord, bar_len, jitter=0)
        song.add(t0, kick, 0.6)
        song.add(t0 + 2 * beat, snare, 0.35)
        arp = [chord[0] - 12, chord[1], chord[2], chord[0] + 12, chord[2], chord[1]]
        for i in range(8):
            song.add(t0 + i * beat / 2, piano, rng.uniform(0.35, 0.7), arp[i % 6], beat)
        for i in range(4):
            if rng.uniform() < 0.7:
                song.add(t0 + i * beat, piano, rng.uniform(0.6, 0.9), key + 24 + SCALE[int(rng.integers(0, 7))], beat)
    return song


def electronic(seed, seconds=45):
    song = Song("electronic", seed, seconds)
    rng = song.rng
    beat, bar_len, bars, key, prog = _grid(song, (122, 132), 45, 7)

    def pattern(bar, rng):
        hits = [(i, "k", 1.0) for i in (0, 4, 8, 12)]
        hits += [(i, "o", 0.6) for i in (2, 6, 10, 14)]
        hits += [(i, "s", 0.8) for i in (4, 12)]
        return hits

    _drums(song, beat, bars, bar_len, pattern, rng)
    for bar, chord, t0 in _bars(bars, bar_len, key, prog):
        song.add(t0, pad, 1.0, [p + 12 for p in chord], bar_len, jitter=0)
        for i in range(16):
            if i % 4 != 0:
                song.add(t0 + i * beat / 4, bass, 0.7, chord[0] - 12 + 12 * (i % 2), beat / 4 * 0.7, jitter=0.001)
        arp = [chord[0] + 24, chord[1] + 24, chord[2] + 24, chord[1] + 24]
        for i in range(16):
            if rng.uniform() < 0.5:
                song.add(t0 + i * beat / 4, pluck, 0.5, arp[i % 4], beat / 4, jitter=0.001)
    return song


def folk(seed, seconds=45):
    """Strummed chords (strings a few milliseconds apart) and a picked melody; no drums."""
    song = Song("folk", seed, seconds)
    rng = song.rng
    beat, bar_len, bars, key, prog = _grid(song, (84, 110), 43, 7)
    strum = [0, 2, 3, 5, 6]  # in eighths
    for bar in range(bars):
        chord = _chord(prog[bar % 4], key)
        voicing = [chord[0], chord[1] + 12, chord[2] + 12, chord[0] + 24]
        t0 = bar * bar_len
        for e in strum:
            vel = 0.8 if e in (0, 4) else 0.55
            for k, p in enumerate(voicing):
                song.add(t0 + e * beat / 2 + k * 0.008, pluck, vel, p, beat, jitter=0.001)
        for i in range(4):
            if rng.uniform() < 0.5:
                song.add(t0 + i * beat + beat / 4, pluck, 0.6, key + 24 + SCALE[int(rng.integers(0, 7))], beat / 2)
    return song


def piano_solo(seed, seconds=45):
    song = Song("piano", seed, seconds)
    rng = song.rng
    beat, bar_len, bars, key, prog = _grid(song, (70, 120), 48, 7)
    for bar, chord, t0 in _bars(bars, bar_len, key, prog):
        dyn = 0.5 + 0.4 * np.sin(bar / 3)
        for half in (0, 2):
            for p in [chord[0] - 12] + chord:
                song.add(t0 + half * beat, piano, dyn * 0.8, p, 2 * beat, jitter=0.003)
        t = 0.0
        while t < 4:
            d = rng.choice([0.5, 1.0, 1.0, 1.5])
            song.add(t0 + t * beat, piano, dyn * rng.uniform(0.6, 1.0), key + 12 + SCALE[int(rng.integers(0, 7))] + 12 * int(rng.integers(0, 2)), d * beat)
            t += d
    return song


def hiphop(seed, seconds=45):
    song = Song("hiphop", seed, seconds)
    rng = song.rng
    beat, bar_len, bars, key, prog = _grid(song, (84, 96), 41, 7)
    swing = beat / 4 * 0.3

    def pattern(bar, rng):
        hits = [(0, "k", 1.0), (7, "k", 0.8), (10, "k", 0.9), (4, "s", 1.0), (12, "s", 1.0)]
        hits += [(i + (0.3 if i % 2 else 0), "h", 0.45) for i in range(0, 16)]
        return hits

    _drums(song, beat, bars, bar_len, pattern, rng)
    for bar, chord, t0 in _bars(bars, bar_len, key, prog):
        song.add(t0, bass, 1.0, chord[0] - 12, beat * 1.5)
        song.add(t0 + 2.5 * beat + swing, bass, 0.8, chord[0] - 12, beat)
        for p in chord:
            song.add(t0, piano, 0.35, p + 24, bar_len * 0.5, jitter=0.002)
    return song


def sparse(seed, seconds=45):
    """Percussion phrases separated by silence, fading in: the quiet stretches must stay empty."""
    song = Song("sparse", seed, seconds)
    rng = song.rng
    t = 0.5
    while t < seconds - 1:
        phrase = rng.uniform(2, 5)
        step = rng.choice([0.25, 0.33, 0.5])
        end = t + phrase
        while t < end:
            kind = rng.choice([kick, snare, hat])
            fade = min(1.0, 0.2 + t / 10)
            song.add(t, kind, fade * rng.uniform(0.5, 1.0))
            t += step
        t += rng.uniform(1.0, 3.0)
    return song


def flute(rng, vel, pitch, dur):
    """A breathy tone with a soft 30 ms attack: the hard case of a gentle onset."""
    n = int((dur + 0.15) * RATE)
    t = np.arange(n) / RATE
    f = _midi(pitch)
    tone = np.sin(2 * np.pi * f * t) + 0.3 * np.sin(4 * np.pi * f * t) + 0.1 * np.sin(6 * np.pi * f * t)
    b, a = signal.butter(2, [min(0.95, 2 * f / (RATE / 2)), min(0.98, 6 * f / (RATE / 2))], "band")
    breath = signal.lfilter(b, a, rng.standard_normal(n)) * 0.3
    env = np.clip(t / 0.03, 0, 1) * np.where(t < dur, 1.0, np.exp(-(t - dur) / 0.05))
    return vel * 0.4 * (tone + breath) * env


def soft(seed, seconds=45):
    """Pads, a soft-attack melody and quiet piano: little percussion to lean on."""
    song = Song("soft", seed, seconds)
    rng = song.rng
    beat, bar_len, bars, key, prog = _grid(song, (72, 100), 52, 7)
    for bar, chord, t0 in _bars(bars, bar_len, key, prog):
        song.add(t0, pad, 1.5, chord, bar_len, jitter=0)
        for p in chord:
            song.add(t0, piano, 0.3, p - 12, bar_len, jitter=0.002)
        t = 0.0
        while t < 4:
            d = rng.choice([0.5, 1.0, 1.0, 2.0])
            if rng.uniform() < 0.85:
                song.add(t0 + t * beat, flute, rng.uniform(0.5, 0.9), key + 12 + SCALE[int(rng.integers(0, 7))], d * beat * 0.95)
            t += d
    return song


def dense(seed, seconds=45):
    """Sixteenth-note drums, bass and arpeggios over wide dynamics, quiet notes included."""
    song = Song("dense", seed, seconds)
    rng = song.rng
    beat, bar_len, bars, key, prog = _grid(song, (105, 125), 45, 7)

    def pattern(bar, rng):
        hits = [(0, "k", 1.0), (8, "k", 0.9), (4, "s", 1.0), (12, "s", 1.0)]
        hits += [(i, "k", 0.5) for i in (3, 11) if rng.uniform() < 0.5]
        hits += [(i, "s", rng.uniform(0.15, 0.35)) for i in range(16) if i % 4 and rng.uniform() < 0.25]
        hits += [(i, "h", rng.uniform(0.2, 0.7)) for i in range(16)]
        return hits

    _drums(song, beat, bars, bar_len, pattern, rng)
    section = 1.0
    for bar in range(bars):
        if bar % 8 == 0:
            section = rng.uniform(0.4, 1.0)
        chord = _chord(prog[bar % 4], key)
        t0 = bar * bar_len
        for i in range(16):
            if rng.uniform() < 0.7:
                song.add(t0 + i * beat / 4, bass, section * rng.uniform(0.5, 0.9), chord[i % 2] - 12, beat / 4 * 0.8)
            arp = [chord[0] + 24, chord[2] + 12, chord[1] + 24, chord[2] + 24]
            if rng.uniform() < 0.6:
                song.add(t0 + i * beat / 4, pluck, section * rng.uniform(0.2, 0.6), arp[i % 4], beat / 4)
    return song


# Busy styles: every note audible, far more onsets than a player can follow. Only their
# accents should become notes.

def harp(seed, seconds=45):
    """Fast arpeggios over two octaves in sixteenths, every note a plucked string; the bar's
    first note and the beats a little stronger, as a harpist plays them."""
    song = Song("harp", seed, seconds)
    rng = song.rng
    beat, bar_len, bars, key, prog = _grid(song, (96, 126), 50, 7)
    for bar, chord, t0 in _bars(bars, bar_len, key, prog):
        tones = [chord[0] - 12, chord[1] - 12, chord[2] - 12, chord[0], chord[1], chord[2], chord[0] + 12, chord[1] + 12]
        up = tones + tones[-2:0:-1]
        for i in range(16):
            accent = 0.95 if i == 0 else 0.75 if i % 4 == 0 else 0.6
            song.add(t0 + i * beat / 4, pluck, accent * rng.uniform(0.85, 1.0), up[i % len(up)], beat / 2, jitter=0.003)
    return song


def dnb(seed, seconds=45):
    """Drum and bass: two-step kick and snare at 160-176 BPM, every sixteenth hi-hat heard,
    a sub bass and a stab on the bar."""
    song = Song("dnb", seed, seconds)
    rng = song.rng
    beat, bar_len, bars, key, prog = _grid(song, (160, 176), 38, 7)

    def pattern(bar, rng):
        hits = [(0, "k", 1.0), (10, "k", 0.9), (4, "s", 1.0), (12, "s", 1.0)]
        if rng.uniform() < 0.4:
            hits.append((7, "k", 0.75))
        hits += [(i, "s", rng.uniform(0.15, 0.3)) for i in (6, 14, 15) if rng.uniform() < 0.3]
        hits += [(i, "h", rng.uniform(0.45, 0.75)) for i in range(16)]
        return hits

    _drums(song, beat, bars, bar_len, pattern, rng)
    for bar, chord, t0 in _bars(bars, bar_len, key, prog):
        song.add(t0, bass, 1.0, chord[0], beat * 2.5)
        song.add(t0 + 2.5 * beat, bass, 0.8, chord[0] + 7, beat)
        for p in chord:
            song.add(t0, lead, 0.5, p + 24, beat / 2, jitter=0.002)
    return song


def runs(seed, seconds=45):
    """Fast piano runs up and down the scale in sixteenths over a kick on every beat."""
    song = Song("runs", seed, seconds)
    rng = song.rng
    beat, bar_len, bars, key, prog = _grid(song, (104, 130), 52, 7)

    def pattern(bar, rng):
        return [(i, "k", 1.0) for i in (0, 4, 8, 12)] + [(i, "s", 0.8) for i in (4, 12)]

    _drums(song, beat, bars, bar_len, pattern, rng)
    degree = 0
    direction = 1
    for bar, chord, t0 in _bars(bars, bar_len, key, prog):
        for p in chord:
            song.add(t0, piano, 0.45, p - 12, bar_len * 0.8, jitter=0.002)
        for i in range(16):
            if rng.uniform() < 0.1:
                direction = -direction
            degree = int(np.clip(degree + direction, 0, 20))
            if degree in (0, 20):
                direction = -direction
            pitch = key + 12 + SCALE[degree % 7] + 12 * (degree // 7)
            song.add(t0 + i * beat / 4, piano, rng.uniform(0.55, 0.8), pitch, beat / 4, jitter=0.004)
    return song


def jazz(seed, seconds=45):
    """A busy jazz comp: swung ride, walking bass on every beat, the bass drum on one, piano
    chords in the Charleston rhythm (on one and on the swung "and" of two) with extra
    stabs, snare comping with ghost notes and the odd kick bomb."""
    song = Song("jazz", seed, seconds)
    rng = song.rng
    beat, bar_len, bars, key, prog = _grid(song, (150, 200), 43, 7)
    swing = beat * 2 / 3  # the swung "and" of each beat

    def comp(t, vel, chord):
        for p in (chord[1] + 12, chord[2] + 12, chord[0] + 24):
            song.add(t, piano, vel, p, beat * 0.6, jitter=0.002)

    for bar, chord, t0 in _bars(bars, bar_len, key, prog):
        for b in range(4):
            tb = t0 + b * beat
            song.add(tb, hat, rng.uniform(0.5, 0.7), True)
            if b % 2 == 1:
                song.add(tb + swing, hat, rng.uniform(0.35, 0.5), True)
            walk = chord[0] - 12 if b == 0 else chord[(b + int(rng.integers(0, 3))) % 3] - 12
            song.add(tb, bass, 1.0 if b == 0 else rng.uniform(0.6, 0.8), walk, beat * 0.9)
            if rng.uniform() < 0.35:
                song.add(tb + swing, snare, rng.uniform(0.12, 0.3))
        song.add(t0, kick, 0.7)  # the bass drum marks each bar's one
        comp(t0, rng.uniform(0.6, 0.8), chord)
        comp(t0 + beat + swing, rng.uniform(0.5, 0.7), chord)
        for slot in (2, 5, 6, 7):
            if rng.uniform() < 0.25:
                comp(t0 + (slot // 2) * beat + (swing if slot % 2 else 0), rng.uniform(0.35, 0.6), chord)
        if rng.uniform() < 0.5:
            slot = int(rng.integers(0, 8))
            song.add(t0 + (slot // 2) * beat + (swing if slot % 2 else 0), snare, rng.uniform(0.7, 0.9))
        if rng.uniform() < 0.3:
            song.add(t0 + int(rng.integers(0, 4)) * beat + swing, kick, 0.8)
    return song


# The gentle end: the chart must still give the player something to do.

def gentle(seed, seconds=45):
    """Slow pads under sparse, soft piano notes."""
    song = Song("gentle", seed, seconds)
    rng = song.rng
    beat, bar_len, bars, key, prog = _grid(song, (68, 84), 50, 7)
    for bar, chord, t0 in _bars(bars, bar_len, key, prog):
        song.add(t0, pad, 1.5, chord, bar_len, jitter=0)
        song.add(t0, piano, rng.uniform(0.45, 0.6), chord[0], bar_len * 0.5)
        for b in range(1, 8):
            if rng.uniform() < (0.6 if b % 2 == 0 else 0.15):
                pitch = key + 12 + SCALE[int(rng.integers(0, 7))]
                song.add(t0 + b * beat / 2, piano, rng.uniform(0.3, 0.55), pitch, beat * 1.5)
    return song


BUSY = [harp, dnb, runs, jazz]
ARRANGEMENTS = [pop, rock, ballad, electronic, folk, piano_solo, hiphop, sparse, soft, dense] + BUSY + [gentle]


# ---------------------------------------------------------------------------------------
# Degradations.

def reverb(x, seed):
    rng = np.random.default_rng(seed)
    n = int(1.8 * RATE)
    t = np.arange(n) / RATE
    ir = rng.standard_normal((n, 2)) * np.exp(-t * 6.9 / 1.6)[:, None]  # RT60 1.6 s
    ir[: int(0.02 * RATE)] = 0
    wet = signal.fftconvolve(x, ir, axes=0)[: len(x)]
    wet *= np.sqrt(np.mean(x ** 2) / (np.mean(wet ** 2) + 1e-12))
    return x + 0.7 * wet


def noise(x, seed, snr_db=15):
    rng = np.random.default_rng(seed)
    white = rng.standard_normal(x.shape)
    pink = signal.lfilter([0.049922035, -0.095993537, 0.050612699, -0.004408786],
                          [1, -2.494956002, 2.017265875, -0.522189400], white, axis=0)
    pink *= np.sqrt(np.mean(x ** 2) / np.mean(pink ** 2)) * 10 ** (-snr_db / 20)
    return x + pink


def lowpass(x, seed, cutoff=2000):
    b, a = signal.butter(4, cutoff / (RATE / 2))
    return signal.lfilter(b, a, x, axis=0)


DEGRADATIONS = {"reverb": reverb, "noise": noise, "lowpass": lowpass}


# ---------------------------------------------------------------------------------------
# Files.

def write_mp3(path, x, bitrate_args=("-V", "2")):
    path = Path(path)
    x = x * min(1.0, 0.99 / (np.max(np.abs(x)) + 1e-12))
    pcm = (np.clip(x, -1, 1) * 32767).astype("<i2")
    wav = path.with_suffix(".wav")
    with wave.open(str(wav), "wb") as w:
        w.setnchannels(pcm.shape[1] if pcm.ndim > 1 else 1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    subprocess.run(["lame", "--quiet", *bitrate_args, str(wav), str(path)], check=True)
    wav.unlink()


def _render_one(folder, seconds, seed, k):
    arrangement = ARRANGEMENTS[k]
    song = arrangement(1000 * seed + k, seconds)
    x = song.render()
    onsets = song.onsets()
    base = f"{song.name}-{seed}"
    bitrate = ("-V", "2") if k % 2 == 0 else ("-b", "128")
    write_mp3(folder / f"{base}.mp3", x, bitrate)
    style = {"style": song.name, "accents": song.accents(), "busy": arrangement in BUSY or arrangement is dense}
    entries = [{"file": f"{base}.mp3", "song": base, "kind": "clean", "onsets": onsets, **style}]
    write_mp3(folder / f"{base}-quiet.mp3", x * 10 ** (-12 / 20), bitrate)
    entries.append({"file": f"{base}-quiet.mp3", "song": base, "kind": "quiet", "onsets": onsets, **style})
    for name, degrade in DEGRADATIONS.items():
        y = degrade(x, seed * 7 + k)
        y *= 0.89 / np.max(np.abs(y))
        write_mp3(folder / f"{base}-{name}.mp3", y, bitrate)
        entries.append({"file": f"{base}-{name}.mp3", "song": base, "kind": name, "onsets": onsets, **style})
    return entries


def make_set(folder, seconds=45, seeds=(1,)):
    """Renders every arrangement clean, degraded and 12 dB down; returns the file list.

    Each entry: {"file", "song", "kind", "onsets", "style", "accents", "busy"}. A folder made
    before by this version with the same songs is reused."""
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    index = folder / "index.json"
    made = {"version": VERSION, "seconds": seconds, "seeds": list(seeds), "songs": len(ARRANGEMENTS)}
    if index.exists():
        cached = json.loads(index.read_text())
        if isinstance(cached, dict) and cached.get("made") == made:
            return cached["entries"]
    jobs = [(seed, k) for seed in seeds for k in range(len(ARRANGEMENTS))]
    with ProcessPoolExecutor() as pool:
        rendered = pool.map(_render_one, [folder] * len(jobs), [seconds] * len(jobs), *zip(*jobs))
        entries = [e for group in rendered for e in group]
    index.write_text(json.dumps({"made": made, "entries": entries}))
    return entries
