"""The rules of the world map, held against the export, its route table and the sheets that name its cities.

The points are derived from the export the way the client's model derives them, so a rule speaks of what the player
sees. Each broken rule is reported with its name and, where there is one, the city.
"""

import math

from sheets import SourceError

import worldmap as wm

FIXED_ROADS = {500185: [370178, 440191, 580187, 510173]}
BESIDE = [(1020112, 1060125)]
PRISON_CLEARANCE = 16  # from any city picture or hit box
PRISON_ROAD_CLEARANCE = 24


class MapError(SourceError):
    """The rules that the map breaks, one line each."""

    def __init__(self, failures):
        self.failures = failures
        shown = failures[:20] + ([f"... and {len(failures) - 20} more"] if len(failures) > 20 else [])
        super().__init__("the world map breaks its rules:\n  " + "\n  ".join(shown))


def _centre(obj, picture):
    x, y, w, h = obj["x"], obj["y"], obj["width"], obj["height"]
    return x + w / 2, (y - h / 2) if picture else (y + h / 2)


class Model:
    """The cities, roads and backgrounds as the client reads them from the export."""

    def __init__(self, export, fail):
        self.width = export["width"] * export["tilewidth"]
        self.height = export["height"] * export["tileheight"]
        self.cell = (export["tilewidth"], export["tileheight"])
        self.tilesets = {t["firstgid"]: t for t in export["tilesets"]}
        self.cities, self.templates, self.blocks, self.roads = {}, {}, [], []
        height = self.height
        for layer in export["layers"]:
            name = layer["name"]
            if name == "map":
                self.blocks += layer["objects"]
            elif name == "city":
                for obj in layer["objects"]:
                    city_id = int(obj["properties"]["city"])
                    if city_id in self.cities:
                        fail("city once", city_id, "stands twice in the export")
                    self.cities[city_id] = {"obj": obj, "cx": obj["x"] + obj["width"] / 2,
                                            "cy": height - obj["y"] + obj["height"] / 2}
            elif name == "path":
                self.roads += layer["objects"]
            elif "template" in name:
                parts = {}
                for obj in layer["objects"]:
                    x, y = _centre(obj, obj["type"] in ("0", "1", "4"))
                    parts[obj["type"]] = (x, height - y, obj["width"], obj["height"])
                self.templates[str(layer["properties"]["city"])] = parts
        for city_id, city in self.cities.items():
            parts = self.templates.get(str(city["obj"]["type"]), {})
            missing = [kind for kind in "01234" if kind not in parts]
            if missing:
                fail("template", city_id, f"template {city['obj']['type']} lacks objects of type {','.join(missing)}")
                city.update(x=city["cx"], y=city["cy"] - wm.LIFT, w=0, h=0)
            else:
                base = parts["0"]
                hit = parts["3"]
                city.update(x=city["cx"] + hit[0] - base[0], y=city["cy"] + hit[1] - base[1] - wm.LIFT, w=hit[2],
                            h=hit[3])
            city["ix"], city["iy"] = city["cx"], city["cy"] - wm.LIFT

    def hit_box(self, city):
        return city["x"] - city["w"] / 2, city["y"] - city["h"] / 2, city["x"] + city["w"] / 2, city["y"] + city["h"] / 2

    def picture_box(self, city):
        w, h = city["obj"]["width"], city["obj"]["height"]
        return city["ix"] - w / 2, city["iy"] - h / 2, city["ix"] + w / 2, city["iy"] + h / 2

    def road_points(self, road):
        """The whole line of a road in world points, from the first city's centre to the last's."""
        ends = int(road["properties"]["from"]), int(road["properties"]["to"])
        bends = [(road["x"] + p["x"], self.height - (road["y"] + p["y"] + wm.LIFT)) for p in road["polyline"][1:-1]]
        points = [(self.cities[ends[0]]["x"], self.cities[ends[0]]["y"])] if ends[0] in self.cities else []
        points += bends
        points += [(self.cities[ends[1]]["x"], self.cities[ends[1]]["y"])] if ends[1] in self.cities else []
        return ends, points


