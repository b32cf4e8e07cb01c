"""The world map of the country war, painted from the same generated world that the game's map export holds: silk
ground, rivers, mountains and woods in the free land, and the roads exactly under the lines that armies march along.

The painting is one canvas of the world (y down), cut into the twenty backgrounds that the export places.
"""
import math
import random

from art.kit.palette import INK
from art.kit.svg import Drawing, alpha, at, glow, linear, path, polyline, radial, rect, smooth, stroke
from art.pipeline.tables import world_map
from art.scenery import plants
from art.scenery.land import BLUE_GREEN, Rock, blob, cloud_bank, grain, massif, ripples, rough

MAP_FOLDER = "meishu/ui/guozhanditu"
SILK = "#e6d2a0"
OCHRE = Rock("#94683c", "#bc9c60", "#dcc48c", "#5a3c20")
ROAD_EDGE, ROAD = "#7a5634", "#e8cf98"


def _flip(world, x, y):
    return x, world.HEIGHT - y


def _road_lines(wm):
    """Each road as its world points in canvas orientation: the first city's centre, the bends, the last's."""
    world = wm.world()
    return [[_flip(wm, x, y) for x, y in [(a.x, a.y), *bends, (b.x, b.y)]] for a, b, bends in world.roads]


def _near_segment(point, line, reach):
    (px, py) = point
    for (ax, ay), (bx, by) in zip(line, line[1:]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ((dx * dx + dy * dy) or 1)))
        if math.hypot(ax + t * dx - px, ay + t * dy - py) < reach:
            return True
    return False


def _free_places(wm, chance, count, city_gap, road_gap, area):
    """Points of `area` (canvas orientation) clear of every city and road."""
    world = wm.world()
    cities = [_flip(wm, c.x, c.y) for c in world.cities]
    prisons = [_flip(wm, x, y) for x, y in wm.PRISONS.values()]
    roads = _road_lines(wm)
    found, tries = [], 0
    while len(found) < count and tries < count * 40:
        tries += 1
        point = (chance.uniform(area[0], area[2]), chance.uniform(area[1], area[3]))
        if any(math.hypot(point[0] - x, point[1] - y) < city_gap for x, y in cities + prisons):
            continue
        if any(_near_segment(point, line, road_gap) for line in roads):
            continue
        if any(math.hypot(point[0] - x, point[1] - y) < city_gap * .8 for x, y in found):
            continue
        found.append(point)
    return found


