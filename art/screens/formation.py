"""The drill ground of the formation screen, its grid, and the marks of its blocks."""
from art.effects import shapes
from art.effects.effect import effect, placed
from art.effects.families import AMBER, burst, pillar, ring, scatter, sparkle
from art.kit.palette import CREAM, INK
from art.kit.svg import Drawing, alpha, at, centred, circle, linear, path, rect, stroke, text
from art.scenery import plants
from art.scenery.architecture import brazier, drum, standard, wall
from art.scenery.battlefields import HORIZON, RED, along, clouds, one_of, ranges
from art.scenery.land import BLUE_GREEN, grain, ground, sky

TILE, COLUMNS, ROWS = 16, 40, 25
WIDTH, HEIGHT = COLUMNS * TILE, ROWS * TILE
BLOCK = (8 * TILE, 5 * TILE)
BACKGROUNDS = "meishu/ui/BackGround"
LACQUER = "#9c2a21"


def lattice(across, down):
    return ("".join(f"M{x},0V{HEIGHT}" for x in range(across, WIDTH, across))
            + "".join(f"M0,{y}H{WIDTH}" for y in range(down, HEIGHT, down)))


def brackets(width, height, arm, inset=0):
    return "".join(f"M{x + dx * arm},{y}H{x}V{y + dy * arm}"
                   for x, dx in ((inset, 1), (width - inset, -1)) for y, dy in ((inset, 1), (height - inset, -1)))


def plot(colour, fill, line):
    width, height = BLOCK
    return Drawing(width, height, rect(2, 2, width - 4, height - 4, alpha(colour, fill), alpha(colour, line), 1.5, 5)
                   + stroke(brackets(width, height, 12, 3), colour, 2.5))


def bake_drill_ground(out):
    horizon, mist = 148, "#f4e4c0"
    far = sky(960, HORIZON, "#9cc0c4", mist) + clouds("#fffaea", "#c8c0a4") + ranges(BLUE_GREEN, mist, 47, 120)
    edge = along(-18, 20, 5, one_of(plants.pine(2), plants.blossom_tree(3)), .55) + wall(0, 960, 26, "#b4543c")
    edge += "".join(standard(x, 6, 62, RED, "令", .75) for x in (290, 490, 690, 890))
    edge += drum(590, 8) + brazier(390, 8, 1) + brazier(790, 8, 1)
    body = at(0, horizon - HORIZON, far) + ground(960, horizon, "#9fb26a", "#6f8c4c", 8) + at(0, horizon + 2, edge) + grain(960)
    out.picture(f"{BACKGROUNDS}/UI_Buzhen.jpg", Drawing(960, 720, body), 1.5)


def bake_zone(out):
    rim = 9
    paving = rect(-rim + 1, -rim + 1, WIDTH + 2 * rim - 2, HEIGHT + 2 * rim - 2, "#a08c64", "#4a3820", 1.5, 6)
    paving += rect(0, 0, WIDTH, HEIGHT, linear("#e2d4ae", "#cdbb90"), "#6a583c", 1) + stroke(lattice(*BLOCK), "#6a583c48", 1.2)
    seal = circle(0, 0, 168, None, alpha(LACQUER, .22), 6) + circle(0, 0, 152, None, alpha(LACQUER, .2), 1.5)
    seal += circle(0, 0, 130, None, alpha(LACQUER, .13), 18, stroke_dasharray="62 40.1", stroke_linecap="butt")
    seal += text(0, 0, "兵", 150, alpha(LACQUER, .13))
    body = paving + at(WIDTH / 2, HEIGHT / 2, seal) + stroke(brackets(WIDTH, HEIGHT, 34, -4), LACQUER, 5)
    out.picture(f"{BACKGROUNDS}/UI_bz_zhendi.png", Drawing(WIDTH + 2 * rim, HEIGHT + 2 * rim, at(rim, rim, body)), 1.5)
    out.picture(f"{BACKGROUNDS}/UI_bz_wangge.png", Drawing(WIDTH, HEIGHT, stroke(lattice(TILE, TILE), "#5a452850", .8)), 1.5)


def bake_marks(out):
    sheet = out.sheet("meishu/ui/UI_Buzhen")
    sheet.add("UI_bz_zhenwei.png", plot("#6a4420", .16, .4))
    sheet.add("UI_bz_hong.png", plot("#e02818", .45, 1))
    sheet.add("UI_bz_lv.png", plot("#2fae48", .45, 1))
    out.picture("meishu/csi_y/ui/T_bz_guangquan/T_bz_guangquan_1.png", plot("#ffffff", .55, 1))

    arrows = "".join(at(0, y, path("M-9,-13L11,0L-9,13L-3,0Z", "#ffd87b", INK, 1.4)) for y in (-120, -76, 76, 120))
    words = "".join(text(0, -39 + 26 * index, word, 21, CREAM, INK, 3) for index, word in enumerate("迎敌方向"))
    sheet.add("UI_bz_qianfang.png", centred(36, 280, arrows + words))


def bake_effects(out):
    folder = "csb/texiao/ui"
    effect(out, f"{folder}/T_bz_guangquan_1.csb", pillar(AMBER, 40, 30) + scatter(shapes.twinkle(AMBER), 60, 26, 8, .6))
    effect(out, f"{folder}/T_bz_guangquan_2.csb", ring(AMBER, 84, 26, 2, flat=True))
    effect(out, f"{folder}/T_u_buzhenchuzhantexiao.csb", burst(AMBER, 36, 24))
    effect(out, f"{folder}/T_u_buzhenchuzhantexiao2.csb", placed(sparkle(AMBER, (44, 18), 120, 3, 12), scale=.5))
