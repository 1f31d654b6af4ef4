#!/usr/bin/env python3
"""Writes one finished sound of the game from raw mono 32-bit float samples.

usage: write_wav.py RAW_F32 SAMPLES BITS OUT_WAV

The samples are cut or padded with silence to exactly SAMPLES, freed of any DC offset, given
short fades so that neither end clicks, brought to a peak of -1 dBFS and stored as a RIFF WAVE
file of 22050 Hz mono PCM (8-bit unsigned or 16-bit signed) with a 16-byte "fmt " chunk and one
"data" chunk, nothing else: the form the game's wave list loads.
"""

import array
import math
import struct
import sys

RATE = 22050
PEAK = 10 ** (-1 / 20)  # -1 dBFS leaves headroom, so no sample reaches the extreme codes
FADE_IN = 0.002
FADE_OUT = 0.008


def read_samples(path, count):
    samples = array.array("f")
    with open(path, "rb") as raw:
        samples.frombytes(raw.read())
    if sys.byteorder != "little":
        samples.byteswap()
    values = list(samples[:count])
    return values + [0.0] * (count - len(values))


def finish(values):
    mean = sum(values) / len(values)
    values = [v - mean for v in values]
    fade_in = max(1, round(FADE_IN * RATE))
    fade_out = max(1, round(FADE_OUT * RATE))
    count = len(values)
    for i in range(min(fade_in, count)):
        values[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_in)
    for i in range(min(fade_out, count)):
        values[count - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_out)
    peak = max(abs(v) for v in values)
    if peak == 0.0:
        sys.exit("write_wav.py: the sound is silent")
    return [v * PEAK / peak for v in values]


def encode(values, bits):
    if bits == 8:
        return bytes(128 + round(v * 127) for v in values)
    if bits == 16:
        return struct.pack("<%dh" % len(values), *(round(v * 32767) for v in values))
    sys.exit("write_wav.py: bits must be 8 or 16")


def write_wav(path, data, bits):
    block = bits // 8
    pad = b"\0" if len(data) % 2 else b""
    fmt = struct.pack("<4sIHHIIHH", b"fmt ", 16, 1, 1, RATE, RATE * block, block, bits)
    body = b"WAVE" + fmt + struct.pack("<4sI", b"data", len(data)) + data + pad
    with open(path, "wb") as out:
        out.write(struct.pack("<4sI", b"RIFF", len(body)) + body)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    raw, count, bits, out = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    write_wav(out, encode(finish(read_samples(raw, count)), bits), bits)


if __name__ == "__main__":
    main()
