"""The world map: from the fixed cities and the period place names to the world-map and fog sheets, the map export
"main.map" and its route table "main.path".

Everything is drawn from one seeded random stream, so the same sources always give the same map. The backgrounds are
painted from the same world (art/scenery/worldmap.py), and `mapcheck` holds every result to the rules of the map.
"""

import functools
import math
import random
import re
from pathlib import Path

from sheets import SourceError, listed, source

WIDTH, HEIGHT, CELL = 4200, 2730, 21
COLUMNS, ROWS = WIDTH // CELL, HEIGHT // CELL
CITY_COUNT = 254
MINI_MAP_TOP = 2520  # no city picture may reach above the mini map's top edge
LIFT = 40  # the client draws every city point and road bend this far below the turned file point
BLOCK_DROP = 42  # and the backgrounds this far below theirs
BLOCK_COLUMNS, BLOCK_ROWS = 4, 5
BLOCK_WIDTH, BLOCK_HEIGHT = WIDTH // BLOCK_COLUMNS, HEIGHT // BLOCK_ROWS
FIRST_BLOCK_GID = 11
BACKGROUND = "meishu/ui/guozhanditu/UI_gzdt_daditu_0{}.jpg"
CITY_PICTURE = "UI_gzdt_cheng{}.png"

SHU, WEI, WU, NEUTRAL, YELLOW = 1, 2, 3, 4, 5  # table sides, one above the wire's
COUNTRIES = (SHU, WEI, WU)
SIDE_NAMES = {SHU: "蜀", WEI: "魏", WU: "吴", NEUTRAL: "中立", YELLOW: "黄巾"}
CODE_ROOT = Path(__file__).resolve().parents[2] / "src"
PLACES = "main/Config/DataConstDefine.h"  # the cities that client and server both name
PRISON_SITES = "main/UI/WorldMap/MapPlaces.h"
CODE_INPUTS = [CODE_ROOT / PLACES, CODE_ROOT / PRISON_SITES]  # what a bake that draws the map must watch


def code_numbers(text, name):
    """The numbers of the constant `name` as the code declares it, `name{...}` or `name = ...;`, in their order."""
    match = re.search(rf"\b{name}\s*(?:\{{(.*?)\}}|=([^;]*));", text, re.S)
    if not match:
        raise SourceError(f"the code declares no constant {name}")
    return [int(number) for number in re.findall(r"-?\d+", match.group(1) or match.group(2))]


def _named(header, name):
    return code_numbers((CODE_ROOT / header).read_text(encoding="utf-8"), name)


# The code names the fixed places once, by country in the order of its CountryType; here they are keyed by side.
HOMES = dict(zip(COUNTRIES, _named(PLACES, "HomeCities"), strict=True))
CAPITALS = dict(zip(COUNTRIES, _named(PLACES, "CapitalCities"), strict=True))
(CENTRE_CITY,) = _named(PLACES, "ImperialCity")
_prison_numbers = _named(PRISON_SITES, "PrisonSites")
PRISONS = dict(zip(COUNTRIES, zip(_prison_numbers[::2], _prison_numbers[1::2], strict=True), strict=True))

# City pictures: number -> (width, height, kind word, kind value)
PICTURES = {
    1: (84, 66, "城池", 1),  # a county town
    2: (104, 80, "城池", 1),  # a walled city
    3: (124, 96, "都城", 2),  # a capital
    4: (104, 76, "大营", 3),  # a country's rear camp
    5: (88, 72, "关隘", 1),  # a pass
    6: (96, 72, "城池", 1),  # a river port
    7: (88, 72, "山寨", 1),  # a Yellow Turban stronghold
}
NAME_BOX = (80, 22)
# A rear camp's id puts it beside a prison, whose plate reaches from the prison's right towards the camp: the camp's
# name stands this far right of the middle of its tents, clear of the prison's name.
CAMP_NAME_SHIFT = 16
STATE_BOX = (96, 72)
EVENT_BOX = (40, 40)

