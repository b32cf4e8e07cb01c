"""The painted map behind the chapters of the campaign."""
import random

from art.kit.palette import COUNTRIES
from art.kit.svg import Drawing, alpha, at, glow, linear, path, radial, rect, smooth, stroke, text
from art.scenery import plants
from art.scenery.architecture import GLAZE, SLATE, bastion, hall, pennant, wall, warship
from art.scenery.land import BLUE_GREEN, Rock, blob, cloud_bank, grain, massif, ripples, rough, strew

WIDTH, HEIGHT = 960, 720
SILK = "#e6d2a0"
CITIES = (("洛阳", 470, 286, "wei"), ("长安", 270, 300, "wei"), ("邺城", 610, 178, "wei"), ("许昌", 620, 350, "wei"), ("成都", 130, 500, "shu"),
          ("荆州", 420, 470, "shu"), ("建业", 750, 452, "wu"), ("长沙", 520, 606, "wu"))
ROADS = ((4, 1), (1, 0), (0, 2), (0, 3), (3, 5), (3, 6), (5, 7), (4, 5), (7, 6))


def waters():
    chance = random.Random(2)
    rivers = [smooth(rough(course, .14, chance, 2)) for course in (
        [(-20, 270), (130, 220), (220, 150), (330, 170), (370, 250), (540, 232), (700, 230), (880, 170)],
        [(-20, 590), (150, 560), (290, 500), (430, 540), (600, 500), (720, 500), (920, 480)])]
    coast = smooth(rough([(800, -20), (790, 130), (880, 230), (820, 320), (890, 460), (850, 600), (740, 740)], .16, chance, 2)) + "H980V-20Z"
    banks = "".join(stroke(river, "#7c8460", 17) for river in rivers) + path(coast, None, "#f4e8c0", 14) + path(coast, None, "#7c8460", 3)
    return (banks + "".join(stroke(river, "#88b8b4", 14.6) + stroke(river, "#a4ccc4", 7) for river in rivers)
            + path(coast, linear((.25, "#88b8b4"), "#548c9c", to=(1, 0))) + ripples((890, 20, 950, 700), 60, "#e8f4e8b0", 1) + at(900, 350, warship(), .4) + at(620, 504, warship(), .3))


def town(name, country):
    colour = COUNTRIES[country][1]
    keep = pennant(-44, -22, 26, colour) + pennant(40, -22, 26, colour) + at(0, -28, hall(GLAZE if name == "洛阳" else SLATE, (44, 20, 3))) + wall(-52, 56, 18) + bastion(48, 30, gate=True)
    return at(0, 0, glow(0, 0, 80, 14, "#40300c", .4) + keep, .56) + text(0, 14, name, 13, "#5a3418", SILK, 1.5)


def bake(out):
    chance, ochre = random.Random(1), Rock("#94683c", "#bc9c60", "#dcc48c", "#5a3c20")
    body = rect(0, 0, WIDTH, HEIGHT, linear("#e4c890", SILK, "#c8cc94"))
    body += strew((0, 0, WIDTH, HEIGHT), 60, 1, lambda c: path(blob(0, 0, 110, 44, c), alpha(c.choice(("#a8b870", "#f4e4b8", "#c8a868")), .2))) + waters()
    for (_, x, y, _), (_, to_x, to_y, _) in ((CITIES[start], CITIES[end]) for start, end in ROADS):
        body += stroke(smooth(rough([(x, y), (to_x, to_y)], .13, chance, 2)), "#9c4028a0", 2, stroke_dasharray="6 6")
    things = [(y, massif(x, y, width, width * .52, (ochre if y < 200 else BLUE_GREEN).hazed(SILK, .2), SILK, x)) for x, y, width in (
        (60, 170, 220), (270, 96, 200), (480, 90, 170), (690, 90, 170), (450, 196, 130), (50, 400, 220), (200, 420, 190), (340, 400, 150), (740, 320, 130), (530, 440, 110),
        (60, 700, 230), (280, 650, 200), (420, 720, 170), (680, 640, 190))]
    trees = (plants.pine(1, "#5c8c6c"), plants.broadleaf(1, "#84a860"), plants.blossom_tree(1))
    for x, y in ((170, 290), (380, 320), (560, 300), (690, 400), (240, 480), (590, 570), (790, 560), (720, 180), (410, 600)):
        things += [(y + dy, at(x + chance.uniform(-28, 28), y + dy, chance.choice(trees), .26)) for dy in range(-10, 12, 4)]
    things += [(y, at(x, y, town(name, country))) for name, x, y, country in CITIES]
    body += "".join(thing for _, thing in sorted(things)) + "".join(cloud_bank(x, y, .8, "#fcf2d8", "#b89c68", x > 480) for x, y in ((130, 180), (820, 260), (180, 650), (760, 660)))
    body += rect(0, 0, WIDTH, HEIGHT, radial((.55, "#5a341000"), "#5a341090", radius=.75)) + grain(WIDTH)
    out.picture("meishu/ui/BackGround/UI_Guanqia.jpg", Drawing(WIDTH, HEIGHT, body), 1.5)
