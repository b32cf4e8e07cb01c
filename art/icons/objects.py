"""Things small enough for an icon or a button. Each is drawn around 0,0 within about 26 units."""
from art.kit.ornament import cloud, gem, letters
from art.kit.palette import AZURE, GILT, GOLD, INK, JADE, LACQUER, PALE_GOLD, PAPER, RED_LACQUER, STEEL, WOOD, shaded
from art.kit.svg import around, at, circle, ellipse, glow, lighter, linear, mirrored, path, rect, star, stroke, text

HAFT = "#a8743c"


def helmet(metal=GILT):
    return (path("M0,-17Q-3,-30 12,-29Q6,-25 5,-16Z", RED_LACQUER, INK, 1.3) + path("M-19,6L-23,22L-10,19H10L23,22L19,6Z", shaded(LACQUER), INK, 1.4)
            + ellipse(0, 10, 10, 12, "#2a1710") + path("M-19,7Q-19,-18 0,-19Q19,-18 19,7L9,4L0,9L-9,4Z", metal, INK, 1.6) + gem(0, -3, 4, JADE))


def armour(metal=shaded(STEEL)):
    plates = "".join(stroke(f"M-12,{y}q4,5 8,0q4,5 8,0q4,5 8,0", "#5a6672", 1.1) for y in (3, 9, 15))
    return (mirrored(path("M9,-20L25,-13L23,-1L12,-5Z", GILT, INK, 1.4)) + path("M-7,-21Q0,-13 7,-21L15,-18L13,23H-13L-15,-18Z", metal, INK, 1.5)
            + plates + circle(0, -6, 6, GILT, INK, 1.2))


def jar():
    return (path("M-8,-17C-28,-6 -22,20 -10,24H10C22,20 28,-6 8,-17Z", shaded("#7a4a2a"), INK, 1.5) + path("M-12,-15L-8,-25H8L12,-15Q0,-11 -12,-15Z", RED_LACQUER, INK, 1.3)
            + at(0, 5, rect(-9, -9, 18, 18, RED_LACQUER, PALE_GOLD, 1), rotate=45) + text(0, 5, "酒", 13, PALE_GOLD))


def pouch():
    return (path("M-6,-12L-13,-24Q0,-19 13,-24L6,-12C30,0 26,23 0,23C-26,23 -30,0 -6,-12Z", shaded("#d8a040"), INK, 1.5)
            + stroke("M-8,-12H8M3,-12q9,4 7,13", LACQUER, 3) + at(0, 9, cloud("none", "#8a5a1e"), .4))


def book():
    slips = "".join(rect(x, -20, 7, 40, shaded("#dcc080", .2, (1, 0)), INK, 1, radius=2) + stroke(f"M{x + 3.5},-9v18", "#6a4420", 1.6, stroke_dasharray="2 3")
                    for x in range(-21, 21, 7))
    return slips + stroke("M-22,-14H22M-22,14H22", LACQUER, 2)


def sheet_of(word):
    rollers = "".join(rect(-21, y, 42, 6, GILT, INK, 1.2, radius=3) for y in (-24, 18))
    return rect(-17, -20, 34, 40, shaded(PAPER, .12), INK, 1.3) + text(0, 0, word, 24, "#8c2018") + rollers


def board():
    dots = "".join(circle(x, y, 4.2, LACQUER if x > 0 else AZURE, INK, 1) for x, y in ((-11, -11), (-11, 11), (0, 0), (11, -11), (11, 11)))
    return rect(-21, -21, 42, 42, shaded("#dcc080", .15), INK, 1.5, radius=3) + stroke("M-21,-11H21M-21,0H21M-21,11H21M-11,-21V21M0,-21V21M11,-21V21", "#6a4420", 1) + dots


def fan():
    feathers = "".join(at(0, 12, ellipse(0, -20, 6, 17, linear("#8894a0", "#fff", "#fff"), INK, 1.1), rotate=turn) for turn in (-48, 48, -24, 24, 0))
    return feathers + rect(-2.5, 10, 5, 16, GILT, INK, 1.1) + gem(0, 9, 5.5, JADE)


def bubble():
    return path("M-21,-17H21V10H-1L-13,21V10H-21Z", shaded(PAPER, .12), INK, 1.6) + "".join(circle(x, -3, 3, WOOD) for x in (-10, 0, 10))


