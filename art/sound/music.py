"""The music loops, and the city's ambience.

A tune is written as words, one for each note: a step of the pentatonic scale or "-" for a rest, with ":beats" where it
is not one beat long. Every tune ends on a long note and every loop on silence, so the join cannot click, whatever
padding the MP3 frames add.
"""
import random

from art.sound.synth import (RATE, bell, block, decaying, drum, echoed, flute, glide, gong, horn, levelled, mix, pitch,
                             pluck, shaped, wind)

BAR = 4
LOUDNESS = 0.16


def notes(tune):
    """Yields (beat, degree, beats)."""
    beat = 0
    for word in tune.split():
        degree, _, beats = word.partition(":")
        if degree != "-":
            yield beat, int(degree), float(beats or 1)
        beat += float(beats or 1)


def piece(tune, roots, tempo, tonic, figure, lead=None, drums=()):
    """The zither plays the tune over a broken chord on each bar's root; `lead` doubles it the second time through."""
    beat, length = 60 / tempo, len(roots) * BAR
    placed = []
    for verse in range(2):
        start = verse * length
        for at, degree, beats in notes(tune):
            placed.append(((start + at) * beat, pluck(pitch(degree, tonic)), 0.9))
            if lead and verse:
                placed.append(((start + at) * beat, lead(pitch(degree, tonic), beats * beat), 0.4))
        for bar, root in enumerate(roots):
            last = verse and bar == len(roots) - 1
            first = start + bar * BAR
            for at, step, _ in list(notes(figure))[:1 if last else None]:
                placed.append(((first + at) * beat, pluck(pitch(root + step - 5, tonic)), 0.38 if at else 0.55))
            for at, sound, gain in drums[:1 if last else None]:
                placed.append(((first + at) * beat, sound, gain))
        placed.append((start * beat, gong(tonic / 3), 0.35 if drums else 0.12))
    return shaped(echoed(mix(*placed))[:round(2 * length * beat * RATE)], 0.004, 0.5)


def save(out, name, sound, loudness=LOUDNESS):
    out.sound(f"audio/{name}.mp3", levelled(sound, loudness), RATE, 64)


def bake_city(out):
    tune = """2 3:.5 4:.5 5 4  3:1.5 2:.5 3:2  4 5:.5 6:.5 7 6:.5 5:.5  4:3 -
              5 4:.5 3:.5 2 3  4:1.5 3:.5 1:2  2 3:.5 2:.5 1 -1  0:4"""
    save(out, "bgm_01", piece(tune, (0, -2, -1, -1, 0, 1, -2, 0), 84, 293.66, "0:.5 3:.5 5:.5 3:.5 7 3", flute))


def bake_map(out):
    tune = """-1:1.5 1:.5 2:2  4:1.5 3:.5 2:2  1 2:.5 3:.5 4 6  4:3 3:.5 4:.5
              6:1.5 5:.5 4 3  2:1.5 3:.5 1:2  2 1:.5 0:.5 -2 0  -1:4"""
    march = ((0, drum(62), 0.7), (2, drum(62), 0.45), (3.5, block(620), 0.15))
    save(out, "bgm_03", piece(tune, (-1, -1, 1, -1, 1, 0, -2, -1), 92, 261.63, "0 3 5 3", flute, march))


def bake_login(out):
    tune = "4:2 7 6:.5 5:.5  4:3 2  3:1.5 4:.5 6 5:.5 3:.5  2:4  1:1.5 2:.5 4 3  2 1:.5 0:.5 1:2  0 -2 0:1.5 1:.5  -1:4"
    figure = "0:.25 3:.25 5:.25 6:1.25 8 5"
    save(out, "bgm_04", piece(tune, (-1, -1, -2, 0, 1, 0, -2, -1), 72, 349.23, figure, flute, ((0, drum(55, 0.9), 0.4),)))


def war_drums():
    low, high = drum(66), drum(104, 0.3)
    return ((0, low, 0.9), (1, high, 0.45), (1.5, high, 0.35), (2, low, 0.7), (2.75, high, 0.3), (3, high, 0.45),
            (3.5, block(700), 0.25))


def bake_battle(out):
    call = "-1:.5 -1:.5 1:.5 2:.5 4 2:.5 4:.5  3:.75 2:.25 1:.5 2:.5 -1:2 "
    tune = (call + "1:.5 1:.5 2:.5 3:.5 4 6  4:.5 3:.5 2:.5 3:.5 4:2 " + call +
            "6:1.5 4:.5 5 4:.5 3:.5  4:1.5 2:.5 3 2:.5 1:.5  2:.5 3:.5 2:.5 1:.5 0 -2  -1:4")
    roots = (-1, -1, 1, -1, -1, -1, 1, 0, -2, -1)
    save(out, "pve_01", piece(tune, roots, 132, 293.66, "0:.5 0:.5 3:.5 0:.5 5:.5 0:.5 3:.5 0:.5", horn, war_drums()))


def bake_duel(out):
    call = "1:1.5 1:.5 4 3:.5 4:.5  6:1.5 5:.5 4:2 "
    tune = (call + "3:.5 4:.5 3:.5 2:.5 1 -1  0:.5 1:.5 2 1:2 " + call +
            "7:1.5 6:.5 4 6  5:.5 4:.5 3 4:2  3 2:.5 1:.5 -1 0  1:4")
    roots = (1, -1, -2, 1, 1, -1, 0, -1, -2, 1)
    save(out, "pve_03", piece(tune, roots, 144, 246.94, "0:.75 0:.75 3:.5 0:.75 0:.75 5:.5", horn, war_drums()))


def bake_ambience(out):
    """A breeze, birds and a far wind chime."""
    dice = random.Random(7)
    placed = [(start, wind(7, 300, 520, 0.5, start), 0.1) for start in range(0, 18, 4)]
    for start in (1.5, 4.8, 9.1, 12.4, 17.2, 20.0):
        call = dice.uniform(2300, 3300)
        chirp = decaying(glide(call, call * dice.choice((0.75, 1.3)), 0.09), 0.05)
        placed += [(start + i * 0.13, chirp, 0.16) for i in range(dice.randint(2, 4))]
    placed += [(start, bell(pitch(degree), 2), 0.1) for start, degree in ((7, 9), (7.4, 12), (15, 10), (15.3, 8))]
    save(out, "bgm_02", mix(*placed), 0.04)
