"""The marks of the soldier screen."""
from art.effects.effect import effect
from art.effects.families import AMBER, sparkle
from art.furniture.emblems import bow, shield, spear
from art.kit.ornament import medallion
from art.kit.palette import AZURE, INK, JADE, LACQUER, PALE_GOLD, WOOD
from art.kit.svg import at, centred, circle, path


def bake(out):
    sheet = out.sheet("meishu/ui/UI_Shibing")
    for kind, (colour, weapon) in enumerate(((LACQUER, spear), (AZURE, shield), (JADE, bow)), 1):
        sheet.add(f"UI_wj_leixing{kind}.png", centred(32, 32, medallion(15, colour, at(0, 0, weapon(), .38))))
    man = path("M-5,8Q-5,0 0,0Q5,0 5,8Z", PALE_GOLD, INK, .8) + circle(0, -4, 3.2, PALE_GOLD, INK, .8)
    for size, places in enumerate(((0,), (-4, 4), (-6, 6, 0)), 1):
        sheet.add(f"UI_sb_leixing{size}.png", centred(32, 32, medallion(15, WOOD, "".join(at(x, -1, man) for x in places))))
    effect(out, "csb/texiao/ui/T_wj_touxiangxuanzhong.csb", sparkle(AMBER, (92, 32), 70, 7))
