"""Hero rows: the ranks that the lord can own, the same figures as enemies, and the guests of scripted scenes."""

import skills
import units
from balance import curve, tuning
from ids import SOLDIER_TYPES
from sheets import listed, lookup, source

QUALITIES = [2, 3, 4, 5, 6, 11]
FOE_RANKS = ["enemy_captain", "enemy_elite", "enemy_commander"]
CAPTAIN, ELITE, COMMANDER = range(3)
NO_FAMILY = 99999
REBIRTH_COPPER = {2: 9000, 3: 50000, 4: 200000, 5: 800000, 6: 2000000}


def ranks(figure):
    """(army id, quality) of each rank that the lord can own, lowest first."""
    return list(zip(listed(figure.ranks), QUALITIES[QUALITIES.index(figure.grade):]))


def foe_id(key, rank):
    figure = lookup("roster", key=key)
    return figure.foe + rank if figure.foe else figure.picture


def _skill_columns(figure, quality):
    """Better heroes charge their skill through more stages."""
    skill = lookup("skills", key=figure.skill)
    stages = 1 if quality < 4 else 2 if quality < 5 else 3
    columns = dict(skillname=listed(skill.names)[0], skillicon=skill.effect, skillcd=skill.cooldown,
                   skillodds=tuning("skill_odds"))
    for stage in (1, 2, 3):
        damage = round(skill.damage * (1 + tuning("skill_stage") * (stage - 1)))
        columns[f"skill{stage + 1}"] = skills.stage_id(skill.key, stage) if stage <= stages else 0
        columns[f"skill{stage + 1}damage"] = damage if stage <= stages else 0
    return columns


def _row(army_id, figure, quality, strength, growth):
    role = lookup("roles", role=figure.role)
    attack = skills.hero_attack(figure)
    ranged = figure.troop == "bow"
    power = strength * curve("hero_quality", quality)
    hp = role.hp * power * (tuning("ranged_hero_hp") if ranged else 1)
    damage = role.attack * power * (1 if attack.zone == skills.SINGLE_TARGET else tuning("splash_hero_attack"))
    return dict(
        units.row(army_id, figure.name, units.HERO, quality, figure.picture),
        **units.stats(hp, damage, growth),
        **units.reach(11 if ranged else 2, size=2),
        **_skill_columns(figure, quality),
        type1=NO_FAMILY, soldierType=SOLDIER_TYPES[figure.troop], people=tuning("hero_people"),
        attackSpeed=role.attack_speed, moveSpeed=370 if ranged else 400 if figure.mount == "none" else 430,
        skill1=attack.id, hero="voice_lady" if figure.sex == "f" else role.voice)


def _enemy_row(army_id, figure, rank):
    return _row(army_id, figure, figure.grade, tuning(FOE_RANKS[rank]), tuning("enemy_growth"))


def _own_rows(figure):
    family = ranks(figure)
    for place, (army_id, quality) in enumerate(family):
        ways = "酒馆招贤|将魂合成" if place == 0 else "武将转生"
        yield dict(_row(army_id, figure, quality, 1, tuning("own_growth")), type1=figure.picture,
                   intelligent=family[-1][1], only=int(figure.grade >= 5), desc=ways, js=ways)


def army_rows():
    for figure in source("roster"):
        if figure.ranks is None:
            yield _enemy_row(figure.picture, figure, ELITE)
            continue
        yield from _own_rows(figure)
        for rank in (CAPTAIN, ELITE, COMMANDER):
            yield _enemy_row(figure.foe + rank, figure, rank)
    for guest in source("guests"):
        yield dict(_enemy_row(guest.id, lookup("roster", key=guest.figure), COMMANDER), name=guest.name)


def rebirth_steps():
    steps = []
    for figure in source("roster"):
        family = ranks(figure)
        for (army_id, quality), (next_id, _) in zip(family, family[1:]):
            steps.append(dict(id=army_id, newid=next_id, name=figure.name, costtype=0, itemnumber=0,
                              moneycost=REBIRTH_COPPER[quality]))
    listed_last = 5663  # the one step that the table holds out of id order
    return sorted(steps, key=lambda step: (step["id"] == listed_last, step["id"]))
