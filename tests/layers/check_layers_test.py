"""The layer check on small trees of its own: what it must find, and what it must let be."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

import check_layers  # noqa: E402

LISTING = "base|src/base|\nengine|src/engine|base\nserver|server|engine\n"
CLIENT = "engine|src/engine|\nmain|src/main|engine\n"


class LayerCheckTest(unittest.TestCase):
    def faults(self, files, still_cutting=frozenset(), kept_to=None, listing=LISTING):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "layers.txt").write_text(listing)
            for name, includes in files.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text("".join(f'#include "{included}"\n' for included in includes))
            owners, reach = check_layers.read_layers(root / "layers.txt")
            return check_layers.check(root, owners, reach, still_cutting, kept_to)

    # The engine's folders in a sound order: scene above render, both above the layer below and the root's own files
    # above them all.
    SOUND = {
        "src/base/Color.h": [],
        "src/engine/render/Draw.h": ["base/Color.h"],
        "src/engine/scene/Node.h": ["engine/render/Draw.h", "<vector>"],
        "src/engine/scene/Node.cpp": ["engine/scene/Node.h"],
        "src/engine/Engine.h": ["engine/scene/Node.h", "engine/render/Draw.h"],
        "server/features/map/Map.h": ["server/lord/Lord.h", "server/features/Mail.h"],
        "server/features/Mail.h": ["server/features/map/Map.h"],
        "server/lord/Lord.h": ["engine/Engine.h"],
    }

    def test_a_sound_tree_passes_even_with_a_cycle_inside_one_folder(self):
        self.assertEqual(self.faults(self.SOUND), [])

    def test_a_cycle_between_folders_is_named_with_an_include_for_each_step(self):
        cases = {
            "two folders": (
                {"src/engine/render/Paint.cpp": ["engine/scene/Node.h"]},
                "include cycle in engine: src/engine/render -> src/engine/scene -> src/engine/render "
                "(src/engine/render/Paint.cpp includes engine/scene/Node.h; "
                "src/engine/scene/Node.h includes engine/render/Draw.h)",
            ),
            "a folder and the layer's own files": (
                {"src/engine/render/Files.h": ["engine/Engine.h"]},
                "include cycle in engine: src/engine -> src/engine/render -> src/engine "
                "(src/engine/Engine.h includes engine/render/Draw.h; "
                "src/engine/render/Files.h includes engine/Engine.h, "
                "one of those among src/engine, src/engine/render, src/engine/scene)",
            ),
            "three folders of the server": (
                {
                    "server/lord/Lord.cpp": ["server/core/World.h"],
                    "server/core/World.h": [],
                    "server/core/World.cpp": ["server/core/World.h", "server/features/Mail.h"],
                },
                "include cycle in server: server/core -> server/features -> server/lord -> server/core "
                "(server/core/World.cpp includes server/features/Mail.h; "
                "server/features/map/Map.h includes server/lord/Lord.h; "
                "server/lord/Lord.cpp includes server/core/World.h)",
            ),
        }
        for name, (added, fault) in cases.items():
            with self.subTest(name):
                self.assertEqual(self.faults(self.SOUND | added), [fault])

    def test_a_cycle_still_being_cut_passes_until_its_include_goes(self):
        tangled = self.SOUND | {"src/engine/render/Paint.cpp": ["engine/scene/Node.h"]}
        still_cutting = {("src/engine/render", "src/engine/scene")}
        self.assertEqual(self.faults(tangled, still_cutting), [])
        self.assertEqual(self.faults(self.SOUND, still_cutting),
                         ["src/engine/render no longer includes src/engine/scene: "
                          "take it off the list of cycles still being cut"])

    def test_an_include_up_the_layers_still_fails(self):
        upward = self.SOUND | {"src/engine/render/Draw.cpp": ["server/lord/Lord.h"]}
        self.assertEqual(self.faults(upward),
                         ["src/engine/render/Draw.cpp (engine) includes server/lord/Lord.h (server)"])

    def test_the_tests_helpers_reach_what_their_headers_name_and_pass_none_of_it_on(self):
        listing = LISTING + "client|src/client|server\nsupport|tests/support|base|server\nsiege|tools/siege|support\n"
        helpers = self.SOUND | {"tests/support/ServerRun.h": ["server/lord/Lord.h", "base/Color.h"],
                                "tools/siege/Load.cpp": ["tests/support/ServerRun.h", "base/Color.h"]}
        self.assertEqual(self.faults(helpers, listing=listing), [])
        beyond = helpers | {"src/client/Ui.h": [], "tests/support/ScreenRun.h": ["client/Ui.h"],
                            "tools/siege/Lord.cpp": ["server/lord/Lord.h"]}
        self.assertEqual(self.faults(beyond, listing=listing),
                         ["tests/support/ScreenRun.h (support) includes client/Ui.h (client)",
                          "tools/siege/Lord.cpp (siege) includes server/lord/Lord.h (server)"])

    def test_a_header_kept_to_some_folders_fails_only_from_another(self):
        kept = {"engine/render/Writer.h": ("src/engine/render",)}
        tree = self.SOUND | {"src/engine/render/Writer.h": [],
                             "src/engine/render/Paint.cpp": ["engine/render/Writer.h"]}
        self.assertEqual(self.faults(tree, kept_to=kept), [])
        reaching = tree | {"src/engine/Engine.cpp": ["engine/render/Writer.h"]}
        self.assertEqual(self.faults(reaching, kept_to=kept),
                         ["src/engine/Engine.cpp includes engine/render/Writer.h, which only src/engine/render may"])

    def test_the_models_writers_and_resets_are_kept_from_the_screens(self):
        for header in ("main/ServerData/MapDataWriter.h", "main/ServerData/MailDataWriter.h",
                       "main/ServerData/TaskDataWriter.h", "main/ServerData/ModelResets.h"):
            with self.subTest(header):
                below = {"src/" + header: [], "src/main/NetSystem/Packets/Login.cpp": [header],
                         "src/main/ServerData/Models.cpp": [header]}
                self.assertEqual(self.faults(below, listing=CLIENT), [])
                screen = below | {"src/main/UI/War/UIBattle.cpp": [header]}
                self.assertEqual(self.faults(screen, listing=CLIENT),
                                 [f"src/main/UI/War/UIBattle.cpp includes {header}, "
                                  "which only src/main/NetSystem and src/main/ServerData may"])


if __name__ == "__main__":
    unittest.main()
