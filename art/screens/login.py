"""The login screen, the server picker, the notice board and the choice of a country."""
from art.effects.effect import effect, placed
from art.effects.families import burst, sparkle
from art.furniture.badges import tag_badge
from art.furniture.controls import button, round_button
from art.furniture.surfaces import card
from art.kit.edition import traditional
from art.kit.ornament import cloud, fret_band, lettering, letters, medallion
from art.kit.palette import COUNTRIES, GILT, GOLD, GOLD_LEAF, INK, JADE, LACQUER, PAPER, WOOD
from art.kit.svg import Drawing, alpha, around, at, centred, circle, darker, glow, lighter, linear, mirrored, path, rect, stroke, text
from art.scenery.land import BLUE_GREEN, birds, cloud_bank, grain, ground, mountain_range, sun

RANDOM_COLOUR = "#8a5f26"
# By the number of its button: the colour of a banner and the words at its foot.
BANNERS = {1: (COUNTRIES["wei"][1], "曹操"), 2: (COUNTRIES["shu"][1], "刘备"), 3: (COUNTRIES["wu"][1], "孙权"), 4: (RANDOM_COLOUR, "随机")}


def worded_button(out, name, words, tw_words, colour):
    """Both states of a button whose title is part of its picture, for both editions."""
    for folder, title in (("ui", words), ("tw", tw_words)):
        for state, pressed in ((1, False), (2, True)):
            face = button(colour, pressed)
            x, y = ((.5 - origin) * side for origin, side in zip(face.origin, (face.width, face.height)))
            body = face.body + text(x, y - 1, title, 20, "#fff6d8", darker(colour, .6), 2)
            out.picture(f"meishu/{folder}/{name}_{state}.png", Drawing(face.width, face.height, body, face.origin))


def bake_login(out):
    sheet = out.sheet("meishu/ui/UI_Update")
    sheet.add("login_notice.png", centred(56, 56, medallion(25, LACQUER, text(0, 0, "公告", 17, "#fff6d8", "#4a120c", 1.5))))
    sheet.add("login_glow.png", centred(380, 150, glow(0, 0, 190, 75, "#ffb050", .8)))
    worded_button(out, "UI_xsyd_tiaoguo", "跳过", "跳過", "#8a5a34")
    worded_button(out, "UI_dl_jiaqun", "加入玩家群", "粉絲專頁", JADE)


def bake_lists(out):
    # The tw edition finds every state's picture in its own folder, also where the words are alike.
    for name, words, colour in (("tuijian", "推荐", "#c8861e"), ("kongxian", "空闲", JADE), ("huobao", "火爆", LACQUER), ("weihu", "维护", "#6c6660")):
        out.picture(f"meishu/ui/denglu/UI_dl_{name}.png", tag_badge(words, colour))
        out.picture(f"meishu/tw/UI_dl_{name}.png", tag_badge(traditional(words), colour))
    out.picture("meishu/ui/denglu/UI_dl_xuanzhong.png", card(linear("#fff0b8", "#f6d27c"), "#c8452f", "#e0a040", 264, 68))
    out.picture("meishu/ui/denglu/UI_dl_dandi.png", card(linear("#fdf6e0", "#f0e0ba"), "#b89860", "#dcc494", 264, 68))


def banner(colour):
    cloth = path("M-46,-84H46V70L0,94L-46,70Z", linear(lighter(colour, .15), colour, darker(colour, .4)), INK, 1.4)
    hem = stroke("M-40,-78V66L0,87L40,66V-78", GOLD, 1.4) + at(-36, -72, fret_band(72, 9, alpha(GOLD, .8)))
    rod = rect(-52, -92, 104, 9, linear(lighter(WOOD), WOOD), INK, 1, radius=4) + mirrored(circle(52, -87.5, 6, GILT, INK, 1))
    return centred(120, 194, cloth + hem + circle(0, -16, 33, alpha(darker(colour, .6), .55), GOLD, 1.4) + rod)


