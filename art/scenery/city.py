"""The ground of the main city. res/csb/ui/NewMainCity.csb stands the buildings on it."""
import random

from art.kit.svg import Drawing, alpha, at, ellipse, glow, linear, path, pattern, polygon, rect, stroke
from art.scenery import plants
from art.scenery.architecture import LINE, MARBLE, SLATE, THATCH, bastion, hall, pennant, wall
from art.scenery.land import (BLUE_GREEN, birds, blob, boulder, cloud_bank, grain, ground, haze, massif, mountain_range, ripples, sky,
                              strew, sun)

WIDTH, HEIGHT = 1280, 720
MIDDLE = WIDTH / 2
WALL_FOOT = 392
MIST = "#f6ecd0"
PAVING = "#e2d2a8"


def distance():
    body = sky(WIDTH, 350, "#6cb0cc", (.5, "#b4d8d8"), MIST) + sun(850, 236, 27)
    body += "".join(cloud_bank(x, y, scale, "#fffaea", "#a8c4c8", x > MIDDLE) for x, y, scale in ((180, 90, 1.4), (620, 60, 1.1), (1060, 104, 1.5), (500, 212, .8)))
    body += mountain_range(WIDTH, 350, 170, BLUE_GREEN.hazed("#d4e2d8", .66), MIST, 5, 190, False)
    body += "".join(massif(x, 372, width, height, BLUE_GREEN.hazed(MIST, .14), MIST, x) for x, width, height in
                    ((60, 330, 230), (352, 300, 176), (1000, 290, 168), (1240, 330, 236), (760, 220, 100)))
    return body + haze(WIDTH, 346, 20, MIST, 2) + cloud_bank(150, 262, .8, "#fffaea", "#a8c4c8") + birds(730, 206, 6, "#3a4a50")


def rampart():
    towers = "".join(at(x, 0, at(0, -44, hall(SLATE, (44, 20, 3), ridge=0), .8) + bastion(58, 44, "#b4ac98")) for x in (60, 486, 794, 1220))
    flags = "".join(pennant(x, -36, 20, "#c8452f") for x in range(20, WIDTH, 148))
    cottages = "".join(at(x, 14, hall(SLATE, (54, 22, 3), pillar="#7a5030"), .66) for x in (18, 150, 322, 960, 1262))
    trees = "".join(at(x, 12, plants.broadleaf(2) if x % 8 else plants.pine(1), .54) for x in (104, 196, 372, 440, 832, 916, 1008, 1124))
    # Mist keeps all this behind the buildings that can be tapped.
    veil = rect(0, -130, WIDTH, 180, linear(alpha(MIST, 0), (.45, alpha(MIST, .42)), (.72, alpha(MIST, .42)), alpha(MIST, 0)))
    return at(0, WALL_FOOT, flags + wall(0, WIDTH, 34, "#b4ac98") + towers + cottages + trees + veil)


def streets():
    slabs = pattern(44, 18, rect(6, 0, 22, 9, "#ffffff20") + rect(17, 9, 22, 9, "#8a6a3010") + stroke("M0,.4H44M0,9.4H44M6,0V9M28,0V9M17,9V18M39,9V18", "#8a704048", .8))
    ways = ["M-9,488H1289V530H-9Z", "M-9,664H1289V706H-9Z", polygon([(596, 440), (684, 440), (716, 730), (564, 730)]), polygon([(492, 420), (788, 420), (804, 462), (476, 462)])]
    ways += [f"M{x - 15},{top}h30l3,{depth}h-36Z" for x, top, depth in ((390, 470, 24), (868, 470, 24), (240, 460, 34), (1040, 466, 28), (1180, 470, 24), (268, 628, 40), (950, 630, 40))]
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
    things += [(x, 728, bush, 1.1) for x in range(10, WIDTH, 62) if abs(x - MIDDLE) > 100]
    return "".join(at(x, y, body, scale) for x, y, body, scale in sorted(things, key=lambda thing: thing[1]))


def bake(out):
    lawn = (0, WALL_FOOT + 10, WIDTH, HEIGHT)
    body = distance() + ground(WIDTH, WALL_FOOT - 8, "#b4c884", "#7ca858", 2) + rect(0, WALL_FOOT, WIDTH, 22, linear("#20301850", "#20301800")) + rampart()
    body += strew(lawn, 260, 1, lambda c: plants.tuft(alpha("#54843c", .7), c)) + strew(lawn, 60, 2, lambda c: plants.wild_flowers(c.choice(("#fff8e0", "#f8c0cc")), c))
    body += streets() + pond(86, 602, 96, 1) + pond(1176, 600, 104, 4) + gardens()
    out.picture("meishu/ui/BackGround/UI_zjm_zy_bg.jpg", Drawing(WIDTH, HEIGHT, body + grain(WIDTH)))
