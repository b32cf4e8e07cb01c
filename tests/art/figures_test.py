"""Draws the heroes and soldiers and compares the pixels, since different rows can still give the same picture."""
import unittest
from itertools import combinations

from art.figures import looks
from art.figures.bodies import assembled
from art.figures.cast import portrait
from art.figures.clips import battle_clips
from art.figures.mounts import in_battle
from art.kit.svg import Drawing
from art.pipeline import tables
from art.pipeline.raster import Raster

# A channel that differs by less is taken for a shade of the same colour.
PLAIN_DIFFERENCE = 40


def pixels(drawing, side):
    data = Raster.from_svg(drawing.document(), side, side).pixels
    return list(zip(data[0::4], data[1::4], data[2::4], data[3::4]))


def unlikeness(first, second):
    """The share of the inked pixels that plainly differ."""
    inked = [(a, b) for a, b in zip(first, second) if a[3] or b[3]]
    return sum(max(abs(x - y) for x, y in zip(a, b)) > PLAIN_DIFFERENCE for a, b in inked) / len(inked)


class FiguresTest(unittest.TestCase):
    def assert_all_unlike(self, pictures, least):
        shares = {(a, b): unlikeness(pictures[a], pictures[b]) for a, b in combinations(pictures, 2)}
        self.assertEqual({pair: share for pair, share in shares.items() if share < least}, {})

    def test_no_two_heroes_have_the_same_head(self):
        self.assert_all_unlike({picture: pixels(portrait(look), 17) for picture, look in looks.heroes().items()}, .1)

    def test_lines_and_sides_differ_at_battle_size(self):
        figures = {picture: Drawing(280, 280, assembled(in_battle(look)), (.5, 1)) for picture, look in looks.soldiers().items()}
        self.assert_all_unlike({picture: pixels(figure, 40) for picture, figure in figures.items()}, .2)

    def test_every_traditional_look_has_its_hero(self):
        self.assertLessEqual(set(looks.TRADITION), {row["key"] for row in tables.rows("roster")})

    def test_every_clip_moves_a_joint_that_the_figure_has(self):
        for picture, look in (looks.heroes() | looks.soldiers()).items():
            joints = {part.name for part in in_battle(look)}
            for clip, (_, moves) in battle_clips(look).items():
                self.assertTrue(any(len(set(moves[joint])) > 1 for joint in joints & set(moves)), f"{picture} is rigid in {clip}")


if __name__ == "__main__":
    unittest.main()
