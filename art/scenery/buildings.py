"""The buildings of the main city. Each is a picture of its own, so that it can be tapped and dimmed."""
from art.furniture.emblems import spear, sword
from art.kit.ornament import disc, letters, outlined
from art.kit.palette import GILT, GOLD, JADE, shaded
from art.kit.svg import Drawing, around, at, circle, ellipse, glow, linear, mirrored, path, rect, stroke, text
from art.scenery import plants
from art.scenery.architecture import (BRICK, GLAZE, LINE, MARBLE, PILLAR, SLATE, TEAL, TIMBER, blaze, brazier, drum, hall, lantern,
                                      palisade, pennant, railing, roof, signboard, stairs, standard, stonework, storey, tent, terrace,
                                      watchtower)

# How far a picture reaches below the foot of its building.
APRON = 10


def posts(half, height, width=4, colour=PILLAR):
    return mirrored(rect(half - width / 2, -height, width, height, shaded(colour, .22, (1, 0)), LINE, .8))


# The hall's plaque: how high its middle hangs over the palace's foot, and the size of its letters.
PALACE_PLAQUE = (-97, 9)


def palace():
    wings = mirrored(at(108, -20, hall(GLAZE, (46, 24, 3), (28, 14, 1), ridge=0)))
    plaque = signboard(0, PALACE_PLAQUE[0] + 32, "承天殿", PALACE_PLAQUE[1])
    main = at(0, -32, hall(GLAZE, (148, 38, 7), (108, 26, 5)) + plaque + mirrored(lantern(32, -31) + lantern(74, -31)))
    base = at(0, -18, terrace(190, 14, steps=44, rail=MARBLE)) + terrace(280, 18, steps=52, rail=MARBLE) + path("M-9,-32H9L12,3H-12Z", PILLAR, GOLD, 1)
    return wings + main + base + mirrored(brazier(44, 4, .9))


def tavern():
    jar = path("M-4,-17H4V-14C12,-12 10,0 5,0H-5C-10,0 -12,-12 -4,-14Z", shaded("#7a4428", .3, (1, 0)), LINE, .9) + path("M0,-11l4,4l-4,4l-4,-4Z", "#e04030") + ellipse(0, -17, 5, 2, "#d03828", LINE, .7)
    flag = stroke("M0,0V-104M-3,-98H24", LINE, 2.2) + path("M3,-97H24V-58L13.5,-64L3,-58Z", "#f8ecd0", PILLAR, 2) + text(13.5, -81, "酒", 17, "#8c2018")
    house = at(0, -5, hall(SLATE, (92, 32, 3), (70, 27, 3), pillar="#94482a") + mirrored(lantern(54, -33) + lantern(43, -72, .9))) + terrace(104, 5, BRICK)
    return at(-10, 0, house) + at(56, 0, flag) + at(50, 3, jar) + at(66, 5, jar, 1.15) + at(-66, 4, jar)


def academy():
    rings = circle(0, 0, 14) + ellipse(0, 0, 14, 5) + at(0, 0, ellipse(0, 0, 14, 6), rotate=55)
    sphere = path("M-9,18L0,10L9,18Z", GILT, LINE, .8) + f'<g stroke="{LINE}" stroke-width="3.2">{rings}</g><g stroke="{GOLD}" stroke-width="1.8">{rings}</g>' + circle(0, 0, 3.4, JADE, LINE, .7)
    wheel = around(6, stroke("M0,-21V21", LINE, 4.4)) + around(6, stroke("M0,-21V21", "#b88850", 2.6)) + circle(0, 0, 15, None, LINE, 5) + circle(0, 0, 15, None, "#b88850", 3) + circle(0, 0, 4, GILT, LINE, 1)
    tower = at(50, 0, terrace(40, 62, BRICK, 0) + at(0, -63, railing(42)) + at(0, -82, sphere))
    return tower + at(-16, 0, at(0, -8, hall(TEAL, (82, 30, 3), (50, 20, 3)) + signboard(0, -52, "天工", 8)) + terrace(96, 8)) + at(54, -19, wheel, .95)


def library():
    return at(0, -8, hall("#5a5478", (62, 27, 3), (48, 21, 3), (36, 19, 1), ridge=0) + signboard(0, -50, "藏书", 8)) + terrace(78, 8) + at(-42, 2, plants.bamboo(4), .42)


def hall_of_fame():
    scroll = rect(-22, -54, 44, 44, "#f8d878", LINE, 1) + rect(-19, -51, 38, 38, None, PILLAR, 1.2) + text(0, -43, "英雄榜", 10.5, "#8c2018")
    scroll += stroke("".join(f"M{x},-33v16" for x in range(-13, 14, 6)), "#6a4420", 1.4, stroke_dasharray="2.4 2")
    sides = mirrored(at(38, 0, posts(11, 48) + rect(-11, -48, 22, 8, "#2c6c70", LINE, .8) + at(0, -48, roof(40, 13, GLAZE))))
    return at(0, -7, sides + scroll + posts(26, 72, 5) + rect(-28, -72, 56, 13, "#2c6c70", LINE, .8) + stroke("M-24,-63H24", GOLD, 2, stroke_dasharray="4 3") + at(0, -72, roof(88, 21, GLAZE))) + terrace(108, 7)


