"""The controls and effects of the stage battle screens."""
from art.effects import shapes
from art.effects.effect import effect, layer, placed
from art.effects.families import AMBER, banner, burst, drift, fire, glow, ring, scatter, sparkle, spin
from art.furniture.badges import stamp
from art.furniture.emblems import bow, shield, spear, sword
from art.kit.layout import element, sprite
from art.kit.ornament import fret_band, letters, lettering, medallion
from art.kit.palette import AZURE, DARK_WOOD, GILT, GOLD, GOLD_LEAF, INK, JADE, LACQUER, WOOD
from art.kit.svg import Drawing, alpha, around, at, centred, circle, linear, mirrored, path, radial, rect
from art.pipeline import tables

EFFECTS = "csb/texiao/ui"
TILE = 16
# The node of the war flag's word, which the game keeps reading the right way round.
FLAG_WORD = "word"


def tray():
    """The lacquer shelf on which the heroes and soldiers stand."""
    shadow = rect(0, 0, 960, 8, linear("#00000000", "#00000060"))
    return Drawing(960, 98, shadow + rect(0, 8, 960, 90, DARK_WOOD) + at(0, 84, fret_band(960, 10, alpha(GOLD, .14)))
                   + rect(0, 7, 960, 3.5, GILT, INK, .8))


def bake_controls(out):
    sheet = out.sheet("meishu/ui/UI_Zhandou")
    sheet.add("UI_zd_tray.png", tray())
    sheet.add("UI_zd_sky.png", Drawing(32, 84, rect(0, 0, 32, 84, linear("#1a0e08b0", (.55, "#1a0e0860"), "#1a0e0800"))))
    sheet.add("UI_zd_clock.png", centred(66, 66, medallion(30, WOOD)))
    sheet.add("UI_zd_ours.png", centred(44, 44, medallion(19, LACQUER) + letters(0, 0, "我", 20)))
    sheet.add("UI_zd_theirs.png", centred(44, 44, medallion(19, AZURE) + letters(0, 0, "敌", 20)))
    # In a city's battle the lord's country may hold the right, the defender's side, where the medallion is blue.
    sheet.add("UI_zd_ours_blue.png", centred(44, 44, medallion(19, AZURE) + letters(0, 0, "我", 20)))
    sheet.add("UI_zd_theirs_red.png", centred(44, 44, medallion(19, LACQUER) + letters(0, 0, "敌", 20)))
    # A fight that the lord watches between two other countries: who attacks and who defends.
    sheet.add("UI_zd_attacker.png", centred(44, 44, medallion(19, LACQUER) + letters(0, 0, "攻", 20)))
    sheet.add("UI_zd_defender.png", centred(44, 44, medallion(19, AZURE) + letters(0, 0, "守", 20)))
    sheet.add("UI_zd_fallen.png", stamp("阵亡", "#e8442c"))
    sheet.add("UI_zd_ready.png", centred(30, 30, medallion(13, LACQUER) + letters(0, 0, "技", 16)))
    sheet.add("UI_zd_jinengjiantou.png", centred(20, 16, path("M0,-7L9,6L0,2L-9,6Z", GOLD_LEAF, "#4a2a10", 1.2)))
    for factor in (1, 2, 3):
        sheet.add(f"UI_zd_jiasu{factor}.png", lettering(f"x{factor}", 22))
    sheet.add("UI_zd_well.png", centred(76, 76, medallion(35, "#1c1410")))
    sheet.add("UI_zd_people.png", centred(58, 58, circle(0, 0, 29, radial("#8fe0b0", JADE, "#1d4a3a", centre=(.4, .3), radius=.8))))
    ways = {"recruit": (LACQUER, at(0, 0, sword(), 1.05, 40)), "smelt": ("#a8561c", mirrored(at(0, 0, sword(), .95, 42))),
            "strengthen": (AZURE, at(0, 0, shield(), 1.05)), "advance": (JADE, spear()), "train": ("#7a4f8f", at(0, 0, bow(), 1.05))}
    for name, (colour, emblem) in ways.items():
        sheet.add(f"UI_zd_way_{name}.png", centred(96, 96, medallion(44, colour, emblem)))


def bake_start(out):
    swing = [(0, -70, "quadIn"), (.16, 48), (.2, 42), (.26, 48)]
    blade = layer(centred(80, 220, at(0, 0, sword(), 3.3)), 90, pos=[(0, (-260, 0), "quadIn"), (.16, (0, 0))], rotation=swing,
                  opacity=[(0, 0), (.08, 255), (.8, 255), (1, 0)])
    clash = placed(burst(AMBER, 190, 36) + scatter(shapes.twinkle(AMBER), 260, 36, 14), delay=14)
    effect(out, f"{EFFECTS}/T_zc_zhandoukaishi.csb",
           blade + placed(blade, scale=(-1, 1)) + clash + placed(banner("战斗开始", 58, length=76), delay=14), density=2)


def bake_population(out):
    """The gauge glows when it is full, and turns fiery in the later rounds."""
    def pulse(colour, full):
        return placed(glow(colour, 62 if full else 46, 60, loop=True) + (sparkle(colour, (36, 30)) if full else []), y=42)

    gauge = (sprite("#UI_zd_well.png", pos=(0, 42)),
             element("ProgressBar", name="LoadingBar_1", image="#UI_zd_people.png", direction="up", pos=(0, 42), percent=0))
    effect(out, f"{EFFECTS}/T_zc_binglitiao.csb", {"animation0": pulse("#58c890", False), "animation1": pulse("#58c890", True),
                                                   "animation2": pulse("#ff7a2e", False), "animation3": pulse("#ff7a2e", True)}, gauge)


