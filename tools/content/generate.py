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
from sheets import SourceError, write_sheet

MODULES = [army, campaign, items, names, progress, rewards, shops, skills, tasks]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=Path, required=True, help="the folder that receives the sheets")
    folder = parser.parse_args().out
    try:
        # Everything is built before anything is written, so a mistake leaves the last good sheets in place.
        sheets = {name: list(rows()) for module in MODULES for name, rows in module.SHEETS.items()}
    except SourceError as error:
        sys.exit(f"Data/source: {error}")
    folder.mkdir(parents=True, exist_ok=True)
    for name, rows in sheets.items():
        write_sheet(folder / f"{name}.txt", rows)


if __name__ == "__main__":
    main()
