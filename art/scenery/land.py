"""Sky, mountains, water and ground in the manner of blue-and-green landscape painting."""
import math
import random
from dataclasses import dataclass

from art.kit.ornament import cloud
from art.kit.svg import (alpha, at, circle, darker, define, glow, lighter, linear, mix, path, pattern, polygon, polyline, rect, smooth,
                         stroke, tag)


@dataclass(frozen=True)
class Rock:
    """The colours of a mountain from its summit down, and of its brush lines."""

    summit: str
    flank: str
    foot: str
    ink: str = "#1e3438"

    def hazed(self, mist, share):
        return Rock(*(mix(colour, mist, share) for colour in (self.summit, self.flank, self.foot, self.ink)))


BLUE_GREEN = Rock("#2a6484", "#4a9a84", "#b9bd84")


def rough(points, amount, chance, passes=3):
    """The polyline with crags between its points."""
    for _ in range(passes):
        finer = points[:1]
        for (x, y), (next_x, next_y) in zip(points, points[1:]):
            reach = math.hypot(next_x - x, next_y - y) * amount
            finer += [((x + next_x) / 2 + chance.uniform(-reach, reach), (y + next_y) / 2 + chance.uniform(-reach, reach)), (next_x, next_y)]
        points = finer
    return points


def peak(width, height, rock, mist, chance, wooded=True):
    lean, half = chance.uniform(-.12, .12), width / 2
    profile = ((-1, 0), (-.62, chance.uniform(.22, .36)), (-.42, chance.uniform(.55, .72)), (-.16, .95), (.08, 1),
               (.32, chance.uniform(.72, .86)), (.56, chance.uniform(.3, .45)), (1, 0))
    crest = rough([((x + lean * y) * half, -y * height) for x, y in profile], .15, chance, 2)
    down = (0, -height, 0, 0)
    body = path(smooth(crest) + "Z", linear(rock.summit, (.38, rock.flank), (.72, rock.foot), (.92, mist), alpha(mist, 0), span=down))
    spine = rough([crest[16], (crest[16][0] - half * .06, -height * .62), (half * .2, -height * .35), (half * .12, 0)], .22, chance, 2)
    body += path(polygon(spine[::-1] + crest[17:]), linear(alpha(rock.ink, .3), (.8, alpha(rock.ink, 0)), span=down))
    ledges = [rough([(x * .9, y + 4), (x * .45, y * .8), (x * .6, y * .45), (x * 1.05, y * .4)], .16, chance, 2) for x, y in crest[8:13:4]]
    body += "".join(path(smooth(ledge, True), linear(alpha(mist, .22), alpha(mist, 0))) for ledge in ledges)
    ink = linear(rock.ink, (.45, alpha(rock.ink, .55)), (.85, alpha(rock.ink, 0)), span=down)
    folds = ""
    for x, y in crest[7:23:2]:
        drop = min(-y * .7, height * chance.uniform(.18, .42))
        folds += smooth(rough([(x, y + 1.5), (x * .72, y + drop * .45), (x * .8, y + drop)], .16, chance, 2))
    body += stroke(folds, ink, .7, opacity=.55) + stroke(smooth(crest), ink, 1.2)
    if wooded:
        for x, y in chance.sample(crest[8:21], 6):
            dabs = ((x * chance.uniform(.55, .9), y + chance.uniform(2, 12)) for _ in range(5))
            body += path("".join(f"M{x:.1f},{y:.1f}q2.6,-4.5 5.2,0Z" for x, y in dabs), alpha(rock.ink, .42))
    return body


def massif(x, base, width, height, rock, mist, seed, wooded=True):
    """A summit with lesser ones before it."""
    chance = random.Random(seed)
    side = chance.choice((-1, 1))
    members = ((-.26 * side, .62, .72), (0, .72, 1), (.25 * side, .55, .6), (-.13 * side, .5, .44), (.4 * side, .45, .3))
    return "".join(at(x + offset * width, base + index * 2, peak(width * wide, height * tall, rock, mist, chance, wooded))
                   for index, (offset, wide, tall) in enumerate(members))


def mountain_range(width, base, height, rock, mist, seed, spacing=230, wooded=True):
    chance = random.Random(seed)
    places = [x + chance.uniform(-.25, .25) * spacing for x in range(0, width + spacing, spacing)]
    chance.shuffle(places)
    return "".join(massif(x, base, spacing * chance.uniform(1.1, 1.5), height * chance.uniform(.55, 1), rock, mist, chance.random(), wooded) for x in places)


def hills(width, base, height, top, foot, seed, step=110, ink=None):
    chance = random.Random(seed)
    crest = smooth((x, base - height * chance.uniform(.1, 1)) for x in range(-step, width + 2 * step, step))
    paint = linear(top, (.7, foot), alpha(foot, 0), span=(0, base - height, 0, base + 30))
    return path(f"{crest}V{base + 30}H{-step}Z", paint) + (stroke(crest, ink, .9) if ink else "")


def sky(width, horizon, *colours):
    return rect(0, 0, width, 720, linear(*colours, span=(0, 0, 0, horizon)))


def sun(x, y, radius, colour="#e2583a", halo="#ffd8a0"):
    return glow(x, y, radius * 4.5, radius * 3.6, halo, .75) + circle(x, y, radius, linear(colour, lighter(colour, .25)))