def friends():
    def bust(robe):
        return path("M-14,22Q-14,3 0,3Q14,3 14,22Z", shaded(robe), INK, 1.4) + circle(0, -6, 9, "#f4d0a4", INK, 1.4) + path("M-9,-7A9,9 0 0 1 9,-7Q0,-12 -9,-7M-3,-14v-6h6v6", INK)
    return at(9, -3, bust(AZURE), .9) + at(-8, 0, bust(LACQUER))


def gift(colour=LACQUER):
    return (rect(-18, -5, 36, 26, shaded(colour), INK, 1.5) + rect(-21, -13, 42, 10, shaded(colour), INK, 1.5) + rect(-4, -13, 8, 34, GILT, INK, 1)
            + mirrored(path("M0,-13Q8,-30 15,-20Q15,-13 0,-13Z", GILT, INK, 1.3)))


def red_packet():
    return rect(-16, -23, 32, 46, RED_LACQUER, INK, 1.5, radius=4) + stroke("M-16,-11Q0,0 16,-11", GOLD, 1.6) + circle(0, -4, 8, GILT, INK, 1) + text(0, -4, "福", 10, "#8c2018")


def moon_cake():
    return around(10, circle(0, -17, 6.5, "#c98a3a", INK, 1.2)) + circle(0, 0, 18, shaded("#dca050"), "#7a4c18", 1.2) + text(0, 0, "月", 20, "#7a4c18")


def pumpkin():
    return (rect(-3, -23, 6, 10, JADE, INK, 1.2) + ellipse(0, 3, 23, 18, shaded("#f08a24"), INK, 1.5) + mirrored(path("M5,0L10,-8L14,0Z", INK))
            + path("M-13,7Q0,21 13,7L5,10L0,7L-5,10Z", INK))


def hafted(head, length=30):
    """A weapon's head on its pole, leaning to the right."""
    return at(0, 0, rect(-2.2, -16, 4.4, length + 16, HAFT, INK, 1.2) + head + circle(0, length, 3.2, GILT, INK, 1), rotate=42)


def hilted(blade, metal):
    grip = rect(-2.6, 15, 5.2, 13, LACQUER, INK, 1.2) + circle(0, 30, 3.8, None, GOLD, 2.4)
    return at(0, 0, path(blade, metal, INK, 1.5) + grip + rect(-9, 11, 18, 5, GILT, INK, 1.2, radius=2), rotate=42)


def sabre(metal):
    return hilted("M-4,12Q-5,-18 6,-34Q12,-14 6,12Z", metal)


def straight_sword(metal):
    return hilted("M0,-35L5,-27V12H-5V-27ZM0,-28V10", metal)


def lance(metal):
    return hafted(path("M0,-13L8,2L0,-1L-8,2Z", RED_LACQUER, INK, 1) + path("M0,-38L7,-20L0,-11L-7,-20Z", metal, INK, 1.4))


def axe(metal):
    return hafted(path("M2,-24Q12,-24 16,-32Q29,-14 16,2Q12,-8 2,-9ZM-2,-22L-12,-17L-2,-11ZM-3,-24L0,-33L3,-24Z", metal, INK, 1.4))


def glaive(metal):
    return hafted(path("M-3,-4V-22L-8,-24L-3,-27Q-3,-34 -6,-40Q19,-28 6,-4Z", metal, INK, 1.4) + gem(1, -4, 4, JADE))


def halberd(metal):
    return hafted(mirrored(path("M2,-17H10Q10,-25 15,-29Q12,-14 15,1Q10,-4 10,-11H2Z", metal, INK, 1.3)) + path("M0,-39L5,-25L0,-18L-5,-25Z", metal, INK, 1.3))


def mace(metal):
    # The head is set down the haft far enough that its spikes keep off the corner it leans to.
    return hafted(at(0, -13, path(star(10, 15, 10), metal, INK, 1.3) + circle(0, 0, 8, metal, INK, 1), (.8, 1.1)), 26)


def flail(metal):
    return stroke("M-20,22Q-26,-8 -6,4T6,-6", INK, 4) + stroke("M-20,22Q-26,-8 -6,4T6,-6", GOLD, 2, stroke_dasharray="3 2") + at(9, -9, path(star(9, 17, 11), metal, INK, 1.3))


