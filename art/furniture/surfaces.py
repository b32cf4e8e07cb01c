"""Windows, plaques, panels and rows."""
import math
import random

from art.furniture import COMMON, SURFACES
from art.kit.ornament import cloud, corners, disc, fret_band, fret_corner, gem, lettering, notched, outlined, spiral
from art.kit.palette import BRONZE, GILT, GOLD, INK, JADE, PALE_GOLD, RED_LACQUER
from art.kit.svg import (Drawing, alpha, at, centred, circle, darker, glow, group, linear, masked, mirrored, path, pattern, radial, rect,
                         smooth, stroke)

PARCHMENT = linear("#f8eed4", "#f0e0ba", "#e6d0a0")
NIGHT = linear("#3a251b", "#24160f")


def inset_rect(width, height, inset, *style, **attributes):
    return rect(inset, inset, width - 2 * inset, height - 2 * inset, *style, **attributes)


def inner_shadow(width, height, inset, colour, depth=8, strength=.2):
    return "".join(inset_rect(width, height, inset + i + .5, None, alpha(colour, strength * (1 - i / depth) ** 2), 1) for i in range(depth))


def corner_mount():
    """The gilt cloud-head that caps a corner of a window."""
    half = "M0,0H46C44,5 40,7 36,6C37,12 30,15 26,11C27,18 23,22 19,19Z"
    turned = "matrix(0 1 1 0 0 0)"
    metal = linear("#fff0b8", "#e0b45a", "#a06c26", span=(0, 0, 26, 26))
    rim, face = path(half, INK, INK, 2.4), path(half, metal, metal, .4) + stroke(spiral(30, 6, 4, 90, 1) + "M14,3.5H23", "#7a4c18", 1)
    return rim + group(rim, transform=turned) + face + group(face, transform=turned) + gem(10, 10, 4.4, JADE)


def window(paper, shade, line):
    size = 200
    body = "".join(inset_rect(size, size, i, "#00000018", radius=12 - i) for i in range(4))
    body += inset_rect(size, size, 4, linear("#6e2418", "#4c1911", "#38130d"), INK, 1.5, radius=5)
    body += inset_rect(size, size, 6.5, None, "#c0924a", 1, radius=3) + inset_rect(size, size, 10.5, None, "#ffffff14", 3)
    body += inset_rect(size, size, 15.5, None, INK, 4) + inset_rect(size, size, 16, paper, GOLD, 2) + inner_shadow(size, size, 17, shade, 12, .3)
    body += corners(size, size, at(0, 0, fret_corner(line, 1.3), .85), 25) + corners(size, size, corner_mount(), 2.5)
    return Drawing(size, size, body)


def plaque():
    board = "M-92,-20H92Q96,-11 104,-9Q108,-3 112,0Q108,3 104,9Q96,11 92,20H-92Q-96,11 -104,9Q-108,3 -112,0Q-108,-3 -104,-9Q-96,-11 -92,-20Z"
    wings = mirrored(at(113, 4, cloud(linear("#fff0b8", "#d9a94e", span=(0, -14, 0, 14)), "#4a2a10", 1.3), .82))
    body = wings + at(0, 2.5, path(board, "#00000060", "#00000060", 5)) + path(board, None, INK, 6.5) + path(board, RED_LACQUER, GILT, 4)
    body += at(0, 0, path(board, None, "#ffd98a70", .9), (.95, .76)) + rect(-88, -17, 176, 14, linear("#ffffff30", "#ffffff00"))
    return centred(300, 54, body + mirrored(gem(99, 0, 3, JADE)))


def ridges(width, base, height, seed):
    chance = random.Random(seed)
    crest = [(x, base - height * chance.uniform(.1, 1) * (.25 + .75 * abs(math.cos(x / width * math.pi)))) for x in range(-40, width + 80, 36)]
    return smooth(crest) + f"V{base + 40}H-40Z"


