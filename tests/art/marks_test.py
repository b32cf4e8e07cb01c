"""Pictures that every lord sees carry no country's mark but his own."""
import unittest

from art.icons.sheets import drawn
from art.kit.palette import COUNTRIES


class MarksTest(unittest.TestCase):
    def test_the_banner_of_items_and_technologies_names_no_country(self):
        body = drawn("banner", "#a02020")
        for name, _ in COUNTRIES.values():
            self.assertNotIn(name, body)


if __name__ == "__main__":
    unittest.main()
