"""The country war's battle view: the queue marks and tabs, the strip under its actions, and the banner of the next
fight; the duel banner's marks; the prison, its cells and its jailers."""
from art.effects.effect import effect, layer, placed
from art.effects.families import AMBER, banner, burst, glow, rays, sparkle
from art.kit.ornament import letters, lettering
from art.kit.palette import GOLD
from art.kit.svg import SANS, Drawing, alpha, at, centred, circle, ellipse, linear, path, polygon, rect, stroke, text
from art.kit.svg import glow as lit

SHEET = "meishu/ui/guozhanditu/UI_pvp"
EFFECTS = "csb/texiao/ui"


def state_pill(words, colour):
    return centred(44, 22, rect(-21, -10, 42, 20, colour, alpha(GOLD, .7), 1, radius=9) + text(0, 0, words, 13, "#fff4d8", font=SANS))


def side_tab(words, colour):
    """A tall tab of silk beside a queue, its side's name written downwards."""
    body = rect(-20, -36, 40, 72, linear((0, colour), (1, "#1a110c")), GOLD, 1.5, radius=7)
    for index, word in enumerate(words):
        body += letters(0, -14 + index * 28, word, 22)
    return centred(44, 76, body)


def bottom_strip(width=120, height=46):
    ground = rect(1, 1, width - 2, height - 2, linear((0, "#1a110c00"), (.35, "#1a110cc8"), (1, "#1a110ce8")), radius=12)
    return Drawing(width, height, ground + rect(10, 3, width - 20, 1.5, alpha(GOLD, .55)))


def bake_pictures(out):
    sheet = out.sheet(SHEET)
    sheet.add("UI_pvp_dengdai.png", state_pill("等待", "#3d5a6e"))
    sheet.add("UI_pvp_shangzhen.png", state_pill("上阵", "#a92c20"))
    sheet.add("UI_pvp_gongfang.png", side_tab("攻方", "#8a2418"))
    sheet.add("UI_pvp_shoufang.png", side_tab("守方", "#24507a"))
    sheet.add("UI_pvp_dilan.png", bottom_strip(), slice=(20, 20, 20, 20))
    sheet.add("UI_gzdt_dantiaoshibai.png", centred(120, 60, letters(0, 0, "失败", 40, "silver")))


def bake_next_battle(out):
    effect(out, f"{EFFECTS}/T_u_ZT_xiachangzhandou.csb", glow("#a92c20", 120, 90, loop=True) + banner("下一战即将开始", 34, length=90, stays=True))


def bake_duel(out):
    effect(out, f"{EFFECTS}/T_u_dantiaozhongtexiao.csb", glow(AMBER, 50, 60, loop=True) + sparkle(AMBER, (40, 30), 60, 6))
    effect(out, f"{EFFECTS}/T_u_shenglitexiao.csb", rays(AMBER, 120, 60) + placed(banner("胜利", 40, length=60, stays=True), 0, 0) + burst(AMBER, 70, 24))
    out.picture("meishu/texiao/ui/T_u_VShuoyan/T_u_VSzi_1.png", lettering("VS", 46))


# The prison


PRISON_SHEET = "meishu/ui/UI_Jianyu"


def prison_ground():
    """Dark stone walls and a flagged floor, lit by two torches."""
    wall = rect(0, 0, 960, 720, linear((0, "#2a2420"), (.6, "#3a322a"), (1, "#221c18")))
    blocks = ""
    for row in range(0, 12):
        y = 60 + row * 42
        offset = 0 if row % 2 else 40
        for x in range(-40 + offset, 1000, 80):
            blocks += rect(x + 2, y + 2, 76, 38, None, alpha("#000000", .35), 1.2, radius=3)
    floor = rect(0, 560, 960, 160, linear((0, "#3c342c"), (1, "#1e1814")))
    light = lit(140, 260, 220, 200, "#ff9a3c", .22) + lit(820, 260, 220, 200, "#ff9a3c", .22)
    return Drawing(960, 720, wall + blocks + floor + light)


def cell():
    bars = stroke("".join(f"M{x},-62v118" for x in range(-54, 60, 18)), "#1a1410", 5) + stroke("".join(f"M{x},-62v118" for x in range(-54, 60, 18)), "#6a6058", 1.5)
    frame = rect(-66, -66, 132, 128, alpha("#000000", .45), "#5a4a3a", 4, radius=4)
    return centred(140, 140, frame + bars + stroke("M-66,-30H66M-66,30H66", "#3a3028", 4))


def jailer():
    body = (ellipse(0, 44, 20, 5, alpha("#000000", .35))
            + path(polygon([(-14, 40), (-10, 6), (10, 6), (14, 40)]), "#5a3a24", "#2a1a10", 1.5)
            + rect(-13, -22, 26, 32, "#8a2a1a", "#2a1a10", 1.5, radius=6)
            + circle(0, -32, 11, "#f0c8a0", "#2a1a10", 1.5)
            + path("M-13,-36Q0,-52 13,-36Z", "#3a2a1a", "#2a1a10", 1.2)
            + stroke("M14,-18L26,30", "#6a4a2a", 3.5) + circle(26, 30, 4, "#4a3a2a"))
    return centred(70, 100, body)


