"""The parts of the lord names that registration proposes."""

import itertools

from sheets import lookup

ROWS = 665


def _words(part):
    return lookup("names", part=part).words.split()


def name_rows():
    given = [first + second for first in _words("given") for second in _words("ending")]
    rows = itertools.zip_longest(_words("prefix"), _words("family"), given[:ROWS], fillvalue="")
    return [dict(prefix=prefix, firstname=family, lastname=name) for prefix, family, name in rows]


SHEETS = {"randomName": name_rows}
