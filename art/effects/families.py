"""The families of effects. Each returns layers around 0,0, which add up with `+` and move with `placed`."""
import random

from art.effects import shapes
from art.effects.effect import fade, layer, placed
from art.kit.ornament import cloud, letters, text_width
from art.kit.palette import GOLD, PALE_GOLD
from art.kit.svg import alpha, at, centred, darker, linear, mirrored, polar, rect

# How a circle that lies on the battlefield is squashed.
GROUND = (1, .45)
AMBER = "#ffc23c"


def glow(colour=AMBER, radius=60, length=60, loop=False):
    """Swells and dies, or breathes when it loops."""
    size = radius / 64
    if loop:
        return layer(shapes.orb(colour), length, scale=[(0, size * .9, "sineInOut"), (.5, size * 1.05, "sineInOut"), (1, size * .9)],
                     opacity=[(0, 150, "sineInOut"), (.5, 230, "sineInOut"), (1, 150)])
    return layer(shapes.orb(colour), length, scale=[(0, size * .4, "quadOut"), (1, size * 1.1)], opacity=fade(.12, .35))


def ring(colour=AMBER, radius=60, length=24, count=1, flat=False):
    """Shock waves that spread out; `flat` lays them on the ground."""
    waves = sum((layer(shapes.hoop(colour), length, i * length / 3, scale=[(0, radius / 400, "quadOut"), (1, radius / 80)], opacity=fade(.08, .4))
                 for i in range(count)), [])
    return placed(waves, scale=GROUND) if flat else waves


def scatter(picture, radius, length=28, count=10, size=1, seed=1):
    """Copies of `picture` flung outwards, their tops first."""
    chance, layers = random.Random(seed), []
    for i in range(count):
        angle = (i + chance.uniform(-.35, .35)) * 360 / count
        x, y = polar(radius * chance.uniform(.7, 1.15), angle)
        layers += layer(picture, length * chance.uniform(.7, 1), rotation=angle, pos=[(0, (x * .15, -y * .15), "quadOut"), (1, (x, -y))],
                        scale=[(0, size), (1, size * .4)], opacity=fade(.05, .6))
    return layers


def burst(colour=AMBER, radius=60, length=30, sparks=10):
    """A flash, a shock wave and sparks."""
    size = radius / 64
    flash = layer(shapes.flash(colour), length * .6, scale=[(0, size * .3, "expoOut"), (1, size * 1.1)], opacity=fade(.08, .4))
    return glow(colour, radius, length) + ring(colour, radius, length * .8) + flash + scatter(shapes.streak(colour), radius * 1.25, length, sparks, size ** .6)


def spin(picture, radius, length=120, degrees=360, flat=False, **properties):
    """`picture` turning steadily; it loops when `degrees` is a turn that leaves it looking the same."""
    turning = layer(picture, length, scale=radius * 2 / picture.width, rotation=[(0, 0), (1, degrees)], **properties)
    return placed(turning, scale=GROUND) if flat else turning


def rays(colour=AMBER, radius=160, length=120, **properties):
    """A slowly turning sunburst that loops."""
    return spin(shapes.sunburst(colour), radius, length, 30, **properties)


def slash(colour=AMBER, radius=70, length=18, angle=0, travel=30):
    """A blade's arc that sweeps to the right, or `angle` degrees clockwise from there."""
    size = radius / 80
    arc = layer(shapes.crescent(colour), length, pos=[(0, (-travel / 2, 0), "quadOut"), (1, (travel / 2, 0))], rotation=[(0, -35, "quadOut"), (1, 15)],
                scale=[(0, size * .6, "quadOut"), (1, size * 1.1)], opacity=fade(.12, .55))
    return placed(arc, rotation=angle)


def _spots(radius, count, seed):
    """Places spread evenly over a circle on the ground, the farthest first, each with a random share."""
    chance = random.Random(seed)
    spots = (polar(radius * (i / count) ** .5, i * 137.5 + seed * 50) for i in range(count))
    return sorted(((x, y * GROUND[1], chance.random()) for x, y in spots), key=lambda spot: -spot[1])


def arrow_rain(colour=PALE_GOLD, radius=90, length=60, count=18, seed=1):
    """Arrows that fall from the upper left and stick in the ground."""
    layers, life = [], 26
    for x, y, share in _spots(radius, count, seed):
        start = share * (length - life)
        layers += layer(shapes.arrow(colour), life, start, anchor="right", rotation=60, pos=[(0, (x - 150, y + 260)), (.45, (x, y))], opacity=fade(.15, .75))
        layers += placed(ring(colour, 20, life / 2, flat=True), x, y, delay=start + life * .45)
    return layers