def banner_altar():
    flags = standard(-32, -12, 58, "#2f62a8", "", .55, True) + standard(32, -12, 58, "#2f8250", "", .55) + standard(-6, -24, 98, "#b5352a", "帅", 1.3)
    return flags + at(0, -13, terrace(58, 12, BRICK, 18)) + terrace(96, 13, BRICK, 22, PILLAR)


def forge():
    smoke = "".join(circle(x, y, radius, "#8c8480", opacity=.5) for x, y, radius in ((44, -88, 6), (49, -97, 8), (58, -104, 7)))
    furnace = stonework("M22,0Q22,-36 35,-44V-80H51V-44Q66,-36 66,0Z", "#9c7c68") + path("M33,0V-13a11,11 0 0 1 22,0V0Z", "#38140c", LINE, 1) + blaze(44, -1, .6)
    anvil = rect(-7, -8, 14, 8, TIMBER, LINE, .8) + path("M-16,-19H12V-14L5,-12L7,-8H-7L-5,-12Q-12,-13 -16,-19Z", shaded("#687480"), LINE, .9) + stroke("M-5,-20.5H9", "#ff9a38", 2)
    shed = storey(78, 36, 3, wall="#d8bc90", pillar=TIMBER, lit="#ffa850") + at(0, -36, roof(108, 28, "#6a5a54", .6))
    return smoke + at(-18, 0, shed) + furnace + at(0, 5, anvil) + "".join(at(x, -12, sword(), .5, 8) for x in (-62, -52, -42))


def drill_ground():
    target = stroke("M-7,0L0,-20L7,0", LINE, 2) + "".join(circle(0, -22, radius, fill, LINE, .6) for radius, fill in ((11, "#e8cc88"), (7.5, PILLAR), (5, "#f8ecd0"), (2.4, PILLAR)))
    rack = "".join(at(x, -21, spear(), .62, -42) for x in (-10, 0, 10)) + stroke("M-16,0V-20H16V0M-16,-6H16", LINE, 3.2) + stroke("M-16,0V-20H16V0M-16,-6H16", PILLAR, 1.8)
    yard = ellipse(0, -10, 84, 17, "#d8bc84", "#a88c58", 1) + at(0, -22, palisade(-76, 72, 17))
    return yard + at(-58, -14, watchtower(), .85) + at(6, -14, tent("#eadcb8", PILLAR, 76), 1.05) + at(64, -2, target) + at(-42, 2, rack) + pennant(62, -24, 52, PILLAR)


def arena():
    back = at(0, -30, posts(38, 36) + rect(-36, -34, 72, 30, "#7c1c16", LINE, .8) + circle(0, -17, 12, GILT, LINE, .8) + text(0, -17, "武", 16, "#701713") + at(0, -36, roof(112, 22, "#8c4434", .6)))
    stage = stonework("M-78,0V-17H78V0Z", BRICK) + path("M-80,-16L-64,-33H64L80,-16Z", linear("#a02c20", "#d4523a"), LINE, 1) + ellipse(0, -24, 34, 5.5, None, GOLD, 1.2)
    flags = standard(-66, -28, 58, "#b5352a", "", .55, True) + standard(66, -28, 58, "#2f62a8", "", .55)
    return flags + stage + back + mirrored(drum(58, -20, .8)) + stairs(30, 16) + mirrored(at(48, -15, railing(60, GOLD, 6)))


def post_house():
    body = outlined(["M-7,0Q0,5 6,-2L5,-6Q0,-2 -11,-5Z", disc(5, -6, 2.6)], "#fff", LINE, .6) + path("M7.4,-7l2.6,1l-2.6,1Z", "#e8802c")
    box = rect(-15, -37, 30, 27, shaded(PILLAR, .2), LINE, 1) + rect(-9, -33, 18, 2.6, LINE) + letters(0, -20, "驿", 14) + rect(-3, -10, 6, 10, TIMBER, LINE, .8)
    return at(0, -5, posts(22, 46) + box + at(0, -46, roof(70, 20, TEAL, .4) + at(4, -24, body)) + lantern(31, -47, .8)) + terrace(56, 5, steps=0)


# By the name of the frame: the drawing, its width and its height.
BUILDINGS = {"palace": (palace, 300, 186), "tavern": (tavern, 172, 124), "academy": (academy, 160, 116), "library": (library, 124, 144),
             "fame": (hall_of_fame, 128, 120), "banner": (banner_altar, 112, 152), "forge": (forge, 156, 124), "drill": (drill_ground, 176, 116),
             "arena": (arena, 180, 112), "post": (post_house, 88, 96)}


def bake(out):
    sheet = out.sheet("meishu/ui/UI_Zhujiemian")
    for name, (draw, width, height) in BUILDINGS.items():
        shadow = glow(0, 0, width / 2, APRON, "#20180c", .55)
        sheet.add(f"city_{name}.png", Drawing(width, height, shadow + draw(), (.5, 1 - APRON / height)))
