"""Ladders by level or by count: experience, research, and what copper and energy come to."""

import ids
from balance import LEVELS, TOP_LEVEL, whole
from sheets import source

FREE_DRAWS = 3
MOST_DRAWS = 100
MOST_ENERGY_PURCHASES = 50


def experience_rows():
    total = 0
    for level in LEVELS:
        needed = whole("unit_exp", level, 10)
        drill = 190 + 10 * level
        yield dict(level=level, selfExp=whole("lord_exp", level, 10), soldierExp=needed, lowCost=drill,
                   middleCost=5 * drill, highCost=ids.DRILL_TOKEN, lowTrain=300, middleTrain=1000, highTrain=4800,
                   up=100, sumexp=total)
        total += needed


def _technology_levels(tech):
    values = [round(tech.start + tech.step * level, 3) for level in range(1, tech.levels + 1)]
    texts = [tech.text.format(value=value, percent=f"{(value - 1) * 100:.3g}") for value in values]
    for level, (value, text, next_text) in enumerate(zip(values, texts, texts[1:] + ["0"]), 1):
        lord_level = min(tech.unlock + tech.spacing * (level - 1), TOP_LEVEL)
        yield dict(valtype=tech.valtype, lv=level, type=tech.tab, list=tech.cell, techname=tech.name,
                   icon=f"tech_{tech.valtype}", desc=text, desc1=next_text, val=value, untype1=1, unval1=lord_level,
                   soldiertype=tech.line,
                   time=tech.seconds or whole("research_seconds", lord_level, 60),
                   silver=tech.copper or whole("research_copper", lord_level, 100))


def technology_rows():
    levels = (level for tech in source("technologies") for level in _technology_levels(tech))
    return [dict(id=number, **level) for number, level in enumerate(levels, 1)]


def draw_yield_rows():
    return [dict(lv=level, goldnum=whole("draw_copper", level, 10)) for level in LEVELS]


def draw_price_rows():
    return [dict(times=draw, price=2 * max(0, draw - FREE_DRAWS)) for draw in range(1, MOST_DRAWS + 1)]


def energy_price_rows():
    return [dict(times=count, price=whole("energy_price", count)) for count in range(1, MOST_ENERGY_PURCHASES + 1)]


def convoy_rows():
    for level in LEVELS:
        copper = whole("convoy_copper", level, 100)
        yield dict(lv=level, typenum1=copper, typenum2=4 * copper, typenum3=10 * copper)


SHEETS = {"exp": experience_rows, "technology": technology_rows, "buygold": draw_yield_rows,
          "buygoldcost": draw_price_rows, "buyenergy": energy_price_rows, "convoygold": convoy_rows}
