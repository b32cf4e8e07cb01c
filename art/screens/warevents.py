"""The country war's own panels and marks: fog camps, the world boss, the war on a country, the treasure cities and
the schedule, and the effects of a lord's fall, a boss's last blow and a country's victory."""
from art.effects.effect import effect, layer, placed
from art.effects.families import AMBER, banner, burst, glow, ring, rays, scatter, sparkle
from art.effects import shapes
from art.furniture.emblems import emblem, flag
from art.kit.ornament import cloud, corners, fret_corner, gem, letters, lettering, medallion
from art.kit.palette import COUNTRIES, GILT, GOLD, GOLD_LEAF, INK, JADE, LACQUER, PALE_GOLD, PAPER, RED_LACQUER, WOOD, shaded
from art.kit.svg import SANS, Drawing, alpha, at, centred, circle, darker, ellipse, glow as haze, lighter, linear, path, polygon, rect, star, stroke, text

SHEET = "meishu/ui/UI_Guozhan"
EFFECTS = "csb/texiao/ui"
# Sides 1 to 3 are the countries as the server numbers them from 0.
SIDES = ("shu", "wei", "wu")


def plate(width, height, words, colour=LACQUER, size=18):
    """A lacquered title strip with gilt edges."""
    body = rect(2, 2, width - 4, height - 4, linear(lighter(colour, .25), colour, darker(colour, .35)), GOLD, 1.5, radius=height / 3)
    return Drawing(width, height, body + letters(width / 2, height / 2, words, size))


def tab_arrow():
    """The handle that slides a side panel in and out."""
    shape = "M4,4H30Q40,4 40,14V50Q40,60 30,60H4Z"
    arrow = path("M14,20L28,32L14,44Z", GOLD_LEAF, INK, 1)
    return Drawing(44, 64, path(shape, linear("#4a2b1b", "#2a1710"), GOLD, 1.5) + arrow)


def camp():
    """A fog army's camp: tents under a pall of grey."""
    mist = haze(60, 78, 58, 30, "#6a7078", .55)
    tent = lambda x, s: at(x, 70, path("M-30,20L0,-22L30,20Z", linear("#5a4a3c", "#2e241c"), INK, 1.4)
                            + path("M-6,20L0,4L6,20Z", "#120c08") + rect(-1, -34, 2, 14, WOOD) + path("M1,-34L14,-30L1,-26Z", "#6a2a8a"), s)
    return Drawing(120, 120, mist + tent(38, .8) + tent(82, .8) + tent(60, 1) + ellipse(60, 96, 52, 8, alpha(INK, .35)))


def row_band(colour):
    return Drawing(650, 23, rect(0, 0, 650, 23, linear(alpha(colour, .0), alpha(colour, .55), alpha(colour, .0), to=(1, 0))))


def own_row():
    return Drawing(210, 35, rect(1, 2, 208, 31, alpha("#ffd87b", .28), alpha(GOLD, .9), 1.2, radius=6))


def boss_head():
    """The demon king's face: horns, a crown of fire and red eyes."""
    face = circle(0, 4, 22, linear("#5a2a5a", "#2a0e2a"), INK, 1.5)
    horns = path("M-14,-10Q-30,-26 -24,-38Q-18,-22 -6,-16Z", "#e8dcc0", INK, 1) + path("M14,-10Q30,-26 24,-38Q18,-22 6,-16Z", "#e8dcc0", INK, 1)
    eyes = ellipse(-8, 2, 4, 2.4, "#ff3a2a") + ellipse(8, 2, 4, 2.4, "#ff3a2a")
    mouth = path("M-9,14Q0,20 9,14", None, "#ffb08a", 1.5)
    return centred(64, 64, haze(0, 0, 30, 30, "#a02a8a", .5) + horns + face + eyes + mouth)


def stance(words, colour):
    """The round seal that says whether a country attacks or defends."""
    return centred(56, 56, medallion(24, colour, letters(0, 0, words, 24, "white")))


