"""Hero skills, buff marks and projectiles. All go to the right. Skills play at half speed and hurt in mid-clip."""
import math

from art.effects import shapes, spirits
from art.effects.effect import effect, fade, layer, placed
from art.effects.families import (AMBER, arrow_rain, burst, drift, fire, glow, lightning, pillar, rays, ring, scatter, slash, sparkle,
                                  spin)
from art.kit.palette import INK
from art.kit.svg import alpha, around, at, centred, circle, darker, lighter, linear, path, radial, stroke
from art.kit.svg import glow as soft_light
from art.pipeline import tables
from art.scenery.architecture import drum

SKILLS, SHOTS = "csb/texiao/jineng", "csb/texiao/pugong"
DUST, VENOM = "#c8a878", "#6a2f96"


def joined(parts):
    return sum(parts, [])


def dust(radius, length=26, colour=DUST):
    return placed(scatter(shapes.puff(colour), radius, length, 9, 1.2), scale=(1, .6))


def rush(picture, length, start=0, y=30, reach=250, **properties):
    return layer(picture, length, start, pos=[(0, (-reach, y)), (1, (reach, y))], opacity=fade(.15, .8), **properties)


def wake(colour, start=6):
    return joined(placed(burst(colour, 52, 16, 5), x, 22, delay=start + i * 4) for i, x in enumerate(range(-180, 181, 90)))


def erupting(picture, spots):
    """Spikes that shoot out of the ground, from the middle outwards."""
    return joined(layer(picture, 36, abs(x) / 14, anchor=(.5, .04), pos=(x, y), rotation=x / 5, opacity=fade(.05, .8),
                        scale=[(0, (.6, 0), "backOut"), (.25, (1.2 - abs(x) / 220,) * 2)]) for x, y in spots)


def cleave(colour):
    return (placed(slash(colour, 120, 18, 25), y=46) + placed(slash(colour, 130, 18, -25), y=40, delay=8)
            + placed(burst(colour, 110, 22), y=26, delay=14) + placed(dust(120), delay=12))


def thrust(colour):
    return joined(rush(shapes.streak(colour), 18, i * 3, y, rotation=90, scale=(2, 4.5)) for i, y in enumerate((30, 58, 4, 44, 16))) + wake(colour)


def whirl(colour):
    blades = centred(240, 240, around(3, at(56, 0, shapes.crescent(colour).body)))
    return placed(spin(blades, 140, 40, 900, flat=True, opacity=fade()), y=30) + ring(colour, 150, 22, 3, flat=True) + dust(140, 36)


def dragon(colour):
    def winding(picture, lag, scale):
        way = [(k / 16, (x := k * 32 - 220 - lag, 56 + 26 * math.sin(x / 42))) for k in range(17)]
        return layer(picture, 34, scale=scale, pos=way, opacity=fade(.15, .8))

    coils = joined(winding(spirits.dragon_coil(colour), 22 + i * 12, 1.15 - i * .045) for i in reversed(range(17)))
    return wake(colour) + coils + winding(spirits.dragon_head(colour), 0, 1.2)


def charge(colour):
    hooves = joined(placed(dust(56, 18), x, delay=i * 4) for i, x in enumerate(range(-200, 201, 80)))
    return hooves + wake(colour) + joined(rush(spirits.steed(colour), 28, start, y, scale=size) for start, y, size in ((5, 76, .8), (0, 48, 1.1), (8, 16, .9)))


def quake(colour):
    lines = around(7, stroke("M0,0L12,-34L-6,-62L10,-96L2,-124M-6,-62L-30,-84", "#2a1408", 7) + stroke("M0,0L12,-34L-6,-62L10,-96", lighter(colour, .5), 2.5))
    crack = layer(centred(270, 270, lines), 44, scale=[(0, .1, "expoOut"), (.3, 1.1)], opacity=fade(.04, .7))
    rock = centred(48, 84, path("M-22,40L-15,-6L-7,-12L2,-40L14,-14L22,40Z", linear(lighter(colour, .35), darker(colour, .3)), INK, 1.5)
                   + path("M2,-40L14,-14L22,40H4L7,-4Z", alpha(INK, .35)))
    spots = ((-50, 32), (44, 34), (-104, 4), (106, 2), (0, 0), (-58, -28), (60, -30))
    return placed(crack, scale=(1, .45)) + ring(colour, 150, 24, 2, flat=True) + dust(140, 34) + erupting(rock, spots) + placed(burst(colour, 90, 16), y=16)


