"""The VIP ladder's badges and bar, the recharge grid's icons, the red packet's steps and the mystery shop's discounts."""
from art.effects.effect import effect, layer
from art.effects.families import AMBER, burst, glow, sparkle
from art.furniture.emblems import ingot
from art.icons.objects import red_packet
from art.kit.layout import element, node
from art.kit.ornament import letters, lettering, medallion
from art.kit.palette import GOLD, GOLD_LEAF, JADE, LACQUER, RED_LACQUER
from art.kit.svg import Drawing, at, centred, circle, linear, path, rect, star

from art.kit.edition import traditional
EFFECTS = "csb/texiao/ui"
HUODONG = "meishu/ui/UI_Huodong"
VIP_LEVELS = range(15)
# The colour of a VIP badge rises with the level.
VIP_TIERS = ((3, "#6a7a8a"), (6, "#3f8068"), (9, "#35609c"), (12, "#7a3fa0"), (15, "#b5452f"))
RED_PACKET_RANGES = (300, 400, 500, 1500, 2000, 3000)
# A MyCard price shows points in place of yuan.
PRICE_SUFFIXES = ("", "_1")
DISCOUNTS = range(1, 10)


def vip_colour(level):
    return next(colour for top, colour in VIP_TIERS if level < top)


def vip_badge(level, width, height, size):
    body = rect(-width / 2, -height / 2, width, height, linear(vip_colour(level), "#1a0e0a"), GOLD, 2, radius=height / 2)
    return centred(width + 4, height + 4, body + letters(0, 1, f"VIP{level}", size))


def bake_vip(out):
    sheet = out.sheet("meishu/ui/UI_Vip")
    for level in VIP_LEVELS:
        sheet.add(f"UI_tq_{level}.png", vip_badge(level, 96, 44, 24))
        sheet.add(f"UI_tq_vip{level}.png", vip_badge(level, 84, 34, 20))
    sheet.add("UI_tq_biaoti.png", lettering("VIP特权", 28))
    sheet.add("UI_rchd_cz_biaoti.png", lettering("充值", 28))
    sheet.add("UI_tq_star.png", centred(22, 22, path(star(5, 9, 4), GOLD_LEAF, "#6a3808", 1.2)))
    sheet.add("UI_tq_jindutiao.png", Drawing(300, 20, rect(0, 0, 300, 20, linear("#ffe08a", "#e0a03a"), radius=9)))
    sheet.add("UI_tq_jindukuang.png", Drawing(48, 28, rect(1, 1, 46, 26, "#2a1710", GOLD, 2, radius=12)), slice=(14, 0))
    effect(out, f"{EFFECTS}/T_u_vip_texiao.csb", glow(AMBER, 56, 90, loop=True) + sparkle(AMBER, (70, 40), 90, 8))
    effect(out, f"{EFFECTS}/T_u_vip_jindutiao.csb", glow("#fff4c4", 16, 40, loop=True) + sparkle("#fff4c4", (10, 14), 40, 3, rise=6))


# The pictures of the recharge grid by slot: the VIP offer, the month card, the red packet, then the gold in heaps.
GOLD_HEAPS = {6: 9, 7: 7, 8: 6, 9: 5, 10: 4, 11: 3, 12: 2, 13: 1}


def heap(count):
    spots = [(0, 10), (-16, 12), (16, 12), (-8, -2), (8, -2), (0, -14), (-22, -4), (22, -4), (0, 0)]
    return "".join(at(x, y, ingot(), .62) for x, y in reversed(spots[:count]))


def tile(body):
    return centred(92, 92, rect(-44, -44, 88, 88, linear("#5a3a26", "#2a1710"), GOLD, 2, radius=12) + body)


def month_card(word, colour):
    card = rect(-30, -20, 60, 40, linear(colour, "#2a1710"), GOLD, 2, radius=6)
    return card + letters(0, 1, word, 20)


def bake_recharge_icons(out):
    sheet = out.sheet(HUODONG)
    sheet.add("UI_rchd_cz_tubiao1.png", tile(medallion(30, LACQUER, letters(0, 0, "惠", 28, "white"))))
    sheet.add("UI_rchd_cz_tubiao2.png", tile(month_card("月卡", "#b5452f")))
    sheet.add("UI_rchd_cz_tubiao5.png", tile(at(0, 0, red_packet(), 1.5)))
    for slot, count in GOLD_HEAPS.items():
        sheet.add(f"UI_rchd_cz_tubiao{slot}.png", tile(at(0, 6, heap(count), .95)))
    sheet.add("UI_rchd_cz_jiaobiao.png", centred(48, 24, rect(-22, -10, 44, 20, RED_LACQUER, GOLD, 1.2, radius=5) + letters(0, 1, "特惠", 13, "white")))