def watermark():
    """Ink hills for the foot of a sheet of parchment."""
    hills = "".join(path(ridges(600, base, height, base), linear(alpha("#7a6238", strength), "#7a623800"))
                    for base, height, strength in ((96, 100, .15), (116, 70, .2)))
    return Drawing(600, 120, masked(rect(0, 0, 600, 120, linear("#000", (.06, "#fff"), (.94, "#fff"), "#000", to=(1, 0))), hills))


def beam():
    body = rect(0, 50, 960, 10, linear("#00000070", "#00000000")) + rect(0, 0, 960, 50, linear("#2a110c", "#561c13", "#3a140e"))
    return Drawing(960, 60, body + at(2, 36, fret_band(960, 7, "#dcb45f48", .9)) + rect(-2, 47, 964, 4, GILT, INK, 1))


def page_title():
    flag = "M0,0H232C228,14 214,16 212,28C210,42 196,52 176,52H0Z"
    body = at(218, 34, cloud(linear("#fff0b8", "#d9a94e", span=(0, -14, 0, 14)), "#4a2a10"), .85)
    body += at(-4, -3, path(flag, None, INK, 6.5) + path(flag, RED_LACQUER, GILT, 4) + at(0, 0, path(flag, None, "#ffd98a60", 1), (.965, .89)))
    return Drawing(262, 58, body + at(22, 24, path("M0,-8L7,0L0,8L-7,0Z", GILT, INK, 1) + gem(0, 0, 2.6, JADE)))


def page_backdrop():
    motif = cloud("#26383a", "#3c524e", 1)
    weave = pattern(160, 110, at(36, 26, motif, .9) + at(122, 82, motif, .9, flip=True))
    body = rect(0, 0, 960, 720, "#233436") + rect(0, 0, 960, 720, weave) + glow(480, 330, 560, 380, "#6a8a78", .3)
    return Drawing(960, 720, body + rect(0, 0, 960, 720, radial((.55, "#0a101400"), "#0a1014c0", radius=.75)))


def bake_windows(out):
    sheet = out.sheet(SURFACES)
    sheet.add("window.png", window(PARCHMENT, "#8a5a20", "#b08a4a90"), slice=60)
    sheet.add("window_dark.png", window(NIGHT, "#000", "#dcb45f60"), slice=60)
    sheet.add("plaque.png", plaque(), slice=(66, 0))
    sheet.add("watermark.png", watermark())
    sheet.add("page_beam.png", beam())
    sheet.add("page_title.png", page_title(), slice=(40, 0, 96, 0))
    out.picture("meishu/ui/BackGround/page.jpg", page_backdrop(), 1.5)


def card(fill, edge, thread, width=96, height=72):
    body = rect(1, 3, width - 2, height - 3, "#40240c38", radius=7) + rect(1.2, 1.2, width - 2.4, height - 4, fill, edge, 1.4, radius=6)
    return Drawing(width, height, body + path(notched(5, 5, width - 10, height - 11.5, 4), None, thread, .9))


def lacquer_panel(fill, size=96):
    body = inset_rect(size, size, 1, fill, INK, 1.5, radius=6) + inset_rect(size, size, 2.6, None, "#c0924a", 1.4, radius=4.5)
    return Drawing(size, size, body + corners(size, size, at(0, 0, fret_corner("#dcb45fa0", 1.8), .55), 7))


def scroll():
    roller = (rect(6, 2, 10, 156, linear("#8a5a1e", "#fff0b8", "#a06c26", to=(1, 0)), INK, 1.2, radius=4)
              + rect(2, 10, 18, 140, linear("#5a1410", "#c8452f", "#701713", to=(1, 0)), INK, 1.2, radius=3))
    body = rect(12, 16, 176, 128, PARCHMENT, "#5a3a1a", 1.2) + stroke("M20,21H180M20,139H180", "#9c2a21a0", 3.5) + stroke("M20,26H180M20,134H180", BRONZE, .7)
    return Drawing(200, 160, body + mirrored(rect(20, 17, 14, 126, linear("#5a3a1a60", "#5a3a1a00", to=(1, 0))) + roller, 100))


