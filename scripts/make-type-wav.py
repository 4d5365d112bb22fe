#!/usr/bin/env python3
"""Writes data/Others/Type.wav: a short, quiet key click (16-bit mono PCM).

A few milliseconds of decaying noise for the key's strike, a damped low tone for the body,
and a soft second tick as the key returns. Seeded, so the file is the same on every run.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
DURATION = 0.030      # seconds
PEAK = 0.22           # of full scale: quiet


def samples():
    rng = random.Random(1979)
    n = int(RATE * DURATION)
    out = []
    for i in range(n):
        t = i / RATE
        strike = rng.uniform(-1.0, 1.0) * math.exp(-t / 0.0015)
        body = math.sin(2 * math.pi * 1800 * t) * math.exp(-t / 0.004) * 0.6
        tr = t - 0.018
        release = 0.0
        if tr >= 0:
            release = rng.uniform(-1.0, 1.0) * math.exp(-tr / 0.001) * 0.35
        # Short fade at both ends so the click starts and stops without a pop.
        fade = min(1.0, i / 16.0, (n - 1 - i) / 64.0)
        out.append((strike + body + release) * fade)
    top = max(abs(s) for s in out) or 1.0
    return [int(round(s / top * PEAK * 32767)) for s in out]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "Others", "Type.wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", s) for s in samples()))
    print(path)


if __name__ == "__main__":
    main()
