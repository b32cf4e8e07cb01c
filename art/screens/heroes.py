"""The marks of the hero screen, and the tavern's hall, lights and bar."""
from art.effects import shapes
from art.effects.effect import effect, fade, layer, placed
from art.effects.families import AMBER, banner, burst, glow, rays, ring, scatter, sparkle, spin
from art.furniture.controls import round_button
from art.kit.ornament import letters
from art.kit.layout import element
from art.kit.palette import AZURE, GOLD, INK, JADE, LACQUER, QUALITY
from art.kit.svg import Drawing, alpha, centred, circle, darker, ellipse, linear, path, rect, stroke, text
from art.scenery.architecture import lantern, signboard
from art.scenery.land import grain

TEAM_COLOURS = {1: LACQUER, 2: AZURE, 3: JADE}
NUMERALS = {"": "一二三", "tw_": "壹貳"}


def pennant(colour, numeral):
    """A small swallow-tailed flag on its pole, with the team's numeral."""
    pole = rect(-13, -17, 3, 34, GOLD, INK, .8, radius=1.2)
    cloth = path("M-10,-15L14,-15L10,-4L14,7L-10,7Z", colour, INK, 1)
    return pole + cloth + text(1, -4, numeral, 14, "#fff3d2", INK, .6)


def bake(out):
    sheet = out.sheet("meishu/ui/UI_Wujiang")
    for prefix, numerals in NUMERALS.items():
        for team, numeral in enumerate(numerals, 1):
            sheet.add(f"{prefix}team{team}.png", centred(36, 38, pennant(TEAM_COLOURS[team], numeral)))


EFFECTS = "csb/texiao/ui"
RARE_COLOURS = {1: QUALITY[3], 2: QUALITY[4], 3: QUALITY[5]}


def wine_pot(x, y, flip=False):
    """A round wine pot with its spout and lid, standing on the counter at (x, y)."""
    side = -1 if flip else 1
    spout = path(f"M{x + side * 10},{y - 16}Q{x + side * 24},{y - 22} {x + side * 26},{y - 32}L{x + side * 22},{y - 32}"
                 f"Q{x + side * 18},{y - 22} {x + side * 8},{y - 12}Z", "#8a5a30", INK, 1)
    body = ellipse(x, y - 14, 15, 14, linear("#c89050", "#7a4a22"), INK, 1.2)
    lid = rect(x - 6, y - 31, 12, 5, "#5a3418", INK, .8, radius=2) + circle(x, y - 33, 2.5, GOLD, INK, .6)
    return spout + body + lid


def cup(x, y):
    return path(f"M{x - 6},{y - 11}L{x + 6},{y - 11}L{x + 4},{y}L{x - 4},{y}Z", linear("#f4ead0", "#c8b890"), INK, .8)


def bowl(x, y):
    return path(f"M{x - 13},{y - 9}Q{x},{y + 4} {x + 13},{y - 9}Z", linear("#e8dcc0", "#b0a080"), INK, 1) + ellipse(x, y - 9, 13, 3, "#6a3a1e", INK, .6)


