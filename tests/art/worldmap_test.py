"""The world map's art is drawn from the generated world: each fog covers its own zone."""
import math
import unittest

from art.pipeline.output import Artwork
from art.pipeline.raster import Raster
from art.pipeline.tables import world_map
from art.screens import worldmap as art

# A lord's plate stands this far over the middle of the city he is in.
PLATE_OVER_CITY = 65
PLATE_WIDTH = 130


class FogZones(unittest.TestCase):
    def test_each_fog_covers_its_zone_and_keeps_its_button_on_open_land_clear_of_the_sides(self):
        world = world_map()
        import worldmap as wm

        seeds = world.zone_seeds
        for zone in sorted(seeds):
            with self.subTest(zone=zone):
                points = art._cell_polygon(wm, seeds, zone)
                members = [city for city in world.cities if city.zone == zone]
                self.assertTrue(members)
                for city in members:
                    self.assertTrue(art._inside(points, (city.x, city.y), 0), city.id)
                x, y = art._button_place(wm, world, points, zone)
                nearest = min(seeds, key=lambda other: math.dist((x, y), seeds[other]))
                self.assertEqual(nearest, zone)
                self.assertLess(y, wm.MINI_MAP_TOP)
                # A view stopped at the world's side puts the team cards or the event list over a flag too near it.
                self.assertGreaterEqual(x, art.FLAG_CLEAR_LEFT)
                self.assertLessEqual(x, wm.WIDTH - art.FLAG_CLEAR_RIGHT)
                for city in world.cities:
                    self.assertGreater(math.dist((x, y), (city.x, city.y)), 60, city.id)

    def test_each_fog_hides_what_stands_in_its_cities_whole(self):
        # A lord in a city not yet explored, his plate over him, and the city's name under it show nothing through the
        # fog, not even faint: the fog is the land not seen, and a name or a plate read through it tells what it hides.
        # Nor does the bank's rim cut across them where a city stands at the zone's edge: a name half read, or a plate
        # in the open over a lord under the cloud, names what the fog hides.
        world = world_map()
        import worldmap as wm

        camps = [(world.by_id[home].x, world.by_id[home].y) for home in wm.HOMES.values()]
        for zone in sorted(world.zone_seeds):
            points = art._cell_polygon(wm, world.zone_seeds, zone)
            members = [city for city in world.cities if city.zone == zone]
            others = [city for city in world.cities if city.zone != zone]
            grounds = [art.city_ground(wm, city) for city in members]
            drawing, (left, bottom) = art.fog_picture(points, zone, camps, grounds, [art.city_ground(wm, city) for city in others])
            artwork = Artwork.of(drawing, art.FOG_DENSITY)
            raster = Raster.from_svg(artwork.document, artwork.width, artwork.height)

            def alpha(x, y):
                column = int((x - left) * art.FOG_DENSITY)
                row = int((bottom + drawing.height - y) * art.FOG_DENSITY)
                inside = 0 <= column < raster.width and 0 <= row < raster.height
                return raster.pixels[(row * raster.width + column) * 4 + 3] if inside else 0

            # A name of the land beside that stands up to a lord of its own is read whole, and the rim shows the lord:
            # the map names him there.
            words = [art.city_ground(wm, city)["name"] for city in others]
            shown = lambda city: any(art._gap(mark, word) < art.NO_EDGE for mark in art.lord_marks(city) for word in words)
            for city in members:
                name_x, name_y = wm.template_of(city.gid)["name"][:2]
                hit_x, hit_y = wm.template_of(city.gid)["hit"][:2]
                name = (city.x - hit_x + name_x, city.y - hit_y + name_y)
                half, plate = wm.NAME_BOX[0] / 2, PLATE_WIDTH / 2
                over = city.y + PLATE_OVER_CITY
                spots = {"rider": (city.x, city.y), "plate": (city.x, over), "plate's left": (city.x - plate, over),
                         "plate's right": (city.x + plate, over), "name": name, "name's left": (name[0] - half, name[1]),
                         "name's right": (name[0] + half, name[1])}
                for what, (x, y) in spots.items():
                    # The rear camps and what stands round them are never under fog.
                    if min(math.dist((x, y), camp) for camp in camps) < art.CAMP_CLEARING:
                        continue
                    if not what.startswith("name") and shown(city):
                        continue
                    with self.subTest(zone=zone, city=city.name, spot=what):
                        self.assertGreaterEqual(alpha(x, y), 250)
            # Where the bank bulges past its zone's edge over a city of its own, it bulges round as a cloud does: a
            # square corner there reads as a step cut in the cloud.
            reach = art.GROUND_MARGIN / 2
            for city in members:
                box = art.city_ground(wm, city)["lords"]
                for x, y, ax, ay in ((box[0], box[1], -1, -1), (box[0], box[3], -1, 1), (box[2], box[1], 1, -1), (box[2], box[3], 1, 1)):
                    corner = (x + ax * reach, y + ay * reach)
                    if art._inside(points, corner, -120) or any(
                            art._gap((*corner, *corner), ground[kind]) < 2 * art.GROUND_MARGIN for ground in grounds
                            for kind in ("lords", "name") if ground["lords"] != box):
                        continue
                    with self.subTest(zone=zone, city=city.name, corner=(ax, ay)):
                        self.assertLess(alpha(*corner), 128)
            # The names of the land beside it, and the bubbles of its events, stand whole out of its rim, even where the
            # lords of a city of its own come up to them: a name half under the cloud reads as the fog's. Its lords
            # stand out too, but where they come so near what stands in one of its own that no edge passes between
            # them; and a bubble set on a name or a lord under the cloud moves off it as the map places it.
            apart = 2 * art.GROUND_MARGIN
            own = [box for ground in grounds for box in (ground["lords"], ground["name"])]
            under = [ground["name"] for ground in grounds] + [mark for city in members if not shown(city) for mark in art.lord_marks(city)]
            for city in others:
                for what, box in art.city_ground(wm, city).items():
                    if what == "marks":
                        continue
                    if what == "lords" and any(box[0] - apart < other[2] and other[0] - apart < box[2] and box[1] - apart < other[3]
                                               and other[1] - apart < box[3] for other in own):
                        continue
                    if what == "bubble" and any(art._gap(box, other) < art.NO_EDGE for other in under):
                        continue
                    corners = [(x, y) for x in (box[0], (box[0] + box[2]) / 2, box[2]) for y in (box[1], (box[1] + box[3]) / 2, box[3])]
                    with self.subTest(zone=zone, city=city.name, beside=what):
                        self.assertLessEqual(max(alpha(x, y) for x, y in corners), 4)

