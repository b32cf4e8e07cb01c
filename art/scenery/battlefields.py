"""The battlefields. Each is two screens wide; armies stand anywhere below the horizon, so that part stays open."""
import random
from typing import NamedTuple

from art.kit.svg import Drawing, alpha, at, circle, darker, ellipse, glow, linear, path, rect, stroke
from art.scenery import plants
from art.scenery.architecture import (GLAZE, SLATE, bastion, blaze, brazier, drum, hall, palisade, pennant, signboard, standard, tent, wall,
                                      warship, watchtower)
from art.scenery.land import (BLUE_GREEN, Rock, birds, blob, boulder, cloud_bank, grain, ground, haze, hills, mountain_range, ripples, sky,
                              strew, sun, track)

WIDTH, HEIGHT, HALF = 1920, 720, 960
HORIZON = 226
FOLDER = "meishu/changjing"
DENSITY = 1.5
FIELD = (0, HORIZON + 22, WIDTH, HEIGHT)
RED, BLUE = "#b5352a", "#2f62a8"


class Field(NamedTuple):
    far: str
    near: str
    front: str


def along(y, count, seed, draw, scale=1):
    """A loose line of things across the field."""
    chance = random.Random(seed)
    places = sorted((y + chance.uniform(-5, 7), (i + chance.random()) * WIDTH / count) for i in range(count))
    return "".join(at(x, y, draw(chance), scale * chance.uniform(.75, 1.2), flip=chance.random() < .5) for y, x in places)


def one_of(*things):
    return lambda chance: chance.choice(things)


def clouds(fill, line):
    return "".join(cloud_bank(x, y, scale, fill, line, x % 20 > 0) for x, y, scale in ((170, 62, 1.1), (560, 112, .8), (930, 48, 1.2), (1320, 108, .9), (1740, 70, 1.1)))


def ranges(rock, mist, seed, height=130, spacing=230, wooded=True):
    return (mountain_range(WIDTH, HORIZON - 10, height * 1.1, rock.hazed(mist, .6), mist, seed, spacing + 40, False)
            + mountain_range(WIDTH, HORIZON + 2, height * 1.05, rock.hazed(mist, .12), mist, seed + 1, spacing + 30, wooded))


def undergrowth(colour, stone, seed, tufts=260, cap=None):
    return (strew(FIELD, tufts, seed, lambda c: plants.tuft(alpha(colour, .75), c))
            + strew(FIELD, 46, seed + 1, lambda c: boulder(c.uniform(2.5, 6.5), stone, c, cap)))


def verge(stone, plant, seed, cap=None):
    """Rocks and plants along the near edge."""
    return "".join(along(y, 8, seed + y, lambda c: boulder(26, stone, c, cap), scale) + along(y + 10, 13, seed - y, plant, scale * 1.3)
                   for y, scale in ((626, 1), (712, 1.3)))


def grassland():
    mist = "#f2ecd0"
    far = sky(WIDTH, HORIZON, "#8fc4d0", "#cfe2d4", mist) + sun(1180, 118, 26) + clouds("#fffaea", "#b8c8c0") + ranges(BLUE_GREEN, mist, 11) + birds(700, 110, 7, "#3a4a4a")
    near = hills(WIDTH, HORIZON, 34, "#86ac6c", "#c4d08c", 3, ink="#5a845480") + ground(WIDTH, HORIZON, "#c6d28c", "#7ea450", 1) + track(WIDTH, 430, 190, "#dcc890", 1)
    near += undergrowth("#5a8838", "#a8a48c", 1) + strew(FIELD, 60, 5, lambda c: plants.wild_flowers(c.choice(("#fff8e0", "#ffd860", "#f4a8b8")), c))
    near += along(HORIZON + 4, 26, 2, one_of(plants.broadleaf(1), plants.pine(1), plants.blossom_tree(1), plants.blossom_tree(2), plants.bush(1)), .62)
    return Field(far, near, verge("#989c88", one_of(plants.bush(2, "#4a8440"), plants.bush(3)), 1, "#7ca850"))