def roar(colour):
    return placed(ring(colour, 160, 22, 4) + burst(colour, 90), y=36) + ring(colour, 190, 26, 2, flat=True) + dust(170, 34)


def pierce(colour):
    shaft = centred(320, 90, soft_light(30, 0, 130, 34, colour, .8) + path("M-160,0L110,-9V9Z", linear(alpha(colour, 0), colour, "#fff", to=(1, 0)))
                    + path("M156,0L84,-30L104,0L84,30Z", linear(colour, "#fff", to=(1, 0)), darker(colour, .3), 1.5))
    shocks = joined(placed(ring(colour, 64, 16), x, 30, scale=(.35, 1), delay=5 + i * 3) for i, x in enumerate(range(-160, 161, 80)))
    return wake(colour, 4) + shocks + rush(shaft, 22)


def in_column(make):
    return joined(placed(make(i), 0, y, delay=abs(i - 2) * 2) for i, y in enumerate(range(100, -101, -50)))


def tornado(colour):
    funnel = joined(placed(spin(shapes.crescent(colour), 26 + i * 11, 44, 1080 + i * 70, flat=True, opacity=fade())
                           + spin(shapes.hoop(colour), 24 + i * 11, 44, 0, flat=True, opacity=fade(peak=190)), (-1) ** i * 5, i * 24) for i in range(8))
    return dust(130, 40) + funnel


def ice(colour):
    shard = centred(44, 110, path("M0,-53L17,20L9,52H-11L-18,14Z", linear("#fff", colour, darker(colour, .25)), darker(colour, .5), 1.2)
                    + path("M0,-53L17,20L9,52H1Z", alpha(darker(colour, .4), .35)))
    spots = ((-40, 34), (46, 30), (-96, 6), (0, 4), (98, 2), (-52, -26), (50, -30))
    return placed(glow(colour, 170, 44), scale=(1, .45)) + erupting(shard, spots) + sparkle(colour, (110, 40), 44)


def flood(colour):
    crest = centred(170, 110, path("M-84,50C-30,40 -24,-46 34,-48C66,-48 78,-20 60,-8C58,-26 30,-22 32,6C34,30 56,44 82,50Z",
                                   linear(lighter(colour, .5), colour, alpha(colour, .25)))
                    + stroke("M-22,-10C-10,-36 10,-48 34,-48C66,-48 78,-20 60,-8", "#fff", 6))
    return in_column(lambda i: rush(crest, 36, y=36, reach=100) + placed(scatter(shapes.twinkle(colour), 60, 18, 5, seed=i), 60, 30, delay=20))


def sign(colour, radius=130):
    return spin(shapes.seal(colour), radius, 46, 60, flat=True, opacity=fade())


def rally(colour):
    beats = [(i / 8, 1.15 if i % 2 else .95, "quadOut") for i in range(9)]
    war_drum = layer(centred(90, 110, drum(0, 48, 2.6)), 46, pos=(0, 90), scale=beats, opacity=fade(.1, .8))
    return sign(colour) + pillar(colour, 60, 44) + placed(ring(AMBER, 130, 20, 4), y=100) + war_drum


def dome(colour):
    shell = centred(260, 200, path("M-124,44A124,136 0 0 1 124,44A124,52 0 0 1 -124,44Z",
                                   radial(alpha(colour, .05), (.75, alpha(colour, .3)), alpha(lighter(colour, .6), .85)), lighter(colour, .7), 2))
    return sign(colour) + layer(shell, 46, anchor=(.5, .28), scale=[(0, .2, "backOut"), (.3, 1)], opacity=fade(.1, .75))


