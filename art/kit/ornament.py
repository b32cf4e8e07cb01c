"""Cloud, key-fret and lettering: the ornament that furniture, effects and screens share."""
from art.kit.palette import GILT, GOLD, GOLD_LEAF, INK
from art.kit.svg import (BRUSH, around, at, centred, circle, darker, ellipse, glow, group, linear, path, polar, polygon, polyline,
                         radial, lighter, stroke, text)

# The face and the outline of each kind of lettering.
TONES = {
    "gold": (GOLD_LEAF, "#4a170c"),
    "red": (linear((.15, "#ffc0a0"), (.5, "#ff5a3c"), (.9, "#c41c14")), "#3a0806"),
    "green": (linear((.15, "#f0ffd0"), (.5, "#8fe860"), (.9, "#38a838")), "#10300e"),
    "blue": (linear((.15, "#f0fcff"), (.5, "#8fd8ff"), (.9, "#3c8ee0")), "#0e2044"),
    "white": (linear((.3, "#ffffff"), (.9, "#e6dcc4")), INK),
    "silver": (linear((.15, "#f6f8fa"), (.5, "#c0c8d2"), (.9, "#7c8896")), "#1a1e28"),
}


def letters(x, y, words, size, tone="gold", font=BRUSH, **attributes):
    """Heavy outlined letters with a drop shadow."""
    face, rim = TONES[tone]
    weight, line = size * .014, 1 + size * .055
    return (text(x, y + size * .05, words, size, rim, rim, line, font, **attributes) + text(x, y, words, size, rim, rim, line, font, **attributes)
            + text(x, y, words, size, face, face, weight, font, **attributes))


def text_width(words, size):
    return size * sum(.62 if letter.isascii() else 1 for letter in words)


def lettering(words, size=24, tone="gold"):
    """A drawing that is just these words, for titles that the game shows as pictures."""
    return centred(round(text_width(words, size) + size * .4 + 4), round(size * 1.3 + 4), letters(0, 0, words, size, tone))


def outlined(shapes, fill, colour, line):
    """The union of `shapes`, which are path data, under one outline."""
    return "".join(path(d, colour, colour, line * 2) for d in shapes) + "".join(path(d, fill) for d in shapes)


def disc(x, y, radius):
    return f"M{x - radius:.1f},{y:.1f}a{radius:.1f},{radius:.1f} 0 1 0 {2 * radius:.1f},0a{radius:.1f},{radius:.1f} 0 1 0 {-2 * radius:.1f},0Z"


def spiral(x, y, radius, start=0, turns=1.3):
    """Path data that winds inwards from the angle `start`; negative turns wind against the clock."""
    points = (polar(radius * (1 - .85 * i / 28), start + 360 * turns * i / 28) for i in range(29))
    return polyline((x + dx, y + dy) for dx, dy in points)


def cloud(fill, colour, line=1.2):
    """The auspicious cloud, about 70 by 30, its tail to the right."""
    lobes = [(-19, 3, 8), (-6, -4, 11), (9, 1, 8.5)]
    tail = "M-19,11C-8,15 6,13 18,10C28,8 34,10 43,4C34,6 28,0 16,1Z"
    curls = spiral(-6, -4, 10.5, 250) + spiral(-19, 3, 7.5, 150, 1.2) + spiral(9, 1, 8, 130, -1.2)
    return outlined([*(disc(*lobe) for lobe in lobes), tail], fill, colour, line) + stroke(curls, colour, line * .8)


def fret_corner(colour=GOLD, line=1.5):
    """A key-fret bracket for a top left corner, 30 units along each side."""
    arm = "M0,0H30M5,5H22V11H15V8"
    both = stroke(arm, colour, line, stroke_linejoin="miter", stroke_linecap="square")
    return both + group(both, transform="matrix(0 1 1 0 0 0)")


def fret_band(width, height, colour, line=1):
    """A running key-fret from 0,0."""
    unit, step = height / 4, height * 1.25
    keys = "".join(f"M{i * step:.2f},{height}v{-height}h{4 * unit}v{3 * unit}h{-2 * unit}v{-1.4 * unit}M{i * step:.2f},{height}h{step}"
                   for i in range(int(width / step + .5)))
    return stroke(keys, colour, line, stroke_linejoin="miter", stroke_linecap="square")


def corners(width, height, body, inset=0):
    """`body`, drawn for the top left, in all four corners of a rectangle from 0,0."""
    return "".join(at(x, y, body, (across, down)) for x, across in ((inset, 1), (width - inset, -1))
                   for y, down in ((inset, 1), (height - inset, -1)))


def notched(x, y, width, height, notch):
    """Path data of a rectangle with its corners scooped out."""
    arc = f"a{notch},{notch} 0 0 0"
    return (f"M{x + notch},{y}h{width - 2 * notch}{arc} {notch},{notch}v{height - 2 * notch}{arc} {-notch},{notch}"
            f"h{2 * notch - width}{arc} {-notch},{-notch}v{2 * notch - height}{arc} {notch},{-notch}Z")


def chamfered(x, y, width, height, cut):
    right, bottom = x + width, y + height
    return polygon([(x + cut, y), (right - cut, y), (right, y + cut), (right, bottom - cut), (right - cut, bottom), (x + cut, bottom),
                    (x, bottom - cut), (x, y + cut)])


def gem(x, y, radius, colour):
    face = radial(lighter(colour, .55), colour, darker(colour, .4), centre=(.38, .3), radius=.75)
    return circle(x, y, radius, face, darker(colour, .7), radius * .16) + glow(x - radius * .3, y - radius * .4, radius * .45, radius * .3, "#fff", .9)


def medallion(radius, colour, body=""):
    """A lacquer disc in a gilt ring, with `body` on it: the ground of every round button."""
    face = radial(lighter(colour, .22), (.6, colour), darker(colour, .45), centre=(.5, .32), radius=.72)
    beads = around(24, circle(0, -radius * .9, radius * .03, "#7a4c18")) if radius > 24 else ""
    return (circle(0, 1.5, radius + .6, "#0000005a") + circle(0, 0, radius, GILT, INK, 1.2) + beads + circle(0, 0, radius * .8, face, "#3a1c0c", 1)
            + ellipse(0, -radius * .38, radius * .56, radius * .35, linear("#ffffff48", "#ffffff00")) + body)