def frontier():
    mist, clay = "#f6dcaa", "#c89c60"
    far = sky(WIDTH, HORIZON, "#d8905c", "#f0c080", mist) + sun(760, 128, 42, "#fff2cc", "#fff0c0") + clouds("#f8dcae", "#d8a068")
    far += ranges(Rock("#9a4a30", "#c87c48", "#e4b478", "#5a2c1c"), mist, 21, 100, 330, False)
    near = hills(WIDTH, HORIZON, 46, "#d49c58", "#ecca8c", 5, 170, "#a8703c90")
    near += "".join(at(x, HORIZON, wall(-130, 110, 20, clay) + bastion(42, 54, clay) + pennant(0, -60, 22, RED)) for x in (330, 1130, 1700))
    near += ground(WIDTH, HORIZON, "#ecce92", "#cc9c58", 2) + track(WIDTH, 440, 170, "#f2dca8", 2) + ripples(FIELD, 150, "#a8743c50", 2)
    near += strew(FIELD, 22, 8, lambda c: stroke("M-24,0l12,3l9,-5l13,4l14,-3M-12,3l-3,6M10,2l5,6", "#8a5a2c70", 1)) + undergrowth("#94803c", "#bc8858", 2, 70)
    near += along(HORIZON + 8, 18, 4, lambda c: c.choice((plants.bare_tree(2), plants.broadleaf(4, "#e0a030"), boulder(30, "#b87848", c))), .6)
    return Field(far, near, verge("#b07848", lambda c: plants.reeds("#8a7034", c), 2))


def mountain_pass():
    mist = "#e8e2cc"
    far = sky(WIDTH, HORIZON, "#8aa4b4", "#c8d0c8", mist) + clouds("#f0ecdc", "#a0acac") + ranges(Rock("#3a5468", "#64847c", "#a8ac8c"), mist, 31, 190)
    rampart = "".join(pennant(x, -52, 24, BLUE) for x in range(30, WIDTH, 80)) + wall(0, WIDTH, 52)
    rampart += "".join(at(x, 0, at(0, -62, hall(SLATE, (44, 22, 3), ridge=0), .9) + bastion(58, 62)) for x in (130, 740, 1180, 1790))
    rampart += "".join(at(x, 0, at(0, -68, hall(SLATE, (128, 26, 5), (90, 20, 3)), .9) + bastion(170, 68, gate=True) + signboard(0, -56, "虎牢", 11)) for x in (430, 1490))
    near = ground(WIDTH, HORIZON, "#c4bc94", "#94905e", 3) + track(WIDTH, 420, 250, "#d0c09c", 3) + rect(0, HORIZON + 8, WIDTH, 30, linear("#2a201850", "#2a201800"))
    near += at(0, HORIZON + 10, rampart) + undergrowth("#6c7840", "#9c9888", 3, 130)
    near += strew(FIELD, 34, 9, lambda c: stroke("M0,0L-7,-15", "#4a3420", 1.2) + stroke("M-6,-13L-8,-18", "#f0e8d8", 2.6))
    near += along(HORIZON + 20, 12, 6, one_of(palisade(-28, 28, 16), plants.bush(5, "#6c8848")), .9)
    return Field(far, near, verge("#8c8878", one_of(palisade(-28, 28, 24), plants.bush(5, "#5c7840")), 3))


def river_bank():
    mist = "#eef0dc"
    far = sky(WIDTH, 170, "#78b4d0", "#c4e0e0", mist) + clouds("#ffffff", "#a8c8d0") + at(0, -52, ranges(Rock("#2a6090", "#4c9498", "#9cc0a8"), mist, 41, 105))
    far += rect(0, 172, WIDTH, 90, linear(alpha(mist, 0), (.12, "#c0e0dc"), "#4c9cb0")) + ripples((0, 186, WIDTH, 240), 190, "#f0fcf8c0", 4)
    far += along(192, 9, 3, one_of(warship("#e8d8b0")), .36) + along(214, 5, 8, one_of(warship()), .76)
    near = hills(WIDTH, HORIZON + 18, 16, "#f4ecc8", "#e4d4a0", 2, 70, "#ffffff") + ground(WIDTH, HORIZON + 24, "#e0d4a0", "#84ac68", 4) + track(WIDTH, 400, 200, "#e6d6a4", 4)
    near += strew((0, 560, WIDTH, 680), 7, 3, lambda c: path(blob(0, 0, 64, 13, c), linear("#6cb0bc", "#b4dcd8"), "#dcd4a4", 3) + stroke("M-20,0h18m8,3h14", "#fff", 1))
    near += undergrowth("#5c8c48", "#b0b0a4", 4, 170) + along(HORIZON + 22, 30, 5, lambda c: plants.reeds("#7c9048", c), .62) + along(HORIZON + 28, 6, 7, one_of(plants.willow(1)), .9)
    return Field(far, near, verge("#98a098", lambda c: plants.reeds("#5c7c3c", c), 4))


