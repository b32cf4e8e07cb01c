"""The practice map of the country war: a small valley with four Yellow Turban strongholds, the camp the lord sets out
from and the roads between them. The painting and the layout come from one list of places, so that every road runs
under the route dots and the marcher's path.

The layout is 960 x 540 (y up) and its ground 960 x 720, reaching 90 below and above it for taller windows.
"""
import math
import random

from art.kit.layout import element, layout, node, sprite
from art.kit.svg import Drawing, alpha, at, linear, path, polyline, radial, rect, smooth, stroke
from art.scenery import plants
from art.scenery.land import BLUE_GREEN, Rock, blob, cloud_bank, grain, massif, ripples, rough

GROUND = "meishu/ui/guozhanditu/UI_xsdt_bg.jpg"
LAYOUT = "csb/changjing/NoviceMap1.csb"
WIDTH, HEIGHT, DEPTH = 960, 540, 720
BELOW = (DEPTH - HEIGHT) // 2
SILK = "#e6d2a0"
OCHRE = Rock("#94683c", "#bc9c60", "#dcc48c", "#5a3c20")
ROAD_EDGE, ROAD = "#7a5634", "#e8cf98"

# Layout places, y up. Road n leads from point n (the camp for 0, else city n) by its bend to city n + 1.
START = (280, 112)
# The second stands clear of the convoy's button, which the screen keeps at the left of the small world.
CITIES = [(470, 214), (646, 178), (700, 352), (452, 384)]
BENDS = [(384, 148), (574, 232), (744, 262), (574, 400)]
NAMES = ["颍川", "广宗", "北海", "下曲阳"]
STRONGHOLD, CAMP = "#UI_gzdt_cheng7.png", "#UI_gzdt_cheng4.png"
# Where a figure stands before a city: a little below and beside its gate.
ARRIVAL = (-26, -30)
# Where the button of a city's panel stands, from the city: beside it, on open ground away from its neighbours; below
# the first two, clear of the foot of their flag's pole.
PANEL_BUTTON = [(0, -110), (0, -110), (92, -34), (-100, 0)]


def arrival(n):
    """Point n: the camp for 0, otherwise where the figure stands at city n."""
    if n == 0:
        return START[0] + 30, START[1] - 10
    x, y = CITIES[n - 1]
    return x + ARRIVAL[0], y + ARRIVAL[1]


def road(n):
    return [arrival(n), BENDS[n], arrival(n + 1)]


def dots(n, count=5):
    """Five points spread evenly along road n, ends left out."""
    line = road(n)
    legs = [math.dist(a, b) for a, b in zip(line, line[1:])]
    total = sum(legs)
    points = []
    for k in range(1, count + 1):
        reach = total * k / (count + 1)
        for (a, b), leg in zip(zip(line, line[1:]), legs):
            if reach <= leg:
                share = reach / leg
                points.append((a[0] + (b[0] - a[0]) * share, a[1] + (b[1] - a[1]) * share))
                break
            reach -= leg
    return points


def _canvas(x, y):
    return x, HEIGHT + BELOW - y


