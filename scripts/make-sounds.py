#!/usr/bin/env python3
"""Writes the program's short wave cues (16-bit mono PCM) into resources/data/Sounds.

Each cue is a few soft bell-like notes: a sine with two quiet overtones and an exponential decay,
so nothing clicks or grates. Run again after changing a tune; the output is deterministic.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050

# name -> list of (start seconds, frequency Hz, length seconds, loudness 0..1)
CUES = {
    "Welcome to Quillaro.wav": [
        (0.00, 523.25, 0.55, 0.50),  # C5
        (0.16, 659.25, 0.55, 0.45),  # E5
        (0.32, 783.99, 0.80, 0.45),  # G5
    ],
    "Project Goal Reached!.wav": [
        (0.00, 523.25, 0.40, 0.45),
        (0.12, 659.25, 0.40, 0.45),
        (0.24, 783.99, 0.40, 0.45),
        (0.36, 1046.50, 0.70, 0.50),  # C6
    ],
    "Chapter Goal Reached!.wav": [
        (0.00, 587.33, 0.45, 0.45),  # D5
        (0.14, 880.00, 0.65, 0.45),  # A5
    ],
    "You have gained an achievement!.wav": [
        (0.00, 783.99, 0.35, 0.40),
        (0.10, 987.77, 0.35, 0.40),  # B5
        (0.20, 1174.66, 0.70, 0.45),  # D6
    ],
}


def render(notes):
    total = max(start + length for start, _, length, _ in notes)
    samples = [0.0] * int(total * RATE)
    for start, freq, length, loud in notes:
        first = int(start * RATE)
        count = int(length * RATE)
        attack = int(0.008 * RATE)  # a short fade-in avoids a click at the note's start
        for n in range(count):
            t = n / RATE
            env = math.exp(-5.0 * t / length)
            if n < attack:
                env *= n / attack
            if n > count - attack:  # and a fade-out at its end
                env *= (count - n) / attack
            v = (math.sin(2 * math.pi * freq * t)
                 + 0.25 * math.sin(2 * math.pi * 2 * freq * t)
                 + 0.08 * math.sin(2 * math.pi * 3 * freq * t)) / 1.33
            samples[first + n] += loud * env * v
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.8 * 32767 / max(peak, 1.0)
    return b"".join(struct.pack("<h", int(s * scale)) for s in samples)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "data", "Sounds")
    os.makedirs(out, exist_ok=True)
    for name, notes in CUES.items():
        with wave.open(os.path.join(out, name), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(render(notes))


if __name__ == "__main__":
    main()
