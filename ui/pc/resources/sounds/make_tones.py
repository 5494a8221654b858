#!/usr/bin/env python3
"""Writes the program's own alert tones as small 8 kHz mono WAV files next to this script.

Run by hand after changing a pattern; the results are committed. Each pattern is a list of
(frequencies in Hz, milliseconds); an empty frequency list is silence.
"""
import math
import os
import struct
import wave

RATE = 8000
PATTERNS = {
    "ringing.wav": [((440, 480), 500), ((), 150), ((440, 480), 500), ((), 350)],
    "call_waiting.wav": [((440,), 200), ((), 400)],
    "incoming_message.wav": [((660,), 90), ((), 30), ((880,), 140)],
    "digital2.wav": [((1000,), 60), ((1200,), 60)] * 4 + [((), 300)],
    "dr2_LongLong.wav": [((440, 480), 400), ((), 200), ((440, 480), 400), ((), 300)],
    "dr3_ShortShortLong.wav": [((440, 480), 150), ((), 100), ((440, 480), 150), ((), 100),
                               ((440, 480), 400), ((), 300)],
    "dr4_ShortLongShort.wav": [((440, 480), 150), ((), 100), ((440, 480), 400), ((), 100),
                               ((440, 480), 150), ((), 300)],
    "dr5_Ringsplash.wav": [((440, 480), 250), ((), 350)],
    "digital1.wav": [((1400,), 80), ((), 40)] * 3 + [((), 400)],
    "mobile1.wav": [((784,), 120), ((988,), 120), ((1175,), 160), ((), 400)],
    "mobile2.wav": [((1319,), 100), ((), 50), ((1319,), 100), ((), 50), ((1047,), 200), ((), 400)],
    "mobile3.wav": [((880,), 80), ((1109,), 80), ((1319,), 80), ((1760,), 160), ((), 400)],
    "moog.wav": [((220, 330), 300), ((247, 370), 300), ((), 300)],
    "moogdualtone.wav": [((262, 392), 250), ((), 80), ((294, 440), 250), ((), 300)],
    "phone.wav": [((425, 475), 400), ((), 200), ((425, 475), 400), ((), 400)],
    "tune.wav": [((523,), 150), ((659,), 150), ((784,), 150), ((1047,), 250), ((), 400)],
}


def samples(pattern):
    for freqs, ms in pattern:
        count = RATE * ms // 1000
        fade = min(40, count // 4)
        for i in range(count):
            if not freqs:
                yield 0
                continue
            value = sum(math.sin(2 * math.pi * f * i / RATE) for f in freqs) / len(freqs)
            # Short ramps keep the edges free of clicks.
            ramp = min(1.0, i / fade, (count - 1 - i) / fade) if fade else 1.0
            yield int(value * ramp * 0.4 * 32767)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, pattern in PATTERNS.items():
        with wave.open(os.path.join(here, name), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(b"".join(struct.pack("<h", s) for s in samples(pattern)))


if __name__ == "__main__":
    main()