def fire(colour="#ff5a1e", radius=60, length=60, count=9, size=1, loop=False, seed=1):
    """Flames over a circle on the ground. They leap up and die down, or burn on when they loop."""
    layers = placed(glow(colour, radius + 36 * size, length, loop), scale=GROUND)
    for x, y, share in _spots(radius, count, seed):
        tall, beats = size * (.75 + share * .5), 2 * max(1, round(length / (16 + share * 10)))
        flicker = [(i / beats, (tall * .88, tall * 1.15) if (i + (share > .5)) % 2 else (tall, tall * .9), "sineInOut") for i in range(beats + 1)]
        life = {} if loop else {"start": share * length * .2, "opacity": fade(.1, .75)}
        if not loop:
            flicker = [(0, (tall * .6, .1), "quadOut"), *flicker[1:-1], (1, (tall * .4, tall * .6))]
        layers += layer(shapes.flame(colour), length if loop else length * .8, anchor=(.5, .12), pos=(x, y), scale=flicker, **life)
    return layers + drift(shapes.twinkle(colour), (radius, 10), (0, 90 * size), length, count, .35, seed)


def lightning(colour="#b48cff", radius=0, length=30, count=1, seed=1):
    """Bolts that strike one after another within `radius`."""
    layers, life = [], 18
    for index, (x, y, _) in enumerate(_spots(radius, count, seed)):
        strike = layer(shapes.bolt(colour, index % 2), life, anchor=(.5, .04), opacity=[(0, 255), (.25, 255), (.35, 70), (.5, 255), (1, 0)])
        strike += ring(colour, 64, life, flat=True) + layer(shapes.flash(colour), life, scale=[(0, .4, "expoOut"), (1, .8)], opacity=fade(.05, .4))
        layers += placed(strike, x, y, delay=index * (length - life) / max(1, count - 1))
    return layers


def drift(picture, spread, way, length=90, count=10, size=1, seed=1, turn=0):
    """Copies of `picture` that appear within `spread` (half width, half height), float along `way` and fade. It loops."""
    chance, layers = random.Random(seed), []
    for i in range(count):
        x, y = (chance.uniform(-half, half) for half in spread)
        layers += layer(picture, length / 2, length / 2 * i / max(1, count - 1), pos=[(0, (x, y)), (1, (x + way[0], y + way[1]))],
                        scale=size * chance.uniform(.6, 1.1), rotation=[(0, i * turn), (1, (i + 1) * turn)] if turn else None, opacity=fade(.3, .55))
    return layers


def sparkle(colour=AMBER, spread=(50, 50), length=60, count=8, rise=14, seed=1):
    """Twinkling stars. It loops."""
    return drift(shapes.twinkle(colour), spread, (0, rise), length, count, .8, seed)


def pillar(colour=AMBER, radius=46, length=50):
    """A column of light from the ground."""
    size = radius / 46
    return layer(shapes.shaft(colour), length, anchor=(.5, .06), scale=[(0, (size, .2), "quadOut"), (.3, (size, 1)), (1, (size * .5, 1.2))], opacity=fade())


def _silk(width, height, colour):
    def across(paint):
        return linear(alpha(paint, 0), (.22, paint), (.78, paint), alpha(paint, 0), to=(1, 0))

    band = rect(-width / 2, -height / 2, width, height, across(darker(colour, .35))) + rect(-width / 2, -height * .36, width, height * .6, across(colour))
    edges = "".join(rect(-width / 2, y - 1, width, 2, across(GOLD)) for y in (-height / 2, height / 2))
    wings = mirrored(at(width / 2 - height * 1.35, height * .1, cloud(linear("#fff0b8", "#d9a94e", span=(0, -14, 0, 14)), "#4a2a10"), height / 62))
    return centred(width, height + 6, band + edges + wings)


def banner(words, size=46, tone="gold", colour="#a92c20", length=75, stays=False, settled=False):
    """Words stamped on a strip of silk. They float away at the end unless they `stay`; `settled` skips their entry."""
    width, height = text_width(words, size), size * 1.3
    silk, title = _silk(width + height * 4, height, colour), centred(width + size, size * 1.5, letters(0, 0, words, size, tone))
    if settled:
        return layer(silk, length, stays=True) + layer(title, length, stays=True)
    entry = min(.9, 12 / length)
    leaving = {} if stays else {"pos": [(.8, (0, 0), "quadIn"), (1, (0, 30))]}
    opacity = [(0, 0), (entry * .7, 255)] + [(.8, 255), (1, 0)] * (not stays)
    return (layer(silk, length, stays=stays, scale=[(0, (.1, 1), "quadOut"), (entry, (1, 1))], opacity=opacity, **leaving)
            + layer(title, length, stays=stays, scale=[(0, 2.4, "quadIn"), (entry * .85, .94), (min(1, entry * 1.3), 1)], opacity=opacity, **leaving))
