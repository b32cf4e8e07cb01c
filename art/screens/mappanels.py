"""The panels over the world map: the dark board of a battle's result, and the marks of the mini map."""
from art.kit.ornament import cloud, corners, fret_corner, letters, medallion
from art.kit.palette import GOLD
from art.kit.svg import SANS, Drawing, alpha, at, centred, circle, darker, glow, lighter, linear, path, rect, stroke, text


def result_board(width=520, height=340):
    ground = rect(4, 4, width - 8, height - 8, linear((0, "#2c1c14f0"), (.5, "#1a110cf4"), (1, "#2c1c14f0")), GOLD, 2, radius=10)
    inner = rect(14, 14, width - 28, height - 28, None, alpha(GOLD, .45), 1, radius=6)
    mist = glow(width / 2, height * .55, width * .42, height * .32, "#8a2a1a", .35)
    clouds = at(112, height - 58, cloud(alpha("#ffffff", .06), alpha(GOLD, .25)), 1.4) + at(width - 112, 58, cloud(alpha("#ffffff", .06), alpha(GOLD, .25)), 1.4, flip=True)
    return Drawing(width, height, ground + mist + clouds + inner + corners(width, height, fret_corner(), 18))


def bake_result_board(out):
    # The tw edition reaches it through its price helper; it has no words, so its twin is the same board.
    for path in ("meishu/ui/BackGround/UI_gzdt_js_heidi.png", "meishu/tw/UI_gzdt_js_heidi.png", "meishu/tw/UI_gzdt_js_heidi_1.png"):
        out.picture(path, result_board())


MAP_FOLDER = "meishu/ui/guozhanditu"
SHEET = f"{MAP_FOLDER}/UI_gzdt_panels"
# The mini map shows the world below the top of the city pictures, 4200 x 2520 of its 4200 x 2730.
MINI_WIDTH, MINI_HEIGHT, MINI_TOP = 630, 380, 2520
DOTS = {"cheng": "#e8862a", "lan": "#3a78d8", "lv": "#3aa860", "bai": "#f4f0e6", "huang": "#e8c82a", "hong": "#e8321e"}


def mini_world(wm, pieces):
    """The painted world, small: the same washes, rivers, mountains, woods and roads as the backgrounds."""
    across, down = MINI_WIDTH / wm.WIDTH, MINI_HEIGHT / MINI_TOP
    world = rect(0, 0, wm.WIDTH, wm.HEIGHT, linear("#e4c890", "#e6d2a0", "#c8cc94")) + "".join(svg for *_, svg in pieces)
    edge = rect(1, 1, MINI_WIDTH - 2, MINI_HEIGHT - 2, None, alpha("#3a2410", .7), 2)
    return Drawing(MINI_WIDTH, MINI_HEIGHT, at(0, -(wm.HEIGHT - MINI_TOP) * down, world, (across, down)) + edge)


def bake_mini_world(out):
    from art.scenery.worldmap import _generator, _pieces

    wm = _generator()
    out.picture(f"{MAP_FOLDER}/UI_gzdt_xiaoditu.jpg", mini_world(wm, _pieces(wm)), 1.5)


def bake_mini_marks(out):
    sheet = out.sheet(SHEET)
    for name, colour in DOTS.items():
        sheet.add(f"UI_gzdt_dian_{name}.png", centred(12, 12, circle(0, 0, 4.6, colour, "#2a1a0c", 1.2) + circle(-1.2, -1.4, 1.5, alpha("#ffffff", .55))))
    frame = rect(2, 2, 44, 28, alpha("#fff4c4", .12), "#ffe9a8", 2, radius=3) + rect(4.5, 4.5, 39, 23, None, alpha("#8a5a1e", .9), 1, radius=2)
    sheet.add("UI_gzdt_xiaoditu_kuang.png", Drawing(48, 32, frame), slice=(8, 8, 8, 8))


def phase_badge(words, colour):
    """The war's phase in two large characters on a lacquered plate."""
    plate = rect(2, 6, 136, 44, linear(lighter(colour, .25), colour, darker(colour, .35)), "#ffe9a8", 2, radius=8)
    return Drawing(140, 56, plate + rect(8, 11, 124, 34, None, alpha("#ffe9a8", .45), 1, radius=5) + letters(70, 28, words, 28))


def bake_phase_badges(out):
    sheet = out.sheet(SHEET)
    sheet.add("UI_gzdt_heping.png", phase_badge("和平", "#2f6e58"))
    sheet.add("UI_gzdt_zhanzheng.png", phase_badge("战争", "#9c2a21"))


# The posts of the palace table, from the highest.
POSTS = ["国王", "一品丞相", "太尉", "司徒", "骠骑将军", "车骑将军", "尚书令", "中郎将", "校尉", "都尉"]


def name_plate():
    """The dark plate under a marcher's name, a little wider than the longest name with its team's mark."""
    band = "M6,3H124Q130,15 124,27H6Q0,15 6,3Z"
    return Drawing(130, 30, path(band, alpha("#1e120a", .72), None) + stroke(band, alpha(GOLD, .8), 1))


