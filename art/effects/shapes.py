"""The pictures that effects are made of. Each has a white-hot core and a coloured edge, so it shows on pale ground too."""
import random

from art.kit.palette import INK
from art.kit.svg import (alpha, around, at, centred, circle, darker, glow, lighter, linear, mix, path, polar, polygon, polyline, radial,
                         star, stroke)


def orb(colour):
    return centred(128, 128, glow(0, 0, 64, 64, colour, .9) + glow(0, 0, 32, 32, lighter(colour, .85)))


def puff(colour):
    lobes = ((-14, 4, 20), (12, 6, 21), (0, -9, 22))
    return centred(80, 72, "".join(circle(x, y, radius, radial(alpha(lighter(colour, .2), .9), (.6, alpha(colour, .7)), alpha(colour, 0))) for x, y, radius in lobes))


def flash(colour):
    chance = random.Random(3)
    spikes = polygon(polar(chance.uniform(13, 20) if i % 2 else chance.uniform(38, 62), i * 15) for i in range(24))
    return centred(128, 128, glow(0, 0, 54, 54, colour, .7) + path(spikes, radial("#fff", (.4, lighter(colour, .6)), colour)) + glow(0, 0, 22, 22, "#fff"))


def streak(colour):
    """Flies towards the top."""
    return centred(12, 48, path("M0,-22Q7,-14 0,23Q-7,-14 0,-22Z", linear("#fff", (.35, colour), alpha(colour, .1))))


def hoop(colour):
    band = radial((.55, alpha(colour, 0)), (.84, alpha(colour, .55)), (.92, lighter(colour, .8)), (.96, colour), (1, alpha(colour, 0)))
    return centred(160, 160, circle(0, 0, 80, band))


def sunburst(colour):
    fading = linear(alpha(lighter(colour, .7), .9), (.45, alpha(colour, .4)), alpha(colour, 0), span=(0, 0, 0, -128))
    return centred(256, 256, around(12, path("M0,0L-15,-127H15Z", fading)) + around(12, at(0, 0, path("M0,0L-5,-127H5Z", fading), .8), 15))


def seal(colour):
    """A circle of the eight trigrams."""
    def trigram(number):
        return "".join(f"M-10,{-60 + 6 * row}" + ("h20" if number >> row & 1 else "h7.5m5,0h7.5") for row in range(3))

    def lines(paint, extra):
        marks = "".join(at(0, 0, stroke(trigram(i), paint, 2.6 + extra), rotate=i * 45) for i in range(8))
        return circle(0, 0, 72, None, paint, 2.4 + extra) + circle(0, 0, 66, None, paint, .8 + extra) + path(star(8, 40, 30), None, paint, 1.2 + extra) + marks

    return centred(160, 160, circle(0, 0, 78, radial(alpha(colour, .1), (.85, alpha(colour, .45)), alpha(colour, 0))) + lines(colour, 2.4) + lines(lighter(colour, .8), 0))


def crescent(colour):
    """Cuts towards the right."""
    blade = "M-26,-74C78,-62 78,62 -26,74C40,46 40,-46 -26,-74Z"
    wake = path("M-26,-74C78,-62 78,62 -26,74C-4,40 -4,-40 -26,-74Z", linear(alpha(colour, 0), (.3, alpha(colour, .1)), alpha(colour, .9), to=(1, 0)))
    return centred(130, 160, wake + path(blade, linear((.4, colour), (.85, "#fff"), to=(1, 0)), colour, 1.5))


def arrow(colour):
    """Points right, its tip at the right edge."""
    return centred(96, 14, path("M-48,0L30,-4V4Z", linear(alpha(colour, 0), alpha(colour, .8), to=(1, 0))) + stroke("M-8,0H38", INK, 3) + stroke("M-8,0H38", "#d8a860", 1.5)
                   + path("M47,0L35,-4V4Z", "#fff", INK, 1) + path("M4,0L-3,-4.5H-12L-7,0L-12,4.5H-3Z", colour, INK, .8))


def flame(colour):
    tongue = "M0,38C-24,38 -27,14 -17,-4C-16,4 -12,6 -10,7C-14,-12 -4,-22 3,-40C4,-22 16,-18 15,-1C18,-3 20,-7 20,-11C30,10 24,38 0,38Z"
    warm = mix(colour, "#ffe860", .7)
    return centred(72, 92, glow(0, 14, 36, 32, colour, .5) + path(tongue, linear(darker(colour, .12), colour, alpha(colour, .5)))
                   + at(0, 11, path(tongue, linear(warm, alpha(warm, .8))), .66, flip=True) + at(0, 21, path(tongue, "#fffbe0"), .36))


def bolt(colour, seed):
    """Strikes the middle of its lower edge."""
    chance = random.Random(seed)
    trunk = [(chance.uniform(6, 22) * (-1) ** i * (i < 10), -140 + i * 28 + chance.uniform(-8, 0)) for i in range(11)]
    forks = "".join(polyline((x + side * (i * 11 + chance.uniform(-7, 7) * bool(i)), y + i * 15) for i in range(4))
                    for (x, y), side in zip(trunk[2:8:2], (1, -1, 1)))
    coats = ((alpha(colour, .2), 16), (alpha(colour, .75), 8), ("#fff", 3.4))
    return centred(130, 300, "".join(stroke(polyline(trunk), paint, line) + stroke(forks, paint, line * .45) for paint, line in coats))


def twinkle(colour):
    return centred(40, 40, glow(0, 0, 15, 15, colour, .9) + path("M0,-19Q1.6,-1.6 19,0Q1.6,1.6 0,19Q-1.6,1.6 -19,0Q-1.6,-1.6 0,-19Z", radial("#fff", (.4, "#fff"), colour)))


def petal(colour):
    return centred(20, 20, path("M0,8C-9,2 -7,-7 -2,-8L0,-5L2,-8C7,-7 9,2 0,8Z", linear(lighter(colour, .5), colour), darker(colour, .25), .6))


def shaft(colour):
    """A column of light that stands on its lower edge."""
    return centred(96, 200, "".join(path(f"M{-half},-100V88Q0,{88 + half / 2} {half},88V-100Z", linear(alpha(paint, 0), alpha(paint, .3)))
                                    for half, paint in ((46, colour), (38, colour), (28, colour), (18, "#fff"), (8, "#fff"))))
