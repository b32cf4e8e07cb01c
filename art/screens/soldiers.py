"""The marks of the soldier screen."""
from art.effects import shapes
from art.effects.effect import effect, layer, placed
from art.effects.families import AMBER, burst, glow, ring, scatter, sparkle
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


def bake_advancement(out):
    arrow = centred(30, 22, path("M-12,-5H2V-10L13,0L2,10V5H-12Z", AMBER, INK, 1))
    effect(out, "csb/texiao/ui/T_u_sbjj_xiaojiantou.csb",
           layer(arrow, 40, pos=[(0, (-6, 0), "sineInOut"), (.5, (6, 0), "sineInOut"), (1, (-6, 0))],
                 opacity=[(0, 140, "sineInOut"), (.5, 255, "sineInOut"), (1, 140)]))
    effect(out, "csb/texiao/ui/T_u_sbjj_texiao.csb", burst(AMBER, 120, 36, 14) + glow(AMBER, 110, 40)
           + placed(ring(AMBER, 140, 30, 2), scale=(1, .5)) + scatter(shapes.twinkle(AMBER), 150, 34, 12, .8))
