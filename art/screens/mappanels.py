"""The panels over the world map: the dark board of a battle's result, and the marks of the mini map."""
from art.kit.ornament import cloud, corners, fret_corner
from art.kit.palette import GOLD
from art.kit.svg import Drawing, alpha, at, glow, linear, rect


def result_board(width=520, height=340):
    ground = rect(4, 4, width - 8, height - 8, linear((0, "#2c1c14f0"), (.5, "#1a110cf4"), (1, "#2c1c14f0")), GOLD, 2, radius=10)
    inner = rect(14, 14, width - 28, height - 28, None, alpha(GOLD, .45), 1, radius=6)
    mist = glow(width / 2, height * .55, width * .42, height * .32, "#8a2a1a", .35)
    clouds = at(112, height - 58, cloud(alpha("#ffffff", .06), alpha(GOLD, .25)), 1.4) + at(width - 112, 58, cloud(alpha("#ffffff", .06), alpha(GOLD, .25)), 1.4, flip=True)
    return Drawing(width, height, ground + mist + clouds + inner + corners(width, height, fret_corner(), 18))


def bake_result_board(out):
    out.picture("meishu/ui/BackGround/UI_gzdt_js_heidi.png", result_board())
