"""The five fixed shops and the mystery shop's catalogue."""

import ids
import items
from sheets import lookup, source

FORGE, ITEM_SHOP, HONOUR_SHOP, HERO_SHOP, FESTIVAL = range(5)
ITEMS_TAB, PACKS_TAB, OTHERS_TAB = 1, 2, 3
HEROES_TAB, SOULS_TAB = 1, 2
TOP_SOLD_TIER = 6
HONOUR_PER_GOLD = 2
HONOUR_GOODS = [ids.ADVANCEMENT_TOKEN, ids.DRILL_TOKEN, ids.FINE_RECRUIT_ORDER, ids.TOP_RECRUIT_ORDER, 30004, 30005]
FESTIVAL_GOODS = {ids.ADVANCEMENT_TOKEN: 1, ids.FINE_RECRUIT_ORDER: 8, ids.TOP_RECRUIT_ORDER: 20, 20071: 25, 20017: 200}
FESTIVAL_GIFTS = {20045: 150, 20069: 200}
SOUL_GOLD = {2: 5, 3: 15, 4: 40, 5: 100}
# discount in tenths: how often it is drawn
DISCOUNTS = {9: 162, 8: 18, 7: 18, 6: 7}


def _good(shop, tab, item, **columns):
    return dict(type1=shop, type=tab, id2=item, itemid=0, price1=0, price2=0, price3=0, price4=0, price5=0, viplv=0,
                star=0, mark=0, num=1, count=0, icon="0", type3=0) | columns


def _first_souls():
    return [(item, figure) for item, figure, army_id, _ in items.souls()
            if army_id == figure.picture and item != items.TUTORIAL_SOUL]


def _goods():
    """Gold prices come first: the price of a single item is that of the first row that sells it."""
    for place, item in enumerate(row for row in source("items") if row.gold):
        yield _good(ITEM_SHOP, OTHERS_TAB if item.contents else ITEMS_TAB, item.id, price1=item.gold, star=100 - place)
    for level in items.VIP_LEVELS:
        yield _good(ITEM_SHOP, PACKS_TAB, items.vip_pack(level), price1=400 * level, viplv=level)
    for item, gold in FESTIVAL_GIFTS.items():
        yield _good(FESTIVAL, 1, item, price1=gold, star=gold + 1000)
    for item, tokens in FESTIVAL_GOODS.items():
        yield _good(FESTIVAL, 1, item, itemid=1, price5=tokens, star=tokens, mark=int(tokens >= 100))
    for item in HONOUR_GOODS:
        yield _good(HONOUR_SHOP, 1, item, price2=HONOUR_PER_GOLD * lookup("items", id=item).gold)
    for item, figure in _first_souls():
        price = SOUL_GOLD[figure.grade]
        if figure.grade == 5:
            yield _good(HONOUR_SHOP, 1, item, price2=2 * HONOUR_PER_GOLD * price)
            yield _good(HERO_SHOP, SOULS_TAB, item, price3=2 * price)
        elif figure.grade == 4:
            yield _good(HERO_SHOP, HEROES_TAB, figure.picture, price3=2 * price * items.PIECES_TO_COMPOSE)
    for piece in items.equipment():
        yield _good(FORGE, 1, piece.id, price4=2000 * piece.tier ** 2)


def shop_rows():
    return [dict(id=str(number), **good) for number, good in enumerate(_goods(), 1)]


def _mystery_goods():
    """(item, amount, undiscounted gold)"""
    for piece in items.equipment():
        if piece.quality >= items.FRAGMENT_QUALITY and piece.tier <= TOP_SOLD_TIER:
            yield piece.id, 1, 250 * (piece.tier - 2) ** 2
    for item in source("items"):
        if item.gold:
            amount = 10 if item.gold < 50 else 1
            yield item.id, amount, item.gold * amount
    for item, figure in _first_souls():
        if figure.grade >= 4:
            yield item, 2, 2 * SOUL_GOLD[figure.grade]


def mystery_rows():
    offers = ((good, sale) for good in _mystery_goods() for sale in DISCOUNTS)
    for number, ((item, amount, gold), sale) in enumerate(offers, 1):
        yield dict(id=number, itemid=item, num=amount, original=gold, price=gold * sale // 10, sale=sale, group=11,
                   type=2, rand=DISCOUNTS[sale])


SHEETS = {"shop": shop_rows, "mysteryshop": mystery_rows}
