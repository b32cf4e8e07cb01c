"""The ground of the main city. res/csb/ui/NewMainCity.csb stands the buildings on its middle 1280; the scenery beside
them goes on into the bars of a window wider than any layout, up to 32:9."""
import random

from art.kit.svg import Drawing, alpha, at, ellipse, glow, linear, path, pattern, polygon, rect, stroke
from art.scenery import plants
from art.scenery.architecture import LINE, MARBLE, SLATE, THATCH, bastion, hall, pennant, wall
from art.scenery.land import (BLUE_GREEN, birds, blob, boulder, cloud_bank, grain, ground, haze, massif, mountain_range, ripples, sky,
                              strew, sun)

WIDTH, HEIGHT = 1280, 720
MIDDLE = WIDTH / 2
# Drawn beside the city at each side, where no building stands: a window of 32:9 shows it all.
SIDE = 320
LEFT, RIGHT = -SIDE, WIDTH + SIDE
WALL_FOOT = 392
MIST = "#f6ecd0"
PAVING = "#e2d2a8"


def distance():
    body = at(LEFT, 0, sky(RIGHT - LEFT, 350, "#6cb0cc", (.5, "#b4d8d8"), MIST)) + sun(850, 236, 27)
    body += "".join(cloud_bank(x, y, scale, "#fffaea", "#a8c4c8", x > MIDDLE) for x, y, scale in
                    ((-190, 120, 1.2), (180, 90, 1.4), (620, 60, 1.1), (1060, 104, 1.5), (500, 212, .8), (1470, 70, 1.25)))
    body += at(LEFT, 0, mountain_range(RIGHT - LEFT, 350, 170, BLUE_GREEN.hazed("#d4e2d8", .66), MIST, 5, 190, False))
    body += "".join(massif(x, 372, width, height, BLUE_GREEN.hazed(MIST, .14), MIST, x) for x, width, height in
                    ((-250, 280, 190), (1530, 300, 200), (60, 330, 230), (352, 300, 176), (1000, 290, 168), (1240, 330, 236), (760, 220, 100)))
    body += at(LEFT, 0, haze(RIGHT - LEFT, 346, 20, MIST, 2))
    return body + cloud_bank(150, 262, .8, "#fffaea", "#a8c4c8") + cloud_bank(1420, 248, .7, "#fffaea", "#a8c4c8", True) + birds(730, 206, 6, "#3a4a50")


def rampart():
    towers = "".join(at(x, 0, at(0, -44, hall(SLATE, (44, 20, 3), ridge=0), .8) + bastion(58, 44, "#b4ac98")) for x in (-254, 60, 486, 794, 1220, 1534))
    flags = "".join(pennant(x, -36, 20, "#c8452f") for x in range(20 - 148 * 3, RIGHT, 148))
    cottages = "".join(at(x, 14, hall(SLATE, (54, 22, 3), pillar="#7a5030"), .66) for x in (-300, -148, 18, 150, 322, 960, 1262, 1402, 1590))
    trees = "".join(at(x, 12, plants.broadleaf(2) if x % 8 else plants.pine(1), .54) for x in (-204, -62, 104, 196, 372, 440, 832, 916, 1008, 1124, 1348, 1476))
    # Mist keeps all this behind the buildings that can be tapped.
    veil = rect(LEFT, -130, RIGHT - LEFT, 180, linear(alpha(MIST, 0), (.45, alpha(MIST, .42)), (.72, alpha(MIST, .42)), alpha(MIST, 0)))
    return at(0, WALL_FOOT, flags + wall(LEFT, RIGHT, 34, "#b4ac98") + towers + cottages + trees + veil)


def streets():
    slabs = pattern(44, 18, rect(6, 0, 22, 9, "#ffffff20") + rect(17, 9, 22, 9, "#8a6a3010") + stroke("M0,.4H44M0,9.4H44M6,0V9M28,0V9M17,9V18M39,9V18", "#8a704048", .8))
    ways = [f"M{LEFT - 9},488H{RIGHT + 9}V530H{LEFT - 9}Z", f"M{LEFT - 9},664H{RIGHT + 9}V706H{LEFT - 9}Z", polygon([(596, 440), (684, 440), (716, 730), (564, 730)]), polygon([(492, 420), (788, 420), (804, 462), (476, 462)])]
    ways += [f"M{x - 15},{top}h30l3,{depth}h-36Z" for x, top, depth in
             ((390, 470, 24), (868, 470, 24), (240, 460, 34), (1040, 466, 28), (1180, 470, 24), (268, 628, 40), (950, 630, 40), (-176, 464, 30),
              (1452, 466, 28), (-120, 630, 40), (1412, 628, 40))]
    kerbs = "".join(path(way, None, "#7c7048", 6) for way in ways) + "".join(path(way, None, "#f2e8c8", 4) for way in ways)
    return kerbs + "".join(path(way, PAVING) + path(way, slabs) for way in ways) + path("M628,440H652L662,730H618Z", "#b8402ccc", "#e8c060", 1.6)