if __name__ == "__main__":
    unittest.main()


class FogMarks(unittest.TestCase):
    def test_each_zones_glow_lies_within_its_bank_and_fades_in_softer_than_its_rim(self):
        # The glow over a zone that a refusal leads to draws only where its bank does, plainly deep within it, and
        # fades in from the bank's rim and round its openings' corners more softly than the cloud: a copy of the bank
        # tinted flat showed its square steps and notches as a block cut out of the map.
        world = world_map()
        import worldmap as wm

        camps = [(world.by_id[home].x, world.by_id[home].y) for home in wm.HOMES.values()]
        for zone in sorted(world.zone_seeds):
            points = art._cell_polygon(wm, world.zone_seeds, zone)
            grounds = [art.city_ground(wm, city) for city in world.cities if city.zone == zone]
            beside = [art.city_ground(wm, city) for city in world.cities if city.zone != zone]
            drawing, _ = art.fog_picture(points, zone, camps, grounds, beside)
            rasters = []
            for picture in (drawing, art.fog_mark(drawing)):
                artwork = Artwork.of(picture, art.FOG_DENSITY)
                rasters.append(Raster.from_svg(artwork.document, artwork.width, artwork.height))
            cloud, mark = rasters
            self.assertEqual((cloud.width, cloud.height), (mark.width, mark.height), zone)
            alpha = lambda raster, column, row: raster.pixels[(row * raster.width + column) * 4 + 3]
            # Within a few pixels of clear land, where the cloud already draws near opaque.
            near, step = 6, 3
            outside = deep = 0
            edge_cloud = edge_mark = 0
            for row in range(near, cloud.height - near, step):
                for column in range(near, cloud.width - near, step):
                    bank, glow = alpha(cloud, column, row), alpha(mark, column, row)
                    outside += glow > bank + 16
                    if bank < 224:
                        continue
                    clear = any(alpha(cloud, column + dx, row + dy) < 32
                                for dx, dy in ((near, 0), (-near, 0), (0, near), (0, -near)))
                    if clear:
                        edge_cloud += bank
                        edge_mark += glow
                    deep += glow >= 200
            self.assertEqual(outside, 0, f"zone {zone}: the glow draws past its bank")
            self.assertGreater(deep, 100, f"zone {zone}: the glow is faint deep within its bank")
            self.assertGreater(edge_cloud, 0, f"zone {zone}: no rim")
            self.assertLess(edge_mark, edge_cloud * .75, f"zone {zone}: the glow is as sharp as its bank at the rim")
