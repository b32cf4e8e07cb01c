"""Bakes small packages of recipes, each time in a fresh process as the build does."""
import json
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path
from unittest import mock
from xml.etree import ElementTree

from art.kit import edition
from art.pipeline import recipes, sheets, tables

PROJECT = Path(__file__).resolve().parents[2]
BAKE = """
import sys
from art.pipeline.oven import Oven
root, cache, folder = sys.argv[1:]
sys.path.append(root)
print(Oven(root + "/recipes", cache).fill(folder))
"""
BUTTONS = """
from art.kit.svg import Drawing, rect
from recipes.colours import RED

def bake(out):
    sheet = out.sheet("ui/common")
    sheet.add("button.png", Drawing(40, 20, rect(0, 0, 40, 20, RED)), slice=(8, 4))
    sheet.add("dot.png", Drawing(30, 30, rect(10, 5, 4, 6, "#fff")), trim=True)
"""
SKY = """
from art.kit.svg import Drawing, rect

def bake_sky(out):
    out.picture("sky.jpg", Drawing(16, 16, rect(0, 0, 16, 16, "#8cf")), density=1.5)
"""


class BakeTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        (self.root / "recipes").mkdir()
        self.write(colours='RED = "#f00"', buttons=BUTTONS, sky=SKY)

    def write(self, **modules):
        for name, text in modules.items():
            (self.root / "recipes" / f"{name}.py").write_text(textwrap.dedent(text))

    def bake(self, cache="cache", folder="res"):
        command = [sys.executable, "-B", "-c", BAKE, self.root, self.root / cache, self.root / folder]
        return subprocess.run(command, cwd=PROJECT, capture_output=True, text=True)

    def baked(self, folder="res"):
        top = self.root / folder
        return {str(path.relative_to(top)): path.read_bytes() for path in top.rglob("*") if path.is_file()}

    def test_frames_are_listed_in_pixels_and_indexed(self):
        self.bake()
        files = self.baked()
        button, dot = ElementTree.fromstring(files["ui/common.plist"])
        self.assertEqual(button.get("slice"), "16,8,16,8")
        self.assertEqual((dot.get("rect").split(",")[2:], dot.get("source"), dot.get("offset")), (["8", "12"], "60,60", "20,10"))
        self.assertEqual(files["frames.index"], b"button.png\tui/common.plist\ndot.png\tui/common.plist\n")
        self.assertIn(b"density=1.5", files["sky.jpg"])

    def test_two_clean_bakes_give_the_same_bytes(self):
        self.bake()
        self.bake("other-cache", "other-res")
        self.assertIn("ui/common.png", self.baked())
        self.assertEqual(self.baked(), self.baked("other-res"))

    def test_only_what_changed_is_written_and_what_is_gone_is_removed(self):
        self.bake()
        before = self.baked()
        self.assertEqual(self.bake().stdout, "0\n")
        self.write(colours='RED = "#a00"')
        self.assertEqual(self.bake().stdout, "1\n")
        self.assertNotEqual(self.baked()["ui/common.png"], before["ui/common.png"])
        self.write(sky="")
        self.bake()
        self.assertNotIn("sky.jpg", self.baked())

    def test_a_mistake_fails_the_bake_and_is_named(self):
        for recipe, complaint in [
            (SKY, "sky.jpg is declared twice"),
            ('def bake(out): out.sound("hit.mp3", [0, 1.2])', "hit.mp3 clips"),
            (SKY.replace("sky.jpg", "torn.png").replace('"#8cf")', '"#8cf") + "<g>"'), "torn.png"),
        ]:
            with self.subTest(complaint):
                self.write(mistake=recipe)
                result = self.bake()
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(complaint, result.stderr)

    def test_a_twin_of_the_tw_edition_fails_on_simplified_script_alone(self):
        # "军" and "战" exist only in simplified script; "一" is written alike in both, and the default may use any.
        signs = """
            from art.kit.ornament import lettering

            def bake(out):
                out.picture("meishu/ui/sign.png", lettering("一军"))
                out.picture("meishu/tw/sign.png", lettering("{picture}"))
                out.sheet("ui/UI_Common_tw").add("tab.png", lettering("{frame}"))
        """
        for picture, frame, complaint in [
            ("一军", "戰", "meishu/tw/sign.png, a twin of the tw edition, shows simplified script: 军"),
            ("一軍", "战", "ui/UI_Common_tw.png#tab.png, a twin of the tw edition, shows simplified script: 战"),
            ("一軍", "戰", None),
        ]:
            with self.subTest(picture=picture, frame=frame):
                self.write(signs=signs.replace("{picture}", picture).replace("{frame}", frame))
                result = self.bake()
                if complaint:
                    self.assertNotEqual(result.returncode, 0)
                    self.assertIn(complaint, result.stderr)
                else:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertIn("meishu/tw/sign.png", self.baked())

    def test_lettered_art_gets_twins_where_the_tw_edition_looks_and_the_rest_is_listed(self):
        # "军" is written "軍" in traditional script; "一" alike in both. The pictures and the sheet's frame get twins,
        # and the pictures are listed as needing theirs.
        self.write(signs="""
            from art.kit.ornament import lettering

            def bake(out):
                out.picture("meishu/ui/BackGround/sign.png", lettering("一军"))
                out.picture("meishu/texiao/ui/T_flash.png", lettering("军"))
                out.picture("meishu/ui/plain.png", lettering("一"))
                sheet = out.sheet("ui/UI_Common")
                sheet.add("tab.png", lettering("一军"))
                sheet.add("stripe.png", lettering("一"))
        """)
        result = self.bake()
        self.assertEqual(result.returncode, 0, result.stderr)
        files = self.baked()
        for original, twin in [("meishu/ui/BackGround/sign.png", "meishu/tw/sign.png"),
                               ("meishu/texiao/ui/T_flash.png", "meishu/texiao/ui_tw/tw_T_flash.png")]:
            self.assertIn(twin, files)
            self.assertNotEqual(files[twin], files[original])
        self.assertNotIn("meishu/tw/plain.png", files)
        self.assertEqual(files["twins.index"], b"tab.png\tui/UI_Common_tw.plist\n")
        self.assertIn(b"tab.png\tui/UI_Common.plist\n", files["frames.index"])
        self.assertNotIn(b"UI_Common_tw", files["frames.index"])
        self.assertEqual(files["lettered.index"], b"meishu/texiao/ui/T_flash.png\nmeishu/ui/BackGround/sign.png\n")

    def test_a_lettered_picture_without_a_place_for_its_twin_fails_the_bake(self):
        for pictures, complaint in [
            ('("meishu/ui/a/sign.png", "军"), ("meishu/ui/b/sign.png", "战")', "would share the twin meishu/tw/sign.png"),
            ('("splash.png", "军"),', "splash.png draws words that the tw edition writes otherwise"),
        ]:
            with self.subTest(complaint):
                self.write(signs=f"""
                    from art.kit.ornament import lettering

                    def bake(out):
                        for path, words in ({pictures}):
                            out.picture(path, lettering(words))
                """)
                result = self.bake()
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(complaint, result.stderr)

