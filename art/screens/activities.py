"""The activity hub's tabs, the sign-in calendar's marks and chests, the task icons and the claim effects."""
from art.effects.effect import effect, layer, placed
from art.effects.families import AMBER, burst, glow, sparkle, spin
from art.icons.objects import chest
from art.kit.layout import sprite
from art.kit.ornament import lettering, letters
from art.kit.palette import BRONZE, GOLD, JADE, LACQUER
from art.kit.svg import Drawing, at, centred, circle, linear, rect

EFFECTS = "csb/texiao/ui"

# The hub's tab titles, by tag.
TABS = {1: "七日充值", 2: "七日登录", 3: "七日目标", 4: "每日签到", 5: "招财进宝", 6: "月卡", 7: "红包",
        8: "充值转盘", 9: "消费转盘", 10: "成长基金", 11: "等级礼包", 12: "礼品码"}
SIGN_BOXES = {1: 3, 2: 5, 3: 10, 4: 20, 5: 30}
CHESTS = {1: "#c98a3a", 2: "#7a6a5a", 3: "#5a3a28"}


def plate(width, height, fill, rim):
    return rect(-width / 2, -height / 2, width, height, fill, rim, 2, radius=9) + rect(-width / 2 + 5, -height / 2 + 5, width - 10, height - 10, None, rim, 1, radius=6)


def bake_tabs(out):
    sheet = out.sheet("meishu/ui/UI_Huodong")
    sheet.add("UI_rchd_anniu_1.png", centred(152, 64, plate(148, 60, linear("#5a3a26", "#3a2418"), BRONZE)))
    sheet.add("UI_rchd_anniu_2.png", centred(152, 64, plate(148, 60, linear("#b5452f", "#7a2318"), GOLD)))
    for tag, words in TABS.items():
        sheet.add(f"UI_rchd_biaoti{tag}.png", lettering(words, 22))
    sheet.add("UI_rchd_huodong.png", centred(44, 22, rect(-21, -10, 42, 20, LACQUER, GOLD, 1.2, radius=5) + letters(0, 1, "活动", 13, "white")))


def bake_sign_in(out):
    sheet = out.sheet("meishu/ui/UI_Huodong")
    for box, days in SIGN_BOXES.items():
        sheet.add(f"UI_rchd_qd_leiji{box}.png", lettering(f"{days}天", 16))
    sheet.add("UI_rchd_buqianzi.png", lettering("补签", 25))
    sheet.add("UI_rchd_klq.png", centred(64, 24, rect(-30, -11, 60, 22, LACQUER, GOLD, 1.2, radius=6) + letters(0, 1, "可领取", 14, "white")))
    sheet.add("UI_rchd_qd_yiqian.png", centred(56, 56, circle(0, 0, 24, None, "#c8452f", 3) + letters(0, 2, "已签", 16, "red")))
    sheet.add("UI_rchd_qd_buqian.png", centred(56, 30, rect(-26, -12, 52, 24, "#2a1c14c0", GOLD, 1, radius=6) + letters(0, 1, "补签", 15)))
    sheet.add("UI_rchd_qd_mask.png", Drawing(24, 24, rect(0, 0, 24, 24, "#0e0a08a0", radius=5)), slice=8)
    sheet.add("UI_rchd_qd_today.png", Drawing(40, 40, rect(2, 2, 36, 36, None, "#ffe08a", 3, radius=8)), slice=12)
    sheet.add("UI_rchd_ylq.png", centred(64, 40, rect(-30, -16, 60, 32, "#00000000", "#c8452f", 3, radius=6) + letters(0, 1, "已领取", 15, "red")))
    for state, paint in CHESTS.items():
        sheet.add(f"UI_gx_baoxiang_0{state}.png", centred(64, 64, at(0, 10, chest(paint), 1.2)))


def bake_tasks(out):
    sheet = out.sheet("meishu/ui/UI_Huodong")
    for name, words, colour in (("UI_rw_zhuxian", "主", LACQUER), ("UI_rw_zhixian", "支", JADE)):
        sheet.add(f"{name}.png", centred(40, 40, circle(0, 0, 17, colour, GOLD, 2) + letters(0, 1, words, 20, "white")))
    sheet.add("UI_rw_wancheng.png", centred(72, 40, rect(-34, -16, 68, 32, "#00000000", "#3f8068", 3, radius=6) + letters(0, 1, "完成", 17, "green")))


def bake_effects(out):
    effect(out, f"{EFFECTS}/T_u_kejiesuoguangxiao.csb", glow(AMBER, 38, 60, loop=True) + sparkle(AMBER, (30, 30), 60, 5))
    effect(out, f"{EFFECTS}/T_u_kejiesuoguangxiao2.csb", sparkle(AMBER, (26, 22), 60, 4))
    # The head of a filling bar.
    effect(out, f"{EFFECTS}/T_u_GXjindutiaoguang.csb", glow(AMBER, 16, 40, loop=True) + sparkle(AMBER, (10, 10), 40, 3))


