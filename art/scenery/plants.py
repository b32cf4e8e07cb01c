"""Trees, about 100 high, and what grows under them."""
import random

from art.kit.ornament import disc, outlined
from art.kit.svg import around, at, circle, darker, ellipse, glow, lighter, linear, path, polar, polygon, reused, smooth, stroke

BARK = "#4e3524"
SHADE = glow(4, 0, 44, 9, "#14200c", .4)


def limb(points, thick, thin, colour=BARK):
    """A branch that tapers along `points`."""
    steps = len(points) - 1
    return "".join(stroke(f"M{x:.1f},{y:.1f}L{next_x:.1f},{next_y:.1f}", colour, thick + (thin - thick) * i / steps)
                   for i, ((x, y), (next_x, next_y)) in enumerate(zip(points, points[1:])))


def _needles(width, colour, chance, cap):
    fans = [(x * width / 5, -(2.2 - abs(x)) * 3 + chance.uniform(-1.5, 1.5), width * chance.uniform(.19, .24)) for x in (0, -1, 1, -2, 2, -.5, .6)]
    body = ""
    for index, (x, y, radius) in enumerate(fans):
        y += 6 * (index > 4)
        fan = f"M{-radius:.1f},0A{radius:.1f},{radius * .8:.1f} 0 0 1 {radius:.1f},0Q0,3 {-radius:.1f},0Z"
        spokes = "".join("M0,0L{:.1f},{:.1f}".format(*polar(radius * .72, angle)) for angle in (-66, -34, 0, 34, 66))
        body += at(x, y, path(fan, linear((.25 if cap else 0, cap or lighter(colour, .25)), darker(colour, .15)), darker(colour, .55), .7) + stroke(spokes, darker(colour, .45), .5))
    return body


def pine(seed, colour="#37795c", cap=None):
    chance = random.Random(seed)
    trunk = [(0, 0), (-3, -14), (chance.uniform(2, 8), -32), (chance.uniform(5, 12), -48), (chance.uniform(-6, 2), -66), (2, -88)]
    pads = [(trunk[2], -26, -10, 40), (trunk[3], 24, -6, 44), (trunk[4], -18, -4, 40), (trunk[4], 18, -10, 32), (trunk[5], 0, 0, 42)]
    wood = limb(trunk, 9.5, 4, darker(BARK, .5)) + limb(trunk, 7.5, 2.4, "#74503a")
    wood += "".join(limb([(x, y), (x + dx * .5, y + 1), (x + dx, y + dy)], 3.4, 2) for (x, y), dx, dy, _ in pads)
    return reused(SHADE + wood + "".join(at(x + dx, y + dy, _needles(width, colour, chance, cap)) for (x, y), dx, dy, width in pads))


def boughs(x, y, angle, length, thick, depth, chance, colour=BARK):
    """Returns a forking branch and the places where it may bear leaves."""
    bend, reach = polar(length / 2, angle + chance.uniform(-22, 22)), polar(length, angle)
    middle, end = (x + bend[0], y + bend[1]), (x + reach[0], y + reach[1])
    body, tips = limb([(x, y), middle, end], thick, thick * .62, colour), [middle, end] * (depth < 3)
    for turn in (-1, 1) if depth else ():
        wood, more = boughs(*end, angle + turn * chance.uniform(16, 42), length * chance.uniform(.62, .84), thick * .62, depth - 1, chance, colour)
        body, tips = body + wood, tips + more
    return body, tips


def blossom_tree(seed, colour="#f2a0b0"):
    chance = random.Random(seed)
    wood, tips = boughs(0, 0, chance.uniform(-8, 8), 28, 7, 4, chance)
    mass = "".join(circle(x, y + 1, chance.uniform(6, 10), darker(colour, .08), opacity=.55) for x, y in tips)
    tones = (colour, lighter(colour, .45), lighter(colour, .8), "#e0708c")
    petals = "".join(circle(round(x + chance.gauss(0, 5), 1), round(y + chance.gauss(-1, 4), 1), round(chance.uniform(1.3, 2.8), 1), chance.choice(tones))
                     for x, y in tips for _ in range(6))
    return reused(SHADE + mass + wood + petals)


def flower(colour):
    return reused(around(5, ellipse(0, -4, 3.2, 4, linear(lighter(colour, .7), colour), darker(colour, .2), .35)) + circle(0, 0, 1.8, "#c8385c") + circle(0, 0, .8, "#ffe08a"))


def bare_tree(seed, colour=BARK):
    return reused(boughs(0, 0, 4, 32, 7, 4, random.Random(seed), colour)[0])


