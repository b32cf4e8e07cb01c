"""The convoy: the three carts, the marks and menu of a city that holds carts, and the tips on the convoy button."""
from art.kit.layout import element, node
from art.kit.ornament import letters, lettering, medallion
from art.kit.palette import GOLD
from art.kit.svg import Drawing, alpha, at, centred, circle, darker, lighter, linear, path, rect, stroke

MAP_FOLDER = "meishu/ui/guozhanditu"
SHEET = f"{MAP_FOLDER}/UI_pb_convoy"
EFFECTS = "csb/texiao/ui"
# Provision, weapon and treasure: the letter on the flag and the cloth's colour.
CARTS = {"C": ("粮", "#4f8a3a"), "B": ("兵", "#3a5f9c"), "A": ("宝", "#b0451e")}


def cart(word, colour):
    """A two-wheeled cart under a tilt, its flag naming the load."""
    wood, dark = "#8a5a2a", "#3a220e"
    bed = rect(-34, -2, 68, 16, linear(lighter(wood, .2), wood), dark, 1.6, radius=3)
    tilt = path("M-30,-2C-30,-30 30,-30 30,-2Z", linear(lighter(colour, .3), colour, darker(colour, .3)), dark, 1.6)
    ribs = stroke("M-12,-2C-12,-24 -10,-25 -8,-25M12,-2C12,-24 10,-25 8,-25", alpha("#000000", .25), 1.4)
    shaft = stroke("M34,6L52,10", dark, 3)
    wheel = circle(-12, 20, 11, "#5a3a1a", dark, 2) + circle(-12, 20, 3, GOLD) + stroke("M-23,20H-1M-12,9V31", alpha(dark, .8), 1.4)
    pole = stroke("M-22,-26V-56", dark, 2)
    flag = path("M-22,-56H2L-4,-48L2,-40H-22Z", linear("#f4e2b0", "#d8b878"), dark, 1.2) + letters(-11, -48, word, 12, "red")
    # The map's marchers and the convoy screen both show it at 1.8 times.
    size = .38
    return centred(120 * size, 110 * size, at(0, 0, tilt + ribs + bed + shaft + wheel + pole + flag, size))


def bake_carts(out):
    from art.effects.effect import effect, layer

    for key, (word, colour) in CARTS.items():
        bob = [(0, (0, 0), "sineInOut"), (.5, (0, -3), "sineInOut"), (1, (0, 0))]
        effect(out, f"{EFFECTS}/T_zb_{key}biaoche.csb", layer(cart(word, colour), 60, pos=bob))


def marker(colour):
    """The mark of a city with carts and events: a lacquered plaque with an exclamation."""
    plate = path("M4,6H51V50H34L27.5,62L21,50H4Z", linear(lighter(colour, .25), colour), "#ffe9a8", 2)
    return Drawing(55, 65, plate + letters(27.5, 28, "!", 30))


def bake_marks(out):
    sheet = out.sheet(SHEET)
    sheet.add("UI_gzdt_dsj_tanhao_1.png", marker("#a92c20"))
    sheet.add("UI_gzdt_dsj_tanhao_2.png", centred(46, 46, medallion(18, "#5a2a1a", letters(0, 1, "×", 22))))
    for state, ground in ((1, "#2c1c14"), (2, "#4a2e1c")):
        plate = rect(2, 2, 116, 36, linear(alpha(lighter(ground, .2), .95), alpha(ground, .95)), GOLD, 1.6, radius=8)
        sheet.add(f"UI_gzdt_dsj_shijiandi_{state}.png", Drawing(120, 40, plate), slice=(14, 12, 14, 12))
    sheet.add("UI_gzdt_dsj_kuang.png", centred(44, 44, circle(0, 0, 20, alpha("#1e120a", .8), "#ffe9a8", 2)))
    flag = path("M-10,-14V14M-10,-14H12L6,-6L12,2H-10", linear("#d83a2a", "#8a1a12"), "#3a120c", 1.4) + letters(1, -6, "镖", 10)
    sheet.add("UI_pb_biaoqi2.png", centred(36, 36, flag))
    seal = rect(1, 1, 20, 20, linear("#d8342a", "#8a1410"), "#ffe0a0", 1.2, radius=4) + letters(11, 11, "劫", 13)
    out.picture(f"{MAP_FOLDER}/UI_pb_beijie.png", Drawing(22, 22, seal))
    out.picture(f"{MAP_FOLDER}/null.png", Drawing(4, 4, ""))


def bake_tips(out):
    from art.effects.effect import effect, fade, layer
    from art.effects.families import glow

    # On the convoy button: a glow, with a place for the cart and its city; touches pass to the button.
    effect(out, f"{EFFECTS}/T_zb_tishi_1.csb", glow("#ffd27a", 40, 60, loop=True),
           nodes=[element("Panel", name="_panel", size=(60, 60), anchor="center"), node(name="FileNode_1")])
    # The start and the goal read either side of the arrow, each as long as the longest names of the map's cities
    # (four characters): the board of the second animation holds that pair with a margin, the first the start alone.
    longest, gap, margin = 4 * 15, 12, 10
    board = Drawing(180, 40, rect(2, 2, 176, 36, linear(alpha("#2c1c14", .92), alpha("#1a110c", .92)), GOLD, 1.5, radius=10))
    texts = [element("Text", name="Text_1", style="light", font_size=15, anchor="right", pos=(-gap, 0)),
             element("Text", name="Text_2", style="light-good", font_size=15, anchor="left", pos=(gap, 0))]
    arrow = centred(20, 14, path("M-8,-4H2V-7L9,0L2,7V4H-8Z", GOLD))
    alone, pair = (-gap - longest / 2, 0), 2 * (longest + gap + margin) / 176
    # The board is one node in both: each animation sets where it stands and how wide, from its first frame on.
    effect(out, f"{EFFECTS}/T_zb_tishi_2.csb",
           {"animation0": layer(board, 90, stays=True, name="board", pos=[(0, alone), (1, alone)], scale=[(0, (1, 1)), (1, (1, 1))],
                                opacity=[(0, 0), (.1, 255), (1, 255)]),
            "animation1": layer(board, 120, stays=True, name="board", pos=[(0, (0, 0)), (1, (0, 0))], scale=[(0, (pair, 1)), (1, (pair, 1))],
                                opacity=[(0, 0), (.1, 255), (1, 255)])
            + layer(arrow, 120, stays=True, name="arrow", opacity=[(0, 0), (.1, 255), (1, 255)])},
           nodes=texts)
    for path_, words in ((f"{EFFECTS}/T_zb_tishi_3.csb", "已到达"), ("csb/texiao/ui_tw/tw_T_zb_tishi_3.csb", "已到達")):
        effect(out, path_,
               layer(lettering(words, 20), 60, pos=[(0, (0, 0), "sineInOut"), (.5, (0, 4), "sineInOut"), (1, (0, 0))]))
