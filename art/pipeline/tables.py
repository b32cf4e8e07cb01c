"""The designers' sources in Data/source, for recipes that draw one thing for each row."""
from pathlib import Path

from art.pipeline import BakeError
from art.pipeline.cache import digest

FOLDER = Path(__file__).resolve().parents[2] / "Data" / "source"
SKILL_AREAS = FOLDER.parent / "skillpos.txt"


def fingerprint():
    return digest(*(part for path in [*sorted(FOLDER.glob("*.tsv")), SKILL_AREAS] for part in (path.name, path.read_bytes())))


def rows(source):
    """The rows of a source such as "roster", each a dictionary of texts by column name."""
    path = FOLDER / f"{source}.tsv"
    if not path.exists():
        raise BakeError(f"there is no source named {source}")
    header, *lines = (line.split("\t") for line in path.read_text("utf-8").splitlines() if line and not line.startswith("#"))
    return [dict(zip(header, line)) for line in lines]


def skill_areas():
    """The rows of the sheet of skill areas, in the same form."""
    _, _, header, _, *lines = (line.split("\t") for line in SKILL_AREAS.read_text("utf-8").splitlines())
    return [dict(zip(header, line)) for line in lines]
