"""The palace's court: its title and the hall behind it keep clear of each other, and the holders stand before the hall."""
import unittest
from pathlib import Path
from xml.etree import ElementTree

from art.kit.ornament import lettering
from art.scenery.buildings import PALACE_PLAQUE
from art.screens import war

LAYOUT_HEIGHT = 540


def _named(path, name):
    root = ElementTree.parse(Path(path)).getroot()
    return next(node for node in root.iter() if node.get("name") == name)


def _pos(node):
    return [float(part) for part in node.get("pos").split(",")]


class CourtTest(unittest.TestCase):
    def test_the_title_clears_the_halls_plaque_and_the_holders_stand_before_the_hall(self):
        x, foot, scale = war.COURT_PALACE
        # The picture's middle is the layout's: a 16:9 window, which shows the layout alone, crops its top and bottom.
        crop = (war.GROUND[1] - LAYOUT_HEIGHT) / 2
        middle, size = PALACE_PLAQUE
        plaque_top = foot + (middle - size * .7) * scale - crop

        # The title hangs from the top bar, its middle this far below the window's top.
        title = _named("res/csb/ui/UIHgLayer.csb", "_titleSprite1")
        title_bottom = -_pos(title)[1] + lettering("官职挑战", 30).height / 2
        self.assertGreaterEqual(plaque_top, title_bottom)

        # The holders of the five highest posts stand in front of the hall's terrace, not on it.
        court = ElementTree.parse(Path("res/csb/texiao/ui/T_hg_zhuanchang.csb")).getroot()
        holders = [node for node in court.iter() if node.get("name", "").startswith("outnode_")]
        lowest_feet = min(LAYOUT_HEIGHT - _pos(node)[1] for node in holders)
        self.assertLess(foot - crop, lowest_feet)


if __name__ == "__main__":
    unittest.main()
