"""The sheets in which heroes and soldiers stand together."""

import heroes
import soldiers


def army_rows():
    return sorted([*heroes.army_rows(), *soldiers.army_rows()], key=lambda row: row["id"])


def change_rows():
    for position, step in enumerate([*soldiers.advancement_steps(), *heroes.rebirth_steps()], 1):
        yield dict(changeid=position, **step)


SHEETS = {"army": army_rows, "change": change_rows, "soldierreborn": soldiers.rebirth_rows}
