"""The world map's generator and the rules that its results must meet."""
import copy
import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "content"))

import mapcheck  # noqa: E402
import worldmap  # noqa: E402
from sheets import source  # noqa: E402


def layer(export, name):
    return next(layer for layer in export["layers"] if layer["name"] == name)


def city_object(export, city_id):
    return next(obj for obj in layer(export, "city")["objects"] if obj["properties"]["city"] == str(city_id))


class Fixture:
    def __init__(self):
        world = worldmap.world()
        self.export = world.export()
        self.routes = worldmap.route_table(self.export)
        self.map_rows = list(world.map_rows())
        self.fog_rows = list(world.fog_rows())
        self.fixed = [vars(row) for row in source("cities")]

    def failures(self):
        try:
            mapcheck.check(self.export, self.routes, self.map_rows, self.fog_rows, self.fixed,
                           worldmap.convoy_cities())
        except mapcheck.MapError as error:
            return error.failures
        return []


class GeneratedMap(unittest.TestCase):
    def test_meets_every_rule_and_comes_out_the_same_each_time(self):
        self.assertEqual(Fixture().failures(), [])
        again = worldmap.World()
        self.assertEqual(again.export(), worldmap.world().export())
        self.assertEqual(list(again.fog_rows()), list(worldmap.world().fog_rows()))

    def test_holds_the_named_places(self):
        world = worldmap.world()
        self.assertEqual(len(world.cities), 254)
        self.assertEqual(world.by_id[500185].roads, [370178, 440191, 580187, 510173])
        self.assertIn(1060125, world.by_id[1020112].roads)
        for side, home in worldmap.HOMES.items():
            self.assertEqual(world.by_id[home].roads, [worldmap.CAPITALS[side]])
            self.assertEqual(world.by_id[home].side, side)
        sides = {city.side for city in world.cities}
        self.assertEqual(sides, {1, 2, 3, 4, 5})

    def test_the_fixed_places_are_read_from_their_declarations(self):
        code = ("inline bool home(int c) { return c == Homes[0]; }\n"
                "inline constexpr std::array<int, 3> Homes{500009, 1090132, -7};\n"
                "inline constexpr std::array<Vec2, 2> Sites{{{270, 1320}, {2700, 2180}}};\n"
                "inline constexpr std::array<int, 2> Treasures{Centre, 1010049};\n"
                "inline constexpr int Centre = 600099;\n")
        for name, numbers in [("Homes", [500009, 1090132, -7]), ("Sites", [270, 1320, 2700, 2180]),
                              ("Centre", [600099])]:
            self.assertEqual(worldmap.code_numbers(code, name), numbers, name)
        with self.assertRaisesRegex(worldmap.SourceError, "Capitals"):
            worldmap.code_numbers(code, "Capitals")

    def test_modules_read_back_as_assignments(self):
        text = worldmap.module_text("T", {"a": [1, "x\"y\n"], "b": {"c": 2.5}})
        self.assertEqual(text, 'TableDataManager.T = {}\r\nTableDataManager.T["a"] = {}\r\nTableDataManager.T["a"][1] = 1'
                               '\r\nTableDataManager.T["a"][2] = "x\\"y\\\n"\r\nTableDataManager.T["b"] = {}\r\n'
                               'TableDataManager.T["b"]["c"] = 2.5\r\n\nreturn TableDataManager.T')


def move_city(export, city_id, dx, dy):
    obj = city_object(export, city_id)
    obj["x"] += dx
    obj["y"] -= dy


def drop_road(fixture, a, b):
    roads = layer(fixture.export, "path")["objects"]
    roads[:] = [r for r in roads if {r["properties"]["from"], r["properties"]["to"]} != {a, b}]


def set_row(fixture, city_id, **values):
    next(row for row in fixture.map_rows if row["id"] == city_id).update(values)


