"""The game's name, and the pictures shown while it starts, logs in and loads."""
import random

from art.effects import shapes
from art.effects.effect import effect, layer, placed
from art.effects.families import AMBER, scatter
from art.furniture.controls import bar_fill
from art.kit.edition import traditional
from art.kit.ornament import cloud, letters
from art.kit.palette import GILT, GOLD_LEAF, INK, PAPER, RED_LACQUER
from art.kit.svg import (SERIF, Drawing, alpha, at, centred, circle, ellipse, glow, linear, mirrored, path, polygon, radial, rect, stroke,
                         text)
from art.scenery import plants
from art.scenery.architecture import SLATE, bastion, hall, standard, wall, warship
from art.scenery.land import (BLUE_GREEN, Rock, birds, boulder, cloud_bank, grain, haze, massif, mountain_range, ripples, rough, sky, strew,
                              sun)

WIDTH, HEIGHT = 960, 720
SHORE = 452
DUSK = "#f8d8a0"
SILHOUETTE = "#1c1820"


def brush_stroke(width, height, colour):
    """One sweep of a half-dry brush."""
    chance, body = random.Random(4), ""
    for i in range(46):
        share = i / 22.5 - 1
        left, right = (side * width / 2 * (1 - .3 * share * share) * chance.uniform(.8, 1) + -share * 16 for side in (-1, 1))
        y = share * height / 2
        body += path(f"M{left:.0f},{y + 9:.1f}Q0,{y - 13:.1f} {right:.0f},{y - 9:.1f}Q0,{y + chance.uniform(-4, 3):.1f} {left:.0f},{y + 9:.1f}Z", colour, opacity=.85)
    return body


def name_mark(sealed=True):
    """Without its seal for a picture that no edition's path reaches, whose words both scripts must write alike."""
    seal = at(206, 30, rect(-15, -27, 30, 54, RED_LACQUER, "#ffe9a8", 1.5, radius=4) + text(0, -12, "三", 22, "#fff6d8") + text(0, 12, "国", 22, "#fff6d8"), rotate=4)
    flourish = mirrored(at(118, 62, cloud(GOLD_LEAF, "#4a2a10"), .8))
    return at(0, -8, brush_stroke(520, 96, "#24141a")) + letters(0, -18, "Velmora", 86, font=SERIF) + flourish + letters(0, 62, "天下三分", 38) + seal * sealed


def warrior(cloak, headgear, weapon, build=1):
    """Seen from behind, about 110 tall, his cloak blown to the right."""
    figure = "M-13,0L-9,-34L-14,-52L-21,-58L-19,-78Q-13,-86 -5,-87H5Q13,-86 19,-78L21,-58L14,-50L9,-34L14,0H4L0,-28L-4,0Z"
    cape = "M-15,-83Q0,-90 15,-83C22,-62 40,-48 58,-42Q46,-38 50,-26Q36,-28 32,-16Q18,-22 8,-13Q-4,-20 -14,-17C-12,-40 -19,-60 -15,-83Z"
    body = path(figure, SILHOUETTE, "#f8b868", 1.4, paint_order="stroke") + circle(0, -94, 8, SILHOUETTE, "#f8b868", 1.4, paint_order="stroke") + headgear
    body += path(cape, linear(cloak, (1, SILHOUETTE), span=(40, -80, -30, 10)), SILHOUETTE, 1) + stroke("M-4,-82Q0,-46 8,-15M5,-82Q14,-46 32,-18M11,-80Q26,-48 48,-29", alpha(SILHOUETTE, .5), 1.2)
    guards = mirrored("".join(path(f"M9,{y}Q21,{y - 3} 25,{y + 10}Q17,{y + 11} 12,{y + 7}Z", linear("#e8b860", "#6a4420"), SILHOUETTE, .9) for y in (-76, -81, -86)))
    return weapon + at(0, 0, body + guards + path("M-10,-88Q0,-84 10,-88L11,-82Q0,-76 -11,-82Z", cloak, SILHOUETTE, .9), (build, 1))


