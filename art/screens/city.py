"""The buttons of the main city and of the HUD bar, and the city's lights."""
from art.effects import shapes
from art.effects.effect import effect, placed
from art.effects.families import AMBER, drift, fire, glow, ring, sparkle
from art.furniture.badges import padlock
from art.furniture.emblems import coins, flag, honour, ingot, power, prestige, shield, spear
from art.icons.objects import armour, board, book, bubble, fan, friends, gift, helmet, jar, moon_cake, pouch, pumpkin, red_packet, sheet_of
from art.kit.ornament import cloud, gem, letters, lettering, medallion
from art.kit.palette import AZURE, DARK_WOOD, GILT, GOLD, INK, JADE, LACQUER, PALE_GOLD, WOOD
from art.kit.svg import (Drawing, around, at, centred, circle, clipped, darker, path, rect, stroke)
from art.scenery.architecture import bastion, drum, lantern
from art.scenery.battlefields import burning_camp, jungle, mountain_pass

SHEET = "meishu/ui/UI_Zhujiemian"
EFFECTS = "csb/texiao/ui"
PLUM, AMBER_WOOD = "#6a3f8c", "#a8661c"


def icon(colour, symbol, caption, size=68, width=None, pressed=False):
    """A symbol on a medallion, with its name across the foot."""
    radius = size * .41
    body = at(0, -size * .06, medallion(radius, darker(colour, .35) if pressed else colour) + at(0, -1, symbol, radius / 37))
    return centred(width or size, size, body + letters(0, size * .33, caption, min(size * .25, (width or size) * .92 / len(caption))))


def bake_buttons(out):
    sheet = out.sheet(SHEET)
    row = {"warrior": (LACQUER, helmet(), "武将"), "soldier": (AZURE, at(5, -2, spear()) + at(-7, 6, shield(), .72), "士兵"),
           "recruit": (AMBER_WOOD, jar(), "招募"), "equip": (PLUM, armour(), "军备"), "bag": (JADE, pouch(), "背包"),
           "technology": (AZURE, book(), "科技"), "formation": (LACQUER, board(), "布阵"), "talk": (JADE, bubble(), "聊天"),
           "friends": (AMBER_WOOD, friends(), "好友")}
    for name, look in row.items():
        sheet.add(f"hud_{name}.png", icon(*look, size=70, width=62))

    corner = {"activity": (LACQUER, at(0, 26, drum(0, 0), 1.15), "活动"), "sign": (JADE, sheet_of("签"), "签到"), "store": (AMBER_WOOD, coins(), "商城"),
              "mystery": (PLUM, prestige(), "珍宝阁"), "vip": (PLUM, letters(0, 0, "VIP", 26), "特权"), "red_packet": (AMBER_WOOD, red_packet(), "红包"),
              "week": (AZURE, sheet_of("七"), "七日登录"), "online": (JADE, gift(), "在线礼包"), "first": (LACQUER, ingot(), "首充"),
              "holiday": (LACQUER, gift(JADE), "节日充值"), "total": (AZURE, ingot(), "累计充值"), "holiday_online": (PLUM, gift(AZURE), "节日在线"),
              "strong": (JADE, honour(), "我要变强"), "task": (AMBER_WOOD, sheet_of("令"), "任务"), "assistant": (AZURE, fan(), "小助手")}
    for name, look in corner.items():
        sheet.add(f"city_{name}.png", icon(*look))
    for name, look in {"zhigou": (AMBER_WOOD, at(0, -20, lantern(0, 0), 2.6), "新春"), "zhongqiu": (AZURE, moon_cake(), "中秋"),
                       "wansheng": (PLUM, pumpkin(), "万圣")}.items():
        sheet.add(f"UI_zjm_{name}_01.png", icon(*look))
        sheet.add(f"UI_zjm_{name}_02.png", icon(*look, pressed=True))

    sheet.add("city_campaign.png", icon(LACQUER, power(), "闯关", 85))
    # The war's button flies the flag of the lord's country; the plain one stands until his country is known.
    walls = at(0, 20, bastion(76, 40, gate=True), .56)
    sheet.add("city_war.png", icon(AZURE, walls, "国战", 85))
    for country in ("shu", "wei", "wu"):
        sheet.add(f"city_war_{country}.png", icon(AZURE, walls + at(7, -16, flag(country).body, .55), "国战", 85))
    for number, way in ((1, 1), (2, -1)):
        for state, colour in ((1, WOOD), (2, darker(WOOD))):
            chevrons = stroke(f"M{-way},-6L{-7 * way},0L{-way},6M{6 * way},-6L0,0L{6 * way},6", PALE_GOLD, 2.4)
            sheet.add(f"UI_zim_shensuo{number}_{state}.png", centred(44, 44, medallion(17, colour, chevrons)))
    for level in range(3, 15):
        sheet.add(f"UI_zjm_tehui{level}.png", lettering(f"V{level}特惠", 17))
    sheet.add("UI_zjm_suo.png", centred(30, 36, padlock()))
    sheet.add("hud_card.png", Drawing(262, 88, path("M-2,-2H260V50Q260,78 226,78H-2Z", DARK_WOOD, GOLD, 2, opacity=.94) + at(228, 22, cloud("none", "#8a5f26"), .5)))
    sheet.add("hud_head_ring.png", centred(92, 92, circle(0, 0, 37, None, INK, 9) + circle(0, 0, 37, None, GILT, 6) + around(4, gem(0, -37, 3.6, JADE), 45)))