def post_badge(words):
    width = 16 + 13 * len(words)
    return Drawing(width, 18, rect(1, 1, width - 2, 16, linear("#f4d27a", "#b07a2a"), "#4a2a10", 1, radius=4)
                   + text(width / 2, 9.5, words, 12, "#3a1a08", font=SANS))


def vip_badge(level):
    words = f"V{level}"
    width = 12 + 9 * len(words)
    return Drawing(width, 18, rect(1, 1, width - 2, 16, linear("#ff8a6a", "#b8281a"), "#4a100a", 1, radius=8)
                   + text(width / 2, 9.5, words, 13, "#fff4d8", "#4a100a", .6, font=SANS))


def bake_marcher_marks(out):
    sheet = out.sheet(SHEET)
    sheet.add("UI_gzdt_wanjiaming.png", name_plate())
    for post, words in enumerate(POSTS, 1):
        sheet.add(f"UI_gzdt_guanzhi{post}.png", post_badge(words))
    for level in range(1, 15):
        sheet.add(f"UI_gzdt_vip{level}.png", vip_badge(level))
    sheet.add("UI_gzdt_luxiandian.png", centred(12, 12, circle(0, 0, 3.6, "#fff1c8", "#7a3a14", 1.4)))


def action_medallion(colour, pressed):
    body = medallion(34, darker(colour, .2) if pressed else colour)
    return centred(76, 76, body)


def bake_city_actions(out):
    sheet = out.sheet(SHEET)
    for name, colour in (("qianwang", "#a92c20"), ("dantiao", "#35609c")):
        for state in (1, 2):
            sheet.add(f"UI_gzdt_{name}_{state}.png", action_medallion(colour, state == 2))


def bake_map_effects(out):
    from art.effects.effect import effect, layer
    from art.effects.families import fire, glow, ring

    effects = "csb/texiao/ui"
    effect(out, f"{effects}/T_u_zhaojilingguangtiao.csb", glow("#ffd27a", 44, 60, loop=True))
    effect(out, f"{effects}/T_u_VShuoyan.csb", fire("#ff7a2a", 22, 60, 5, .45, loop=True))
    effect(out, f"{effects}/T_gz_sos.csb", ring("#ff3a2a", 46, 40, 2, flat=True) + fire("#ff5a1e", 16, 40, 3, .4, loop=True))
    arrow = centred(34, 30, path("M-13,-9H13L0,11Z", linear("#ffe08a", "#d07a1a"), "#4a2a0c", 1.6))
    effect(out, f"{effects}/T_u_zhishidonghua.csb", layer(arrow, 40, pos=[(0, (0, 40), "sineInOut"), (.5, (0, 30), "sineInOut"), (1, (0, 40))]))


def event_frame(stemmed=True):
    """The ring under a map event's icon: its icon sits in the middle, a short stem points at the city.

    The ring stands over the corner of its city's picture, so the stem leaves it down and to the left, towards the
    city's walls (24 left of the middle and 45 below it, as the map weighs it), rather than straight down beside them.
    Without its stem, the ring takes one of its own (`event_stem`) that turns towards the walls wherever it stands.
    """
    ring = circle(46, 44, 36, alpha("#1e120a", .55), "#ffe9a8", 3) + circle(46, 44, 30, None, alpha("#b07a2a", .9), 1.5)
    stem = path("M26,74L22,92L40,80Z", linear("#ffe9a8", "#b07a2a"), "#4a2a0c", 1)
    return Drawing(92, 94, ring + stem if stemmed else ring)


def event_stem():
    """The stem of a map event's ring on its own, pointing right: its foot on the left edge, under the ring's rim, and
    its tip at the right edge's middle, so that it turns and stretches from its foot towards a city."""
    return Drawing(24, 16, path("M1,1.5L23,8L1,14.5Z", linear("#ffe9a8", "#b07a2a", to=(1, 0)), "#4a2a0c", 1))


def band_icon(words, colour):
    return centred(80, 80, medallion(34, colour, letters(0, 0, words, 34)))


def bake_event_marks(out):
    sheet = out.sheet(SHEET)
    sheet.add("UI_gzdt_lingqukuang.png", event_frame())
    sheet.add("UI_gzdt_lingqukuang_quan.png", event_frame(stemmed=False))
    sheet.add("UI_gzdt_lingqukuang_jian.png", event_stem())
    for name, words, colour in (("huangjin", "黄", "#c99a1e"), ("moxing", "魔", "#5a2a7a")):
        sheet.add(f"UI_ts_tx_{name}.png", band_icon(words, colour))
        sheet.add(f"UI_gzdt_{name}.png", band_icon(words, colour))
    for state in (1, 2):
        sheet.add(f"UI_gzdt_lingjiang_{state}.png", centred(62, 62, medallion(28, "#c88a1e" if state == 1 else "#8a5a10", letters(0, 0, "赏", 26))))
