"""Quality frames, stars, ranks and the small marks that sit on other things."""
from art.furniture import BADGES, COMMON, DIGITS
from art.kit.ornament import TONES, chamfered, cloud, corners, gem, letters, medallion, notched, outlined, spiral, text_width
from art.kit.palette import GILT, GOLD, GOLD_LEAF, INK, QUALITY, RED_LACQUER, STEEL, shaded
from art.kit.svg import (SERIF, Drawing, alpha, around, at, centred, circle, darker, glow, lighter, linear, mirrored, path, polar, polygon,
                         radial, rect, star, stroke, text)

SLOT = 78
TOP_VIP_LEVEL = 14


def quality_rim(quality):
    colour = QUALITY[quality]
    metal = linear(lighter(colour, .6), colour, darker(colour, .35), colour, to=(1, 1))
    body = rect(3.2, 3.2, 71.6, 71.6, None, INK, 5.6, radius=5) + rect(3.2, 3.2, 71.6, 71.6, None, metal, 3.4, radius=5)
    if quality >= 3:
        mount = path("M0,0H15L12,4.4H7.4L4.4,7.4V12L0,15Z", GOLD_LEAF if quality >= 5 else lighter(colour, .55), INK, .9)
        body += corners(SLOT, SLOT, mount + (gem(3.4, 3.4, 2.7, colour) if quality >= 6 else ""), .8)
    return body


def quality_ground(colour):
    return rect(3, 3, 72, 72, radial(darker(colour, .2), darker(colour, .78), centre=(.5, .55), radius=.7), radius=5)


def five_star(radius, face, facet, rim):
    facets = "".join(polygon([(0, 0), polar(radius, angle), polar(radius * .5, angle + 36)]) for angle in range(0, 360, 72))
    return at(0, radius * .08, path(star(5, radius, radius * .5), face, rim, radius * .24, paint_order="stroke") + path(facets, facet))


def lit_star(radius):
    return five_star(radius, linear("#fff8c0", "#ffc830"), "#d9801060", "#5a2a08")


def soul_frame(colour):
    wisps = around(4, at(0, -27, path("M-13,2C-8,-6 4,-7 13,-2C6,-3 3,-1 5,2C-1,-2 -7,-1 -13,2Z", lighter(colour, .55), darker(colour, .6), .7)), 45)
    return centred(64, 64, circle(0, 0, 26.5, None, darker(colour, .7), 4.4) + circle(0, 0, 26.5, None, shaded(colour, .4), 2.6) + wisps
                   + at(-18, 18, circle(0, 0, 8, darker(colour, .55), lighter(colour), 1) + text(0, 0, "魂", 11, "#fff")))


def bake_qualities(out):
    sheet = out.sheet(COMMON)
    for quality, colour in QUALITY.items():
        sheet.add(f"UI_gg_pingzhikuang_{quality}.png", Drawing(SLOT, SLOT, quality_ground(colour) + quality_rim(quality)))
        sheet.add(f"quality_rim_{quality}.png", Drawing(SLOT, SLOT, quality_rim(quality)))
        sheet.add(f"UI_gg_jianghun{quality}.png", soul_frame(colour))
        ground = rect(3, 3, 114, 154, linear(darker(colour, .82), darker(colour, .35), darker(colour, .75)), radius=6)
        rim = rect(3, 3, 114, 154, None, INK, 5.4, radius=6) + rect(3, 3, 114, 154, None, colour, 3, radius=6)
        sheet.add(f"quality_card_{quality}.png", Drawing(120, 160, ground + rim + path(notched(8, 8, 104, 144, 6), None, alpha(colour, .5), 1)), slice=18)
        if quality > 1:
            stars = "".join(at((i - (quality - 2) / 2) * 17, 0, lit_star(8)) for i in range(quality - 1))
            sheet.add(f"UI_gg_pinzhi_0{quality}.png", centred(108, 20, stars))
    # The highest quality is 11 in the tables, and some names are made from that number.
    sheet.add("UI_gg_pingzhikuang_11.png", Drawing(SLOT, SLOT, quality_ground(QUALITY[7]) + quality_rim(7)))
    sheet.add("UI_gg_jianghun11.png", soul_frame(QUALITY[7]))
    empty = rect(2, 2, 74, 74, radial("#54392a", "#2a1a12", radius=.7), INK, 1.4, radius=6) + rect(4, 4, 70, 70, None, "#a07a40", 1.4, radius=4.5)
    sheet.add("UI_gg_touxiangdi.png", Drawing(SLOT, SLOT, empty + at(34, 41, cloud("#4a3122", "#6e5034"), .7)))
    glowing = "".join(rect(7, 7, 76, 76, None, alpha("#ffd040", .2), line, radius=8) for line in (13, 9, 6))
    sheet.add("selection.png", Drawing(90, 90, glowing + rect(7, 7, 76, 76, None, "#fff4b0", 2.4, radius=7)), slice=20)


def bake_stars(out):
    sheet = out.sheet(COMMON)
    sheet.add("UI_gg_xingji1.png", centred(26, 26, lit_star(11)))
    sheet.add("UI_gg_xingji2.png", centred(26, 26, five_star(11, linear("#8a7a66", "#5a4a3c"), "#00000030", "#2a1c14")))
    sheet.add("star_large.png", centred(72, 72, lit_star(31)))
    sheet.add("star_large_dim.png", centred(72, 72, five_star(31, linear("#8a7a66", "#5a4a3c"), "#00000030", "#2a1c14")))
    pennant = "M16,196V16L33,30L50,16V196Z"
    hanging = path(pennant, linear("#701713", "#a92c20"), INK, 1.4) + stroke("M19.5,196V24M46.5,196V24", GOLD, .9) + rect(11, 193, 44, 6, GILT, INK, 1, radius=3)
    sheet.add("UI_gg_xingjidi.png", Drawing(66, 204, at(0, 204, hanging, (1, -1))))