def pond(x, y, across, seed):
    chance = random.Random(seed)
    shape = blob(0, 0, across, 44, chance, 13)
    pads = strew((-across * .55, -12, across * .55, 20), 11, seed, lambda c: ellipse(0, 0, 17, 6.5, "#58a060", "#2c6840", 1.4) + at(3, -6, plants.flower("#f498b0"), 1.3) * (c.random() < .45))
    stones = "".join(at(across * share, -30 + 26 * share * share, boulder(chance.uniform(6, 13), "#a4a898", chance)) for share in (-.8, -.6, -.15, .5, .72))
    water = path(shape, None, "#7c8458", 9) + path(shape, linear("#4894a4", "#94d0c8"), "#e4dcb4", 5) + ripples((-across * .6, -14, across * .4, 22), 12, "#ffffffc0", seed)
    return at(x, y, water + pads + stones)


def stone_lamp():
    return (glow(0, 0, 12, 3, "#20180c", .5) + path("M-6,0L-2.4,-4V-14H2.4V-4L6,0Z", MARBLE, LINE, .7) + rect(-4.5, -22, 9, 8, "#ffd878", LINE, .8)
            + path("M-9,-22Q-3,-24 0,-30Q3,-24 9,-22Z", "#a8a498", LINE, .7))


def gardens():
    pine, peach, willow, bush = plants.pine(1), plants.blossom_tree(1), plants.willow(1), plants.bush(1)
    things = [(84, 462, hall(THATCH, (62, 26, 3), pillar="#7a5030"), 1)]
    things += [(486, 440, peach, .78), (796, 440, plants.blossom_tree(3), .78), (160, 470, plants.blossom_tree(2), .66), (20, 478, pine, .9), (1258, 478, pine, .9),
               (306, 446, willow, .62), (20, 584, willow, .8), (1262, 590, willow, .85), (1078, 648, peach, .8),
               (168, 654, plants.pine(4), .72)]
    things += [(x, y, bush, .62) for x, y in ((500, 483), (540, 482), (740, 482), (780, 483), (320, 482), (960, 482), (200, 548), (560, 556), (722, 556), (1060, 548), (372, 656), (828, 656))]
    things += [(MIDDLE + side * reach, y, stone_lamp(), scale) for side in (-1, 1) for reach, y, scale in ((62, 484, .95), (76, 596, 1.1), (84, 656, 1.2))]
    # Beside the city, cottages at the ends of the lanes, a bamboo grove and trees.
    cottage, cane = hall(THATCH, (62, 26, 3), pillar="#7a5030"), plants.bamboo(2)
    things += [(-176, 460, cottage, .9), (-300, 478, pine, .85), (-96, 468, plants.blossom_tree(5), .7), (-262, 612, cane, .9), (-214, 626, cane, .78),
               (-120, 600, willow, .72), (-36, 652, plants.pine(6), .7), (1452, 460, cottage, .9), (1590, 478, pine, .85), (1366, 468, plants.blossom_tree(6), .7),
               (1548, 612, cane, .9), (1504, 628, cane, .78), (1410, 598, willow, .76), (1330, 652, peach, .7)]
    things += [(x, y, bush, .62) for x, y in ((-40, 483), (-250, 484), (1332, 483), (1560, 484), (-160, 548), (1440, 548), (-290, 656), (1580, 656))]
    things += [(x, 728, bush, 1.1) for x in range(10 - 62 * 6, RIGHT, 62) if abs(x - MIDDLE) > 100]
    return "".join(at(x, y, body, scale) for x, y, body, scale in sorted(things, key=lambda thing: thing[1]))


def bake(out):
    body = distance() + at(LEFT, 0, ground(RIGHT - LEFT, WALL_FOOT - 8, "#b4c884", "#7ca858", 2))
    body += rect(LEFT, WALL_FOOT, RIGHT - LEFT, 22, linear("#20301850", "#20301800")) + rampart()
    for lawn, seed in (((0, WALL_FOOT + 10, WIDTH, HEIGHT), 1), ((LEFT, WALL_FOOT + 10, 0, HEIGHT), 11), ((WIDTH, WALL_FOOT + 10, RIGHT, HEIGHT), 13)):
        share = (lawn[2] - lawn[0]) / WIDTH
        body += strew(lawn, round(260 * share), seed, lambda c: plants.tuft(alpha("#54843c", .7), c))
        body += strew(lawn, round(60 * share), seed + 1, lambda c: plants.wild_flowers(c.choice(("#fff8e0", "#f8c0cc")), c))
    body += streets() + pond(86, 602, 96, 1) + pond(1176, 600, 104, 4) + gardens()
    out.picture("meishu/ui/BackGround/UI_zjm_zy_bg.jpg", Drawing(RIGHT - LEFT, HEIGHT, at(SIDE, 0, body) + grain(RIGHT - LEFT)))