def _overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def _neighbours(text):
    text = str(text)
    return [int(item) for item in text[1:-1].split(",") if item] if len(text) >= 2 else []


def check(export, routes, map_rows, fog_rows, fixed, convoy_cities, fog_table=None):
    """Raises `MapError` naming every broken rule. `fixed` lists source rows (id, side, kind, roads, only)."""
    failures = []

    def fail(rule, city, what):
        failures.append(f"{rule}: {'' if city is None else f'city {city}: '}{what}")

    model = Model(export, fail)
    cities = model.cities
    rows = {int(row["id"]): row for row in map_rows}

    if (model.width, model.height) != (wm.WIDTH, wm.HEIGHT) or model.cell != (wm.CELL, wm.CELL):
        fail("world size", None, f"{model.width} x {model.height} in cells of {model.cell}, not 4200 x 2730 in 21")
    if len(cities) != wm.CITY_COUNT:
        fail("city count", None, f"{len(cities)} cities, not {wm.CITY_COUNT}")

    boxes = {}
    for city_id, city in cities.items():
        column, row = math.floor(city["x"] / wm.CELL) + 1, math.floor(city["y"] / wm.CELL) + 1
        if city_id != row * 10000 + column:
            fail("city cell", city_id, f"its hit box's centre lies in cell {row * 10000 + column}")
        if city_id not in rows:
            fail("city row", city_id, "has no row in the world-map sheet")
        box = boxes[city_id] = model.hit_box(city)
        if box[0] < 0 or box[1] < 0 or box[2] >= model.width or box[3] >= model.height:
            fail("hit box inside", city_id, "its hit box reaches beyond the world")
        picture = model.picture_box(city)
        if picture[3] >= wm.MINI_MAP_TOP:
            fail("picture below the mini map", city_id, f"its picture reaches y {picture[3]:g}")
        gid = city["obj"].get("gid")
        if gid not in range(1, 8) or gid not in model.tilesets:
            fail("city picture", city_id, f"its picture {gid} is none of the city pictures 1 to 7")
    for row_id in rows.keys() - cities.keys():
        fail("city row", row_id, "has a row but is not on the map")
    ordered = sorted(boxes.items(), key=lambda item: item[1][0])
    for position, (city_id, box) in enumerate(ordered):
        for other_id, other in ordered[position + 1:]:
            if other[0] >= box[2]:
                break
            if _overlap(box, other):
                fail("hit boxes apart", city_id, f"its hit box overlaps that of {other_id}")

    _check_backgrounds(model, fail)
    joins = _check_roads(model, rows, fail)
    _check_named(model, rows, joins, fixed, convoy_cities, fail)
    _check_routes(export, routes, len(cities), fail)
    _check_fog(model, joins, fog_rows, fog_table or wm.fog_table(), fail)
    if failures:
        raise MapError(failures)


def _check_backgrounds(model, fail):
    area = 0
    drawn = []
    for block in model.blocks:
        gid = block["gid"]
        if gid not in range(wm.FIRST_BLOCK_GID, wm.FIRST_BLOCK_GID + 20) or gid not in model.tilesets:
            fail("background", None, f"block {gid} is none of the backgrounds 11 to 30")
        x, y = block["x"], model.height - block["y"] - wm.BLOCK_DROP
        rect = (x, y, x + block["width"], y + block["height"])
        if rect[0] < 0 or rect[1] < 0 or rect[2] > model.width or rect[3] > model.height:
            fail("backgrounds tile", None, f"block {gid} is drawn beyond the world")
        for other_gid, other in drawn:
            if _overlap(rect, other):
                fail("backgrounds tile", None, f"blocks {other_gid} and {gid} are drawn over each other")
        drawn.append((gid, rect))
        area += block["width"] * block["height"]
    if area != model.width * model.height:
        fail("backgrounds tile", None, "the backgrounds leave part of the world bare")