def lord_state(alive):
    colour = JADE if alive else "#5a5048"
    return centred(72, 28, rect(-34, -12, 68, 24, linear(lighter(colour, .2), darker(colour, .2)), GOLD, 1, radius=12)
                   + text(0, 1, "主公存活" if alive else "主公阵亡", 14, "white", font=SANS))


def treasure_city(index):
    walls = ["#8a6a4a", "#6a7a8a", "#7a5a6a", "#5a7a5a"][index - 1]
    body = rect(-44, -6, 88, 40, linear(lighter(walls, .2), darker(walls, .3)), INK, 1.5)
    towers = "".join(rect(x - 9, -26, 18, 24, linear(lighter(walls, .3), walls), INK, 1.2) + path(f"M{x - 13},-26L{x},-42L{x + 13},-26Z", LACQUER, INK, 1) for x in (-34, 0, 34))
    gate = path("M-10,34V18Q0,6 10,18V34Z", "#1e140e")
    return centred(120, 100, at(0, 12, cloud(alpha("#ffffff", .4), alpha(GOLD, .4)), 1.6) + body + towers + gate)


def country_mark(country):
    return emblem(country)


def ornate_frame(size, bright):
    colour = "#ffd87b" if bright else GOLD
    ring_ = circle(size / 2, size / 2, size / 2 - 4, None, colour, 3 if bright else 2)
    inner = circle(size / 2, size / 2, size / 2 - 10, alpha("#2a1710", .35), alpha(colour, .6), 1)
    return Drawing(size, size, (haze(size / 2, size / 2, size / 2, size / 2, "#ffd87b", .45) if bright else "") + ring_ + inner
                   + corners(size, size, fret_corner(colour), 4))


def pointer():
    return centred(28, 28, path("M0,12L-10,-6H10Z", GOLD_LEAF, INK, 1.2) + circle(0, -9, 3, LACQUER))


def event_button(colour, body, pressed=False):
    """A round button of the map's timed events; its word is the button's own title."""
    shade = darker(colour, .25) if pressed else colour
    return centred(58, 58, medallion(27, shade, at(0, -4, body, .8)))


def chest():
    return rect(-14, -6, 28, 18, linear("#e8b44a", "#9a6420"), INK, 1.2, radius=2) + rect(-14, -12, 28, 8, linear("#f4d27a", "#c08a30"), INK, 1.2, radius=3)


def jewel():
    return gem(0, -2, 12, "#7ad0ff")


def crossed_blades():
    blade = path("M-2,-16L2,-16L2,12L-2,12Z", "#e8ecf0", INK, .8)
    return at(0, 0, blade, 1, 35) + at(0, 0, blade, 1, -35)


def bake_event_buttons(out):
    sheet = out.sheet(SHEET)
    sheet.add("UI_zd_underline.png", Drawing(56, 2, rect(0, 0, 56, 2, alpha("#3a2410", .8))))
    for number, pressed in ((1, False), (2, True)):
        sheet.add(f"UI_qiankunmibao_anniu{number}.png", event_button(JADE, jewel(), pressed))
    for number, pressed in ((1, False), (2, True)):
        sheet.add(f"UI_mgz_anniu_{number}.png", event_button(LACQUER, crossed_blades(), pressed))
        sheet.add(f"UI_mgz_lingjiang_{number}.png", event_button("#b0781e", chest(), pressed))