def sworn_brothers():
    def pole(x, head):
        return stroke(f"M{x},0V-122", SILHOUETTE, 2.6) + at(x, -120, path(head, linear("#fff0d0", "#8c94a0"), SILHOUETTE, 1.2) + path("M0,0Q8,2 13,11Q4,9 0,5Z", "#d03828"))

    glaive = pole(-24, "M-2,0C-14,-12 -12,-30 3,-44C0,-32 2,-26 6,-22L2,-18V0Z")
    serpent_spear = pole(-27, "M-2,0Q-7,-6 -2,-11T-2,-22L1,-34Q6,-24 3,-19T3,-9T2,0Z")
    scarf = path("M-8,-96Q-7,-108 3,-107Q9,-104 8,-97Q18,-100 27,-92Q16,-94 7,-91Z", "#2f7a54", SILHOUETTE, 1)
    crown = path("M-4,-100V-110H4V-100Z", GILT, SILHOUETTE, 1) + stroke("M-9,-105H9", SILHOUETTE, 1.4)
    helmet = path("M-10,-90Q-11,-105 0,-105T10,-90Z", SILHOUETTE) + path("M0,-104Q0,-120 19,-113Q8,-112 3,-103Z", "#d03828", SILHOUETTE, .8)
    return (at(-66, 2, warrior("#38986a", scarf, glaive, 1.05), 1.04) + at(62, 4, warrior("#4a5c90", helmet, serpent_spear, 1.18))
            + at(0, 6, warrior("#e8482c", crown, stroke("M-16,-54L-32,-26", SILHOUETTE, 3.4)), 1.02))


def crag(edge, seed):
    """A dark rock in the foreground, below the line `edge`."""
    chance = random.Random(seed)
    crest = rough(edge, .07, chance, 3)
    facets = "".join(path(polygon(rough([(x, y + 8), (x + 26, y + 20), (x + 8, y + 84), (x - 16, y + 44)], .14, chance, 1)), linear("#c8905838", "#c8905800"))
                     for x, y in ((x - 30, y + chance.uniform(0, 50)) for x, y in crest[2:17:2]))
    shape = polygon([*crest, (edge[-1][0], HEIGHT + 9), (edge[0][0], HEIGHT + 9)])
    return path(shape, linear("#34403c", (.5, "#1c2228"), "#12141a"), "#e8a860", 2, paint_order="stroke") + facets


def peach_bough():
    chance = random.Random(12)
    branches = (([(970, 104), (912, 126), (868, 120), (822, 146), (776, 150), (742, 170)], 12), ([(912, 126), (894, 168), (858, 192), (846, 228)], 6),
                ([(868, 120), (838, 92), (796, 84), (770, 62)], 5), ([(970, 176), (938, 196), (926, 232)], 5), ([(822, 146), (806, 180), (784, 196)], 3.5))
    twigs = [(rough(points, .12, chance, 1), thick) for points, thick in branches]
    wood, tips = "".join(plants.limb(points, thick, 1.4, "#2c1c1c") for points, thick in twigs), [tip for points, _ in twigs for tip in points[2:]]
    blooms = "".join(at(x + chance.gauss(0, 7), y + chance.gauss(0, 7), plants.flower(chance.choice(("#f490a8", "#f8b4c0"))), chance.uniform(.5, 1.15), chance.uniform(0, 72))
                     for x, y in tips for _ in range(3))
    return wood + blooms + strew((560, 150, WIDTH, 600), 26, 3, lambda c: at(0, 0, shapes.petal("#f490a8").body, .55, c.uniform(0, 360)))


def river():
    water = rect(0, SHORE - 14, WIDTH, HEIGHT, linear(alpha(DUSK, 0), (.03, DUSK), (.09, "#d0b08c"), (.22, "#54888c"), (.4, "#1c3c50")))
    glitter = strew((500, SHORE, 660, 600), 70, 2, lambda c: ellipse(0, 0, c.uniform(8, 34), 1.1, c.choice(("#fff0c0b0", "#ff9860a0"))))
    return water + glow(580, SHORE + 30, 170, 90, "#ffb070", .7) + glitter + ripples((0, SHORE + 20, WIDTH, HEIGHT), 220, "#f8e8c848", 1)


def fleet():
    ships = ((400, 468, .24), (470, 474, .3), (690, 472, .28), (640, 494, .44), (748, 530, .64), (866, 606, 1.05))
    wake = stroke("M-74,3q10,3 20,0t20,0t20,0t20,0t20,0t20,0t24,0M-92,9q10,3 20,0t20,0M40,10q10,3 20,0t20,0", "#f8f0d8a0", 1.4)
    return "".join(at(x, y, warship() + wake, scale, flip=True) for x, y, scale in ships)