def fading_band(width, height, colour, opacity, edge=None, fade=.2):
    def across(paint, strength):
        return linear(alpha(paint, 0), (fade, alpha(paint, strength)), (1 - fade, alpha(paint, strength)), alpha(paint, 0), to=(1, 0))

    edges = "".join(rect(0, y, width, 1.2, across(edge, 1)) for y in (0, height - 1.2)) if edge else ""
    return Drawing(width, height, rect(0, 0, width, height, across(colour, opacity)) + edges)


def tip_plate(width=200, height=60):
    """A floating tip's own plate: a pill of ink in a ring of light, so that it never reads as part of what lies under
    it, such as the subtitle of a dialog."""
    halo = "".join(rect(8 - i, 6 - i, width - 16 + 2 * i, 40 + 2 * i, None, alpha(GOLD, .55 - .1 * i), 1.2, radius=20 + i)
                   for i in range(1, 6))
    shade = rect(10, 12, width - 20, 42, alpha(INK, .35), radius=21)
    body = rect(8, 6, width - 16, 40, linear("#2a1a12fa", "#0e0806fa"), INK, 1.5, radius=20)
    return Drawing(width, height, shade + halo + body + rect(11, 9, width - 22, 34, None, PALE_GOLD, 1.4, radius=17))


def ribbon():
    tail = path("M84,-8H118L108,5L118,18H84Z", linear("#8c2018", "#5a120e"), INK, 1.2) + path("M84,13H98L84,18Z", "#30090a")
    band = rect(-98, -17, 196, 30, RED_LACQUER, INK, 1.2, radius=2) + stroke("M-97,-13.5H97M-97,9.5H97", GOLD, 1)
    return centred(240, 40, mirrored(tail) + band)


def divider():
    half = rect(14, -.6, 186, 1.2, linear(BRONZE, alpha(BRONZE, 0), to=(1, 0))) + stroke(spiral(13, -2.6, 3, 180, 1), BRONZE, 1)
    return centred(400, 14, mirrored(half) + path("M0,-5.5L7,0L0,5.5L-7,0Z", GOLD, BRONZE, 1) + circle(0, 0, 1.5, "#9c2a21"))


