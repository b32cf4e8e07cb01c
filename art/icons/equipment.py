"""A piece of equipment looks like its name, which tells its material and the device that it bears."""
from art.effects.spirits import dragon_head
from art.kit.ornament import cloud, gem
from art.kit.palette import AZURE, GILT, INK, JADE, LACQUER, PALE_GOLD
from art.kit.svg import around, at, circle, linear, mirrored, path

IRON = "#aab8c6"
# In both lists the first entry with a character of the name holds.
MATERIALS = (("朱红玛赤", "#e0341e"), ("紫霸辟", "#8a3fd0"), ("玄黑犀蛇", "#3c4256"), ("虎", "#ee9420"), ("金狮麒凤画追", "#f6bc1e"), ("白银雪鹤和", "#e6f0f6"),
             ("青翡蟠筒", "#1fa878"), ("蜀团", "#c8302a"), ("夜星云疾鱼", "#3a82e0"), ("花藕", "#d8447c"), ("皮桃铜古", "#a8642c"), ("麻", "#d8c090"), ("锦", "#3a6ab8"), ("龙兽明太", "#d89a28"))


def _wings():
    feathers = "".join(at(8, 4, path("M0,0Q12,-9 25,-4Q14,7 0,3Z", linear("#ffe070", "#e8481c", to=(1, 0)), INK, 1), size, turn)
                       for size, turn in ((.8, 12), (.95, -16), (1.1, -44)))
    return mirrored(feathers)


def _beast():
    mane = around(9, circle(0, -8, 3.4, "#b8681c", INK, .9))
    return (mane + circle(0, 0, 8, GILT, INK, 1) + mirrored(path("M1.4,-1L6,-4L5,0Z", LACQUER, INK, .6))
            + path("M-4.5,2.5H4.5L3,6.5L1.6,4H-1.6L-3,6.5Z", "#fff", INK, .8))


def _dragon():
    return at(0, 0, dragon_head("#f6bc1e").body, .27)


def _blossom():
    return around(5, circle(0, -5.5, 4, "#ffe4ec", INK, .8)) + circle(0, 0, 3, GILT, INK, .8)


DEVICES = (("龙", _dragon), ("虎兽狮麒霸", _beast), ("花锦藕", _blossom), ("云疾鹤雪", lambda: at(-1, 0, cloud(PALE_GOLD, INK, 2.4), .36)),
           ("雀凤", lambda: gem(0, 0, 5, LACQUER)), ("星夜明", lambda: gem(0, 0, 6, AZURE)), ("金和", lambda: gem(0, 0, 6, JADE)))
# Where each kind of piece bears its device, and how large. Weapons differ in shape and bear none.
SEATS = {"bracer": (0, 1, 1), "helmet": (0, -6, .85), "cuirass": (0, -4, .95), "boots": (2, -3, .75), "cape": (0, 6, 1),
         "amulet": (0, -3, .85), "ring": (0, -14, .95)}


def _named(name, entries, otherwise=None):
    return next((value for characters, value in entries if set(characters) & set(name)), otherwise)


def material(name):
    return _named(name, MATERIALS, IRON)


def adorned(body, kind, name):
    """`body`, a piece of this kind, with what its name adds."""
    if kind not in SEATS:
        return body
    x, y, size = SEATS[kind]
    device = _named(name, DEVICES)
    return (_wings() if set("雀凤") & set(name) else "") + body + (at(x, y, device(), size) if device else "")