def bake_month_cards(out):
    sheet = out.sheet(HUODONG)
    for name, word, colour in (("UI_rchd_yk_yueka", "月卡", "#b5452f"), ("UI_rchd_yk_zhongshen", "终身卡", "#7a3fa0")):
        sheet.add(f"{name}.png", centred(200, 120, at(0, 0, month_card(word, colour), 3)))
    sheet.add("UI_rchd_jj_yigoumai.png", centred(96, 48, rect(-44, -20, 88, 40, "#00000000", "#c8452f", 3, radius=8) + letters(0, 1, "已购买", 18, "red")))


def bake_red_packet(out):
    sheet = out.sheet(HUODONG)
    # The three days in a row: the day of the offer is lit (1), the others dim (2).
    for day in (1, 2, 3):
        for state, tone, fill in ((1, "gold", RED_LACQUER), (2, "silver", linear("#5a4a40", "#2a1e18"))):
            body = circle(0, 0, 30, fill, GOLD if state == 1 else "#8a7a6a", 2.5) + letters(0, 1, f"第{day}天", 15, tone)
            sheet.add(f"UI_rchd_hb_lianxu{day}_{state}.png", centred(68, 68, body))
    for amount in RED_PACKET_RANGES:
        for suffix in PRICE_SUFFIXES:
            sheet.add(f"UI_rchd_hb_{amount}{suffix}.png", lettering(f"{amount}", 26))
    for suffix in PRICE_SUFFIXES:
        word = "每日红包" if not suffix else "每日紅包"
        ground = rect(0, 0, 676, 410, linear("#a92c20", "#4a0e0a")) + at(540, 205, red_packet(), 6)
        out.picture(f"meishu/ui/BackGround/UI_rchd_hb_di{suffix}.png",
                    Drawing(676, 410, ground + letters(180, 60, word, 40)), density=1)
        # The tw edition's twins, which its price helper reaches under its own folder.
        out.picture(f"meishu/tw/UI_rchd_hb_di{'_1' if suffix else ''}.png",
                    Drawing(676, 410, ground + letters(180, 60, traditional("每日红包"), 40)), density=1)
    button = element("Button", name="_buyButton2", style="gold large", text="抢红包", pos=(0, 0))
    effect(out, f"{EFFECTS}/T_zjm_meirihongbao.csb", glow(AMBER, 110, 90, loop=True) + sparkle(AMBER, (110, 40), 90, 10),
           nodes=[node(button)])
    effect(out, f"{EFFECTS}/T_zjm_meirihongbao_kai.csb", burst(AMBER, 120, 40, 14))


def discount(sale, size):
    word = f"{sale}折"
    return centred(round(size * 2.4), round(size * 1.4), rect(-size * 1.1, -size * .6, size * 2.2, size * 1.2, RED_LACQUER, GOLD, 1.5, radius=size * .3)
                   + letters(0, 1, word, size * .8, "white"))


def bake_mystery(out):
    sheet = out.sheet("meishu/ui/UI_Mystery")
    for sale in DISCOUNTS:
        sheet.add(f"UI_smsd_dashuzi{sale}.png", discount(sale, 30))
        sheet.add(f"UI_smsd_xiaoshuzi{sale}.png", discount(sale, 22))
    sheet.add("UI_smsd_shouqing.png", centred(110, 50, rect(-50, -20, 100, 40, "#00000000", "#c8452f", 3, radius=8) + letters(0, 1, "已售罄", 22, "red")))
    sheet.add("UI_smsd_huaxian.png", Drawing(40, 4, rect(0, 1, 40, 2, "#c8452f")), slice=(4, 0))
    sheet.add("UI_smsd_mianfei.png", centred(150, 30, rect(-72, -13, 144, 26, JADE, GOLD, 1.2, radius=8) + letters(0, 1, "限时免费刷新", 15, "white")))
    for frame, size in ((1, (236, 136)), (2, (160, 104))):
        width, height = size
        ring = Drawing(width, height, rect(3, 3, width - 6, height - 6, None, "#ffe08a", 4, radius=10))
        effect(out, f"{EFFECTS}/T_zbg_xuanzhongkuang_{frame}.csb", layer(ring, 60, opacity=[(0, 255), (.5, 140), (1, 255)])
               + sparkle(AMBER, (width / 2, height / 2), 60, 6))