def haze(width, y, depth, colour, seed, opacity=.75):
    chance = random.Random(seed)
    return "".join(glow(x + chance.uniform(-60, 60), y + chance.uniform(-.5, .5) * depth, chance.uniform(130, 240), depth, colour, opacity)
                   for x in range(0, width + 200, 200))


def cloud_bank(x, y, scale, fill, line, flip=False):
    """Curling clouds on a long level wisp."""
    wisps = path("M-96,14Q-40,3 10,8T120,11Q40,21 -20,17T-96,14Z", fill) + path("M-30,24Q30,18 90,23Q30,28 -30,24Z", fill)
    return at(x, y, wisps + at(32, 3, cloud(fill, line, .9), .75) + at(-14, 0, cloud(fill, line, .8), flip=True), scale, flip=flip)


def birds(x, y, count, colour, seed=1):
    chance, wing = random.Random(seed), "M-7,-2Q-3,-4 0,0Q3,-5 8,-4Q3,-2.6 0,2Q-3,-2 -7,-2Z"
    return "".join(at(x + i * 15 + chance.uniform(-4, 4), y + abs(i - count / 3) * 7 + chance.uniform(-3, 3), path(wing, colour), chance.uniform(.7, 1.1))
                   for i in range(count))


def blob(x, y, across, down, chance, corners=11):
    """Path data of an uneven oval."""
    turns = (i * math.tau / corners for i in range(corners))
    return smooth(((x + math.cos(turn) * across * chance.uniform(.65, 1.15), y + math.sin(turn) * down * chance.uniform(.65, 1.15)) for turn in turns), True)


def strew(area, count, seed, draw):
    """`draw(chance)` at random places of `area` (left, top, right, bottom), the far ones first and smaller."""
    chance, (left, top, right, bottom) = random.Random(seed), area
    places = sorted((chance.uniform(top, bottom), chance.uniform(left, right)) for _ in range(count))
    return "".join(at(x, y, draw(chance), (.4 + y / 900) * chance.uniform(.8, 1.2), flip=chance.random() < .5) for y, x in places)


def ground(width, top, far, near, seed):
    """A plain from `top` to the foot of the picture, mottled like a wash."""
    chance = random.Random(seed)
    edge = smooth((x, top + chance.uniform(-4, 4)) for x in range(-80, width + 160, 80))
    body = path(f"{edge}V720H-80Z", linear(far, (.4, mix(far, near, .6)), near, span=(0, top, 0, 720)))
    tones = (lighter(far, .2), darker(near, .16))
    return body + strew((0, top + 24, width, 720), width // 14, seed, lambda c: path(blob(0, 0, c.uniform(50, 170), c.uniform(7, 20), c), alpha(c.choice(tones), .16)))


def track(width, y, depth, colour, seed):
    """Trodden earth across the picture."""
    chance, body = random.Random(seed), ""
    for share, opacity in ((1.2, .25), (1, .35), (.72, .45)):
        upper, lower = ([(x, y + math.sin(x / 260 + seed) * depth * .14 + side * depth * share * chance.uniform(.4, .56)) for x in range(-60, width + 120, 46)]
                        for side in (-1, 1))
        body += path(smooth(upper + lower[::-1], True), alpha(colour, opacity))
    ruts = strew((0, y - depth * .36, width, y + depth * .36), width // 22, seed,
                 lambda c: stroke(f"M0,0q{c.uniform(10, 20):.0f},-2 {c.uniform(24, 60):.0f},0", alpha(darker(colour, .4), .22), 1.2))
    return body + ruts


def ripples(area, count, colour, seed):
    return strew(area, count, seed, lambda c: stroke(f"M0,0q7,-3 14,0t14,0{'t14,0' * c.randrange(3)}", colour, 1.1))


def boulder(size, colour, chance, cap=None):
    """`cap` is the colour of the moss or snow on it."""
    crest = [(x * size * chance.uniform(.85, 1.1), -y * size * chance.uniform(.8, 1.15)) for x, y in ((-1, 0), (-.85, .5), (-.4, .9), (.2, 1), (.75, .6), (1, 0))]
    shape, line = polygon([*crest, (0, size * .12)]), darker(colour, .6)
    facet = [crest[3], (size * .05, -size * .45), (size * .25, size * .08)]
    body = glow(size * .2, 0, size * 1.7, size * .4, "#140c10", .35) + path(shape, linear(lighter(colour, .3), colour))
    body += path(polygon(facet + crest[:3:-1]), darker(colour, .25))
    if cap:
        body += path(polygon([*crest[1:5], (size * .3, -size * .62), (0, -size * .48), (-size * .35, -size * .6)]), cap)
    return body + stroke(shape, line, 1) + stroke(polyline(facet[:2]), line, .7)


def grain(width, height=720):
    """The tooth of the paper, laid over a finished painting."""
    noise = tag("feTurbulence", type="fractalNoise", baseFrequency=".55 .8", numOctaves=2, stitchTiles="stitch")
    tint = tag("feColorMatrix", values="0 0 0 0 .1  0 0 0 0 .06  0 0 0 0 .02  .15 0 0 0 -.055")
    tile = rect(0, 0, 160, 160, "#000", filter=define("filter", noise + tint, x=0, y=0, width=1, height=1))
    return rect(0, 0, width, height, pattern(160, 160, tile))