def jungle():
    mist = "#d4e6c4"
    far = sky(WIDTH, HORIZON, "#7cb0a0", mist) + ranges(Rock("#1c5450", "#3c8464", "#88b484", "#12302c"), mist, 51, 190, 150)
    far += along(HORIZON - 8, 44, 1, one_of(plants.broadleaf(6, "#78b08c"), plants.bamboo(1, "#84b894")), .72) + haze(WIDTH, HORIZON - 12, 30, mist, 1)
    near = ground(WIDTH, HORIZON, "#94b870", "#3c7448", 5) + track(WIDTH, 430, 180, "#b0a068", 5) + undergrowth("#2c6438", "#7c8874", 5, 380, "#5c9848")
    near += along(HORIZON + 6, 34, 2, one_of(plants.bamboo(2), plants.bamboo(3), plants.broadleaf(7, "#38805a"), plants.broadleaf(8, "#4c8c40")), 1.08)
    near += along(HORIZON + 16, 30, 3, lambda c: c.choice((plants.bush(6, "#357848"), plants.bush(7), boulder(16, "#84907c", c, "#5c9848"))))
    near += strew(FIELD, 30, 6, lambda c: plants.wild_flowers("#f07858", c))
    near += "".join(path(f"M{x},0h{wide}l-190,560h{-wide * 2}Z", linear("#fffcc850", "#fffcc800")) for x, wide in ((380, 44), (470, 18), (980, 56), (1480, 24), (1560, 48)))
    return Field(far, near, verge("#6c7868", one_of(plants.bush(8, "#28603c"), plants.bush(6, "#357848")), 5, "#4c8840"))


def snowfield():
    mist, snow = "#e4eaf0", "#fbfdff"
    far = sky(WIDTH, HORIZON, "#6c84a8", "#b4c2d6", mist) + sun(1260, 112, 22, "#fff6e4", "#fff") + ranges(Rock(snow, "#b4c6dc", "#8ca0bc", "#3c5074"), mist, 61, 150, 260, False)
    near = hills(WIDTH, HORIZON, 32, snow, "#d4deea", 6, ink="#8ca0bc80") + ground(WIDTH, HORIZON, "#eaf0f6", "#c0d0e2", 6) + track(WIDTH, 430, 180, "#ccd4e0", 6)
    near += strew(FIELD, 46, 2, lambda c: path("M-44,0Q-14,-15 8,-9T48,0Q0,4 -44,0Z", linear(snow, alpha(snow, .1)))) + undergrowth("#8c8468", "#7c889c", 6, 60, snow)
    near += along(HORIZON + 6, 40, 4, one_of(*[plants.fir("#35605c", snow)] * 4, plants.pine(3, "#35605c", snow), plants.blossom_tree(5, "#dc4858")), .68)
    flakes = strew((0, 0, WIDTH, HEIGHT), 420, 7, lambda c: circle(0, 0, round(c.uniform(1.2, 2.6), 1), "#ffffffd8"))
    return Field(far, near, verge("#74809a", lambda c: plants.reeds("#7c7460", c), 6, snow) + flakes)


def burning_camp():
    mist = "#a8482c"
    far = sky(WIDTH, HORIZON, "#10142c", "#3a2440", mist) + strew((0, 0, WIDTH, 140), 130, 1, lambda c: circle(0, 0, 1.7, "#fff0d0b0")) + sun(620, 128, 22, "#fff0c8", "#6c6490")
    far += ranges(Rock("#1c1c34", "#38283c", "#6c3430", "#0c0c18"), mist, 71, 120) + along(130, 12, 2, lambda c: at(0, 0, glow(0, 0, 44, 120, "#140c14", .6), rotate=24))
    near = ground(WIDTH, HORIZON, "#8a5438", "#38303c", 7) + track(WIDTH, 430, 210, "#8c6c54", 7) + along(HORIZON - 2, 16, 3, lambda c: blaze(0, 0, c.uniform(1.2, 2.1)))
    near += at(0, HORIZON + 4, palisade(0, WIDTH, 24, "#4c2c20")) + along(HORIZON + 8, 5, 4, one_of(watchtower("#4c2c20", "#4c3028") + blaze(6, -80, .9)))
    burning = tent("#7c5444", "#5c1c18") + blaze(16, -22, .9) + blaze(-24, 2, .6)
    near += along(HORIZON + 20, 13, 5, one_of(tent("#b88864", "#8c2418"), burning, burning), .95) + along(HORIZON + 44, 12, 6, lambda c: glow(0, 0, 170, 50, "#ff9040", .3))
    near += strew(FIELD, 20, 3, lambda c: path(blob(0, 0, 44, 10, c), "#1c141840") + plants.wild_flowers("#ff8a3090", c)) + undergrowth("#2c2428", "#6c5c5c", 7, 120)
    embers = strew((0, 40, WIDTH, 520), 170, 8, lambda c: at(0, 0, ellipse(0, 0, 1.1, 2.8, c.choice(("#ffc860", "#ff8a30"))), rotate=30))
    return Field(far, near, verge("#443c48", one_of(palisade(-20, 20, 22, "#34201c"), blaze(0, 0, .9)), 7) + embers)