def bake_pictures(out):
    sheet = out.sheet(SHEET)
    sheet.add("UI_boss_zhandoupaihangbiaoti.png", plate(180, 30, "伤害排名", size=17))
    sheet.add("UI_boss_zhankai.png", tab_arrow())
    sheet.add("UI_boss_zhandoupaihangziji.png", own_row())
    sheet.add("UI_boos_touxiang.png", boss_head())
    sheet.add("UI_mw_yingzhai.png", camp())
    sheet.add("UI_gx_paihangbanghengtiao_1.png", row_band("#c8a060"))
    sheet.add("UI_gx_paihangbanghengtiao_2.png", row_band("#806040"))
    sheet.add("UI_mgz_jingong.png", stance("攻", LACQUER))
    sheet.add("UI_mgz_fangshou.png", stance("守", "#2f62a8"))
    for number, country in enumerate(SIDES, 1):
        name, colour = COUNTRIES[country]
        sheet.add(f"UI_mgz_guishutu_{number}.png", flag(country))
        sheet.add(f"UI_mgz_guishuzi_{number}.png", plate(64, 28, f"{name}国", colour, 16))
        sheet.add(f"UI_qiankunmibao_guo{number}.png", country_mark(country))
    sheet.add("UI_mgz_zhuangtai_1.png", lord_state(True))
    sheet.add("UI_mgz_zhuangtai_2.png", lord_state(False))
    for index in range(1, 5):
        sheet.add(f"UI_qiankunmibao_chengchi{index}.png", treasure_city(index))
    sheet.add("UI_qiankunmibao_tubiaohuawen1.png", ornate_frame(134, False))
    sheet.add("UI_qiankunmibao_tubiaohuawen2.png", ornate_frame(156, True))
    sheet.add("UI_gzdt_huodong_zhishi.png", pointer())


def bake_boss_ground(out):
    """The boss panel's ground: a dark sky over the centre city with the demon's glow behind it."""
    sky = rect(0, 0, 620, 400, linear("#2a1230", "#4a1a2a", "#2a1710"))
    fire = haze(310, 150, 260, 120, "#c8402a", .45) + haze(310, 120, 140, 80, "#ffb040", .3)
    hills = path("M0,300Q120,240 220,280T420,260T620,290V400H0Z", "#1a0e10")
    # Without words, so the tw edition's twins, which its price helper reaches, are the same board.
    for picture in ("ui/BackGround/UI_boss_zhubandi", "tw/UI_boss_zhubandi", "tw/UI_boss_zhubandi_1"):
        out.picture(f"meishu/{picture}.png", Drawing(620, 400, sky + fire + hills + corners(620, 400, fret_corner(), 10)))


def fallen_lord(country):
    """A lord's fall: the country's flag breaks and the word rises over it."""
    name, colour = COUNTRIES[country]
    flagged = layer(centred(92, 124, at(0, 0, flag(country).body, 2)), 100, pos=[(0, (0, 0)), (.5, (0, 0), "quadIn"), (1, (0, -40))],
                    rotation=[(0, 0), (.45, 0, "quadIn"), (1, 28)], opacity=[(0, 0), (.1, 255), (.8, 255), (1, 0)])
    return (placed(burst(colour, 180, 40), delay=4) + flagged + placed(banner(f"{name}国主公阵亡", 44, colour=darker(colour, .2), length=110), 0, 90, delay=18)
            + placed(scatter(shapes.twinkle(AMBER), 220, 50, 12), delay=10))


def bake_effects(out):
    effect(out, f"{EFFECTS}/T_gz_zhugongjisha.csb", {f"animation{index}": fallen_lord(country) for index, country in enumerate(SIDES)}, density=2)
    effect(out, f"{EFFECTS}/T_u_mowangzhongjiezhe.csb", burst("#ff7a3a", 120, 36) + placed(banner("终结者", 40, length=60, stays=True), delay=6))
    effect(out, f"{EFFECTS}/T_u_mowangzhongjiezhezixunhuan.csb", banner("终结者", 40, length=60, settled=True) + sparkle(AMBER, (90, 30), 60, 8))
    effect(out, f"{EFFECTS}/T_gz_mieguoshenglitx.csb", {"animation0": rays(AMBER, 170, 50) + burst(AMBER, 140, 40),
                                                       "animation1": glow(AMBER, 80, 90, loop=True) + sparkle(AMBER, (70, 40), 90, 8)})
