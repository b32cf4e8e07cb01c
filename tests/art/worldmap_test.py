"""The world map's art is drawn from the generated world: each fog covers its own zone."""
import math
import unittest

from art.pipeline.tables import world_map
from art.screens import worldmap as art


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


if __name__ == "__main__":
    unittest.main()
