#!/usr/bin/env python3
"""Writes the clock's chimes into sounds/: bell strikes made of sine partials
that die away, each higher partial faster, as a struck bell's do.

    tools/make-chimes.py [FOLDER]

The output is the same every run, so the committed files can be checked by
running this again and comparing.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050  # plenty for partials below 3 kHz, and half the size of 44.1 kHz
PEAK = 0.8    # of full scale, so a chime is never harsher than other event sounds

# A bell's partials: ratio to the strike note, loudness, and how many seconds
# it takes to fall by e (hum, prime, tierce, quint, nominal, and two above).
PARTIALS = [
    (0.5, 0.35, 1.6),
    (1.0, 1.00, 1.0),
    (1.2, 0.45, 0.7),
    (1.5, 0.30, 0.55),
    (2.0, 0.40, 0.45),
    (2.5, 0.15, 0.3),
    (3.0, 0.10, 0.22),
]


def strike(samples, start, frequency):
    """Adds one strike of the bell at `frequency` Hz from sample `start` on."""
    for i in range(start, len(samples)):
        t = (i - start) / RATE
        attack = min(1.0, t / 0.004)  # 4 ms, so the strike does not click
        value = 0.0
        for ratio, loudness, decay in PARTIALS:
            value += loudness * math.exp(-t / decay) * math.sin(2 * math.pi * ratio * frequency * t)
        samples[i] += attack * value


def chime(seconds, strikes):
    """A chime of `seconds` with (start in seconds, frequency) strikes."""
    samples = [0.0] * int(seconds * RATE)
    for start, frequency in strikes:
        strike(samples, int(start * RATE), frequency)
    # The last 30 ms fade out, so it ends in silence.
    fade = int(0.03 * RATE)
    for i in range(fade):
        samples[-1 - i] *= i / fade
    scale = PEAK / max(abs(s) for s in samples)
    return [round(s * scale * 32767) for s in samples]


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack("<%dh" % len(samples), *samples))


E5, C5, G4, C4 = 659.26, 523.25, 392.00, 261.63

CHIMES = {
    "quarter.wav": chime(1.4, [(0.0, E5)]),
    "half.wav": chime(1.8, [(0.0, E5), (0.45, C5)]),
    "hour.wav": chime(2.0, [(0.0, G4), (0.6, C4)]),
}

if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, samples in CHIMES.items():
        write(os.path.join(folder, name), samples)