def whip(_):
    lash = "M-12,12C-4,-4 -22,-20 0,-21S26,4 12,8S8,22 22,20"
    return stroke(lash, INK, 5) + stroke(lash, HAFT, 3) + at(-16, 18, rect(-3.5, -9, 7, 18, LACQUER, INK, 1.3, radius=3), rotate=30)


def bracer(metal):
    return at(0, 0, path("M-16,-19Q0,-25 16,-19L11,21Q0,25 -11,21Z", metal, INK, 1.6) + stroke("M-15,-12Q0,-17 15,-12M-11,14Q0,18 11,14", GOLD, 3) + gem(0, 1, 6, LACQUER), rotate=24)


def boots(metal):
    boot = path("M-9,-21H8L7,7Q19,9 21,4Q24,20 12,21H-9Z", metal, INK, 1.5) + rect(-11, -24, 21, 8, GILT, INK, 1.2, radius=2) + stroke("M-9,18H18", PAPER, 3)
    return at(-10, -2, boot, .9) + at(3, 2, boot, .95)


def cape(cloth):
    return (path("M-9,-21Q-20,-2 -25,20Q-12,26 0,20Q14,27 25,18Q19,-2 9,-21Z", cloth, INK, 1.5) + stroke("M-5,-12L-10,20M5,-12L11,20", "#00000050", 1.6)
            + path("M-13,-22Q0,-28 13,-22Q10,-10 0,-13Q-10,-10 -13,-22Z", shaded(PAPER), INK, 1.3) + gem(0, -14, 3.6, LACQUER))


def amulet(stone):
    return (stroke("M0,-27V-18M0,12V17", LACQUER, 2.6) + path("M0,15L-6,28H6Z", RED_LACQUER, INK, 1) + circle(0, -3, 17, stone, INK, 1.5)
            + at(0, -3, around(8, stroke("M-3,-12H3M-2,-9.5H2", PALE_GOLD, 1.3))) + circle(0, -3, 5, "#2a1710", GOLD, 1.4))


def finger_ring(stone):
    return circle(0, 7, 15, None, INK, 8) + circle(0, 7, 15, None, GILT, 5.4) + path("M-12,-14L-6,-23H6L12,-14L0,-2ZM-12,-14H12", stone, INK, 1.4)


def chest(paint, height=18):
    return (rect(-23, -2, 46, height + 4, paint, INK, 1.5, radius=2) + path(f"M-23,-2Q-23,{-height - 2} -10,{-height - 2}H10Q23,{-height - 2} 23,-2Z", paint, INK, 1.5)
            + mirrored(rect(11, -height - 1, 5, 2 * height + 3, GILT, INK, 1)) + rect(-5, -7, 10, 13, GILT, INK, 1.2, radius=3) + circle(0, -1, 1.8, INK))


def tablet(paint, word):
    board = "M0,-26L15,-16L12,25H-12L-15,-16Z"
    return at(0, 0, path(board, GILT, INK, 1.5) + at(0, 0, path(board, paint, INK, 1), (.76, .85)) + letters(0, 2, word, 18), rotate=10)


def command_arrow(paint, word):
    return at(0, 0, path("M0,-30L13,-17L6,-13L4,29H-4L-6,-13L-13,-17Z", paint, INK, 1.5) + circle(0, -13, 10, GILT, INK, 1) + text(0, -13, word, 13, "#6a1810"), rotate=28)


def talisman(paint, word):
    return at(0, 0, rect(-14, -26, 28, 52, shaded("#f0d060", .15), INK, 1.4) + rect(-14, -26, 28, 8, paint, INK, 1) + text(0, -4, word, 20, "#a01810")
              + stroke("M-7,10q14,3 0,6t14,6", "#a01810", 1.6), rotate=-10)


def metal_bars(metal):
    bar = path("M-17,7L-12,-6H12L17,7ZM-12,-6L-8,-10H9L12,-6", metal, INK, 1.4)
    return at(-9, 13, bar, .95) + at(10, 13, bar, .95) + at(0, -3, bar, 1.05)


def ore(_):
    return path("M-23,12L-17,-9L-3,-20L15,-14L24,7L13,21H-11Z", shaded("#70747c"), INK, 1.5) + stroke("M-17,-9L-3,0L15,-14M-3,0L1,21M-3,0L24,7", "#c9d2d8", 1.2)