def tourney_ground():
    mist, paving = "#f4e4c0", "#cdbf9f"
    far = sky(WIDTH, HORIZON, "#9cc0c4", mist) + clouds("#fffaea", "#c8c0a4") + ranges(BLUE_GREEN, mist, 81, 160)
    rows = [HORIZON + i * 16 + i * i * 1.1 for i in range(17)]
    joints = "".join(f"M0,{y:.0f}H{WIDTH}" for y in rows) + "".join(f"M{HALF + i * 62},{HORIZON}L{HALF + i * 104},{HEIGHT}" for i in range(-16, 17))
    rings = "".join(circle(0, 0, radius, fill, "#9c2a2170", line) for radius, fill, line in ((250, "#e4d4ac90", 9), (222, None, 2), (96, "#9c2a2120", 4)))
    rings += circle(0, 0, 196, None, "#9c2a2148", 22, stroke_dasharray="46 31", stroke_linecap="butt")
    near = ground(WIDTH, HORIZON, "#dcd0b0", darker(paving, .14), 8) + stroke(joints, "#6a583c40", 1.2) + at(HALF, 420, rings, (1, .46))
    stands = along(-22, 20, 3, one_of(plants.pine(2), plants.blossom_tree(3)), .66) + wall(0, WIDTH, 30, "#b4543c")
    stands += "".join(at(x, 0, at(0, -34, hall(colour, *floors)) + bastion(floors[0][0] + 34, 34)) for x, colour, floors in (
        (HALF, GLAZE, ((170, 30, 7), (120, 16, 5))), (400, SLATE, ((90, 26, 3),)), (1520, SLATE, ((90, 26, 3),))))
    for offset in (170, 300, 430, 700, 830):
        stands += standard(HALF - offset, 10, 78, RED, "武", .85) + standard(HALF + offset, 10, 78, BLUE, "武", .85, True)
    stands += "".join(drum(HALF + side * 235, 14) + brazier(HALF + side * 365, 14, 1.2) for side in (-1, 1))
    return Field(far, near + rect(0, HORIZON + 4, WIDTH, 26, linear("#2a201840", "#2a201800")) + at(0, HORIZON + 6, stands), "")


def _halves(out, names, body):
    for index, name in enumerate(names):
        out.picture(f"{FOLDER}/{name}", Drawing(HALF, HEIGHT, at(-HALF * index, 0, body)), DENSITY)


def _whole(out, stem, field):
    _halves(out, (f"{stem}_1.jpg", f"{stem}_2.jpg"), "".join(field) + grain(WIDTH))


def bake_stages(out):
    """In the order of the stage table's `img`."""
    for number, paint in enumerate((grassland, frontier, mountain_pass, river_bank, jungle, snowfield, burning_camp), 1):
        _whole(out, f"UI_cj_dimian{number}", paint())


def bake_duels(out):
    _whole(out, "UI_cj_pvp1", tourney_ground())


def bake_boss_stage(out):
    """In layers, which scroll at different speeds."""
    field = mountain_pass()
    _halves(out, ("UI_cj_pvp_01_01.png", "UI_cj_pvp_01_02.png"), field.far)
    _halves(out, ("UI_cj_pvp_01_03.png", "UI_cj_pvp_01_04.png"), field.near)
    out.picture(f"{FOLDER}/UI_cj_pvp_01_06.png", Drawing(WIDTH, 160, at(0, 160 - HEIGHT, field.front)), 1)
