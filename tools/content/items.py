"""The item catalogue with the souls, equipment and runes in it, and what equipment and runes do and cost."""

from types import SimpleNamespace

import heroes
import ids
from balance import LEVELS, curve, whole
from sheets import amounts, listed, source

SOUL, GIFT, FRAGMENT, FIRST_RUNE_KIND = 1, 12, 25, 32
PIECES_TO_COMPOSE = 10
TUTORIAL_SOUL, TUTORIAL_HERO = 15201, 5624

TIER_QUALITIES = [2, 3, 4, 4, 4, 5, 5, 6, 11]
FRAGMENT_QUALITY = 4
# tier: (tier of the piece consumed, copper); the piece consumed always has the quality of the one recast
RECASTS = {3: (3, 200000), 4: (4, 500000), 5: (4, 1000000), 6: (6, 2000000), 7: (6, 3000000), 8: (8, 5000000)}
EQUIPMENT_GROWTH = 0.1
SELL_BACK_PERCENT = 70

FIRST_RUNE = 35001
RUNE_LEVELS = 10
RUNE_TROOPS = [("枪兵", 3), ("盾兵", 1), ("弓兵", 2)]  # with the soldier type that counters each
RUNE_EFFECTS = [("生命", "生命提升"), ("攻击", "攻击提升"), ("御法", "所受技能伤害降低"), ("坚甲", "受克制兵种的伤害降低")]
HP_RUNE, ATTACK_RUNE, SKILL_RUNE, ARMOUR_RUNE = range(4)
SKILL_RESISTANCE = 4

VIP_LEVELS = range(1, 15)


def _row(item, name, desc, icon, quality, subtype, *, sell=0, lv=0, star=0, val1=0, val2=0, id2=0):
    return dict(id=str(item), name=name, desc=desc, icon=str(icon), quality=quality, star=star, lv=lv, subtype=subtype,
                sell=sell, val1=str(val1), val2=str(val2), id2=str(id2), number=0, 点击结果=0)


def souls():
    """(item id, figure, army id, quality) of every hero soul."""
    for figure in source("roster"):
        for item, (army_id, quality) in zip(listed(figure.souls), heroes.ranks(figure)):
            yield item, figure, army_id, quality
        if figure.picture == TUTORIAL_HERO:
            yield TUTORIAL_SOUL, figure, TUTORIAL_HERO, figure.grade


def equipment():
    for series in source("equipment"):
        for tier, (name, quality) in enumerate(zip(listed(series.names), TIER_QUALITIES), 1):
            yield SimpleNamespace(id=series.first + tier - 1, name=name, quality=quality, tier=tier, series=series)


def runes():
    for kind in range(len(RUNE_TROOPS) * len(RUNE_EFFECTS)):
        troop, effect = divmod(kind, len(RUNE_EFFECTS))
        for level in range(1, RUNE_LEVELS + 1):
            first = FIRST_RUNE + kind * RUNE_LEVELS
            yield SimpleNamespace(id=first + level - 1, first=first, kind=kind, troop=troop, effect=effect, level=level,
                                  bonus=whole("rune_bonus", level))


def vip_pack(level):
    return 20000 + level


def gift_bundles():
    for item in source("items"):
        if item.contents:
            yield ids.gift_reward(item.id), amounts(item.contents)
    for level in VIP_LEVELS:
        yield ids.gift_reward(vip_pack(level)), [(ids.COPPER, 50000 * level), (ids.ADVANCEMENT_TOKEN, 20 * level),
                                                 (ids.TOP_RECRUIT_ORDER, level)]


def _catalogue():
    for item in source("items"):
        yield _row(item.id, item.name, item.desc, item.id, item.quality, item.subtype, sell=item.sell, lv=item.lv,
                   val1=ids.gift_reward(item.id) if item.contents else 0, val2=item.value)
    for level in VIP_LEVELS:
        item, grand = vip_pack(level), level > 6
        yield _row(item, f"VIP{level}礼包", "贵宾专享，内有铜币、进阶符与高级招贤令。", 20017 if grand else 20016,
                   5 if grand else 4, GIFT, lv=1, val1=ids.gift_reward(item))
    for item, figure, army_id, quality in souls():
        name = figure.name + ("将魂" if quality == figure.grade else "真魂")
        yield _row(item, name, f"集齐{PIECES_TO_COMPOSE}个可合成武将{figure.name}。", figure.picture, quality, SOUL,
                   sell=200 * quality, val1=army_id)
    for piece in equipment():
        yield _row(piece.id, piece.name, f"武将的{piece.series.kind}，强化后更为出众。", piece.id, piece.quality,
                   piece.series.subtype, sell=500 * piece.tier ** 2, star=5 + 5 * piece.tier)
        if piece.quality >= FRAGMENT_QUALITY:
            yield _row(ids.fragment_of(piece.id), piece.name + "碎片", f"集齐{PIECES_TO_COMPOSE}个可合成{piece.name}。",
                       piece.id, piece.quality, FRAGMENT, sell=40 * piece.tier ** 2, val1=piece.id)
    for rune in runes():
        (troop, _), (effect, text) = RUNE_TROOPS[rune.troop], RUNE_EFFECTS[rune.effect]
        yield _row(rune.id, f"{rune.level}级{troop[0]}系{effect}符文", f"镶入战旗后，{troop}{text}{rune.bonus}%。",
                   rune.first, 2 + (rune.level - 1) // 2, FIRST_RUNE_KIND + rune.kind, sell=500 * rune.level,
                   val1=rune.id + 1 if rune.level < RUNE_LEVELS else 0, val2=rune.bonus, id2=rune.level)


def item_rows():
    return sorted(_catalogue(), key=lambda row: int(row["id"]))


def equipment_rows():
    for piece in equipment():
        series = piece.series
        for level in LEVELS:
            factor = curve("equipment_tier", piece.tier) * (1 + EQUIPMENT_GROWTH * (level - 1))
            yield {"id": str(piece.id), "name": piece.name, "lv": level, "hp": round(series.hp * factor),
                   "ap": round(series.attack * factor), "as": series.speed and series.speed + piece.tier - 1}


def strengthening_rows():
    for series in source("equipment"):
        unit, spent = 180 if series.kind == "武器" else 120, 0
        for level in LEVELS:
            cost = unit * (level + 1)
            spent += cost
            yield dict(type=series.subtype, lv=level, cost=cost, price=spent * SELL_BACK_PERCENT // 100)


def recast_rows():
    for piece in equipment():
        if piece.tier in RECASTS:
            material, copper = RECASTS[piece.tier]
            yield dict(itemid=piece.id, recasttarget=piece.id + 1, recastcost=piece.series.first + material - 1,
                       costnumber=1, moneycost=copper)


def rune_rows():
    for rune in runes():
        special = {SKILL_RUNE: SKILL_RESISTANCE, ARMOUR_RUNE: RUNE_TROOPS[rune.troop][1]}.get(rune.effect, 0)
        yield dict(itemid=rune.id, lv=rune.level, hp=rune.bonus if rune.effect == HP_RUNE else 0,
                   ap=rune.bonus if rune.effect == ATTACK_RUNE else 0, type=special, dr=rune.bonus if special else 0,
                   moneycost=whole("rune_copper", rune.level, 1000))


SHEETS = {"item": item_rows, "equip": equipment_rows, "equipcost": strengthening_rows, "recast": recast_rows,
          "runecost": rune_rows}
