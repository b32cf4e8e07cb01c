"""The instruments. A sound is a list of samples at RATE."""
import math
import random
from functools import cache
from operator import add

RATE = 22050
TAU = 2 * math.pi
PENTATONIC = (0, 2, 4, 7, 9)


def pitch(degree, tonic=293.66):
    """The frequency of a step of the pentatonic scale; five steps make an octave."""
    octave, step = divmod(degree, 5)
    return tonic * 2 ** (octave + PENTATONIC[step] / 12)


def shaped(samples, attack=0.002, release=0.02):
    """Starts and ends on silence, so that nothing clicks."""
    rise, fall = max(1, attack * RATE), max(1, release * RATE)
    last = len(samples) - 1
    return [sample * min(1, i / rise, (last - i) / fall) for i, sample in enumerate(samples)]


def mix(*placed, seconds=0):
    """Adds up (start in seconds, sound, gain) entries."""
    length = max([round(seconds * RATE)] + [round(start * RATE) + len(sound) for start, sound, _ in placed])
    result = [0.0] * length
    for start, sound, gain in placed:
        first = round(start * RATE)
        result[first:first + len(sound)] = map(add, result[first:first + len(sound)], (gain * x for x in sound))
    return result


def echoed(sound, taps=((0.083, 0.2), (0.151, 0.14), (0.267, 0.09))):
    return mix((0, sound, 1), *((delay, sound, gain) for delay, gain in taps))


def levelled(sound, loudness, ceiling=0.85):
    """Brings the loudest tenth of a second to `loudness` (RMS), or as near as keeps the peaks under the ceiling."""
    window = RATE // 10
    power = max(math.fsum(x * x for x in sound[i:i + window]) for i in range(0, len(sound), window // 2))
    gain = min(loudness / math.sqrt(power / window), ceiling / max(map(abs, sound)))
    return [gain * x for x in sound]


def partials(frequency, seconds, series):
    """Sines given as (multiple of the frequency, level, seconds to fall to a third)."""
    result = [0.0] * round(seconds * RATE)
    for multiple, level, decay in series:
        if frequency * multiple < RATE * 0.45:
            turn, fade = TAU * frequency * multiple / RATE, -1 / (decay * RATE)
            for i in range(min(len(result), round(7 * decay * RATE))):
                result[i] += level * math.exp(fade * i) * math.sin(turn * i)
    return shaped(result, release=seconds / 5)


@cache
def pluck(frequency, seconds=1.8):
    """A zither string plucked near its bridge: the high partials are strong and die first."""
    return partials(frequency, seconds, [(n * (1 + 0.0002 * n * n), math.sin(n * math.pi / 7) / n ** 1.4,
                                          seconds / (2.2 + 0.8 * n)) for n in range(1, 10)])


@cache
def bell(frequency, seconds=1.0):
    return partials(frequency, seconds, [(1, 0.6, seconds / 4), (2.76, 0.25, seconds / 8), (5.4, 0.1, seconds / 16)])


@cache
def gong(frequency=98, seconds=2.6):
    return partials(frequency, seconds, [(multiple, 0.4 / (1 + i / 2), seconds / (3 + i / 2))
                                         for i, multiple in enumerate((1, 1.52, 2.03, 2.71, 3.38, 4.6, 6.1, 8.3))])


@cache
def block(frequency=880):
    """A wood block."""
    return partials(frequency, 0.12, [(1, 0.8, 0.018), (2.4, 0.35, 0.009)])


def glide(start, end, seconds, harmonics=(1,), vibrato=0.0):
    """An even tone whose pitch slides."""
    count, phase, result = round(seconds * RATE), 0, []
    for i in range(count):
        phase += TAU * start * (end / start) ** (i / count) * (1 + vibrato * math.sin(TAU * 5.2 * i / RATE)) / RATE
        result.append(sum(level * math.sin(n * phase) for n, level in enumerate(harmonics, 1)))
    return result


def decaying(sound, seconds):
    return shaped([x * math.exp(-i / (seconds * RATE)) for i, x in enumerate(sound)])


@cache
def flute(frequency, seconds):
    return shaped(glide(frequency, frequency, seconds, (0.5, 0.16, 0.07), 0.005), 0.09, seconds / 2.5)


@cache
def horn(frequency, seconds):
    return shaped(glide(frequency * 0.98, frequency, seconds, (0.4, 0.3, 0.2, 0.12, 0.06), 0.003), 0.05, seconds / 3)


def wind(seconds, start, end, attack=0.3, seed=1):
    """Noise through a resonance that sweeps from one frequency to another. `attack` is the share spent swelling."""
    dice, count, low, band, result = random.Random(seed), round(seconds * RATE), 0, 0, []
    for i in range(count):
        tuning = 2 * math.sin(math.pi * start * (end / start) ** (i / count) / RATE)
        low += tuning * band
        band += tuning * (dice.uniform(-1, 1) - low - 0.7 * band)
        result.append(band / math.sqrt(tuning) * 0.6)
    return shaped(result, seconds * attack, seconds * (1 - attack))


@cache
def drum(frequency=70, seconds=0.5):
    return mix((0, decaying(glide(frequency * 1.9, frequency, seconds, (1, 0.25)), seconds / 5), 0.9),
               (0, wind(0.05, 900, 400, 0.05), 0.3))


def run(instrument, degrees, gap):
    """Steps of the scale, one after another."""
    return mix(*((i * gap, instrument(pitch(degree)), 1) for i, degree in enumerate(degrees)))
