"""The technology screen's glows, the war flag's slots and filters, and the forge's smithy."""
import random

from art.effects import shapes
from art.effects.effect import effect, layer, placed
from art.effects.families import AMBER, burst, glow, ring, scatter, sparkle, spin
from art.kit.ornament import letters, medallion
from art.kit.palette import AZURE, GOLD, INK, JADE, LACQUER, PALE_GOLD, WOOD
from art.kit.svg import Drawing, at, centred, circle, linear, path, radial, rect, stroke
from art.scenery.architecture import blaze, brazier
from art.scenery.land import grain

EFFECTS = "csb/texiao/ui"
CYAN = "#7fe6ff"


def bake_research_effects(out):
    # The ring round a technology that is being researched, and the circle behind the large icon.
    effect(out, f"{EFFECTS}/T_u_yanjiuzhonghuanraoguang.csb", spin(shapes.hoop(CYAN), 44, 90, 360) + glow(CYAN, 40, 90, loop=True))
    effect(out, f"{EFFECTS}/T_u_yanjiufazhenguangxiao.csb",
           spin(shapes.sunburst(CYAN), 70, 180, 30, opacity=140) + spin(shapes.hoop(PALE_GOLD), 58, 120, 360) + glow(CYAN, 64, 120, loop=True))
    # The bar: a glow along it, a shine at its head, a flash when it is nearly full.
    bar = centred(200, 16, rect(-100, -8, 200, 16, linear((0, "#7fe6ff00"), (.5, "#7fe6ffa0"), (1, "#7fe6ff00"), to=(1, 0)), radius=8))
    effect(out, f"{EFFECTS}/T_u_yanjiuzhongjindutiao3.csb", layer(bar, 80, opacity=[(0, 90, "sineInOut"), (.5, 220, "sineInOut"), (1, 90)]))
    effect(out, f"{EFFECTS}/T_u_yanjiuzhongjindutiao.csb", glow(PALE_GOLD, 18, 40, loop=True) + sparkle(PALE_GOLD, (10, 10), 40, 3, 6))
    effect(out, f"{EFFECTS}/T_u_yanjiuzhongjindutiao_2.csb", layer(bar, 30, scale=[(0, 1), (1, 1.1)], opacity=[(0, 255), (1, 0)]) + burst(PALE_GOLD, 30, 24, 6))
    effect(out, f"{EFFECTS}/T_u_yanjiuwancheng.csb", burst(AMBER, 70, 36, 12) + placed(ring(PALE_GOLD, 80, 30, 2), delay=6)
           + scatter(shapes.twinkle(AMBER), 80, 40, 10, .7))


def _filter_plate(width, chosen):
    fill = linear("#f3d58a", "#b8862e") if chosen else linear("#5a3a22", "#3a2416")
    return centred(width, 44, rect(-width / 2 + 2, -20, width - 4, 40, fill, GOLD if chosen else "#8a6a3a", 2, radius=8))


def bake_flag(out):
    sheet = out.sheet("meishu/ui/UI_Zhanqi")
    # The slot marks: empty, then hit points, attack, skill resistance and damage reduction.
    marks = ("#6b6258", LACQUER, "#d0702a", AZURE, JADE)
    for kind, (colour, word) in enumerate(zip(marks, ("空", "命", "攻", "抗", "御"))):
        sheet.add(f"UI_zq_fuwen{kind}.png", centred(30, 30, medallion(13, colour, letters(0, 1, word, 14))))
    for state, chosen in ((0, False), (3, True)):
        sheet.add(f"UI_zq_shaixuan1_{state}.png", _filter_plate(92, chosen), slice=(14, 14, 14, 14))
    for state, chosen in ((0, False), (1, True)):
        sheet.add(f"UI_zq_shaixuan2_{state}.png", _filter_plate(92, chosen), slice=(14, 14, 14, 14))
    # The flag itself, on its pole, with the soldier types' marks.
    cloth = path("M-120,-150H120V110L0,150L-120,110Z", linear("#b5352a", "#6e1a14"), GOLD, 4)
    hem = stroke("M-108,-138H108V102L0,138L-108,102Z", PALE_GOLD, 1.5, stroke_dasharray="8 5")
    sheet.add("UI_zq_qi.png", centred(260, 330, cloth + hem + letters(0, -112, "战", 52)))
    sheet.add("UI_zq_cao.png", centred(84, 84, circle(0, 0, 38, radial("#2a1a12", "#140c08"), GOLD, 3) + circle(0, 0, 32, None, "#8a6a3a", 1.5)))


def bake_smithy(out):
    """The forge behind the offers: a dark workshop, its hearth aglow at the right."""
    chance = random.Random(5)
    width, height = 960, 720
    body = rect(0, 0, width, height, linear("#2a1a12", "#3a2417", "#1a100b"))
    for x in range(0, width, 64):
        shade = chance.choice(("#3e2818", "#452c1a", "#382314"))
        body += rect(x, 0, 62, 470, shade) + stroke(f"M{x + 62},0V470", "#1c110a", 2)
    body += rect(0, 470, width, 250, linear("#2e1c12", "#160d08"))
    body += "".join(stroke(f"M0,{y}H{width}", "#1f140c", 2) for y in (500, 560, 640))
    # Weapons on the wall.
    for x in (120, 190, 260, 330):
        body += stroke(f"M{x},120L{x + 10},380", "#8a8a86", 5) + path(f"M{x - 8},120L{x + 2},70L{x + 12},120Z", "#b8bcbc", INK, 1)
    body += rect(90, 380, 280, 14, WOOD, INK, 1) + rect(90, 110, 280, 10, WOOD, INK, 1)
    # The hearth and its fire.
    body += at(760, 0, rect(-140, 250, 280, 240, "#4a3226", INK, 2) + rect(-100, 330, 200, 150, "#140a06")
               + path("M-150,250L-90,120H90L150,250Z", "#3a2a22", INK, 2) + rect(-40, 0, 80, 120, "#33251e", INK, 2))
    body += at(760, 470, blaze(0, 0, 2.2)) + at(760, 420, circle(0, 0, 160, radial("#ff8a2aa0", "#ff5a1a00")))
    body += at(520, 540, path("M-90,-50H90L70,-20H30V40H-30V-20H-70Z", linear("#55585c", "#2a2c30"), INK, 2))
    body += brazier(220, 600, 1.4)
    body += rect(0, 0, width, height, radial((.4, "#00000000"), "#000000a0", radius=.8)) + grain(width)
    out.picture("meishu/ui/BackGround/UI_Zhaomu.jpg", Drawing(width, height, body), 1.5)