def bake_panels(out):
    sheet = out.sheet(SURFACES)
    sheet.add("panel_inset.png", Drawing(64, 64, inset_rect(64, 64, 1, "#8a622c34", "#8a5f2690", 1, radius=4)
                                         + inner_shadow(64, 64, 1.5, "#5a3a14", 5, .2)), slice=14)
    sheet.add("panel_paper.png", Drawing(96, 96, inset_rect(96, 96, 1, PARCHMENT, "#6a4420", 1.5, radius=4) + inner_shadow(96, 96, 2, "#8a5a20")
                                         + corners(96, 96, at(0, 0, fret_corner("#b08a4a", 1.8), .6), 7)), slice=28)
    sheet.add("panel_dark.png", lacquer_panel(NIGHT), slice=28)
    sheet.add("panel_red.png", lacquer_panel(linear("#8c281c", "#541410")), slice=28)
    sheet.add("panel_glass.png", Drawing(48, 48, inset_rect(48, 48, 1, "#1c120cc0", "#dcb45f90", 1, radius=7)), slice=12)
    sheet.add("panel_scroll.png", scroll(), slice=(40, 32))
    sheet.add("row.png", card(linear("#fffaea", "#f3e3bd"), "#a07a40", "#d2b578"), slice=16)
    sheet.add("row_selected.png", card(linear("#fff3c0", "#f7cf7c"), "#b5402a", "#d98a38"), slice=16)
    sheet.add("row_disabled.png", card(linear("#ddd0b4", "#cbbb98"), "#94805c", "#b4a27c"), slice=16)
    sheet.add("row_dark.png", card(linear("#54362466", "#2a181066"), "#a07a40", "#dcb45f40"), slice=16)
    sheet.add("field.png", Drawing(96, 44, inset_rect(96, 44, 1.5, linear("#1e120c", "#3c281c"), "#c0924a", 1.6, radius=6)
                                   + inner_shadow(96, 44, 3, "#000", 4, .4)), slice=12)
    sheet.add("pill.png", Drawing(80, 28, inset_rect(80, 28, 1, "#1c120cd0", "#c0924a", 1.2, radius=13)), slice=(15, 0))
    sheet.add("nameplate.png", Drawing(88, 28, path(notched(1, 1, 86, 26, 5), "#2a1410e8", INK, 2) + path(notched(2, 2, 84, 24, 5), None, GOLD, 1.1)), slice=10)
    sheet.add("bubble.png", Drawing(96, 64, outlined(["M12,2H84Q94,2 94,12V42Q94,52 84,52H32L16,62L19,52H12Q2,52 2,42V12Q2,2 12,2Z"],
                                                     "#fffaea", "#6a4420", 1.4)), slice=(36, 14, 14, 24))
    sheet.add("band.png", fading_band(240, 32, "#1c120c", .8, GOLD), slice=(0, 4))
    # Behind what a pop-up hands out: dark enough that nothing of the screen beneath reads through it.
    sheet.add("band_deep.png", fading_band(240, 32, "#1c120c", .96, GOLD, fade=.12), slice=(0, 4))
    sheet.add("band_red.png", fading_band(240, 32, "#9c2a21", .95, PALE_GOLD), slice=(0, 4))
    sheet.add("band_paper.png", fading_band(240, 28, "#b08a4a", .38))
    sheet.add("ribbon.png", ribbon(), slice=(42, 0))
    sheet.add("divider.png", divider())
    sheet.add("rule.png", fading_band(200, 2, BRONZE, .55))
    sheet.add("cloud.png", Drawing(110, 50, at(44, 27, cloud(linear("#fff0b8", "#d9a94e", span=(0, -14, 0, 14)), "#4a2a10"), 1.45)))
    sheet.add("halo.png", centred(128, 128, glow(0, 0, 64, 64, "#ffe9a8")))
    sheet.add("shadow.png", centred(96, 28, glow(0, 0, 48, 14, "#140c08", .6)))
    dais = "".join(at(0, y, circle(0, 0, radius, fill, INK, 2), (1, .24)) for y, radius, fill in
                   ((9, 104, "#38130d"), (4, 104, "#701713"), (0, 104, GILT), (-1, 96, linear("#7a2a1c", "#b5402a"))))
    sheet.add("dais.png", centred(216, 72, dais + at(0, -1, path(disc(0, 0, 78), None, darker(GOLD, .1), 2, stroke_dasharray="14 7"), (1, .24))))


def bake_notices(out):
    sheet = out.sheet(COMMON)
    sheet.add("UI_gg_tips.png", lacquer_panel(linear("#33211af4", "#1e120cf4")), slice=28)
    sheet.add("UI_gg_shenghuidi_01.png", Drawing(48, 48, inset_rect(48, 48, 1, "#2a1c16", "#8a6a3a", 1.2, radius=7)), slice=12)
    sheet.add("UI_gg_gonggaolan.png", Drawing(120, 33, rect(0, 0, 120, 33, "#2a1c16", radius=16)), slice=(18, 0))
    sheet.add("UI_gg_tishitiao.png", tip_plate(), slice=(28, 0))
    sheet.add("UI_gg_tishiz_01.png", lettering("提 示"))
    sheet.add("UI_zjm_shujudi.png", Drawing(100, 44, inset_rect(100, 44, .8, "#1c120cdc", "#c0924a", 1.1, radius=20)), slice=(22, 0))
    sheet.add("null.png", Drawing(2, 2, ""))