def _check_roads(model, rows, fail):
    joins = {}
    for road in model.roads:
        (start, end), _ = model.road_points(road)
        for end_id in (start, end):
            if end_id not in model.cities:
                fail("road ends", end_id, "a road leads to it, but it is no city")
        joins.setdefault(start, set()).add(end)
        joins.setdefault(end, set()).add(start)
    for city_id, row in rows.items():
        listed = set(_neighbours(row["xiangling"]))
        roads = joins.get(city_id, set())
        for other in sorted(listed - roads):
            fail("roads are neighbours", city_id, f"its row names {other}, but no road joins them")
        for other in sorted(roads - listed):
            fail("roads are neighbours", city_id, f"a road joins it to {other}, which its row does not name")
    if model.cities:
        start = next(iter(model.cities))
        reached, waiting = {start}, [start]
        while waiting:
            for other in joins.get(waiting.pop(), ()):
                if other not in reached:
                    reached.add(other)
                    waiting.append(other)
        for city_id in sorted(model.cities.keys() - reached):
            fail("roads join", city_id, f"no road leads there from {start}")
    return joins


def _check_named(model, rows, joins, fixed, convoy_cities, fail):
    for source in fixed:
        city_id = int(source["id"])
        if city_id not in model.cities:
            fail("named city", city_id, "the sources name it, but it is not on the map")
            continue
        if city_id in rows and int(rows[city_id]["mbelong"]) != int(source["side"]):
            fail("named city", city_id, f"belongs to side {rows[city_id]['mbelong']}, not {source['side']}")
        required = [int(n) for n in str(source.get("roads") or "").split(",") if n and n != "-"]
        for other in required:
            if other not in joins.get(city_id, ()):
                fail("fixed roads", city_id, f"has no road to {other}")
        if source.get("only") == "yes" and joins.get(city_id, set()) - set(required):
            extra = sorted(joins[city_id] - set(required))
            fail("fixed roads", city_id, f"has roads to {extra} besides its own")
        if city_id in rows and required and source.get("only") == "yes":
            if _neighbours(rows[city_id]["xiangling"]) != required:
                fail("fixed roads", city_id, f"its row lists {rows[city_id]['xiangling']}, not {required}")
    for city_id in sorted(set(convoy_cities)):
        if city_id not in model.cities:
            fail("named city", city_id, "the convoy table names it, but it is not on the map")
    for city_id, neighbours in FIXED_ROADS.items():
        if city_id in rows and _neighbours(rows[city_id]["xiangling"]) != neighbours:
            fail("fixed roads", city_id, f"its neighbours are {rows[city_id]['xiangling']}, not {neighbours}")
    # Each country holds the land round its capital, and the neutrals that round the centre.
    for side, capital in [*wm.CAPITALS.items(), (wm.NEUTRAL, wm.CENTRE_CITY)]:
        for other in sorted(joins.get(capital, ())):
            if other in rows and int(rows[other]["mbelong"]) != side:
                fail("land round the capital", other, f"lies beside {capital} but belongs to side {rows[other]['mbelong']}")
    for a, b in BESIDE:
        if b not in joins.get(a, ()):
            fail("fixed roads", a, f"lies not beside {b}")
    for side, (px, py) in wm.PRISONS.items():
        for city_id, city in model.cities.items():
            for box in (model.hit_box(city), model.picture_box(city)):
                grown = (box[0] - PRISON_CLEARANCE, box[1] - PRISON_CLEARANCE, box[2] + PRISON_CLEARANCE,
                         box[3] + PRISON_CLEARANCE)
                if grown[0] <= px <= grown[2] and grown[1] <= py <= grown[3]:
                    fail("prison on open ground", city_id, f"stands on the prison of side {side}")
                    break
        for road in model.roads:
            (start, end), points = model.road_points(road)
            if any(wm._segment_distance((px, py), a, b) < PRISON_ROAD_CLEARANCE for a, b in zip(points, points[1:])):
                fail("prison on open ground", start, f"its road to {end} passes over the prison of side {side}")