class BrokenMaps(unittest.TestCase):
    """Each fault names its rule and, where there is one, its city."""

    CASES = [
        ("world size", None, lambda f: f.export.update(width=199)),
        ("city count", None, lambda f: layer(f.export, "city")["objects"].pop()),
        ("city cell", 600099, lambda f: move_city(f.export, 600099, 21, 0)),
        ("hit boxes apart", 500078, lambda f: move_city(f.export, 500078, 0, 0) or move_city(
            f.export, 500078, *[a - b for a, b in zip(worldmap.cell_centre(500185), worldmap.cell_centre(500078))])),
        ("hit box inside", 440191, lambda f: move_city(f.export, 440191, 190, 0)),
        ("picture below the mini map", 1090132, lambda f: move_city(f.export, 1090132, 0, 220)),
        ("city picture", 530017, lambda f: city_object(f.export, 530017).update(gid=9)),
        ("template", 530017, lambda f: layer(f.export, "template3")["objects"].pop(3)),
        ("backgrounds tile", None, lambda f: layer(f.export, "map")["objects"][5].update(x=1000)),
        ("background", None, lambda f: layer(f.export, "map")["objects"][0].update(gid=31)),
        ("road ends", 999999, lambda f: layer(f.export, "path")["objects"][0]["properties"].update(to=999999)),
        ("roads are neighbours", 500185, lambda f: drop_road(f, 500185, 440191)),
        ("roads join", 500009, lambda f: drop_road(f, 500009, 530017) or set_row(f, 500009, xiangling="[]")
         or set_row(f, 530017, xiangling="[" + ",".join(
             str(n) for n in worldmap.world().by_id[530017].roads if n != 500009) + "]")),
        ("fixed roads", 500185, lambda f: set_row(f, 500185, xiangling="[370178,580187,440191,510173]")),
        ("named city", 530017, lambda f: set_row(f, 530017, mbelong=4)),
        ("land round the capital", 1020112, lambda f: set_row(f, 1020112, mbelong=3)),
        ("prison on open ground", 500009, lambda f: move_city(
            f.export, 500009, worldmap.PRISONS[1][0] - 178, worldmap.PRISONS[1][1] - 1039)),
        ("route table", None, lambda f: f.routes[3].__setitem__(7, 1)),
        ("fog zones", 530017, lambda f: f.fog_rows.remove(
            next(r for r in f.fog_rows if r["cityid"] == 530017))),
        ("fog opening", None, lambda f: next(r for r in f.fog_rows if r["fogid"] == 5003).update(openfogid="")),
        ("fog levels", None, lambda f: next(r for r in f.fog_rows if r["fogid"] == 5020).update(lv=1)),
    ]

    def test_each_fault_names_its_rule(self):
        for rule, city, breaks in self.CASES:
            with self.subTest(rule):
                fixture = copy.deepcopy(Fixture())
                breaks(fixture)
                failures = fixture.failures()
                named = [line for line in failures if line.startswith(rule + ":")]
                self.assertTrue(named, failures)
                if city is not None:
                    self.assertTrue(any(f"city {city}:" in line for line in named), named)

    def test_a_fog_zone_opening_away_from_open_land_is_refused(self):
        fixture = Fixture()
        zones = worldmap.fog_table()
        # Shu's second fog swapped with its last: the far corner would open next to the capital.
        far, second = zones[worldmap.fog_order(1)[-1]][1], zones[worldmap.fog_order(1)[1]][1]
        for row in fixture.fog_rows:
            if row["fogid"] == 5000:
                row["openfogid"] = str(far)
        failures = fixture.failures()
        self.assertTrue(any(line.startswith("fog opening:") and f"fog {far} " in line for line in failures), failures)
        self.assertNotEqual(far, second)


class Routes(unittest.TestCase):
    @staticmethod
    def export(roads, cities=5):
        return {"layers": [
            {"name": "city", "objects": [{"properties": {"city": str(c)}} for c in range(10, 10 + cities)]},
            {"name": "path", "objects": [{"properties": {"from": a, "to": b}} for a, b in roads]},
        ]}

    def test_predecessors_keep_the_first_of_equal_routes(self):
        # A square 10-11-12-13 and a lone 14: from 10 to 12 both ways take two hops, the one through 11 is found first.
        table = worldmap.route_table(self.export([(10, 11), (11, 12), (12, 13), (13, 10)]))
        self.assertEqual(table[0], [1, 1, 2, 1, 1])
        self.assertEqual(table[2], [2, 3, 3, 3, 3])
        self.assertEqual(table[4], [5] * 5, "what cannot be reached keeps the start")

    def test_road_ends_are_indexed_where_first_met(self):
        export = {"layers": [{"name": "path", "objects": [{"properties": {"from": 7, "to": 3}}]},
                             {"name": "city", "objects": [{"properties": {"city": "3"}}, {"properties": {"city": "9"}}]}]}
        self.assertEqual(worldmap.city_order(export)[0], [7, 3, 9])


if __name__ == "__main__":
    unittest.main()