def bake_prison(out):
    out.picture("meishu/ui/BackGround/UI_jy_beijing.jpg", prison_ground(), density=1)
    sheet = out.sheet(PRISON_SHEET)
    sheet.add("UI_jy_laofang.png", cell())
    sheet.add("UI_jy_shijiandi.png", centred(100, 24, rect(-48, -11, 96, 22, alpha("#000000", .6), alpha(GOLD, .6), 1, radius=10)))
    sheet.add("UI_jy_paizi.png", centred(180, 56, rect(-86, -24, 172, 48, linear((0, "#5a3a1e"), (1, "#2e1e10")), GOLD, 2, radius=8) + letters(-36, 0, "监狱", 24)))
    for page in range(1, 5):
        sheet.add(f"UI_jy_shuzi{page}.png", centred(40, 40, letters(0, 0, "一二三四"[page - 1], 26)))
    figure = jailer()
    effect(out, f"{EFFECTS}/T_jy_yuzu.csb", {
        "stand": layer(figure, 60, stays=True, name="body", scale=[(0, (1, 1), "sineInOut"), (.5, (1, 1.03), "sineInOut"), (1, (1, 1))]),
        "walk": layer(figure, 30, stays=True, name="body", pos=[(0, (0, 0), "sineOut"), (.25, (0, 4), "sineIn"), (.5, (0, 0), "sineOut"), (.75, (0, 4), "sineIn"), (1, (0, 0))]),
    })
    effect(out, f"{EFFECTS}/T_jy_daojutx.csb", burst("#ff6a2a", 50, 20) + sparkle("#ffd87b", (30, 30), 24, 6))


# The palace

PALACE_SHEET = "meishu/ui/UI_Huanggong"
# The posts as the palace table names them, from the highest.
PALACE_POSTS = ["国王", "一品丞相", "太尉", "司徒", "骠骑将军", "车骑将军", "尚书令", "中郎将", "校尉", "都尉"]


# The court's and the hall's pictures are as wide as the widest window shows the layout, and as tall as the tallest.
GROUND = (1280, 720)
# Where the court's picture stands the palace, and how large, on the layout's 960 of width in the middle: low enough
# that the court's title, at the top of a window that crops the picture to 16:9, stays clear of the hall's plaque, and
# high enough that the holders stand before it.
COURT_PALACE = (480, 354, 1.9)


def _ground(body):
    """A picture of the whole ground, `body` drawn on the layout's width in its middle."""
    width, height = GROUND
    return Drawing(width, height, at((width - 960) / 2, 0, body))


def court_ground():
    from art.scenery.architecture import MARBLE
    from art.scenery.buildings import palace

    left, width = -(GROUND[0] - 960) / 2, GROUND[0]
    sky = rect(left, 0, width, 720, linear((0, "#9cc4dc"), (.45, "#e8dcc0"), (1, "#e8dcc0")))
    yard = rect(left, 420, width, 300, linear((0, "#d8ccb0"), (1, "#b8a888")))
    flags = "".join(rect(x + (row % 2) * 60, 424 + row * 38, 118, 36, None, alpha("#6a5a40", .25), 1) for row in range(8) for x in range(-300, 1260, 120))
    return _ground(sky + at(*COURT_PALACE[:2], palace(), COURT_PALACE[2]) + yard + flags + rect(left, 412, width, 10, MARBLE))


def hall_ground():
    left, width = -(GROUND[0] - 960) / 2, GROUND[0]
    floor = rect(left, 440, width, 280, linear((0, "#8a5a2a"), (1, "#4a2a12")))
    wall = rect(left, 0, width, 440, linear((0, "#3a0c08"), (1, "#6a1a10")))
    pillars = "".join(rect(x - 22, 0, 44, 440, linear((0, "#b02818"), (.5, "#e04a2a"), (1, "#8a1a10"), to=(1, 0)), "#3a0a06", 1.5) for x in (-90, 90, 270, 690, 870, 1050))
    throne = rect(380, 250, 200, 190, linear((0, "#f0c860"), (1, "#a0701a")), "#4a2a08", 2, radius=10) + rect(410, 190, 140, 70, "#c89a3a", "#4a2a08", 2, radius=20)
    steps = "".join(rect(330 - i * 20, 440 + i * 18, 300 + i * 40, 18, "#c8b890", "#6a5a40", 1) for i in range(3))
    light = lit(480, 300, 360, 240, "#ffd88a", .25)
    return _ground(wall + pillars + light + throne + floor + steps)


def post_title(words):
    return lettering(words, 26)


def post_board(words):
    return centred(150, 64, rect(-72, -30, 144, 60, linear((0, "#5a3a1e"), (1, "#2e1e10")), GOLD, 2, radius=10))


def bake_palace(out):
    out.picture("meishu/ui/BackGround/UI_hg_tingyuan.jpg", court_ground(), density=1)
    out.picture("meishu/ui/BackGround/UI_hg_dadian.jpg", hall_ground(), density=1)
    sheet = out.sheet(PALACE_SHEET)
    sheet.add("UI_hg_guanzhi0.png", post_title("无官职"))
    for post, words in enumerate(PALACE_POSTS, 1):
        sheet.add(f"UI_hg_guanzhi{post}.png", post_title(words))
    sheet.add("UI_hg_tiaozhan.png", lettering("官职挑战", 30))
    sheet.add("UI_hg_huanggong.png", lettering("皇宫", 30))
    sheet.add("UI_hg_paizi.png", post_board(""), slice=(16, 16, 16, 16))
    sheet.add("UI_hg_ziji.png", centred(24, 24, circle(0, 0, 10, "#3aa860", "#10300e", 1.5) + stroke("M-5,0L-1,4L6,-4", "#ffffff", 2.4)))
