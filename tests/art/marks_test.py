"""Pictures that every lord sees carry no country's mark but his own."""
import unittest

from art.icons.sheets import drawn
from art.kit.palette import COUNTRIES
from art.screens import worldmap


class MarksTest(unittest.TestCase):
    def test_the_banner_of_items_and_technologies_names_no_country(self):
        body = drawn("banner", "#a02020")
        for name, _ in COUNTRIES.values():
            self.assertNotIn(name, body)

    def test_a_city_picture_names_no_side_as_it_stays_when_the_city_is_taken(self):
        for gid, draw in worldmap.PICTURES.items():
            body = draw()
            for name, _ in COUNTRIES.values():
                self.assertNotIn(f">{name}<", body, f"picture {gid}")


if __name__ == "__main__":
    unittest.main()