def tiger_tally(_):
    body = "M-25,-4Q-24,-15 -14,-13L-11,-18L-8,-11Q6,-9 17,-8Q26,-10 22,-20Q31,-8 20,0L21,14H11L10,7H-7L-8,14H-19L-16,4Z"
    return path(body, GILT, INK, 1.5) + stroke("M-3,-9l-2,9M4,-9l-2,9M11,-8l-2,8", "#6a3808", 1.8) + circle(-18, -7, 1.5, INK)


def wheel(_=None, radius=23):
    return around(8, stroke(f"M0,0V{-radius}", HAFT, radius / 7)) + circle(0, 0, radius, None, INK, radius / 3.4) + circle(0, 0, radius, None, HAFT, radius / 5) + circle(0, 0, radius / 4, GILT, INK, 1)


def cart(paint):
    return stroke("M-25,12L22,6", INK, 4) + at(3, -7, chest(paint), .75) + at(3, 14, wheel(radius=10))


def catapult(_):
    frame = "M-22,16H22M-12,16L0,-4L12,16M-20,8L16,-17"
    return stroke(frame, INK, 6) + stroke(frame, HAFT, 3.6) + circle(17, -20, 7, shaded("#8a8e96"), INK, 1.3) + mirrored(at(15, 19, wheel(radius=6)))


def firecracker(_):
    return stroke("M0,-27V20", GOLD, 1.8) + "".join(mirrored(at(1, y, rect(0, -4, 20, 8, RED_LACQUER, INK, 1.1) + rect(15, -4, 3, 8, GOLD), rotate=26)) for y in (-18, -6, 6))


def spirit(colour):
    tongue = "M0,25C-20,25 -22,6 -13,-6C-12,0 -9,1 -8,1C-10,-12 -2,-18 3,-28C5,-14 14,-14 13,-2L17,-8C25,10 18,25 0,25Z"
    return glow(0, 4, 32, 32, colour) + path(tongue, linear(lighter(colour, .6), colour), INK, 1.2) + letters(0, 10, "魂", 19)


def horse(_):
    return (path("M4,-22Q24,-14 22,24H14Z", WOOD, INK, 1.3) + path("M-2,-19L2,-27L6,-19Q18,-6 16,24H-10Q-2,10 -4,1L-17,8Q-25,5 -22,-2Z", shaded("#b8703c"), INK, 1.5)
            + stroke("M-18,-5L-13,6M-15,0L3,-6V-18", LACQUER, 1.8) + circle(-6, -10, 1.8, INK))


def elephant(_):
    hide = shaded("#9aa0a8")
    return (mirrored(ellipse(15, -6, 11, 15, hide, INK, 1.4) + path("M7,4Q15,12 11,21Q9,12 4,9Z", "#fff", INK, 1)) + path("M-12,-8C-12,-25 12,-25 12,-8Q11,4 5,8L4,26H-4L-5,8Q-11,4 -12,-8Z", hide, INK, 1.5)
            + path("M-9,-18Q0,-24 9,-18L0,-7Z", RED_LACQUER, GOLD, 1) + mirrored(circle(6.5, -5, 1.6, INK)))


def arrows(_):
    one = stroke("M0,-18V26", INK, 3.4) + stroke("M0,-18V26", HAFT, 1.8) + path("M0,-28L5,-16H-5Z", STEEL, INK, 1.1) + mirrored(path("M0,13L5,18V27L0,22Z", LACQUER, INK, .8))
    return "".join(at(0, 0, one, rotate=turn) for turn in (-24, 24, 0))


def grain(_):
    ear = stroke("M0,26V-14", "#b08428", 2) + "".join(mirrored(at(3.6, y, ellipse(0, 0, 2.8, 5.4, "#f0c850", INK, .8), rotate=30)) for y in (0, -7, -14, -21))
    return "".join(at(0, 0, ear, rotate=turn) for turn in (-30, 30, 0)) + rect(-5, 6, 10, 5, LACQUER, INK, 1)


def rune(colour, word):
    return path("M0,-26L22,-13V13L0,26L-22,13V-13Z", shaded(colour, .4), INK, 1.6) + stroke("M0,-20L17,-10V10L0,20L-17,10V-10Z", PALE_GOLD, 1) + letters(0, 0, word, 23)