# Fog zones are the cells of a 5 x 3 grid of seeds, numbered so that each country's fogs, taken in the order of their
# ids, open outward from the zone that holds its capital (the area numbers of the fog table).
ZONE_GRID = ((11, 8, 13, 14, 15), (7, 12, 9, 10, 4), (1, 3, 2, 5, 6))  # north row first, west to east
ZONE_COUNT = 15
FOG_BASE = {SHU: 5000, WEI: 5015, WU: 5030}
FOG_REWARD = 50301  # the reward of each country's first fog; the later ones follow in order
FOG_LEVEL, FOG_LEVEL_STEP = 15, 3

# Land that the sides hold at the start: each generated city goes to the country of the nearest anchor, except the
# middle, which stays neutral, and a corner that the Yellow Turbans hold.
ANCHORS = {
    SHU: [(346, 1102), (1627, 1039), (1018, 2110), (500, 600), (600, 1600), (1000, 900), (350, 2150)],
    WEI: [(2614, 2215), (2320, 1585), (3370, 1480), (1850, 2300), (3300, 2150), (3050, 1800), (3900, 2200), (2700, 1800)],
    WU: [(3097, 304), (1732, 388), (2593, 1081), (2300, 500), (3650, 450), (2900, 800), (1250, 250), (4000, 500)],
}
NEUTRAL_MIDDLE = [((2068, 1249), 600), ((3874, 1039), 300), ((1500, 1300), 400), ((2750, 1350), 280)]
YELLOW_CORNER, YELLOW_COUNT = (3950, 2330), 7

SEED = 20170921
SPACING = 132  # the least distance between two cities' centres
CANDIDATES = 24


def cell_of(x, y):
    """(column, row) of a world point, counted from 1 with rows upward, as the client's grid counts them."""
    return math.floor(x / CELL) + 1, math.floor(y / CELL) + 1


def cell_centre(city_id):
    row, column = divmod(city_id, 10000)
    return (column - 1) * CELL + 10, (row - 1) * CELL + 10


