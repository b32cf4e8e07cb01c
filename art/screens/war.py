"""The country war's battle view: the queue marks and tabs, the strip under its actions, and the banner of the next
fight; the duel banner's marks."""
from art.effects.effect import effect, placed
from art.effects.families import AMBER, banner, burst, glow, rays, sparkle
from art.kit.ornament import letters, lettering
from art.kit.palette import GOLD
from art.kit.svg import SANS, Drawing, alpha, centred, linear, rect, text

SHEET = "meishu/ui/guozhanditu/UI_pvp"
EFFECTS = "csb/texiao/ui"


def state_pill(words, colour):
    return centred(44, 22, rect(-21, -10, 42, 20, colour, alpha(GOLD, .7), 1, radius=9) + text(0, 0, words, 13, "#fff4d8", font=SANS))


def side_tab(words, colour):
    """A tall tab of silk beside a queue, its side's name written downwards."""
    body = rect(-20, -36, 40, 72, linear((0, colour), (1, "#1a110c")), GOLD, 1.5, radius=7)
    for index, word in enumerate(words):
        body += letters(0, -14 + index * 28, word, 22)
    return centred(44, 76, body)


def bottom_strip(width=120, height=46):
    ground = rect(1, 1, width - 2, height - 2, linear((0, "#1a110c00"), (.35, "#1a110cc8"), (1, "#1a110ce8")), radius=12)
    return Drawing(width, height, ground + rect(10, 3, width - 20, 1.5, alpha(GOLD, .55)))


def bake_pictures(out):
    sheet = out.sheet(SHEET)
    sheet.add("UI_pvp_dengdai.png", state_pill("等待", "#3d5a6e"))
    sheet.add("UI_pvp_shangzhen.png", state_pill("上阵", "#a92c20"))
    sheet.add("UI_pvp_gongfang.png", side_tab("攻方", "#8a2418"))
    sheet.add("UI_pvp_shoufang.png", side_tab("守方", "#24507a"))
    sheet.add("UI_pvp_dilan.png", bottom_strip(), slice=(20, 20, 20, 20))
    sheet.add("UI_gzdt_dantiaoshibai.png", centred(120, 60, letters(0, 0, "失败", 40, "silver")))


def bake_next_battle(out):
    effect(out, f"{EFFECTS}/T_u_ZT_xiachangzhandou.csb", glow("#a92c20", 120, 90, loop=True) + banner("下一战即将开始", 34, length=90, stays=True))


def bake_duel(out):
    effect(out, f"{EFFECTS}/T_u_dantiaozhongtexiao.csb", glow(AMBER, 50, 60, loop=True) + sparkle(AMBER, (40, 30), 60, 6))
    effect(out, f"{EFFECTS}/T_u_shenglitexiao.csb", rays(AMBER, 120, 60) + placed(banner("胜利", 40, length=60, stays=True), 0, 0) + burst(AMBER, 70, 24))
    out.picture("meishu/texiao/ui/T_u_VShuoyan/T_u_VSzi_1.png", lettering("VS", 46))
