"""The tutorial's table of which troop beats which, drawn and read back as a player reads it."""
import math
import unittest

from art.pipeline import tables
from art.pipeline.raster import Raster
from art.screens import guide

SIDE = 320


def inked(drawing, points):
    """Whether the drawing is bright at each point, in its own units from its middle."""
    data = Raster.from_svg(drawing.document(), SIDE, SIDE).pixels
    def bright(x, y):
        at = (int(y + SIDE / 2) * SIDE + int(x + SIDE / 2)) * 4
        return sum(data[at:at + 3]) > 3 * 150
    return [bright(x, y) for x, y in points]


class CounterTableTest(unittest.TestCase):
    def test_it_names_the_troops_as_the_tray_does(self):
        self.assertEqual(tables.troop_names(), ("枪兵", "刀盾兵", "弓兵"))

    def test_each_arrow_points_at_the_troop_beaten(self):
        table = guide.counter_table(tables.troop_names(), "克")
        for (x1, y1), (x2, y2) in guide.counter_arrows():
            length = math.hypot(x2 - x1, y2 - y1)
            dx, dy = (x2 - x1) / length, (y2 - y1) / length
            nx, ny = -dy, dx
            # Beside the shaft, a head is wide only at the end that points.
            head = (x2 - dx * 14 + nx * 6, y2 - dy * 14 + ny * 6)
            tail = (x1 + dx * 14 + nx * 6, y1 + dy * 14 + ny * 6)
            self.assertEqual(inked(table, [head, tail]), [True, False], f"the arrow from {(x1, y1)} to {(x2, y2)}")


if __name__ == "__main__":
    unittest.main()
