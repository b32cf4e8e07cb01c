"""The campaign's chapter spines, stage markers and their effects."""
from art.effects.effect import effect, layer
from art.effects.families import rays, ring, sparkle
from art.furniture.emblems import sword
from art.kit.ornament import cloud, fret_band, lettering, medallion, notched
from art.kit.palette import DARK_WOOD, GILT, GOLD, INK, JADE, LACQUER, PALE_GOLD, RED_LACQUER
from art.kit.svg import Drawing, at, centred, ellipse, glow, linear, mirrored, path, rect, smooth, stroke
from art.scenery.architecture import GLAZE, bastion, hall, standard, tent

SHEET = "meishu/ui/UI_Guanqia"
MAP_WIDTH, MAP_HEIGHT = 746, 216
# Where the ten stages stand, y up, as in UICustomSelect.csb.
STOPS = [(48 + 71 * i, 140 if i % 2 else 78) for i in range(10)]


def spine(silk, thread):
    """A hanging scroll, 70 by 464, with room for the chapter's number and name."""
    def roller(y):
        return rect(1, y, 68, 11, GILT, INK, 1, radius=5) + rect(8, y - 1, 54, 13, DARK_WOOD, INK, 1, radius=2)

    body = rect(8, 14, 58, 442, "#00000050") + rect(6, 8, 58, 448, silk, INK, 1.2) + path(notched(10, 24, 50, 416, 5), None, thread, 1)
    body += at(14, 126, fret_band(42, 8, thread)) + at(35, 418, cloud("none", thread), .55)
    return Drawing(70, 464, body + roller(3) + roller(450))


def road():
    way = smooth([(-10, MAP_HEIGHT - 50)] + [(x, MAP_HEIGHT - y + 16) for x, y in STOPS])
    return Drawing(MAP_WIDTH, MAP_HEIGHT, stroke(way, "#4a2c1860", 17) + stroke(way, "#f4e2b0e0", 13) +
                   stroke(way, LACQUER, 2.5, stroke_dasharray="1 8"))


def mound(radius):
    return ellipse(0, 19, radius, 11, "#3a2410a0") + ellipse(0, 16, radius, 11, linear("#e8d49c", "#b08c50"), INK, 1)


def camp():
    return centred(68, 68, mound(31) + at(-2, 18, tent("#efe2c0", LACQUER), .68) + standard(19, 16, 46, LACQUER, size=.42))


def fortress():
    keep = bastion(84, 44, gate=True) + at(0, -44, hall(GLAZE, (56, 20, 3)))
    return centred(88, 96, at(0, 4, mound(42)) + at(0, 22, keep, .72))


def bake_pictures(out):
    sheet = out.sheet(SHEET)
    sheet.add("UI_gq_daguanqia_1.png", spine(linear("#8a2018", "#b63a28", "#7a1a14", to=(1, 0)), GOLD))
    sheet.add("UI_gq_daguanqia_2.png", spine(linear("#3c3834", "#5c564e", "#36322e", to=(1, 0)), "#8c8474"))
    sheet.add("campaign_road.png", road())
    sheet.add("campaign_camp.png", camp())
    sheet.add("campaign_fortress.png", fortress())
    sheet.add("campaign_cleared.png", centred(26, 26, medallion(12, JADE, stroke("M-5,0l4,4l7,-8", PALE_GOLD, 2.6))))
    sheet.add("campaign_arrow.png", centred(30, 30, path("M-6,-13H6V-2H13L0,13L-13,-2H-6Z", RED_LACQUER, PALE_GOLD, 2)))
    sheet.add("UI_gq_xuanzhongkuang.png",
              centred(110, 60, glow(0, 0, 54, 28, "#ffd040", .9) + ellipse(0, 0, 39, 16, None, "#fff4c0", 2.5)))
    sheet.add("UI_gq_zhanlipin.png", lettering("战利品", 20))
    sheet.add("UI_gq_difangxinxi.png", lettering("敌方信息", 20))
    sheet.add("UI_gq_tishi_10_wenzi_1.png", lettering("通关奖励", 15))
    sheet.add("UI_gq_tishi_10_wenzi_2.png", lettering("已领取", 15))


def bake_effects(out):
    clash = centred(40, 40, medallion(15, LACQUER) + mirrored(at(0, 0, sword(), .42, 42)))
    beat = layer(clash, 60, pos=[(0, (-22, 22)), (1, (-22, 22))], scale=[(0, .9), (.5, 1.1), (1, .9)])
    effect(out, "csb/texiao/ui/T_u_jiaozhantubiao.csb", ring("#ff5a3a", 46, 60) + beat)
    effect(out, "csb/texiao/ui/T_xg_tongguanjiangli.csb", rays(radius=52, length=120) + sparkle(spread=(26, 26), length=120))
