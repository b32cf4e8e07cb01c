"""Reading the hand-written sources, and writing sheets in the form that the table converter takes."""

import csv
import functools
from pathlib import Path
from types import SimpleNamespace

SOURCE_DIR = Path(__file__).resolve().parents[2] / "Data" / "source"
NOTHING = "-"


class SourceError(Exception):
    """A mistake in a source file, worded for the designer who made it."""


def _typed(cell):
    if cell == NOTHING:
        return None
    for number in (int, float):
        try:
            return number(cell)
        except ValueError:
            pass
    return cell


@functools.cache
def source(name):
    """The rows of Data/source/NAME.tsv. A cell is a number where it reads as one, and None for "-"."""
    columns, rows = None, []
    with open(SOURCE_DIR / f"{name}.tsv", encoding="utf-8", newline="") as file:
        for line, cells in enumerate(csv.reader(file, delimiter="\t", quoting=csv.QUOTE_NONE), 1):
            if not cells or cells[0].startswith("#"):
                continue
            if columns is None:
                columns = cells
            elif len(cells) != len(columns):
                raise SourceError(f"{name}.tsv:{line}: {len(cells)} cells, expected {len(columns)}")
            else:
                rows.append(SimpleNamespace(**dict(zip(columns, map(_typed, cells)))))
    return rows


def lookup(name, /, **wanted):
    """The first row of a source that has the wanted value in the one named column."""
    ((column, value),) = wanted.items()
    for row in source(name):
        if getattr(row, column) == value:
            return row
    raise SourceError(f"{name}.tsv has no row with {column} {value}")


def listed(cell):
    """The items of a comma-separated cell."""
    return [] if cell is None else [_typed(item) for item in str(cell).split(",")]


def amounts(cell):
    """The (item, amount) pairs of a cell such as "2*5000,30009*3"."""
    return [tuple(map(int, pair.split("*"))) for pair in listed(cell)]


def tuples(rows):
    """Rows as the "(a,b)(c,d)" text that the game's list cells hold."""
    return "".join(f"({','.join(map(str, row))})" for row in rows)


def _cell(value):
    return "" if value is None else str(value)


def write_sheet(path, rows):
    """Writes dicts as a sheet. The first row fixes the leading columns; a column with any text in it is a text column."""
    columns = list(dict.fromkeys(column for row in rows for column in row))
    types = ["string" if any(isinstance(row.get(column), str) for row in rows) else "number" for column in columns]
    remarks = ["Generated from Data/source; edit the sources."] + [""] * (len(columns) - 1)
    lines = [remarks, types, columns, columns] + [[_cell(row.get(column)) for column in columns] for row in rows]
    path.write_text("".join("\t".join(cells) + "\n" for cells in lines), encoding="utf-8")
