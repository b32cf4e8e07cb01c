#!/usr/bin/env python3
"""Builds the large data sheets from the short sources in Data/source."""

import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # the build runs this inside the source tree

import army
import campaign
import items
import names
import progress
import rewards
import shops
import skills
import tasks
import worldmap
from sheets import SourceError, write_sheet

MODULES = [army, campaign, items, names, progress, rewards, shops, skills, tasks, worldmap]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=Path, required=True, help="the folder that receives the sheets")
    parser.add_argument("--maps", type=Path, help="the folder that receives the world map's export and routes")
    arguments = parser.parse_args()
    folder = arguments.out
    try:
        # Everything is built before anything is written, so a mistake leaves the last good sheets in place.
        sheets = {name: list(rows()) for module in MODULES for name, rows in module.SHEETS.items()}
        maps = worldmap.checked_modules(sheets["worldmap"], sheets["worldfog"]) if arguments.maps else {}
    except SourceError as error:
        sys.exit(f"Data/source: {error}")
    folder.mkdir(parents=True, exist_ok=True)
    for name, rows in sheets.items():
        write_sheet(folder / f"{name}.txt", rows)
    for name, text in maps.items():
        arguments.maps.mkdir(parents=True, exist_ok=True)
        (arguments.maps / name).write_bytes(text.encode("utf-8"))


if __name__ == "__main__":
    main()