def bake_tavern_hall(out):
    """A lamplit hall of dark timber: a back wall of lattice screens between pillars, a counter, a plank floor."""
    wall = rect(0, 0, 960, 470, linear("#5a3422", "#3a2016"))
    screens = ""
    for x in range(40, 960, 180):
        screens += rect(x, 120, 120, 250, linear("#f3d9a0", "#d9b070"), "#2a160c", 3, radius=4)
        screens += stroke("".join(f"M{x + dx},120V370" for dx in range(20, 120, 20)) + "".join(f"M{x},{y}H{x + 120}" for y in range(150, 370, 30)), "#6a3e22", 2)
    pillars = "".join(rect(x - 12, 60, 24, 420, linear("#8c2a1e", "#5a1812", to=(1, 0)), "#2a100a", 1.5) for x in range(10, 980, 180))
    beam = rect(0, 48, 960, 26, linear("#7a2a1c", "#4a160e"), "#2a100a", 1.5) + rect(0, 70, 960, 6, GOLD)
    lamps = "".join(lantern(x, 78, 2.4) for x in range(100, 960, 180))
    sign = signboard(480, 104, "天下英雄", 20)
    counter = rect(90, 380, 780, 90, linear("#6a3a22", "#3e2014"), "#1e0e08", 2, radius=3) + rect(80, 372, 800, 14, linear("#9a5a32", "#6a3a20"), "#1e0e08", 1.5)
    counter += "".join(rect(x, 394, 104, 62, linear("#5a301c", "#341a0e"), alpha(GOLD, .55), 1.5, radius=3)
                       + circle(x + 52, 425, 9, linear("#e8c070", "#a8782e"), "#3a2010", 1) for x in range(110, 860, 128))
    jars = "".join(ellipse(x, 360, 16, 20, linear("#b07040", "#6a3a1e"), INK, 1.2) + rect(x - 7, 336, 14, 8, LACQUER, INK, 1) for x in (180, 220, 740, 780))
    jars += wine_pot(300, 372) + wine_pot(660, 372, flip=True)
    jars += "".join(cup(x, 372) for x in (336, 352, 612, 628)) + "".join(bowl(x, 372) for x in (420, 540))
    floor = rect(0, 470, 960, 250, linear("#6a4428", "#3a2414"))
    boards = stroke("".join(f"M0,{y}H960" for y in range(500, 720, 34)), "#2a180c80", 2)
    shade = rect(0, 0, 960, 720, linear((0, "#00000060"), (.35, "#00000000"), (.75, "#00000000"), (1, "#00000070")))
    body = wall + screens + pillars + beam + lamps + sign + counter + jars + floor + boards + shade + grain(960)
    out.picture("meishu/ui/BackGround/UI_jb_bg1.jpg", Drawing(960, 720, body), 1.5)


def bake_rare_candidates(out):
    """A rare candidate's light, in front of him and behind: it flares once, then breathes."""
    for grade, colour in RARE_COLOURS.items():
        front = {"animation0": burst(colour, 70, 30, 12) + scatter(shapes.twinkle(colour), 80, 30, 10, .7),
                 "animation1": sparkle(colour, (70, 120), 90, 5 + 3 * grade, 40)}
        back = {"animation0": ring(colour, 110, 30, 2, flat=True) + glow(colour, 120, 30),
                "animation1": glow(colour, 110, 90, loop=True) + spin(shapes.seal(colour), 56, 90, flat=True)}
        effect(out, f"{EFFECTS}/T_u_zhaomuwujiangtx_{grade}.csb", front)
        effect(out, f"{EFFECTS}/T_u_zhaomuwujiangtx_{grade}_0.csb", back)


def bake_celebrations(out):
    effect(out, f"{EFFECTS}/T_u_gongxizhugongmudeliangjiang.csb",
           rays(AMBER, 170, 70, opacity=fade(.2, .6)) + banner("恭喜主公喜得良将", 40, length=70)
           + placed(scatter(shapes.twinkle(AMBER), 180, 36, 14), scale=(1, .6), delay=9), density=2)
    effect(out, f"{EFFECTS}/T_u_gongxizhugongmudeliangjiang2.csb",
           banner("招募成功", 42, length=60) + placed(scatter(shapes.twinkle(AMBER), 150, 30, 10), scale=(1, .6), delay=8), density=2)


