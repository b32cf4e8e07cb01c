"""The icons that the map's events show in their round markers and their boxes."""
import unittest
from pathlib import Path

from art.icons import sheets
from art.pipeline import tables
from art.pipeline.raster import Raster

DENSITY = 2
# The least room, in the icon's own units, between what it draws and its square's edges, so that the square's frame in
# a box, or the ring of a marker round its corners, never meets it.
MARGIN = 3
# Ink, not the faint shine that the higher grades spread to the square's edges.
SOLID = 128


def room(raster):
    """The least distance, in pixels, from what the raster draws solidly to its edges."""
    side, alpha = raster.width, raster.pixels[3::4]
    solid = [(i % side, i // side) for i, value in enumerate(alpha) if value >= SOLID]
    xs, ys = [x for x, _ in solid], [y for _, y in solid]
    return min(min(xs), min(ys), side - 1 - max(xs), side - 1 - max(ys))


def event_icons():
    """The item icons that the event table names, by item id."""
    lines = Path(__file__).resolve().parents[2].joinpath("Data", "subevent.txt").read_text("utf-8").splitlines()
    header = lines[2].split("\t")
    return {line.split("\t")[header.index("icon")] for line in lines[4:] if line.strip()}


class EventIconsTest(unittest.TestCase):
    def test_each_keeps_clear_of_its_squares_edges(self):
        items = {row["id"]: row for row in tables.rows("items")}
        icons = sorted(event_icons() & items.keys())
        self.assertGreater(len(icons), 10)
        side = sheets.SIDE * DENSITY
        for item in icons:
            with self.subTest(item=item, name=items[item]["name"]):
                drawn = Raster.from_svg(sheets.item_tile(items[item]).document(), side, side)
                self.assertGreaterEqual(room(drawn) / DENSITY, MARGIN)


if __name__ == "__main__":
    unittest.main()
