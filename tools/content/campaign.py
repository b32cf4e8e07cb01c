"""The stages: waves of the live ones, line-ups of the formation ones, their dialogs, loot and boxes."""

import functools
import itertools
import random
from types import SimpleNamespace

import heroes
import ids
import soldiers
from balance import curve, tuning, whole
from sheets import SourceError, listed, lookup, source, tuples

CHAPTER_STAGES = 10
LEVEL_IDS = 1000
DIALOG_SLOTS = 3
PROLOGUE = SimpleNamespace(name="群英会战", army="qun", ground=3, foes="huaxiong,lijue,guosi")
NEW_LINE_WAVE, NEW_LINE_ROUND = 3, 2  # the third wave enters as the second round begins
NOVICE_BATTLES = {20001: ["dengmao", "heyi"], 20002: ["zhangliang", "peiyuanshao"],
                  20003: ["guanhai", "bocai"], 20004: ["zhangbao_turban", "zhangmancheng", "heyi"]}
NOVICE_STRENGTH = 10  # the novice map is as hard as this stage
FORMATION_ROWS = [11, 5, 17]
FORMATION_COLUMNS = {"shield": [27, 18, 9], "spear": [18, 27, 9], "bow": [9, 18, 27]}
BOX_STAGES = (4, 8)
# The first formation stage comes right after the tutorial's formation lesson, which leaves a team of shields led by
# a hero of level 1 to 3, beside the lord's other heroes: its one team (boss_teams) fields the troop that shields beat,
# under a captain, at the strength of the first stage.
FIRST_BOSS, FIRST_BOSS_TROOP, FIRST_BOSS_STRENGTH = CHAPTER_STAGES, "bow", 1
FIRST_BOXES = [(15154, 3), (15154, 3), (ids.COPPER, 100000), (15154, 4), (15155, 3), (15155, 3), (ids.COPPER, 100000),
               (15155, 4)]


def stage_count():
    return len(source("chapters")) * CHAPTER_STAGES


def stages():
    """Every stage: the chapters', then the tutorial's."""
    return range(1, stage_count() + 2)


def chapter_number(stage):
    return (stage - 1) // CHAPTER_STAGES + 1


def chapter_of(stage):
    return source("chapters")[chapter_number(stage) - 1] if stage <= stage_count() else PROLOGUE


def is_boss(stage):
    return stage % CHAPTER_STAGES == 0


def chinese_number(number):
    digits = ["", *"一二三四五六七八九"]
    tens, ones = divmod(number, 10)
    return ("" if tens == 0 else "十" if tens == 1 else digits[tens] + "十") + digits[ones]


def _strength(stage):
    """The place on the curves: the tutorial's stage is fought by a new lord."""
    return stage if stage <= stage_count() else 1


def _lines(stage, troop=None):
    """The soldier lines that enemies field by this stage; beating a line is what unlocks it."""
    return [line for line in source("soldiers") if line.unlock <= _strength(stage) and troop in (None, line.troop)]


def _new_line(stage):
    return next((line for line in source("soldiers") if line.unlock == stage), None)


def _soldier_waves(stage, count, troop):
    army = lookup("enemies", key=chapter_of(stage).army)
    lines = _lines(stage, troop)
    # Seeded by the stage, so that editing one stage leaves the others as they are.
    mix = random.Random(stage).sample(lines, min(len(lines), 4))
    for wave in range(1, count + 1):
        line = wave == NEW_LINE_WAVE and _new_line(stage) or mix[wave % len(mix)]
        people = curve("wave_people", _strength(stage)) * (1 + tuning("wave_ramp") * (wave - 1) / (count - 1))
        yield soldiers.enemy_id(line, army), max(1, round(people / line.people))