def bake_prestige_bar(out):
    """The bar's overlay, which carries a bar of its own; the spark at the fill's end; the burst of a full bar."""
    bar = element("ProgressBar", name="_barEffect", image="#bar_gold.png", size="300,14", percent="0", anchor="center")
    shine = Drawing(300, 20, rect(0, 2, 300, 16, linear(alpha("#fff6c8", 0), (.5, alpha("#fff6c8", .8)), alpha("#fff6c8", 0), to=(1, 0)), radius=7))
    effect(out, f"{EFFECTS}/T_zm_xulitiao.csb",
           {"animation0": layer(shine, 40, opacity=fade(.2, .7), scale=[(0, (.2, 1), "quadOut"), (1, (1, 1))]),
            "animation1": layer(shine, 90, opacity=[(0, 60, "sineInOut"), (.5, 200, "sineInOut"), (1, 60)])},
           nodes=(bar,))
    effect(out, f"{EFFECTS}/T_zm_xulitiao_1.csb", {"animation2": burst(AMBER, 26, 24, 8) + glow(AMBER, 22, 24)})
    effect(out, f"{EFFECTS}/T_zm_xulitiao_2.csb", burst(AMBER, 160, 36, 16) + placed(ring(AMBER, 170, 30), scale=(1, .3)))


def bake_ranking_board(out):
    """The stripes of the ranking's rows, the medals of its first three, and the light on the chosen row."""
    sheet = out.sheet("meishu/ui/UI_Yingxiongbang")
    for name, colour in (("UI_yxb_tiao1.png", "#5a3a2260"), ("UI_yxb_tiao2.png", "#3a221420"), ("UI_yxb_tiao3.png", "#c8902e70")):
        sheet.add(name, Drawing(48, 24, rect(0, 0, 48, 24, colour, radius=5)), slice=8)
    for name, metal, ribbon, numeral in (("UI_yxb_jin.png", "#ffd24a", LACQUER, "1"), ("UI_yxb_yin.png", "#d8dde4", AZURE, "2"),
                                         ("UI_yxb_tong.png", "#d08a4a", JADE, "3")):
        medal = path("M-7,-14L-2,0L2,0L7,-14Z", ribbon, INK, .8) + ellipse(0, 5, 10, 10, metal, INK, 1.2) + text(0, 5, numeral, 11, INK)
        sheet.add(name, centred(26, 34, medal))
    effect(out, f"{EFFECTS}/T_yxb_xuanzhong.csb", layer(Drawing(660, 40, rect(2, 2, 656, 36, None, "#ffd87b", 2, radius=6)), 60,
                                                        opacity=[(0, 255, "sineInOut"), (.5, 140, "sineInOut"), (1, 255)]))


def bake_hero_rebirth(out):
    """The rebirth screen's circle behind the hero, the glow of an empty slot, and the burst of a success."""
    effect(out, f"{EFFECTS}/T_wj_jinjie_2.csb", spin(shapes.seal(AMBER), 120, 240, flat=True) + sparkle(AMBER, (120, 40), 240, 10, 40))
    effect(out, f"{EFFECTS}/T_wj_jinjie_3.csb", glow(AMBER, 40, 90, loop=True))
    effect(out, f"{EFFECTS}/T_wj_jinjie_1.csb", burst(AMBER, 180, 50, 18) + rays(AMBER, 200, 60, opacity=fade(.15, .6))
           + placed(ring(AMBER, 200, 40, 3), scale=(1, .5)) + scatter(shapes.twinkle(AMBER), 200, 50, 16), density=2)


CODEX_QUALITIES = {2: "绿", 3: "蓝", 4: "紫", 5: "金", 6: "橙", 7: "红"}


def bake_codex_tabs(out):
    """The codex's quality tabs, lit and dim, and the viewer's mark of the highest forms."""
    sheet = out.sheet("meishu/ui/UI_Tujian")
    for number, word in CODEX_QUALITIES.items():
        colour = QUALITY[number]
        for state, depth, tone in ((1, .15, "gold"), (2, .55, "silver")):
            tab = rect(-30, -20, 60, 40, darker(colour, depth), INK, 1.2, radius=8) + letters(0, 0, word, 19, tone)
            sheet.add(f"UI_gg_yeqian_0{number}_0{state}.png", centred(64, 44, tab))
    sheet.add("UI_tj_pinzhi7_1.png", round_button(54, darker(QUALITY[7], .12), letters(0, 0, "红", 25)))
    sheet.add("UI_tj_pinzhi7_2.png", round_button(46, darker(QUALITY[7], .55), letters(0, 0, "红", 19, "silver")))
