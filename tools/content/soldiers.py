"""The 25 steps of each soldier line, their advancement and rebirth, and the enemies' soldiers."""

import units
from balance import tuning
from ids import ADVANCEMENT_TOKEN, SOLDIER_TYPES
from sheets import listed, lookup, source

STEPS = 25
STEPS_PER_QUALITY = 5
FIRST_QUALITY = 2
ENEMY_QUALITY = 1  # below the codex's lowest grade, which keeps enemies out of it
ENEMY_IDS = 20000
COPPER_REBIRTH_PERCENT = 80
DEATH_SOUNDS = {"catapult": "die_machine", "chariot": "die_machine", "elephant": "die_beast", "cavalry": "die_beast"}


def enemy_id(line, army):
    return line.first + ENEMY_IDS + army.offset


def _name(line, step):
    return listed(line.names)[step // STEPS_PER_QUALITY]


def _tokens_to_leave(step):
    return 5 * (step + 1)


def _row(army_id, name, line, quality, picture, strength, growth):
    return dict(
        units.row(army_id, name, units.SOLDIER, quality, picture),
        **units.stats(line.hp * strength, line.attack * strength, growth),
        **units.reach(line.range, line.size),
        type1=getattr(line, "class"), soldierType=SOLDIER_TYPES[line.troop], people=line.people, desc=line.desc,
        attackSpeed=line.attack_speed, moveSpeed=line.move_speed, consumeFood=line.people,
        skill1=lookup("attacks", key=line.attack_skill).id, die=DEATH_SOUNDS.get(line.drawn, "die_soldier"))


def army_rows():
    for line in source("soldiers"):
        first_way = f"通过第{line.unlock}关" if line.unlock else "初始兵种"
        for step in range(STEPS):
            tier, suffix = divmod(step, STEPS_PER_QUALITY)
            row = _row(line.first + step, _name(line, step), line, FIRST_QUALITY + tier, line.first,
                       1 + tuning("soldier_step") * step, tuning("own_growth"))
            yield dict(row, open=1, nametype=suffix, js="士兵进阶" if step else first_way)
        for army in source("enemies"):
            yield _row(enemy_id(line, army), army.prefix + line.foe_name, line, ENEMY_QUALITY,
                       line.first + ENEMY_IDS + army.look, tuning("enemy_soldier"), tuning("enemy_growth"))


def advancement_steps():
    for line in source("soldiers"):
        for step in range(STEPS):
            suffix = step % STEPS_PER_QUALITY
            yield dict(id=line.first + step, newid=line.first + step + 1 if step + 1 < STEPS else 0,
                       name=_name(line, step) + (f"+{suffix}" if suffix else ""), costtype=ADVANCEMENT_TOKEN,
                       itemnumber=_tokens_to_leave(step), moneycost=0)


def rebirth_rows():
    for line in source("soldiers"):
        for step in range(1, STEPS):
            spent = sum(map(_tokens_to_leave, range(step)))
            percent = 100 if step < STEPS_PER_QUALITY else COPPER_REBIRTH_PERCENT
            yield dict(id=line.first + step, newid=line.first, yuanbaonum=20 * step, goldnum=10000 * step,
                       itemnum1=spent, itemnum2=spent * percent // 100, num=percent, itemid=ADVANCEMENT_TOKEN)