def _ground():
    chance = random.Random(133)
    body = rect(0, 0, WIDTH, DEPTH, linear("#dcc48c", SILK, "#c8cc94"))
    for _ in range(90):
        x, y = chance.uniform(0, WIDTH), chance.uniform(0, DEPTH)
        size = chance.uniform(70, 160)
        body += at(x, y, path(blob(0, 0, size, size * .42, chance), alpha(chance.choice(("#a8b870", "#f4e4b8", "#9cb078")), .22)))
    # A river across the south-west and a lake in the north-east, clear of every road.
    course = smooth(rough([(0, 610), (160, 580), (330, 640), (520, 620), (700, 690), (960, 660)], .08, chance, 3))
    body += stroke(course, "#7c8460", 22) + stroke(course, "#88b8b4", 17) + stroke(course, "#a4ccc4", 8)
    lake = path(blob(0, 0, 70, 34, chance), linear("#a4ccc4", "#7aaab0"), "#7c8460", 3)
    body += at(860, 150, lake) + ripples((810, 136, 910, 164), 5, "#e8f4e8b0", 1)

    places = [_canvas(*START)] + [_canvas(*c) for c in CITIES]
    lines = [[_canvas(*p) for p in road(n)] for n in range(4)]

    def clear(x, y, gap):
        if any(math.dist((x, y), p) < gap for p in places):
            return False
        for line in lines:
            for (ax, ay), (bx, by) in zip(line, line[1:]):
                dx, dy = bx - ax, by - ay
                t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ((dx * dx + dy * dy) or 1)))
                if math.hypot(ax + t * dx - x, ay + t * dy - y) < gap * .6:
                    return False
        return True

    # A range along the north, hills in the free land, woods between.
    for x in range(-60, WIDTH + 120, 170):
        size = chance.uniform(160, 230)
        body += massif(x, chance.uniform(150, 200), size, size * .5, (BLUE_GREEN if x < 500 else OCHRE).hazed(SILK, .3), SILK, chance.random())
    hills, tries = 0, 0
    while hills < 16 and tries < 400:
        tries += 1
        x, y = chance.uniform(30, WIDTH - 30), chance.uniform(230, DEPTH - 60)
        if not clear(x, y, 110):
            continue
        hills += 1
        size = chance.uniform(60, 95)
        body += massif(x, y, size, size * .6, (BLUE_GREEN if x < 600 else OCHRE).hazed(SILK, .25), SILK, chance.random())
    trees = (plants.pine(1, "#5c8c6c"), plants.broadleaf(1, "#84a860"), plants.pine(2, "#4f7f62"), plants.willow(1))
    groves, tries = 0, 0
    while groves < 34 and tries < 800:
        tries += 1
        x, y = chance.uniform(20, WIDTH - 20), chance.uniform(220, DEPTH - 20)
        if not clear(x, y, 70):
            continue
        groves += 1
        tree = chance.choice(trees)
        body += "".join(at(x + chance.uniform(-18, 18), y + dy, tree, .2 + chance.uniform(0, .05)) for dy in range(-6, 8, 6))

    for line in lines:
        points = polyline(line)
        body += stroke(points, alpha(ROAD_EDGE, .55), 12) + stroke(points, ROAD, 8) + stroke(points, alpha("#b48a56", .5), 1.4, stroke_dasharray="5 9")
    # The ground under each stronghold and the camp.
    for x, y in places:
        body += at(x, y + 18, path(blob(0, 0, 70, 26, chance), radial(alpha("#b89c68", .5), alpha("#b89c68", 0))))
    body += cloud_bank(140, 60, 1, "#fcf2d8", "#b89c68") + cloud_bank(780, 40, .9, "#fcf2d8", "#b89c68", True)
    body += grain(WIDTH, DEPTH)
    return Drawing(WIDTH, DEPTH, body)


def _pos(point):
    return round(point[0]), round(point[1])


def _text(name, words, **attributes):
    return element("Text", name=name, text=words, **attributes)


def _layout():
    parts = [element("Panel", name="Panel_1", tag=0, image=GROUND, pos=(0, -BELOW), size=(WIDTH, DEPTH), touch=True)]
    for n in range(4):
        parts += [sprite("#UI_gzdt_luxiandian.png", name=f"dian{n}_{k}", pos=_pos(p)) for k, p in enumerate(dots(n), 1)]
    parts.append(node(sprite(CAMP), sprite("#UI_gzdt_shu.png", name="_side0", pos=(-34, 30)), name="_camp", pos=_pos(START)))
    for n, (city, name) in enumerate(zip(CITIES, NAMES), 1):
        children = [
            element("Button", name=f"_level200{n}", tag=20000 + n, image=STRONGHOLD, pressed=STRONGHOLD),
            node(name=f"_zhuangtai{n}", pos=(0, 6)),
            sprite("#UI_gzdt_chengshiming.png", _text(f"_cityName{n}", name, style="light", font_size=14, pos=(56, 12)),
                   pos=(0, -44)),
            sprite("#UI_gzdt_huang.png", name=f"_side{n}", pos=(-38, -44), scale=.8),
            node(name=f"_buildPlace{n}", pos=PANEL_BUTTON[n - 1]),
        ]
        # The leader who will surrender waits at the left of his stronghold, away from the map's event heading and its
        # fold button in the top right corner.
        if n == 3:
            children.append(node(element("Button", name="_eventButton3", tag=7, image="#UI_gzdt_huangjin.png",
                                         pressed="#UI_gzdt_huangjin.png", scale=.6), name="_event3", pos=(-58, 10)))
        parts.append(node(*children, name=f"UI_sx_cheng{n}", pos=_pos(city)))
    parts += [node(name=f"_qishidian{n}", pos=_pos(arrival(n))) for n in range(5)]
    parts += [node(name=f"_guaidian{n}", pos=_pos(BENDS[n])) for n in range(4)]
    comment = ("<!-- The practice map of the country war: the camp, four Yellow Turban strongholds and the roads between, "
               "each with five route dots. Made with its ground; do not edit by hand. -->\n")
    return comment + layout(*parts, size=(WIDTH, HEIGHT))


def bake_ground(out):
    out.picture(GROUND, _ground(), 1)


def bake_layout(out):
    out.file(LAYOUT, _layout())
