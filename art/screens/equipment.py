"""The equipment screen's slots and cells, and the flashes of strengthening and recasting."""
from art.effects.effect import effect, placed
from art.effects.families import AMBER, burst, glow, ring, sparkle
from art.kit.palette import INK, QUALITY
from art.kit.svg import alpha, centred, linear, rect, text

EFFECTS = "csb/texiao/ui"
# The word that marks each slot while it is empty, weapon to ring.
SLOT_MARKS = "兵腕盔甲靴披符戒"


def slot_ground(side, edge="#8a6a3e"):
    return rect(-side / 2 + 2, -side / 2 + 2, side - 4, side - 4, linear("#3a2a1e", "#1e150e"), edge, 2.5, radius=8) \
        + rect(-side / 2 + 7, -side / 2 + 7, side - 14, side - 14, None, alpha("#d8b878", .35), 1, radius=5)


def bake(out):
    sheet = out.sheet("meishu/ui/UI_Equip")
    sheet.add("UI_zb_zhuangbeilandi.png", centred(73, 73, slot_ground(73)))
    sheet.add("UI_zb_cangku.png", centred(78, 78, slot_ground(78, "#5e4a30")))
    for number, mark in enumerate(SLOT_MARKS, 1):
        sheet.add(f"UI_zb_zhuangbeilan_{number}.png", centred(60, 60, text(0, 10, mark, 34, alpha("#e8d2a0", .38))))


def bake_effects(out):
    effect(out, f"{EFFECTS}/T_wq_qianghuatx.csb", glow(AMBER, 46, 30) + ring(AMBER, 44, 22) + placed(burst(AMBER, 48, 24, 8), delay=4))
    rare = QUALITY[5]
    effect(out, f"{EFFECTS}/T_wq_jingliantx.csb", glow(rare, 52, 40) + ring(rare, 50, 26, count=2) + burst(rare, 56, 30, 12)
           + placed(sparkle(rare, (44, 44), 40, 8), delay=10))


def bake_marks(out):
    from art.furniture.badges import tag_badge
    sheet = out.sheet("meishu/ui/UI_Equip")
    sheet.add("tag_worn.png", tag_badge("已穿", "#33659f"))
    # The lord's own hero in the roster.
    sheet.add("UI_wj_guashuai_jiaobiao.png", tag_badge("主", "#b5301f"))