def foliage(x, y, radius, colour, chance):
    lobes = [disc(x + dx, y + dy * .7, radius * chance.uniform(.36, .48)) for dx, dy in (polar(radius * .66, angle) for angle in range(0, 360, 45))]
    paint = linear(lighter(colour, .3), colour, darker(colour, .3), span=(0, y - radius, 0, y + radius))
    dabs = "".join(f"M{x + chance.uniform(-.7, .5) * radius:.1f},{y + chance.uniform(-.55, .2) * radius:.1f}q2,-2.6 4.4,0" for _ in range(7))
    return outlined([disc(x, y, radius * .6), *lobes], paint, darker(colour, .55), .7) + stroke(dabs, lighter(colour, .45), .9)


def broadleaf(seed, colour="#5a9648"):
    chance = random.Random(seed)
    crowns = ((2, -76, 24), (-22, -58, 22), (24, -56, 22), (0, -50, 19))
    return reused(SHADE + boughs(0, 0, 0, 28, 8, 1, chance)[0] + "".join(foliage(*crown, colour, chance) for crown in crowns))


def bush(seed, colour="#5a9648"):
    chance = random.Random(seed)
    return reused(at(0, 0, SHADE, .7) + "".join(foliage(*crown, colour, chance) for crown in ((0, -13, 14), (-14, -7, 11), (13, -6, 11))))


def willow(seed, colour="#8fb850"):
    chance = random.Random(seed)
    wood = limb([(0, 0), (4, -20), (-2, -44), (2, -70)], 9, 4) + limb([(-2, -44), (-20, -72)], 4, 2) + limb([(0, -54), (20, -76)], 4, 2)
    crown = path("M-40,-40C-44,-104 44,-104 40,-40Q0,-74 -40,-40Z", darker(colour, .15), opacity=.7)
    strands = ""
    for _ in range(70):
        x, top = chance.uniform(-46, 46), chance.uniform(-94, -72)
        strands += stroke(f"M{x * .25:.1f},{top:.1f}Q{x:.1f},{top - 10 + abs(x) * .2:.1f} {x + 2:.1f},{top + chance.uniform(30, 52) + abs(x) * .35:.1f}",
                          chance.choice((colour, lighter(colour, .3), darker(colour, .3))), 1.7, stroke_dasharray="5 1.6")
    return reused(SHADE + wood + crown + strands)


def bamboo(seed, colour="#4f9450"):
    chance, body = random.Random(seed), ""
    for _ in range(6):
        height, tone = chance.uniform(95, 140), darker(colour, chance.uniform(0, .35))
        cane = stroke(f"M0,0V{-height:.0f}", darker(tone, .5), 3.6) + stroke(f"M0,0V{-height:.0f}", lighter(tone, .25), 2.4, stroke_dasharray="14 1.4", stroke_linecap="butt")
        leaves = "".join(at(0, -height * share, path("M0,0Q10,-4 23,0Q10,3 0,0Z", tone), chance.uniform(.7, 1.1), side + chance.uniform(-45, 45))
                         for share in (.5, .64, .76, .88, 1) for side in (10, 170, chance.choice((25, 155))))
        body += at(chance.uniform(-20, 20), chance.uniform(-3, 3), cane + leaves, rotate=chance.uniform(-7, 7))
    return reused(SHADE + body)


def fir(colour, cap):
    tiers = ""
    for y, half in ((-12, 26), (-32, 21), (-51, 16), (-68, 11)):
        hem = [(half * (1 - i / 3), y - 5 * (i % 2)) for i in range(7)]
        tiers += path(polygon([(0, y - 34), *hem]), colour, darker(colour, .5), .8) + path(polygon([(0, y - 34), *((x * .72, h - 9) for x, h in hem)]), cap)
    return reused(glow(4, 0, 32, 7, "#30486a", .35) + stroke("M0,0V-16", BARK, 5) + tiers)


def tuft(colour, chance):
    blades = "".join(f"M{x - 1},0Q{x},-5 {x * 2.2 + chance.uniform(-2, 2):.1f},{-chance.uniform(7, 13) + abs(x):.1f}Q{x + .6},-4 {x + 1},0Z" for x in (-4, -2, 0, 2, 4))
    return path(blades, colour)


def wild_flowers(colour, chance):
    return "".join(circle(round(chance.uniform(-14, 14)), round(chance.uniform(-4, 4)), 1.7, colour) for _ in range(5))


def reeds(colour, chance):
    body = ""
    for _ in range(7):
        x, lean, height = chance.uniform(-10, 10), chance.uniform(2, 14), chance.uniform(28, 50)
        body += stroke(smooth([(x, 0), (x, -height * .6), (x + lean, -height)]), colour, 1.1) + at(x + lean, -height, ellipse(0, -3, 1.8, 6, "#f4e6c0"), rotate=lean * 3)
    return body + at(0, 0, tuft(colour, chance), 1.9)