def vip_badge(level):
    colour = ("#6a6258", "#2f7a5a", "#33659f", "#7a3fa8", "#b5301f")[(level + 3) // 4]
    shape = "M-22,-9.5H22L27.5,0L22,9.5H-22L-27.5,0Z"
    return centred(58, 24, path(shape, None, INK, 3.6) + path(shape, shaded(colour, .25), GILT, 1.8) + letters(0, -.3, f"VIP{level}", 13, font=SERIF))


def stamp(words, colour):
    """A seal pressed on at a slant."""
    width = text_width(words, 20) + 18
    seal = rect(-width / 2, -17, width, 34, "#fff6e0b0", colour, 2.6, radius=5) + rect(4 - width / 2, -13, width - 8, 26, None, colour, .9, radius=2)
    return centred(width + 12, 58, at(0, 0, seal + text(0, 0, words, 20, colour, font=SERIF), rotate=-12))


def tag_badge(words, colour):
    """A small lacquer label for the corner of a card."""
    width = text_width(words, 14) + 12
    return centred(width + 4, 24, path(chamfered(-width / 2, -10, width, 20, 4), shaded(colour, .22), INK, 3, paint_order="stroke")
                   + path(chamfered(-width / 2, -10, width, 20, 4), None, GOLD, 1) + text(0, 0, words, 14, "#fff6d8"))


def padlock():
    return (stroke("M-7,-2V-8A7,7 0 0 1 7,-8V-2", INK, 6) + stroke("M-7,-2V-8A7,7 0 0 1 7,-8V-2", STEEL, 3.4)
            + rect(-13, -3, 26, 19, GILT, INK, 1.4, radius=4) + circle(0, 4.5, 2.8, INK) + stroke("M0,5V11", INK, 2.2)
            + mirrored(stroke(spiral(8, 6.5, 3, 0, 1), "#7a4c18", .8)))


def bake_marks(out):
    common, sheet = out.sheet(COMMON), out.sheet(BADGES)
    common.add("UI_gg_tishi.png", centred(20, 20, circle(0, 0, 8.6, "#fff4d8", "#5a120e", 1) + gem(0, 0, 7, "#f0281c")))
    common.add("UI_gg_weiyi.png", centred(26, 26, medallion(11, "#b5301f", text(0, 0, "唯", 12.5, "#fff6d8"))))
    piece = "M-8,-6H-3A3.4,3.4 0 1 1 2,-6H7V-1A3.4,3.4 0 1 1 7,4V9H-8V4A3,3 0 1 0 -8,-1Z"
    common.add("UI_gg_suipian.png", centred(28, 28, at(-1, 0, path(piece, shaded("#58b8e8", .45), "#0e2044", 1.4))))
    common.add("UI_gg_kechuandai.png", centred(34, 34, glow(0, 0, 17, 17, "#b0ff80", .6)
                                               + outlined(["M-11,-3.4H11V3.4H-11Z", "M-3.4,-11H3.4V11H-3.4Z"], "#7be04c", "#10300e", 1.4)))
    for level in range(TOP_VIP_LEVEL + 1):
        sheet.add(f"UI_vip_{level}.png", vip_badge(level))
        out.picture(f"meishu/ui/guozhanditu/UI_vip_{level}.png", vip_badge(level))
    sheet.add("lock.png", centred(32, 38, padlock()))
    arrow = "M0,-13L12,1H5V12H-5V1H-12Z"
    for name, angle, face, rim in (("up", 0, *TONES["green"]), ("down", 180, *TONES["red"]), ("right", 90, *TONES["gold"])):
        sheet.add(f"arrow_{name}.png", centred(30, 30, at(0, 0, path(arrow, face, rim, 1.5), rotate=angle)))
    for rank, colour in enumerate(("#eab030", "#aab8c8", "#c07a44"), 1):
        tails = mirrored(path("M2,8L15,4L21,25L13,22L8,28Z", RED_LACQUER, INK, 1))
        coin = path(star(14, 20, 17.4), shaded(colour, .45), INK, 1.2) + circle(0, 0, 14, shaded(colour, .3, (0, -1)), darker(colour, .5), 1)
        sheet.add(f"rank_{rank}.png", centred(48, 54, at(0, -4, tails + coin + letters(0, -.5, str(rank), 20, "white", SERIF))))
    for name, words, colour in (("claimed", "已领取", "#b5301f"), ("done", "已完成", "#2a7a48"), ("sold", "已售罄", "#b5301f"), ("passed", "已通关", "#b5301f")):
        sheet.add(f"stamp_{name}.png", stamp(words, colour))
    for name, words, colour in (("new", "新", "#c8301f"), ("hot", "热", "#e07018"), ("advised", "推荐", "#2f8562"), ("fielded", "上阵", "#33659f")):
        sheet.add(f"tag_{name}.png", tag_badge(words, colour))


def bake_digits(out):
    sheet = out.sheet(DIGITS)
    widths = dict.fromkeys("0123456789+-x", 21) | dict.fromkeys(".:", 12) | {"/": 17, "%": 32, "万": 34}
    for tone in ("gold", "white", "red", "green", "blue"):
        for character, width in widths.items():
            name = character if character.isdigit() else ord(character)
            sheet.add(f"digit_{tone}_{name}.png", centred(width + 2, 36, letters(0, -1, character, 30, tone, SERIF)))
