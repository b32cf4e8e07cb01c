"""Countries, currencies and the three kinds of soldier."""
from art.furniture import COMMON, EMBLEMS
from art.kit.edition import traditional
from art.kit.ornament import gem, letters, medallion, spiral
from art.kit.palette import COUNTRIES, GILT, GOLD, GOLD_LEAF, INK, JADE, RED_LACQUER, STEEL, WOOD, shaded
from art.kit.svg import around, at, centred, circle, darker, ellipse, linear, mirrored, path, radial, rect, star, stroke, text

MAP_FOLDER = "meishu/ui/guozhanditu"


def emblem(country, tw=False):
    name, colour = COUNTRIES[country]
    name = traditional(name) if tw else name
    return centred(44, 44, medallion(19.5, colour, letters(0, -.5, name, 21, "white")))


def flag(country, tw=False):
    name, colour = COUNTRIES[country]
    return pennant(traditional(name) if tw else name, colour)


def commander_banner():
    """The banner of command, of no country: every lord's technology shows it."""
    return pennant("令", "#6a4a9a")


def pennant(name, colour):
    cloth = "M-15,-22Q2,-25 20,-21L15,-13L21,-6L15,1L20,9Q2,5 -15,9Z"
    pole = rect(-18, -23, 3, 51, WOOD, INK, .8) + path("M-16.5,-30L-13.5,-23H-19.5Z", GOLD_LEAF, INK, .8)
    return centred(46, 62, path(cloth, None, INK, 3.4) + path(cloth, shaded(colour, .2), GOLD, 1.5) + letters(0, -7.5, name, 20, "white") + pole)


def bake_countries(out):
    sheet = out.sheet(EMBLEMS)
    for country in COUNTRIES:
        sheet.add(f"UI_gg_{country}.png", emblem(country))
        sheet.add(f"UI_gzdt_{country}.png", flag(country))
        out.picture(f"{MAP_FOLDER}/UI_gzdt_{country}.png", flag(country))
    for country in ("wu", "huang"):
        out.picture(f"meishu/tw/UI_gzdt_{country}.png", flag(country, tw=True))
    # The tw edition finds every side's mark in its own folder, also where the name is written alike.
    for number, country in enumerate(("wei", "shu", "wu", "huang", "qin"), 1):
        out.picture(f"{MAP_FOLDER}/UI_gzdt_suoshu_0{number}.png", emblem(country))
        out.picture(f"meishu/tw/UI_gzdt_suoshu_0{number}.png", emblem(country, tw=True))


# Each of these fills about 60 by 60 around 0,0.

def ingot():
    rim = "#6a3808"
    return (ellipse(0, -3, 25, 8, "#c98418", rim, 1.6) + ellipse(0, -6, 14, 13.5, radial("#fffbd8", "#ffd348", "#e09a1c", centre=(.38, .25), radius=.8), rim, 1.6)
            + path("M-29,-10C-20,-8 -14,3 0,3S20,-8 29,-10C28,4 22,20 0,20S-28,4 -29,-10Z", linear("#fff0a0", "#f8c030", "#c47a10"), rim, 1.8)
            + stroke("M-23,-3C-17,1 -12,7 -2,7", "#fffbe0", 2) + mirrored(stroke(spiral(5, 13, 3.4, 270, 1), "#b06c10", 1)))


def coin():
    marks = "".join(text(x, y, word, 11, "#6a3410") for x, y, word in ((-13.5, 0, "铢"), (13.5, 0, "五")))
    return (circle(0, 0, 24, linear("#f8c890", "#c87838", "#8a4818", to=(1, 1)), "#48200a", 1.8) + circle(0, 0, 20, linear("#b86c30", "#eaa864", to=(1, 1)), "#7a3e14", 1)
            + rect(-6, -6, 12, 12, "#38180a", "#fad4a0", 1.6) + marks + stroke("M-18,-13A22,22 0 0 1 -4,-21.6", "#fff0d8", 1.6))


def coins():
    return at(9, -7, coin(), .8) + at(-5, 4, coin(), .95)


def tally():
    board = "M0,-28L16,-17L13,26H-13L-16,-17Z"
    return at(0, 0, path(board, GILT, INK, 1.6) + at(0, 0, path(board, RED_LACQUER, "#4a170c", 1.2), (.76, .85)) + letters(0, 2, "令", 19) + gem(0, -16, 2.6, JADE), rotate=14)


