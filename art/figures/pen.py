"""The inked strokes that every figure is drawn with."""
from art.kit.palette import GILT, INK, shaded
from art.kit.svg import circle, path, stroke

TIMBER = "#8a5a35"
SABLE = "#33303c"


def solid(outline, colour):
    """An inked shape lit from above."""
    return path(outline, shaded(colour, .25) if colour.startswith("#") else colour, INK, 1.6)


def rod(outline, colour=TIMBER, width=4):
    """A thick line with an inked edge."""
    return stroke(outline, INK, width + 2.6) + stroke(outline, colour, width)


def jewel(x, y, colour, radius=5.5):
    return circle(x, y, radius, GILT, INK) + circle(x, y, radius * .58, colour) + circle(x - radius * .2, y - radius * .2, radius * .18, "#fff")