def _hero_waves(stage, count):
    """{wave: army id}. The chapter's commander only takes the field just before its last stage."""
    commander, *officers = listed(chapter_of(stage).foes)
    place = stage % CHAPTER_STAGES
    keys = [officers[(place + turn) % len(officers)] for turn in range(len(officers))]
    if place == CHAPTER_STAGES - 1:
        keys.insert(0, commander)
    rank = heroes.CAPTAIN if place <= CHAPTER_STAGES // 2 else heroes.ELITE
    keys = keys[:int(curve("stage_heroes", _strength(stage)))]
    return {count - 1 - 2 * turn: heroes.foe_id(key, rank) for turn, key in enumerate(keys)}


def _waves(stage):
    special = next((row for row in source("stages") if row.stage == stage), None)
    count = special and special.waves or whole("waves", _strength(stage))
    waves = list(_soldier_waves(stage, count, special and special.troop))
    entering = {special.hero_wave: special.hero} if special and special.hero else _hero_waves(stage, count)
    for wave, hero in entering.items():
        waves[wave - 1] = (hero, 1)
    waves.append(waves[0])  # a list's last group only marks its end and never enters
    return [(unit, whole("enemy_level", _strength(stage)), number) for unit, number in waves]


def _teams(keys, army_key, stage, every_troop=None, leader=heroes.COMMANDER):
    """(hero, soldier, row, column) of each team: shields in front, bows behind. A troop given holds for every team."""
    army = lookup("enemies", key=army_key)
    taken = set()
    for place, key in enumerate(keys):
        troop = every_troop or lookup("roster", key=key).troop
        lines = _lines(stage, troop)
        line = lines[(stage // CHAPTER_STAGES + place) % len(lines)]
        spot = next((row, column) for column in FORMATION_COLUMNS[troop] for row in FORMATION_ROWS
                    if (row, column) not in taken)
        taken.add(spot)
        yield heroes.foe_id(key, heroes.ELITE if place else leader), soldiers.enemy_id(line, army), *spot


@functools.cache
def _formations():
    """{battle id: (level, teams)} of the formation stages and of the novice map."""
    battles = {}
    for stage in filter(is_boss, stages()):
        chapter = chapter_of(stage)
        keys = itertools.chain(listed(chapter.foes), itertools.cycle(["officer", "garrison"]))
        keys = itertools.islice(keys, int(curve("boss_teams", stage)))
        first = stage == FIRST_BOSS
        level = whole("enemy_level", FIRST_BOSS_STRENGTH if first else stage)
        teams = (_teams(keys, chapter.army, stage, FIRST_BOSS_TROOP, heroes.CAPTAIN) if first else
                 _teams(keys, chapter.army, stage))
        battles[stage] = level, list(teams)
    for battle, keys in NOVICE_BATTLES.items():
        battles[battle] = whole("enemy_level", NOVICE_STRENGTH), list(_teams(keys, "turban", NOVICE_STRENGTH))
    return battles


def line_up_rows():
    for battle, (level, teams) in _formations().items():
        yield dict(id=battle, pvplist=tuples((unit, level) for team in teams for unit in team[:2]))


def placement_rows():
    for battle, (level, teams) in _formations().items():
        for place, (hero, soldier, row, column) in enumerate(teams):
            yield dict(id=None if place else battle, _WuJiangTableID=hero, _SoldierTableID=soldier,
                       _ZhenXingStartRow=row, _ZhenXingStartCol=column, _Level=level)


@functools.cache
def _dialogs():
    """{(stage, moment): (dialog id, lines)}"""
    scenes = itertools.groupby(source("dialogs"), key=lambda line: (line.stage, line.moment))
    return {moment: (number, list(lines)) for number, (moment, lines) in enumerate(scenes, 1)}


def _speaker(speaker):
    """(army id, name) of a figure's key, a guest's id or a soldier line's first id."""
    if isinstance(speaker, str):
        figure = lookup("roster", key=speaker)
        return figure.picture, figure.name
    return speaker, "传令兵" if speaker > 10000 else lookup("guests", id=speaker).name


def dialog_rows():
    for number, lines in _dialogs().values():
        for place, line in enumerate(lines):
            army_id, name = _speaker(line.speaker)
            yield dict(id=None if place else number, des=line.text, name=name, heroid=army_id, influence=line.side)


def _dialog_columns(stage):
    scenes = [(moment, number) for (at, moment), (number, _) in _dialogs().items() if at == stage]
    if len(scenes) > DIALOG_SLOTS:
        raise SourceError(f"dialogs.tsv: stage {stage} has more than {DIALOG_SLOTS} moments")
    columns = {}
    for slot, (moment, number) in enumerate(scenes + [(0, 0)] * (DIALOG_SLOTS - len(scenes)), 1):
        columns |= {f"dialoground{slot}": moment, f"dialogid{slot}": number}
    return columns


def level_rows():
    for stage in stages():
        chapter, number, boss, new_line = chapter_of(stage), chapter_number(stage), is_boss(stage), _new_line(stage)
        label = "序章" if chapter is PROLOGUE else f"第{chinese_number(number)}章"
        yield dict(
            id=LEVEL_IDS + stage, index=stage, name=f"{chapter.name}{(stage - 1) % CHAPTER_STAGES + 1}",
            desc=f"{label},{chapter.name}", levelStage=number, levelType="3" if boss else "1", zhangjie=number,
            lvlock=int(curve("level_lock", _strength(stage))),
            tili=0 if chapter is PROLOGUE else tuning("boss_energy" if boss else "stage_energy"),
            hp=whole("castle_hp", _strength(stage), 100), img=chapter.ground, bingList=tuples(_waves(stage)),
            newList=f"{NEW_LINE_ROUND},{new_line.first}" if new_line else "0", pvp=stage if boss else 0,
            rewardid=ids.stage_reward(stage), unlockSoldier=new_line.first if new_line else 0, **_dialog_columns(stage))


def _soul_of_chapter(stage):
    """The soul of the chapter's first foe that the lord can recruit."""
    figures = (lookup("roster", key=key) for key in listed(chapter_of(stage).foes))
    return next(listed(figure.souls)[0] for figure in figures if figure.souls)


def box_rows():
    boxed = [stage for stage in range(1, stage_count() + 1) if stage % CHAPTER_STAGES in BOX_STAGES]
    for index, stage in enumerate(boxed, 1):
        if index <= len(FIRST_BOXES):
            item, amount = FIRST_BOXES[index - 1]
        elif stage % CHAPTER_STAGES == BOX_STAGES[0]:
            item, amount = ids.COPPER, 100000 + 10000 * chapter_number(stage)
        else:
            item, amount = _soul_of_chapter(stage), 5
        yield dict(index=index, id=LEVEL_IDS + stage, itemid1=item, num1=amount)


def _experience_at(level):
    """All the experience of a lord at a level, whose fraction is the share of the next level already earned."""
    passed = sum(whole("lord_exp", below, 10) for below in range(1, int(level)))
    return passed + level % 1 * whole("lord_exp", int(level), 10)


def _loot(stage):
    chapter = chapter_number(stage)
    if is_boss(stage):
        return [(ids.GOLD, 50), (_soul_of_chapter(stage), 2), (ids.ADVANCEMENT_TOKEN, 5 + chapter // 2)]
    series = source("equipment")
    piece = series[stage // 3 % len(series)].first + min(chapter // 6, 1)
    supply = [ids.PIG_IRON, ids.LEVEL_UP_ORDER, ids.RECRUIT_ORDER, ids.DRILL_TOKEN][stage % 4]
    return [(ids.ADVANCEMENT_TOKEN, 1 + chapter // 5), (supply if stage % 3 else piece, 1)]


def stage_bundles():
    """A stage pays the experience that keeps a lord on the curve lord_level."""
    for stage in stages():
        place = _strength(stage)
        experience = _experience_at(curve("lord_level", place + 1)) - _experience_at(curve("lord_level", place))
        yield ids.stage_reward(stage), [(ids.COPPER, whole("stage_copper", place, 100)),
                                        (ids.EXPERIENCE, round(experience / 5) * 5), *_loot(place)]


SHEETS = {"level": level_rows, "pvp": line_up_rows, "pvplevel": placement_rows, "dialog": dialog_rows,
          "clearancereward": box_rows}