def stranger():
    """The ruler whom chance will choose."""
    robe = path("M-74,124Q-58,60 -52,22Q-84,30 -88,8Q-74,-42 -28,-54H28Q74,-42 88,8Q84,30 52,22Q58,60 74,124Q0,136 -74,124Z")
    head = circle(0, -76, 32) + path("M-16,-100V-120H16V-100Z") + path("M-44,-128H44V-119H-44Z")
    figure = (robe + head).replace('fill="none"', "")
    beads = "".join(stroke(f"M{x},-118v22", GOLD, 3, stroke_dasharray=".1 5") for x in (-40, -33, 33, 40))
    body = f'<g fill="{GOLD}" stroke="{GOLD}" stroke-width="5">{figure}</g><g fill="{linear("#4a3040", "#1c1420", span=(0, -130, 0, 130))}">{figure}</g>'
    return centred(200, 276, body + beads + letters(0, 22, "?", 96) + mirrored(at(30, 100, cloud(GOLD_LEAF, "#4a2a10"), .7)))


def halo(colour):
    spokes = around(24, path("M0,-150L5,-134H-5Z", alpha(colour, .7)))
    return centred(380, 380, glow(0, 0, 190, 190, lighter(colour, .35), .85) + circle(0, 0, 128, None, colour, 3) + circle(0, 0, 120, None, alpha(colour, .6), 1) + spokes)


def bake_country_backdrop(out):
    body = rect(0, 0, 960, 720, linear("#d8e0d0", (.5, PAPER))) + sun(96, 170, 40) + birds(330, 140, 5, "#4a4440")
    body += mountain_range(960, 470, 230, BLUE_GREEN.hazed(PAPER, .65), PAPER, 5, 220, False) + cloud_bank(420, 210, 1.2, "#fffaf0", "#c8b890")
    body += mountain_range(960, 520, 190, BLUE_GREEN.hazed(PAPER, .25), PAPER, 11, 300) + ground(960, 500, "#d8d4a4", "#7c9c64", 2)
    out.picture("meishu/ui/xuanguo/backdrop.jpg", Drawing(960, 720, body + grain(960)), 1.5)


def bake_countries(out):
    def picture(name, drawing):
        out.picture(f"meishu/ui/xuanguo/{name}.png", drawing)

    def worded(name, draw, words):
        """A picture of words, and its twin where the tw edition looks for all of them."""
        picture(name, draw(words))
        out.picture(f"meishu/tw/{name}.png", draw(traditional(words)))

    for country in ("wei", "shu", "wu"):
        letter = COUNTRIES[country][0]
        worded(f"UI_xg_{country}_1", lambda words: centred(64, 64, text(0, 0, words, 44, "#e8dcc0", INK, 1.5)), letter)
        worded(f"UI_xg_{country}_2", lambda words: centred(64, 64, letters(0, 0, words, 46)), letter)
    for number, (colour, words) in BANNERS.items():
        picture(f"banner_{number}", banner(colour))
        worded(f"caption_{number}", lambda words: lettering(words, 22), words)
        picture(f"UI_xg_guangquan_{number}", halo(colour))
        effect(out, f"csb/texiao/ui/T_dl_xuanzeguojiatx_{number}.csb",
               {"animation0": placed(burst(lighter(colour, .5), 70), y=60), "animation1": placed(sparkle(spread=(70, 100)), y=62, scale=.65)})
    for name in ("UI_xg_juese4", "UI_xg_twjuese4"):
        picture(name, stranger())
    pips = "".join(circle(x, y, 2.2, LACQUER) for x, y in ((0, 0), (-6, -6), (6, -6), (-6, 6), (6, 6)))
    picture("dice", round_button(46, JADE, at(0, 0, rect(-11, -11, 22, 22, "#fff6e0", INK, 1, radius=4) + pips, rotate=14)))