def bake_notices(out):
    sheet = out.sheet("meishu/ui/UI_GuozhanHuodong", 1)
    for kind, (name, field) in enumerate((("世界首领", jungle), ("乾坤秘宝", mountain_pass), ("灭国之战", burning_camp)), 1):
        sheet.add(f"UI_gzhd_chatu{kind}.png", Drawing(480, 170, clipped(rect(0, 0, 480, 170, "#000", radius=6), at(-200, -10, "".join(field()[:2]), .5))))
        out.sheet(SHEET).add(f"UI_gzhd_biaoti{kind}.png", lettering(name, 40))


def bake_lights(out):
    def lit(radius, *more):
        return sum(more, glow("#ffe0a0", radius, 90, loop=True))

    def smoke(x, y):
        return placed(drift(shapes.puff("#f4f0e8"), (6, 4), (16, 64), 90, 5, .4), x, y)

    def motes(colour, width):
        return placed(sparkle(colour, (width, 30), 90, 5), 0, 56)

    for name, layers in {"huanggong": lit(130, placed(motes(AMBER, 110), 45, 50)), "jiuguan": lit(70, smoke(30, 50)), "keji": lit(70, motes("#9fe0ff", 60)),
                         "zhanqi": lit(56, motes("#ff9a6a", 40)), "tiejiang": lit(66, smoke(44, 60)), "tujian": lit(56, motes("#c8ffd0", 50)),
                         "xunlianchang": lit(70), "yingxiongbang": lit(60, motes(AMBER, 50)), "youxiang": lit(40), "shachang": lit(74)}.items():
        effect(out, f"{EFFECTS}/T_zjm_JZ{name}tx.csb", layers)
    petals = drift(shapes.petal("#ffc4d0"), (560, 160), (150, -150), 360, 22, .5, turn=300)
    effect(out, f"{EFFECTS}/T_zjm_JZguangyuntx.csb", placed(petals, 480, -230))
    effect(out, f"{EFFECTS}/T_zjm_huodongguangquan.csb", placed(sparkle(AMBER, (26, 24), 60, 5), 0, 3))
    effect(out, f"{EFFECTS}/T_zjm_guozhankaishitx.csb", placed(fire(radius=34, count=7, size=.5, loop=True), -2, 4))
    for name in ("chuangguananniu", "guozhananniu"):
        effect(out, f"{EFFECTS}/T_zjm_{name}.csb", placed(ring(AMBER, 54, 40) + sparkle(AMBER, (30, 30), 50, 6), -2, 6))