def honour():
    tails = mirrored(path("M2,8L15,4L21,27L13,23L7,29Z", shaded("#7a3fa8"), INK, 1.4))
    return tails + at(0, -5, path(star(10, 24, 19), GILT, INK, 1.5) + circle(0, 0, 15, shaded("#7a3fa8"), "#4a2a10", 1.4) + letters(0, 0, "誉", 19))


def prestige():
    ring = circle(0, -2, 22, radial("#c8f4d8", "#5cb88a", "#2a7454", centre=(.35, .3), radius=.8), "#123a2a", 1.7) + circle(0, -2, 6.5, "#123a2a", "#c8f4d8", 1.2)
    curls = at(0, -2, around(6, stroke(spiral(0, -14.4, 4, 90, 1.1), "#1f6446", 1.1)))
    return ring + curls + stroke("M0,-7V-28M0,3V20", "#c8301f", 2.6) + path("M-2,19H2L6,30H-6Z", RED_LACQUER, INK, 1)


def sword():
    return (path("M0,-32L5,-24V12H-5V-24Z", linear("#fff", STEEL, "#7c8896", to=(1, 0)), INK, 1.5) + rect(-2.6, 14, 5.2, 13, "#8c2018", INK, 1.2)
            + path("M-11,10Q0,14 11,10L9,16H-9Z", GILT, INK, 1.2) + circle(0, 28, 3.6, GILT, INK, 1.2))


def power():
    return mirrored(at(0, 0, sword(), rotate=42))


def spear():
    return at(0, 0, rect(-2.2, -4, 4.4, 34, "#e0b070", INK, 1.3) + path("M0,-6L9,9L3,6L0,11L-3,6L-9,9Z", "#ffe9a8", INK, 1.2)
              + path("M0,-32L8.5,-12L0,-3L-8.5,-12Z", linear("#fff", "#a8b4c0", to=(1, 0)), INK, 1.5), rotate=42)


def shield():
    shape = "M0,-25Q10,-18 21,-19C22,4 14,19 0,27C-14,19 -22,4 -21,-19Q-10,-18 0,-25Z"
    return path(shape, GILT, INK, 1.6) + at(0, 0, path(shape, shaded(STEEL, .4), INK, 1.2), .74) + gem(0, -1, 5.5, GOLD)


def bow():
    limb = "M-25,7Q-19,7 -17,-2Q0,-22 17,-2Q19,7 25,7"
    return at(0, 0, stroke("M-23,7L0,19L23,7", "#fff6d8", 1.6) + stroke(limb, INK, 7) + stroke(limb, "#f0c468", 4.2) + stroke("M0,22V-20", INK, 4.6)
              + stroke("M0,22V-20", "#fff6d8", 2.4) + path("M0,-31L6,-18H-6Z", "#fff", INK, 1.3), rotate=45)


def bake_currencies(out):
    sheet = out.sheet(COMMON)
    for name, body in (("yuanbao", ingot()), ("tongqian", coins()), ("rongyu", honour())):
        sheet.add(f"UI_gg_{name}_01.png", centred(32, 32, at(0, 0, body, .52)))
        sheet.add(f"UI_gg_{name}_02.png", centred(64, 64, body))
    sheet.add("UI_gg_junling.png", centred(34, 34, at(0, 0, tally(), .57)))
    for name, small, body in (("zhaomuzhi", "prestige", prestige()), ("zhanli", "power", power())):
        sheet.add(f"UI_gg_{name}.png", centred(64, 64, body))
        sheet.add(f"icon_{small}.png", centred(32, 32, at(0, 0, body, .5)))
    for name, word, colour, body in (("gongji", "枪", "#b5301f", spear()), ("fangyu", "盾", "#33659f", shield()), ("yuancheng", "弓", "#2f8562", bow())):
        sheet.add(f"UI_gg_{name}.png", centred(32, 32, medallion(14, darker(colour, .05), at(0, 0, body, .38))))
        sheet.add(f"UI_{name}.png", centred(32, 32, medallion(14, colour, letters(0, 0, word, 15, "white"))))