def _check_routes(export, routes, count, fail):
    if len(routes) != count or any(len(row) != count for row in routes):
        fail("route table", None, f"is not {count} x {count}")
        return
    if routes != wm.route_table(export):
        order, _ = wm.city_order(export)
        expected = wm.route_table(export)
        i = next(i for i in range(count) if routes[i] != expected[i])
        fail("route table", order[i], "its routes are not those that this export gives")


def _check_fog(model, joins, fog_rows, fog_table, fail):
    homes = set(wm.HOMES.values())
    groups, header = {}, None
    for row in fog_rows:
        if row.get("fogid"):
            header = row
            groups[int(row["fogid"])] = (row, [])
        elif header is not None:
            groups[int(header["fogid"])][1].append(int(row["cityid"]))

    zone_of = {}
    for zone, fogs in fog_table.items():
        for side, fog in fogs.items():
            if fog not in groups:
                fail("fog zones", None, f"zone {zone} has no fog {fog} of side {side}")
                continue
            for city_id in groups[fog][1]:
                if zone_of.setdefault(city_id, zone) != zone:
                    fail("fog zones", city_id, f"lies under the fogs of zones {zone_of[city_id]} and {zone}")
    for city_id in model.cities:
        under = [fog for fog, (_, members) in groups.items() if city_id in members]
        if city_id in homes:
            if under:
                fail("fog zones", city_id, "a home lies under fog")
        elif city_id not in zone_of:
            fail("fog zones", city_id, "lies under no fog")
        else:
            wanted = sorted(fog_table[zone_of[city_id]].values())
            if sorted(under) != wanted:
                fail("fog zones", city_id, f"lies under the fogs {sorted(under)}, not {wanted}")
    for city_id in zone_of.keys() - model.cities.keys():
        fail("fog zones", city_id, "a fog covers it, but it is not on the map")
    for zone in fog_table:
        if zone not in zone_of.values():
            fail("fog zones", None, f"zone {zone} holds no city")

    beside = {}
    for city_id, others in joins.items():
        for other in others:
            a, b = zone_of.get(city_id), zone_of.get(other)
            if a and b and a != b:
                beside.setdefault(a, set()).add(b)

    for side in wm.COUNTRIES:
        first = wm.FOG_BASE[side]
        zones_by_fog = {fogs[side]: zone for zone, fogs in fog_table.items()}
        capital = wm.CAPITALS[side]
        if zone_of.get(capital) != zones_by_fog.get(first):
            fail("first fog", capital, f"the capital of side {side} is not under its first fog {first}")
        opened, order, waiting = set(), [], [first]
        while waiting:
            fog = waiting.pop(0)
            if fog in opened or fog not in groups:
                continue
            head = groups[fog][0]
            if int(head["countryid"]) != side:
                fail("fog opening", None, f"fog {fog} opens for side {side} but belongs to {head['countryid']}")
            zone = zones_by_fog.get(fog)
            open_zones = {zones_by_fog.get(f) for f in opened}
            if order and not beside.get(zone, set()) & open_zones:
                fail("fog opening", None, f"fog {fog} of side {side} opens zone {zone}, which is not beside open land")
            if order and int(head["lv"]) <= int(groups[order[-1]][0]["lv"]):
                fail("fog levels", None, f"fog {fog} of side {side} is no higher than the fog before it")
            opened.add(fog)
            order.append(fog)
            waiting += [int(f) for f in str(head["openfogid"] or "").split(";") if f]
        if len(opened) != len(fog_table):
            missing = sorted(set(zones_by_fog) - opened)
            fail("fog opening", None, f"side {side} never reaches the fogs {missing}")
        centre = zone_of.get(wm.CENTRE_CITY)
        if centre in {zones_by_fog.get(fog) for fog in order[:3]}:
            fail("centre fog", wm.CENTRE_CITY, f"lies in one of the first three fogs of side {side}")