def template_of(gid):
    """The offsets of a city's points from the centre of its picture, in world orientation (y up)."""
    width, height, _, _ = PICTURES[gid]
    return {
        "picture": (0, 0, width, height),
        "name": (CAMP_NAME_SHIFT if gid == 4 else 0, -height // 2 - 12, *NAME_BOX),
        "state": (0, 8, *STATE_BOX),
        "hit": (0, -4, round(width * 0.72) // 2 * 2, round(height * 0.66) // 2 * 2),
        "event": (width // 2 - 10, height // 2 + 10, *EVENT_BOX),
    }


class City:
    def __init__(self, city_id, name, side, kind, gid, fixed=False):
        self.id, self.name, self.side, self.kind, self.gid, self.fixed = city_id, name, side, kind, gid, fixed
        self.x, self.y = cell_centre(city_id)  # the hit box's centre
        self.roads = []
        self.required = []  # roads that the source asks for, in its order
        self.only = False  # whether those are all its roads
        self.zone = None

    def picture_box(self):
        template = template_of(self.gid)
        hit_x, hit_y = template["hit"][:2]
        width, height = PICTURES[self.gid][:2]
        cx, cy = self.x - hit_x, self.y - hit_y
        return cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2


def _distance(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def _segment_distance(point, start, end):
    (px, py), (ax, ay), (bx, by) = point, start, end
    dx, dy = bx - ax, by - ay
    t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(ax + t * dx - px, ay + t * dy - py)


def _crosses(a, b, c, d):
    """Whether segments ab and cd cross at a point inside both."""

    def turn(p, q, r):
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])

    return turn(a, b, c) * turn(a, b, d) < 0 and turn(c, d, a) * turn(c, d, b) < 0


def _fixed_cities():
    cities = []
    for row in source("cities"):
        kind = row.kind
        if kind not in ("home", "capital", "city"):
            raise SourceError(f"cities.tsv: city {row.id} has the unknown kind {kind}")
        gid = {"home": 4, "capital": 3}.get(kind, 2)
        city = City(int(row.id), row.name, int(row.side), kind, gid, fixed=True)
        city.required = [int(n) for n in listed(row.roads)]
        city.only = row.only == "yes"
        cities.append(city)
    return cities


def _place(rng, cities):
    """Spreads the cities that no source fixes over the land, each the farthest of a few candidates from the others."""
    taken = [(c.x, c.y) for c in cities] + list(PRISONS.values())
    cells = {c.id for c in cities}
    points = []
    while len(cities) + len(points) < CITY_COUNT:
        best, best_gap = None, 0
        for _ in range(CANDIDATES):
            point = (rng.uniform(80, WIDTH - 80), rng.uniform(90, 2400))
            gap = min(_distance(point, other) for other in taken)
            if gap > best_gap:
                best, best_gap = point, gap
        if best_gap < SPACING:
            continue
        column, row = cell_of(*best)
        if row * 10000 + column in cells:
            continue
        cells.add(row * 10000 + column)
        taken.append(best)
        points.append(best)
    return points


def _side_of(point):
    for centre, radius in NEUTRAL_MIDDLE:
        if _distance(point, centre) < radius:
            return NEUTRAL
    return min(COUNTRIES, key=lambda side: min(_distance(point, anchor) for anchor in ANCHORS[side]))


def _name_cities(generated):
    pools = {int(row.side): str(row.words).split() for row in source("places")}
    yellow = sorted(generated, key=lambda c: _distance((c.x, c.y), YELLOW_CORNER))[:YELLOW_COUNT]
    for city in yellow:
        city.side = YELLOW
    for side in (SHU, WEI, WU, NEUTRAL, YELLOW):
        members = sorted((c for c in generated if c.side == side), key=lambda c: (c.x, c.y))
        pool = pools.get(side, [])
        if len(pool) < len(members):
            raise SourceError(f"places.tsv: side {side} has {len(pool)} names for {len(members)} cities")
        for city, name in zip(members, pool):
            city.name = name
            if side == YELLOW:
                city.gid = 7
            elif name.endswith("关"):
                city.gid = 5
            elif any(mark in name for mark in "江口阳陵") and city.id % 3 == 0:
                city.gid = 6
            else:
                city.gid = 1 if city.id % 5 else 2


def _roads(cities):
    """The roads: pairs of cities with no third one near the straight line between them, then the fixed ones."""
    points = [(c.x, c.y) for c in cities]
    count = len(cities)
    near = [[j for j in range(count) if j != i and _distance(points[i], points[j]) < 520] for i in range(count)]
    pairs = set()
    for i in range(count):
        for j in near[i]:
            if j < i:
                continue
            length = _distance(points[i], points[j]) ** 2
            blocked = any(
                _distance(points[i], points[k]) ** 2 + _distance(points[k], points[j]) ** 2 < 1.6 * length
                for k in near[i]
                if k != j
            )
            blocked = blocked or any(_segment_distance(p, points[i], points[j]) < 40 for p in PRISONS.values())
            if not blocked:
                pairs.add((i, j))

    index = {c.id: i for i, c in enumerate(cities)}
    forced, exact = set(), set()
    for i, city in enumerate(cities):
        for other in city.required:
            if other not in index:
                raise SourceError(f"cities.tsv: city {city.id} needs a road to {other}, which is no city")
            forced.add(tuple(sorted((i, index[other]))))
        if city.only:
            exact.add(i)
    pairs = {p for p in pairs if not set(p) & exact}
    for a, b in forced:
        pairs = {p for p in pairs if not _crosses(points[a], points[b], points[p[0]], points[p[1]])}
    pairs |= forced
    _join_apart(points, pairs, exact)
    for a, b in sorted(pairs):
        cities[a].roads.append(cities[b].id)
        cities[b].roads.append(cities[a].id)
    for city in cities:
        rest = sorted(n for n in city.roads if n not in city.required)
        city.roads = [n for n in city.required if n in city.roads] + rest


def _join_apart(points, pairs, exact):
    """Adds the shortest clear road between parts of the network until every city is reached from every other."""
    count = len(points)
    while True:
        part = list(range(count))

        def root(i):
            while part[i] != i:
                part[i] = part[part[i]]
                i = part[i]
            return i

        for a, b in pairs:
            part[root(a)] = root(b)
        roots = {root(i) for i in range(count)}
        if len(roots) == 1:
            return
        home = root(0)
        best = None
        for i in range(count):
            for j in range(count):
                if root(i) == home and root(j) != home and i not in exact and j not in exact:
                    if any(_crosses(points[i], points[j], points[a], points[b]) for a, b in pairs):
                        continue
                    length = _distance(points[i], points[j])
                    if best is None or length < best[0]:
                        best = (length, tuple(sorted((i, j))))
        if best is None:
            raise SourceError("the roads cannot join all cities")
        pairs.add(best[1])


def _zones(rng, cities):
    seeds = {}
    for row, numbers in enumerate(ZONE_GRID):
        for column, number in enumerate(numbers):
            x = (column + 0.5) * WIDTH / 5 + rng.uniform(-110, 110)
            y = HEIGHT - (row + 0.5) * HEIGHT / 3 + rng.uniform(-90, 90)
            seeds[number] = (x, y)
    homes = set(HOMES.values())
    for city in cities:
        if city.id not in homes:
            city.zone = min(seeds, key=lambda number: _distance((city.x, city.y), seeds[number]))
    return seeds


def _bends(a, b):
    """Two gentle bends, to one side or the other as the pair's ids fall."""
    (ax, ay), (bx, by) = a, b
    length = _distance(a, b)
    nx, ny = -(by - ay) / length, (bx - ax) / length
    sway = ((a[0] * 7 + b[1] * 13) % 9 - 4) / 4 * 0.07 * length
    return [
        (round(ax + (bx - ax) * t + nx * sway * s), round(ay + (by - ay) * t + ny * sway * s))
        for t, s in ((1 / 3, 1.0), (2 / 3, 0.8))
    ]


class World:
    """The generated map, in world coordinates (origin lower left, y up)."""

    def __init__(self):
        rng = random.Random(SEED)
        fixed = _fixed_cities()
        generated = []
        for x, y in _place(rng, fixed):
            column, row = cell_of(x, y)
            city = City(row * 10000 + column, "", 0, "city", 1)
            city.side = _side_of((city.x, city.y))
            generated.append(city)
        _name_cities(generated)
        self.cities = sorted(fixed + generated, key=lambda c: c.id)
        self.by_id = {c.id: c for c in self.cities}
        _roads(self.cities)
        self.zone_seeds = _zones(rng, self.cities)
        self.roads = []  # (from city, to city, bends), each road once
        for city in self.cities:
            for other in city.roads:
                if other > city.id:
                    end = self.by_id[other]
                    self.roads.append((city, end, _bends((city.x, city.y), (end.x, end.y))))

    # The export, in the tile map's own orientation: y down from the top edge, picture objects anchored at their
    # lower-left corner, rectangles at their upper-left one.

    def export(self):
        tilesets = [
            {"firstgid": gid, "image": CITY_PICTURE.format(gid), "imagewidth": w, "imageheight": h}
            for gid, (w, h, _, _) in PICTURES.items()
        ]
        tilesets += [
            {"firstgid": FIRST_BLOCK_GID + k, "image": BACKGROUND.format(k + 1), "imagewidth": BLOCK_WIDTH,
             "imageheight": BLOCK_HEIGHT}
            for k in range(BLOCK_COLUMNS * BLOCK_ROWS)
        ]
        return {
            "orientation": "orthogonal",
            "tilewidth": CELL,
            "tileheight": CELL,
            "width": COLUMNS,
            "height": ROWS,
            "tilesets": tilesets,
            "layers": [self._map_layer(), self._city_layer(), self._path_layer(), *self._template_layers()],
        }

    @staticmethod
    def _map_layer():
        blocks = []
        for k in range(BLOCK_COLUMNS * BLOCK_ROWS):
            row_from_top, column = divmod(k, BLOCK_COLUMNS)
            drawn_bottom = HEIGHT - (row_from_top + 1) * BLOCK_HEIGHT
            blocks.append({"x": column * BLOCK_WIDTH, "y": HEIGHT - drawn_bottom - BLOCK_DROP, "width": BLOCK_WIDTH,
                           "height": BLOCK_HEIGHT, "gid": FIRST_BLOCK_GID + k})
        return {"name": "map", "type": "objectgroup", "objects": blocks, "properties": {}}

    def _city_layer(self):
        objects = []
        for city in self.cities:
            hit_x, hit_y = template_of(city.gid)["hit"][:2]
            width, height = PICTURES[city.gid][:2]
            cx, cy = city.x - hit_x, city.y - hit_y + LIFT
            objects.append({
                "name": city.name,
                "type": str(city.gid),
                "gid": city.gid,
                "x": cx - width // 2,
                "y": HEIGHT - cy + height // 2,
                "width": width,
                "height": height,
                "properties": {"city": str(city.id)},
            })
        return {"name": "city", "type": "objectgroup", "objects": objects, "properties": {}}

    def _path_layer(self):
        objects = []
        for start, end, bends in self.roads:
            ox, oy = start.x, HEIGHT - start.y - LIFT
            points = [(start.x, start.y), *bends, (end.x, end.y)]
            polyline = [{"x": x - ox, "y": HEIGHT - y - LIFT - oy} for x, y in points]
            objects.append({"name": "", "type": "", "x": ox, "y": oy, "polyline": polyline,
                            "properties": {"from": start.id, "to": end.id}})
        return {"name": "path", "type": "objectgroup", "objects": objects, "properties": {}}

    @staticmethod
    def _template_layers():
        layers = []
        for gid in PICTURES:
            base_x, base_y = 300 + 200 * gid, 200  # the base picture's centre, in file coordinates
            objects = []
            for kind, role in enumerate(("picture", "name", "state", "hit", "event")):
                dx, dy, w, h = template_of(gid)[role]
                fx, fy = base_x + dx, base_y - dy
                picture = kind in (0, 1, 4)
                obj = {"type": str(kind), "x": fx - w // 2, "y": fy + h // 2 if picture else fy - h // 2,
                       "width": w, "height": h}
                if picture:
                    obj["gid"] = gid
                objects.append(obj)
            layers.append({"name": f"template{gid}", "type": "objectgroup", "objects": objects,
                           "properties": {"city": str(gid)}})
        return layers

    # The sheets

    def map_rows(self):
        for city in self.cities:
            row, column = divmod(city.id, 10000)
            width, height, kind_word, kind_value = PICTURES[city.gid]
            terrain = "水域" if city.gid == 6 or city.y < 700 and city.side == WU else "山地" if city.x < 1300 else "平原"
            yield {"id": city.id, "row": row, "col": column, "mbelong": city.side,
                   "xiangling": "[" + ",".join(map(str, city.roads)) + "]", "name": city.name,
                   "belong": SIDE_NAMES[city.side], "type": kind_word, "dixing": terrain,
                   "img": CITY_PICTURE.format(city.gid), "mtype": kind_value, "tongqian": 100}

    def fog_rows(self):
        for side in COUNTRIES:
            order = fog_order(side)
            for position, zone in enumerate(order):
                fog = fog_id(side, zone)
                following = fog_id(side, order[position + 1]) if position + 1 < len(order) else None
                yield {"fogid": fog, "countryid": side, "lv": FOG_LEVEL + FOG_LEVEL_STEP * position,
                       "rewardid": FOG_REWARD + position, "openfogid": "" if following is None else str(following),
                       "cityid": None, "name": ""}
                for city in self.cities:
                    if city.zone == zone:
                        yield {"fogid": None, "countryid": None, "lv": None, "rewardid": None, "openfogid": "",
                               "cityid": city.id, "name": city.name}

    def route_table(self):
        return route_table(self.export())


@functools.cache
def fog_table():
    """Zone -> fog id by table side, from the hand-written fog sheet."""
    from pathlib import Path

    sheet = Path(__file__).resolve().parents[2] / "Data" / "fog.txt"
    lines = [line.split("\t") for line in sheet.read_text("utf-8").splitlines()[4:] if line.strip()]
    return {int(cells[0]): {side: int(cells[side]) for side in COUNTRIES} for cells in lines}


def fog_id(side, zone):
    return fog_table()[zone][side]


def fog_order(side):
    """The zones in the order in which the side's fog ids number them: the order in which they open."""
    return sorted(fog_table(), key=lambda zone: fog_id(side, zone))


# The route table, by the client's own rule: cities indexed in the order their ids are first met, one hop a road, the
# shortest routes found with the intermediate city outermost and the first route found among equals kept.


def city_order(export):
    order, seen = [], set()

    def probe(value):
        city_id = int(value)
        if city_id not in seen:
            seen.add(city_id)
            order.append(city_id)
        return city_id

    joins = {}
    for layer in export["layers"]:
        if layer["name"] == "city":
            for obj in layer["objects"]:
                probe(obj["properties"]["city"])
        elif layer["name"] == "path":
            for obj in layer["objects"]:
                a, b = probe(obj["properties"]["from"]), probe(obj["properties"]["to"])
                joins.setdefault(a, set()).add(b)
                joins.setdefault(b, set()).add(a)
    return order, joins


def route_table(export):
    order, joins = city_order(export)
    count = len(order)
    index = {city_id: i for i, city_id in enumerate(order)}
    missing = 99999
    dist = [[missing] * count for _ in range(count)]
    before = [[i] * count for i in range(count)]
    for i, city_id in enumerate(order):
        dist[i][i] = 0
        for other in joins.get(city_id, ()):
            dist[i][index[other]] = 1
    for k in range(count):
        through, before_k = dist[k], before[k]
        for i in range(count):
            to_k = dist[i][k]
            if to_k >= missing:
                continue
            row, before_i = dist[i], before[i]
            for j, rest in enumerate(through):
                if to_k + rest < row[j]:
                    row[j] = to_k + rest
                    before_i[j] = before_k[j]
    return [[value + 1 for value in row] for row in before]


@functools.cache
def world():
    return World()


SHEETS = {"worldmap": lambda: world().map_rows(), "worldfog": lambda: world().fog_rows()}


# Data modules, in the form of the converted tables: one assignment a line, lists counted from 1.


def _literal(value):
    if isinstance(value, bool):
        raise TypeError("a module holds numbers and texts")
    if isinstance(value, (int, float)):
        return format(value, ".14g") if isinstance(value, float) else str(value)
    text = ['"']
    for letter in value:
        if letter in '"\\\n':
            text.append("\\" + letter)
        elif letter == "\r":
            text.append("\\r")
        elif ord(letter) < 0x20 or ord(letter) == 0x7F:
            text.append(f"\\{ord(letter):03}")
        else:
            text.append(letter)
    return "".join(text) + '"'


def module_text(field, value):
    """The data module whose result is `value` under the registry field `field`."""
    lines = []

    def save(path, value):
        if isinstance(value, dict):
            lines.append(f"{path} = {{}}")
            for key, child in value.items():
                save(f"{path}[{_literal(key)}]", child)
        elif isinstance(value, list):
            lines.append(f"{path} = {{}}")
            for position, child in enumerate(value, 1):
                save(f"{path}[{position}]", child)
        else:
            lines.append(f"{path} = {_literal(value)}")

    save(f"TableDataManager.{field}", value)
    return "".join(line + "\r\n" for line in lines) + f"\nreturn TableDataManager.{field}"


def convoy_cities():
    """The cities that the hand-written convoy sheet names."""
    from pathlib import Path

    sheet = Path(__file__).resolve().parents[2] / "Data" / "convoy.txt"
    lines = [line.split("\t") for line in sheet.read_text("utf-8").splitlines()]
    columns = lines[2]
    return [int(cells[columns.index(name)]) for cells in lines[4:] if cells[0] for name in ("cityid1", "cityid2")]


def checked_modules(map_rows, fog_rows):
    """The two map modules, file name -> text, once the map meets all its rules."""
    import mapcheck

    export = world().export()
    routes = route_table(export)
    mapcheck.check(export, routes, map_rows, fog_rows, [vars(row) for row in source("cities")], convoy_cities())
    return {"map.table": module_text("WorldMapFile", export), "path.table": module_text("RouteTableFile", routes)}
