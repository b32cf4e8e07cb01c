"""The tunable numbers and curves."""

import functools

from sheets import lookup

TOP_LEVEL = 120
LEVELS = range(1, TOP_LEVEL + 1)


def tuning(name):
    return lookup("tuning", name=name).value


@functools.cache
def _points(name):
    return [tuple(map(float, point.split(":"))) for point in lookup("curves", name=name).points.split()]


def curve(name, x):
    """The curve's height at x: straight between its points, level beyond its ends."""
    points = _points(name)
    if x <= points[0][0]:
        return points[0][1]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1]


def whole(name, x, step=1):
    """The curve's height at x, rounded to a multiple of step."""
    return round(curve(name, x) / step) * step
