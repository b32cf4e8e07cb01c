"""The designers' sources in Data/source, for recipes that draw one thing for each row."""
import sys
from pathlib import Path

from art.pipeline import BakeError
from art.pipeline.cache import digest

FOLDER = Path(__file__).resolve().parents[2] / "Data" / "source"
SKILL_AREAS = FOLDER.parent / "skillpos.txt"
GENERATOR = FOLDER.parents[1] / "tools" / "content"
# What the world map is made from besides the sources: its generator and the hand-written fog and convoy sheets.
WORLD_MAP_INPUTS = [GENERATOR / name for name in ("worldmap.py", "mapcheck.py", "sheets.py")] + [FOLDER.parent / "fog.txt", FOLDER.parent / "convoy.txt"]


def inputs():
    """The files that the recipes may read through this module."""
    return [*sorted(FOLDER.glob("*.tsv")), SKILL_AREAS, *WORLD_MAP_INPUTS, *_generator().CODE_INPUTS]


def fingerprint():
    return digest(*(part for path in inputs() for part in (path.name, path.read_bytes())))


def _generator():
    """The world map's generator, which also reads the places that the code names."""
    if str(GENERATOR) not in sys.path:
        sys.path.insert(0, str(GENERATOR))
    writes, sys.dont_write_bytecode = sys.dont_write_bytecode, True  # nothing is left in the source tree
    try:
        import worldmap
    finally:
        sys.dont_write_bytecode = writes
    return worldmap


def world_map():
    """The generated world map, the same one whose export and route table the build ships."""
    return _generator().world()


def rows(source):
    """The rows of a source such as "roster", each a dictionary of texts by column name."""
    path = FOLDER / f"{source}.tsv"
    if not path.exists():
        raise BakeError(f"there is no source named {source}")
    header, *lines = (line.split("\t") for line in path.read_text("utf-8").splitlines() if line and not line.startswith("#"))
    return [dict(zip(header, line)) for line in lines]


def troop_names(troops=("spear", "shield", "bow")):
    """What the game calls each kind of troop, as its tray does: the first name of the kind's first line."""
    first = {row["troop"]: row["names"].split(",")[0] for row in rows("soldiers") if row["people"] == "1"}
    return tuple(first[troop] for troop in troops)


def skill_areas():
    """The rows of the sheet of skill areas, in the same form."""
    _, _, header, _, *lines = (line.split("\t") for line in SKILL_AREAS.read_text("utf-8").splitlines())
    return [dict(zip(header, line)) for line in lines]