def bake_copper(out):
    sheet = out.sheet("meishu/ui/UI_Huodong")
    sheet.add("UI_rchd_zc_hengfuzi1.png", centred(300, 44, rect(-148, -20, 296, 40, LACQUER, GOLD, 2, radius=8) + letters(0, 1, "招财进宝 · 日进斗金", 20)))
    sheet.add("UI_rchd_zc_hengfuzi2.png", centred(300, 44, rect(-148, -20, 296, 40, LACQUER, GOLD, 2, radius=8) + letters(0, 1, "铜币双倍 · 限时开启", 20)))
    sheet.add("UI_rchd_zc_shuangbei.png", lettering("双倍", 18, "red"))
    sheet.add("UI_rchd_zc_jubaopen.png", centred(150, 130, at(0, 12, chest("#b98434"), 2.4) + circle(0, -30, 22, "#ffe08a80")))
    sheet.add("UI_rchd_zc_huode.png", lettering("获得铜币", 18))
    for crit in (2, 3, 4, 10):
        sheet.add(f"UI_rchd_zc_baoji{crit}.png", lettering(f"暴击 x{crit}", 40, "red"))
    effect(out, f"{EFFECTS}/T_zjm_zhaocaijinbaoBJ.csb", burst(AMBER, 110, 50),
           nodes=[sprite(f"#UI_rchd_zc_baoji{crit}.png", name=f"_m{crit}") for crit in (2, 3, 4, 10)])
    effect(out, f"{EFFECTS}/T_u_rchd_zhaocaijinbao.csb", burst(AMBER, 80, 30))
    effect(out, f"{EFFECTS}/T_u_rchd_zhaocaijinbao1.csb", sparkle(AMBER, (60, 40), 40, 8))
    effect(out, f"{EFFECTS}/T_u_rchd_zhaocaijinbao2.csb", glow(AMBER, 70, 90, loop=True) + sparkle(AMBER, (60, 50), 90, 6))


# The festival's themes: its currency, and the ground of its pop-up.
FESTIVALS = {"cj": ("#c8452f", "爆", "UI_jrhd_bg", "#7a1c14"), "zq": ("#e0a03a", "饼", "UI_jrhd_zq_bg", "#2a3a6a"),
             "ws": ("#e07a1e", "糖", "UI_jrhd_ws_bg", "#3a1c4a")}


def bake_festival(out):
    sheet = out.sheet("meishu/ui/UI_Huodong")
    for key, (colour, word, ground, sky) in FESTIVALS.items():
        sheet.add(f"UI_jrhd_{key}_huobi.png", centred(40, 40, circle(0, 0, 17, colour, GOLD, 2) + letters(0, 1, word, 18, "white")))
        # A ground without words: the tw edition's twin is the same.
        for folder in ("ui/BackGround", "tw"):
            out.picture(f"meishu/{folder}/{ground}.png", Drawing(600, 400, rect(0, 0, 600, 400, linear(sky, "#1a0e0a"))), density=1)
    sheet.add("UI_jrhd_mark.png", centred(40, 22, rect(-19, -10, 38, 20, LACQUER, GOLD, 1, radius=5) + letters(0, 1, "热卖", 12, "white")))
    sheet.add("UI_jrhd_selected.png", Drawing(40, 40, rect(2, 2, 36, 36, None, "#ffe08a", 3, radius=8)), slice=12)


# The holiday top-up's thresholds, by tier.
HOLIDAY_TIERS = (58, 128, 258, 648, 980, 1980, 3880, 5880, 8880)


def bake_recharge_tiers(out):
    sheet = out.sheet("meishu/ui/UI_Huodong")
    for tier, money in enumerate(HOLIDAY_TIERS, 1):
        sheet.add(f"UI_rchd_jrcz_{tier}.png", lettering(f"充值{money}元", 18))
    sheet.add("UI_rchd_jrcz_ling.png", centred(26, 34, rect(-12, -16, 24, 32, "#2a1c14", GOLD, 1.2, radius=4) + letters(0, 1, "0", 20)))


# The login award's seven days: the words under each day's picture, and the light of its sky.
LOGIN_DAYS = {1: ("初入乱世", "#e8c890"), 2: ("名将来投", "#f0b080"), 3: ("神兵出鞘", "#c8d8e8"), 4: ("广积粮饷", "#e8d8a0"),
              5: ("兵精粮足", "#f0c8a0"), 6: ("猛将如云", "#d8c0e0"), 7: ("豪杰归心", "#f0a070")}


def bake_login_days(out):
    from art.scenery.land import BLUE_GREEN, haze, mountain_range, sky, sun
    sheet = out.sheet("meishu/ui/UI_Huodong")
    for day, (words, light) in LOGIN_DAYS.items():
        scene = (sky(360, 170, light, "#f6ead0") + sun(70 + 30 * day, 70, 20) + mountain_range(360, 190, 120, BLUE_GREEN.hazed("#f6ead0", .6), "#f6ead0", day, 150, False)
                 + haze(360, 200, 40, "#f6ead0", day) + mountain_range(360, 262, 90, BLUE_GREEN, "#f6ead0", day + 10, 130, False))
        out.picture(f"meishu/ui/BackGround/UI_rchd_qrdl_peitu_{day}.png", Drawing(360, 260, scene), density=1)
        sheet.add(f"UI_rchd_qrdl_wenzi_{day}.png", centred(250, 54, rect(-122, -24, 244, 48, "#2a1c14d0", GOLD, 1.5, radius=10) + letters(0, 1, words, 28)))
    sheet.add("UI_rchd_qrdl_tian.png", centred(90, 62, plate(86, 58, linear("#5a3a26", "#3a2418"), BRONZE)))
    sheet.add("UI_rchd_qrdl_weiling.png", centred(76, 40, rect(-36, -16, 72, 32, "#00000000", "#8a5f26", 3, radius=6) + letters(0, 1, "未领取", 16, "silver")))