DRAWN = {
    "slash": cleave, "spear-thrust": thrust, "whirlwind-blades": whirl, "dragon-wave": dragon, "horse-charge": charge,
    "ground-crack": quake, "shock-rings": roar, "great-arrow": pierce, "tornado": tornado, "ice-spikes": ice, "wave": flood,
    "shield-dome": dome, "war-drum-glow": rally,
    "arrow-rain": lambda colour: placed(glow(AMBER, 170, 44), scale=(1, .45)) + placed(dust(140, 28), delay=14) + arrow_rain(colour, 130, 44, 30),
    "fire-burst": lambda colour: fire(colour, 110, 46, 12, 1.2) + placed(burst(colour, 120, 22), y=30),
    "fire-wall": lambda colour: in_column(lambda i: fire(colour, 34, 44, 3, 1.2, seed=i)),
    "lightning": lambda colour: sign(colour) + lightning(colour, 110, 44, 7),
    "poison-cloud": lambda colour: (sign(colour) + drift(shapes.puff(VENOM), (110, 40), (-10, 60), 50, 14, 1.9, seed=2)
                                    + drift(shapes.puff(colour), (100, 36), (10, 44), 50, 10, 1.2)),
    "petals": lambda colour: sign(colour) + placed(drift(shapes.petal(colour), (130, 50), (50, -90), 50, 34, 1.3, turn=140), -25, 110),
    "golden-light": lambda colour: sign(colour) + placed(rays(colour, 160, 46, opacity=fade()), y=70) + pillar(colour, 70, 46) + sparkle(colour, (110, 40), 46, 12, 70),
}


def bake_skills(out):
    for row in tables.rows("skills"):
        effect(out, f"{SKILLS}/{row['effect']}.csb", DRAWN[row["drawn"]](row["colour"]), density=1, within="Image_1")


def bake_buff_marks(out):
    """Whole armies wear them at once, so each is a single picture."""
    effect(out, f"{SKILLS}/23001.csb", placed(spin(shapes.seal("#6cc4ff"), 20, 120, flat=True), y=-10))
    stars = centred(80, 80, circle(0, 0, 21, None, alpha(AMBER, .6), 2) + around(3, at(0, -21, shapes.twinkle(AMBER).body)))
    effect(out, f"{SKILLS}/23002.csb", placed(spin(stars, 24, 60, flat=True), y=50))


def bake_projectiles(out):
    sheet = out.sheet("meishu/texiao/pugong/missiles")
    for name, half, feather in (("10001dd", 16, "#f4ead0"), ("10026dd", 11, "#c8372a")):
        sheet.add(f"{name}.png", centred(2 * half + 4, 8, stroke(f"M{-half},0H{half - 4}", INK, 2.2) + stroke(f"M{-half},0H{half - 4}", "#e0b470", 1)
                                         + path(f"M{half + 1},0l-6,-2.5v5Z", "#fff", INK, .6) + path(f"M{7 - half},0l-4,-3h-4l2,3l-2,3h4Z", feather, INK, .5)))
    sheet.add("10051dd.png", centred(44, 24, soft_light(-6, 0, 16, 8, "#ff9a3a", .8) + circle(3, 0, 7, radial("#b8b0a0", "#58504a", centre=(.35, .3)), INK, 1)))

    def flying(picture, scale):
        return layer(picture, 20, stays=True, scale=[(0, scale), (.5, scale * 1.15), (1, scale)])

    effect(out, f"{SHOTS}/21001.csb", glow(AMBER, 18, 20, loop=True) + flying(shapes.arrow(AMBER), .7))
    effect(out, f"{SHOTS}/21002.csb", flying(shapes.crescent("#7fe8c8"), .3))
    effect(out, f"{SHOTS}/21003.csb", glow("#8fb8ff", 24, 20, loop=True) + flying(shapes.twinkle("#8fb8ff"), .9))
    effect(out, f"{SHOTS}/21004.csb", placed(flying(shapes.flame("#ff6a2a"), .5), rotation=-90))
    effect(out, f"{SHOTS}/21101.csb", placed(dust(56, 26), scale=.55) + ring(DUST, 36, 20, flat=True))