def _pieces(wm):
    """The painting as (left, top, right, bottom, svg) pieces, in drawing order."""
    chance = random.Random(17)
    width, height = wm.WIDTH, wm.HEIGHT
    pieces = []

    # Washes of colour: greener hills in the west and south, ochre plains in the north.
    for _ in range(520):
        x, y = chance.uniform(0, width), chance.uniform(0, height)
        north = 1 - y / height
        colour = chance.choice(("#a8b870", "#f4e4b8", "#c8a868") if north > .45 else ("#a8b870", "#9cb078", "#f4e4b8"))
        if x < 1300:
            colour = chance.choice(("#8fae78", "#a8b870", "#f4e4b8"))
        size = chance.uniform(120, 260)
        pieces.append((x - size, y - size, x + size, y + size,
                       at(x, y, path(blob(0, 0, size, size * .42, chance), alpha(colour, .2)))))

    # Two great rivers, west to east, and the lakes of the south.
    for course, wide in (([(0, 760), (500, 700), (900, 820), (1500, 690), (2100, 760), (2700, 640), (3300, 700), (3800, 620), (4200, 660)], 16),
                         ([(0, 1900), (600, 1960), (1100, 1850), (1700, 1990), (2300, 1930), (2800, 2040), (3400, 1950), (4200, 2010)], 19)):
        line = smooth(rough(course, .1, chance, 3))
        water = stroke(line, "#7c8460", wide + 5) + stroke(line, "#88b8b4", wide) + stroke(line, "#a4ccc4", wide * .45)
        pieces.append((0, min(y for _, y in course) - 140, width, max(y for _, y in course) + 140, water))
    for x, y, across in ((2350, 2350, 120), (3350, 2230, 90), (1250, 2420, 80)):
        lake = path(blob(0, 0, across, across * .5, chance), linear("#a4ccc4", "#7aaab0"), "#7c8460", 3)
        pieces.append((x - across * 1.3, y - across, x + across * 1.3, y + across,
                       at(x, y, lake) + ripples((x - across * .6, y - across * .2, x + across * .6, y + across * .25), 6, "#e8f4e8b0", 1)))

    # Mountains where the land is free: crowded in the west, scattered elsewhere, a long range along the north edge.
    places = _free_places(wm, chance, 190, 96, 40, (40, 340, width - 40, height - 20))
    for x, y in places:
        west = x < 1500
        size = chance.uniform(70, 120) * (1.15 if west else .9)
        if not west and chance.random() < .45:
            continue
        rock = (BLUE_GREEN if west or y > 1500 else OCHRE).hazed(SILK, .25)
        pieces.append((x - size, y - size, x + size, y + 20, massif(x, y + size * .12, size, size * .62, rock, SILK, chance.random())))
    for x in range(-80, width + 200, 210):
        size = chance.uniform(230, 320)
        rock = (BLUE_GREEN if x < 1500 else OCHRE).hazed(SILK, .3)
        pieces.append((x - size, 0, x + size, 330, massif(x, chance.uniform(250, 320), size, size * .55, rock, SILK, chance.random())))

    # Woods.
    trees = (plants.pine(1, "#5c8c6c"), plants.broadleaf(1, "#84a860"), plants.pine(2, "#4f7f62"), plants.willow(1))
    for x, y in _free_places(wm, chance, 260, 84, 34, (30, 360, width - 30, height - 30)):
        tree = chance.choice(trees)
        grove = "".join(at(x + chance.uniform(-22, 22), y + dy, tree, .2 + chance.uniform(0, .06)) for dy in range(-8, 10, 6))
        pieces.append((x - 50, y - 60, x + 50, y + 30, grove))

    # The roads, exactly along the marching lines.
    for line in _road_lines(wm):
        points = polyline(line)
        road = stroke(points, alpha(ROAD_EDGE, .55), 11) + stroke(points, ROAD, 7) + stroke(points, alpha("#b48a56", .5), 1.4, stroke_dasharray="5 9")
        xs, ys = [x for x, _ in line], [y for _, y in line]
        pieces.append((min(xs) - 10, min(ys) - 10, max(xs) + 10, max(ys) + 10, road))

    # Clouds over the north edge, where no city stands.
    for x in range(150, width, 560):
        pieces.append((x - 200, 40, x + 200, 260, cloud_bank(x, chance.uniform(110, 190), 1.1, "#fcf2d8", "#b89c68", x % 1120 > 500)))
    return pieces


def tile(wm, pieces, k):
    """Background k (0-based, row by row from the top left), as the export places it."""
    row, column = divmod(k, wm.BLOCK_COLUMNS)
    left, top = column * wm.BLOCK_WIDTH, row * wm.BLOCK_HEIGHT
    right, bottom = left + wm.BLOCK_WIDTH, top + wm.BLOCK_HEIGHT
    body = rect(0, 0, wm.BLOCK_WIDTH, wm.BLOCK_HEIGHT, SILK)
    body += at(-left, -top, rect(0, 0, wm.WIDTH, wm.HEIGHT, linear("#e4c890", SILK, "#c8cc94")))
    body += at(-left, -top, "".join(svg for l, t, r, b, svg in pieces if l < right and r > left and t < bottom and b > top))
    body += grain(wm.BLOCK_WIDTH, wm.BLOCK_HEIGHT)
    return Drawing(wm.BLOCK_WIDTH, wm.BLOCK_HEIGHT, body)


def _generator():
    world_map()
    import worldmap

    return worldmap


def _bake_tiles(out, ks):
    wm = _generator()
    pieces = _pieces(wm)
    for k in ks:
        out.picture(wm.BACKGROUND.format(k + 1), tile(wm, pieces, k), 1)


# Split so that the tiles bake side by side.

def bake_tiles_north(out):
    _bake_tiles(out, range(0, 8))


def bake_tiles_middle(out):
    _bake_tiles(out, range(8, 14))


def bake_tiles_south(out):
    _bake_tiles(out, range(14, 20))
