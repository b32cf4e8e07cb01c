"""The drill ground's backdrop: two halves, one mirrored beside the other, meet at their left edges."""
import unittest

from art.pipeline.raster import Raster
from art.screens import drill

WIDTH, HEIGHT = 960, 720
# The yard's wall, merlons included, in the picture's rows.
WALL_ROWS = range(118, 152)


def brightness(halves, x, y):
    data = halves.pixels
    at = (y * WIDTH + x) * 4
    return sum(data[at:at + 3]) / 3


class DrillGroundTest(unittest.TestCase):
    def test_the_wall_runs_on_across_the_edge_where_the_halves_meet(self):
        half = Raster.from_svg(drill.drill_ground(21, ((330, "精"), (630, "兵"))).document(), WIDTH, HEIGHT)
        # A line down the edge shows as a dark seam where the mirrored half meets it.
        edge = sum(brightness(half, 0, y) for y in WALL_ROWS) / len(WALL_ROWS)
        inside = sum(brightness(half, x, y) for x in range(2, 7) for y in WALL_ROWS) / (5 * len(WALL_ROWS))
        self.assertLess(abs(edge - inside), 8, f"the wall's edge {edge:.0f} against {inside:.0f} just inside")


if __name__ == "__main__":
    unittest.main()