def bake_marks(out):
    def circling(radius):
        return spin(centred(100, 100, around(4, path("M0,-46A46,46 0 0 1 40,-23L36,-21A44,44 0 0 0 0,-46Z", "#fff2b0"))), radius, 30, 90)

    halo = centred(100, 100, rect(-39, -39, 78, 78, None, alpha(AMBER, .35), 9, radius=8) + rect(-39, -39, 78, 78, None, "#ffe9a8", 3.5, radius=7))
    breathing = layer(halo, 50, opacity=[(0, 255, "sineInOut"), (.5, 130, "sineInOut"), (1, 255)])
    effect(out, f"{EFFECTS}/T_u_wj_touxiangtubiaotexiao.csb", breathing + sparkle(AMBER, (36, 34), 50, 6))
    effect(out, f"{EFFECTS}/T_u_sb_chuzhantubiaotexiao.csb", placed(breathing, scale=.9),
           [sprite("#tag_fielded.png", pos=(14, 27), scale=.9)])
    effect(out, f"{EFFECTS}/T_zc_zidongzhandoutx.csb", {"animation1": circling(36)})
    effect(out, f"{EFFECTS}/T_zc_xinbingzhong2.csb", ring(AMBER, 40, 50))
    arrow = centred(26, 22, path("M-10,-7H10L0,8Z", linear("#d4523a", "#8c2018"), "#4a170c", 1.4))
    effect(out, f"{EFFECTS}/T_u_xs_xinshoudianji2.csb", layer(arrow, 44, pos=[(0, (0, 4), "sineInOut"), (.5, (0, -3), "sineInOut"), (1, (0, 4))]))


def bake_ambience(out):
    leaves = (drift(shapes.petal("#e8a04a"), (860, 220), (-260, -150), 480, 14, 1, 1, 200)
              + drift(shapes.petal("#f0a8a8"), (860, 220), (-200, -170), 480, 14, .9, 2, 260))
    effect(out, f"{EFFECTS}/T_zc_luoyelizi.csb", leaves)
    # The word on the war flag's cloth is a picture of its own over it, which the game turns back where it mirrors the
    # flag: mirrored with the cloth it stays in its place on it, and reads the right way round.
    word = layer(centred(40, 40, letters(0, 0, "战", 28)), 60, name=FLAG_WORD, pos=(27, 96))
    for grade, colour in enumerate(("#5aa8ff", "#bf7bff", "#ff8543"), 1):
        cloth = path("M2,-120H62L50,-96L62,-72H2Z", linear(colour, "#3a1a14"), INK, 1.4)
        standard = centred(140, 260, rect(-2, -124, 4, 124, WOOD, INK, 1) + circle(0, -124, 4, GILT, INK, 1) + cloth)
        effect(out, f"{EFFECTS}/T_gz_zhanqitx_{grade}.csb",
               fire(colour, 14 + 6 * grade, 60, 2 + grade, .6, loop=True) + layer(standard, 60) + word)


def bake_finger(out):
    hand = path("M-5,3A5,5 0 0 1 5,3V19Q10,14 14,20Q19,16 22,23Q29,20 29,29V41Q29,53 20,55H4Q-2,53 -15,35Q-18,27 -10,28L-5,34Z",
                linear("#fff4dc", "#f0c898"), INK, 1.8) + rect(1, 53, 22, 8, LACQUER, INK, 1.5, radius=2)
    pressing = layer(centred(130, 130, at(0, 0, hand, rotate=-40)), 60, pos=[(0, (14, -6), "sineIn"), (.35, (0, 8), "sineOut"), (1, (14, -6))])
    effect(out, f"{EFFECTS}/T_u_xs_xinshoudianji.csb", placed(ring(AMBER, 44, 36), y=8, delay=20) + pressing)


def bake_aim_marks(out):
    """Each covers the tiles that its skill hits."""
    for area in filter(lambda row: row["csb"], tables.skill_areas()):
        width, height = int(area["x"]) * TILE, int(area["y"]) * TILE
        rounding = min(width, height) * (.45 if area["type"] == "1" else .2)

        def outline(*style, inset=0):
            return rect(inset - width / 2, inset - height / 2, width - 2 * inset, height - 2 * inset, *style, radius=rounding - inset)

        field = outline(radial(alpha(AMBER, .1), alpha("#ff7a2e", .42), radius=.7), alpha("#ff7a2e", .5), 8) + outline(None, "#ffe9a8", 2.5)
        mark = layer(centred(width + 10, height + 10, field + outline(None, alpha("#ffe9a8", .5), 1, inset=7)), 60,
                     opacity=[(0, 255, "sineInOut"), (.5, 180, "sineInOut"), (1, 255)])
        clip = "jinengguangquan1" if area["type"] == "1" else "jinengguangquan2"
        effect(out, f"{EFFECTS}/{area['csb']}.csb", {clip: mark + spin(shapes.seal(AMBER), min(width, height, 130) * .4, 60, 45)}, density=1)
