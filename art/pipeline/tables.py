"""The game's tables, for recipes that draw one thing for each row."""
import os
from pathlib import Path

from art.pipeline import BakeError
from art.pipeline.cache import digest

FOLDERS_VARIABLE = "VELMORA_SHEETS"


def _sheets():
    folders = filter(None, os.environ.get(FOLDERS_VARIABLE, "").split(os.pathsep))
    return {path.stem: path for folder in folders for path in sorted(Path(folder).glob("*.txt"))}


def fingerprint():
    return digest(*(part for name, path in sorted(_sheets().items()) for part in (name, path.read_bytes())))


def rows(sheet):
    """The rows of a sheet, each a dictionary of texts by column name."""
    path = _sheets().get(sheet)
    if path is None:
        raise BakeError(f"there is no sheet named {sheet}")
    header, *lines = (line.split("\t") for line in path.read_text("utf-8-sig").splitlines() if line)
    return [dict(zip(header, line)) for line in lines]