class InputsTest(unittest.TestCase):
    def test_recipes_that_convert_words_follow_the_word_list_and_the_build_watches_it(self):
        words = Path(self.enterContext(tempfile.TemporaryDirectory())) / "words.txt"
        words.write_bytes(edition.HAND_WORDS.read_bytes())
        package = PROJECT / "art"
        keys = lambda: {str(recipe): recipe.key for recipe in recipes.discover(package)}
        with mock.patch.object(edition, "INPUTS", [edition.TEXT_MAP, words]):
            before = keys()
            words.write_text(words.read_text("utf-8") + "\n", "utf-8")
            after = keys()
            listed = set(recipes.inputs(package))
        changed = {name for name, key in before.items() if after[name] != key}
        self.assertIn("art.scenery.title.bake_logo", changed)
        self.assertIn("art.scenery.title.bake_loading_bar", changed)
        self.assertIn("art.figures.cast.bake_heroes", before)
        self.assertNotIn("art.figures.cast.bake_heroes", changed)
        # A new recipe shows in its folder; the tables and the word list are read from outside the package.
        for path in (package, package / "scenery", package / "scenery" / "title.py", package / "pipeline" / "oven.py",
                     tables.FOLDER, tables.SKILL_AREAS, edition.TEXT_MAP, words):
            self.assertIn(path, listed)
        self.assertFalse([path for path in listed if "__pycache__" in path.parts])

    def test_every_file_that_drawing_the_world_map_reads_is_watched(self):
        # The generator reads tables and the code's own constants; a bake that missed one would keep stale fog art.
        opened = r"""
import json, sys
seen = set()
sys.addaudithook(lambda event, args: event == "open" and isinstance(args[0], str) and seen.add(args[0]))
from art.pipeline import tables
tables.world_map()
print(json.dumps(sorted(seen)))
"""
        result = subprocess.run([sys.executable, "-B", "-c", opened], cwd=PROJECT, capture_output=True, text=True,
                                check=True)
        read = {Path(path).resolve() for path in json.loads(result.stdout)}
        read = {path for path in read if PROJECT in path.parents and path.suffix not in (".py", ".pyc")}
        self.assertIn(PROJECT / "src" / "main" / "Config" / "DataConstDefine.h", read)
        self.assertLessEqual(read, set(recipes.inputs(PROJECT / "art")))


class PackTest(unittest.TestCase):
    def test_frames_keep_their_distance_and_spill_onto_further_pages(self):
        sizes = {f"frame{i}": (90 + i * 37 % 400, 60 + i * 53 % 500) for i in range(90)}
        pages = sheets.pack(sizes, 2)
        self.assertGreater(len(pages), 1)
        self.assertCountEqual([key for page in pages for key in page.places], sizes)
        for page in pages:
            self.assertLessEqual(max(page.width, page.height), sheets.MAX_SIDE)
            boxes = [(x, y, x + width + sheets.GAP, y + height + sheets.GAP) for x, y, width, height in page.places.values()]
            for index, (left, top, right, bottom) in enumerate(boxes):
                self.assertTrue(right <= page.width and bottom <= page.height)
                self.assertFalse([box for box in boxes[:index] if box[0] < right and left < box[2] and box[1] < bottom and top < box[3]])