def bake_seven_days(out):
    sheet = out.sheet("meishu/ui/UI_Huodong")
    for day in range(1, 8):
        sheet.add(f"UI_rchd_qrmb_tianshu{day}.png", lettering(f"第{day}天", 26))
    for name, words, tone in (("yilingqu", "已领取", "red"), ("weikaiqi", "未开启", "silver"), ("yiguoqi", "已过期", "silver")):
        sheet.add(f"UI_rchd_qrmb_{name}.png", centred(76, 40, rect(-36, -16, 72, 32, "#00000000", "#8a5f26", 3, radius=6) + letters(0, 1, words, 16, tone)))
    for state, colour in ((1, "#f0b030"), (2, "#55b840")):
        sheet.add(f"UI_rchd_qrmb_jindutiao{state}.png", Drawing(40, 14, rect(0, 0, 40, 14, colour, radius=7)), slice=(7, 0))


# The lucky wheels: twelve sectors for recharging, eight for spending.
WHEELS = {1: 12, 2: 8}
WHEEL_RADIUS = 150


def wheel_face(sectors, colours):
    from math import cos, radians, sin
    body = circle(0, 0, WHEEL_RADIUS, "#3a2418", GOLD, 4)
    step = 360 / sectors
    for n in range(sectors):
        start, end = radians(-90 + step * n - step / 2), radians(-90 + step * n + step / 2)
        r = WHEEL_RADIUS - 8
        x1, y1, x2, y2 = r * cos(start), r * sin(start), r * cos(end), r * sin(end)
        body += f'<path d="M0,0L{x1:.1f},{y1:.1f}A{r},{r} 0 0 1 {x2:.1f},{y2:.1f}Z" fill="{colours[n % 2]}" stroke="{GOLD}" stroke-width="1.5"/>'
    return centred(2 * WHEEL_RADIUS + 8, 2 * WHEEL_RADIUS + 8, body + circle(0, 0, 40, LACQUER, GOLD, 3))


def bake_wheels(out):
    from math import cos, radians, sin
    sheet = out.sheet("meishu/ui/UI_Huodong")
    sheet.add("UI_cj_zhuanpan_1.png", wheel_face(12, ("#8a2a1e", "#b5452f")))
    sheet.add("UI_cj_zhuanpan_2.png", wheel_face(8, ("#2a4a6a", "#35609c")))
    sheet.add("UI_cj_zhizhen.png", centred(40, 80, f'<path d="M0,-36L14,0L-14,0Z" fill="{GOLD}" stroke="#4a170c" stroke-width="2"/>'))
    sheet.add("UI_cj_shijian.png", lettering("活动时间", 16))
    for wheel, sectors in WHEELS.items():
        marker = centred(70, 70, circle(0, 0, 30, None, "#ffe08a", 5))
        idle = {"daiji": glow(AMBER, 60, 90, loop=True) + sparkle(AMBER, (120, 120), 90, 10),
                "jieshu": spin(Drawing(40, 80, rect(-4, -80, 8, 40, "#ffe08a")), 80, 150, 1080)}
        effect(out, f"{EFFECTS}/T_cj_zhuanpantx_{wheel}.csb", idle)
        landings = {}
        for n in range(1, sectors + 1):
            angle = radians(-90 + 360 / sectors * (n - 1))
            x, y = 105 * cos(angle), 105 * sin(angle)
            landings[f"choujiang_{n}"] = placed(layer(marker, 150, opacity=[(0, 0), (.8, 0), (.85, 255), (1, 255)]), x, y)
        effect(out, f"{EFFECTS}/T_cj_zhuanpantx_{wheel}_0.csb", landings)


def currency_coin(word, colour):
    return centred(40, 40, circle(0, 0, 17, colour, GOLD, 2) + letters(0, 1, word, 18 if len(word) == 1 else 13, "white"))


def bake_recharge_currency(out):
    """The coin beside the recharge pages' amounts, in the edition's currency: yuan, dollars or MyCard points. The
    tw edition's dollar coin is the twin of the yuan coin and takes its name; its point coin has a name of its own."""
    out.sheet("meishu/ui/UI_Huodong").add("UI_ljcz_huobi.png", currency_coin("元", LACQUER))
    out.sheet("meishu/ui/UI_Huodong_tw").add("UI_ljcz_huobi.png", currency_coin("$", JADE))
    out.sheet("meishu/ui/UI_Huodong").add("UI_ljcz_huobi_1.png", currency_coin("點", BRONZE))