def login(tw=False):
    rock = Rock("#1c4468", "#2f7c78", "#a8a070", "#10242c")
    body = sky(WIDTH, SHORE, "#243c5c", (.3, "#6c6c84"), (.58, "#e49468"), (.8, "#f8c488"), DUSK) + sun(580, 356, 66, "#e03c28", "#ffe0a0")
    body += "".join(cloud_bank(x, y, scale, fill, "#b86c58", x > 480) for x, y, scale, fill in
                    ((110, 150, 1.5, "#e8b090"), (420, 46, 1.3, "#9c8c98"), (810, 272, 1.1, "#fcd8a4"), (510, 356, .95, "#fce0b0")))
    body += mountain_range(WIDTH, SHORE, 118, rock.hazed("#e8b090", .66), DUSK, 3, 170, False)
    body += massif(270, SHORE, 330, 190, rock.hazed("#e8b090", .4), DUSK, 8) + massif(770, SHORE, 300, 170, rock.hazed("#e8b090", .4), DUSK, 2) + river()
    body += massif(50, SHORE + 34, 400, 330, rock, DUSK, 6) + massif(950, SHORE + 26, 340, 280, rock, DUSK, 15)
    fort = wall(-150, 200, 28, "#b09478") + at(0, -48, hall(SLATE, (84, 26, 5), (56, 20, 3))) + bastion(112, 48, "#b09478", True)
    bank = "".join(at(x, 12, boulder(18, "#6c7c6c", random.Random(x)), (1.5, 1)) for x in (-160, -92, 84, -128, 120, -56, 50)) + at(-158, 2, plants.pine(2), .8)
    body += haze(WIDTH, SHORE + 6, 14, "#fce8c0", 5, .6) + at(886, SHORE + 16, fort + bank, .66) + fleet() + birds(640, 300, 7, "#3c2830")
    body += crag([(-20, 548), (120, 552), (276, 562), (262, 610), (340, 730)], 2) + standard(24, 560, 268, "#b5352a", traditional("汉") if tw else "汉", 2.3)
    body += at(162, 556, sworn_brothers(), 1.12) + strew((0, 560, 262, 568), 22, 1, lambda c: plants.tuft("#1c2628", c)) + peach_bough()
    return Drawing(WIDTH, HEIGHT, body + rect(0, 0, WIDTH, HEIGHT, radial((.6, "#140c1800"), "#140c1880", radius=.75)) + grain(WIDTH))


def logo():
    body = rect(0, 0, WIDTH, HEIGHT, PAPER) + sun(660, 262, 56) + mountain_range(WIDTH, 640, 190, BLUE_GREEN.hazed(PAPER, .72), PAPER, 9, 220, False)
    body += mountain_range(WIDTH, 730, 230, BLUE_GREEN.hazed(PAPER, .3), PAPER, 4, 330) + birds(250, 200, 5, "#4a4440")
    return Drawing(WIDTH, HEIGHT, body + at(480, 334, name_mark(sealed=False), 1.1) + grain(WIDTH))


def bake_login(out):
    out.picture("meishu/loading/login.jpg", login())
    out.picture("meishu/tw/login.jpg", login(tw=True))


def bake_logo(out):
    out.picture("logo.jpg", logo(), 1.5)
    mark = layer(centred(560, 190, name_mark()), 60, stays=True, scale=[(0, 1.5, "quadIn"), (.35, .97), (.5, 1)], opacity=[(0, 0), (.3, 255)])
    effect(out, "csb/texiao/ui/T_dl_logo_tx.csb", mark + placed(scatter(shapes.twinkle(AMBER), 280, 38, 18), scale=(1, .5), delay=20), density=2)


def bake_loading_bar(out):
    track = rect(-310, -11, 620, 22, GILT, INK, 1.4, radius=11) + rect(-306, -7.5, 612, 15, linear("#160c08", "#3c281c"), INK, .8, radius=7.5)
    out.picture("meishu/loading/jindutiaodi.png", centred(720, 40, mirrored(at(318, 1, cloud(GOLD_LEAF, "#4a2a10"), .9)) + track))
    out.picture("meishu/loading/jindutiao.png", bar_fill("#f0a030", 608, 12))
