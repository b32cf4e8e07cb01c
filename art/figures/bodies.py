"""The jointed parts of a figure that faces right. A man is about 200 high."""
from collections import namedtuple

from art.figures.heads import SKIN, head, solid
from art.kit.palette import CREAM, GILT, INK, STEEL, VERMILION
from art.kit.svg import around, at, circle, darker, mirrored, path, pattern, stroke

# `body` is drawn about its joint, which lies at x, y from the feet (y down).
Part = namedtuple("Part", "name x y body")
TIMBER = "#8a5a35"


def _rod(outline, colour=TIMBER, width=4):
    return stroke(outline, INK, width + 2.6) + stroke(outline, colour, width)


def _weapon(kind):
    pole, haft = _rod("M0,46V-92"), _rod("M0,18V-62")
    point = solid("M0,-90L-10,-72 0,-78 10,-72Z", VERMILION) + solid("M0,-126L8,-100 0,-88-8,-100Z", STEEL)
    hilt = _rod("M0,12V-10") + solid("M-11,-14H11L7,-7H-7Z", GILT)
    return {"spear": pole + point, "halberd": pole + point + solid("M2,-90H12L20,-108Q34,-86 20,-64L12,-82H2Z", STEEL),
            "glaive": pole + solid("M-5,-70V-96L-11,-102-5,-106-8,-132Q24,-108 12,-70Z", STEEL) + circle(2, -68, 7, GILT, INK),
            "sword": solid("M-5,-12V-76L0,-88 5,-76V-12Z", STEEL) + hilt, "sabre": solid("M-4,-12Q0,-50-7,-82Q20,-62 6,-12Z", STEEL) + hilt,
            "axe": haft + solid("M-8,-60Q10,-58 22,-78Q42,-52 22,-26Q10,-46-8,-46Z", STEEL),
            "hammer": haft + circle(0, -60, 18, GILT, INK, 2), "mace": haft + at(0, -60, around(8, solid("M-5,-10L0,-22 5,-10Z", STEEL)) + circle(0, 0, 13, "#6e7787", INK, 2)),
            "bow": stroke("M-16,-56V56", CREAM, 1.4) + _rod("M-16,-56Q18,-36 0,0Q18,36-16,56"), "crossbow": _rod("M-12,-4H46", width=7) + _rod("M28,-30Q54,-4 28,22", STEEL),
            "fan": _rod("M0,8V-14") + "".join(at(0, -8, solid("M0,0Q-13,-32 0,-48Q13,-32 0,0Z", CREAM), rotate=turn) for turn in (-34, 34, -17, 17, 0)),
            "scroll": solid("M-8,-34H26V8H-8Z", "#e6cf94") + stroke("M0,-30V4M9,-30V4M18,-30V4", TIMBER, 1.4), "flute": _rod("M0,20V-50", "#5fb08c"),
            "staff": pole + circle(0, -102, 14, None, "#dcb45f", 4) + circle(0, -102, 8, "#7fe0d8", INK)}[kind.removeprefix("twin-").removesuffix("s")]


def person(row):
    robe, metal, robed = row["robe"], row["armour"], row["role"] in ("strategist", "sorcerer", "lady")
    girth = 1.25 if row["role"] in ("brute", "demon") or row["traits"] == "stout" else .85 if row["sex"] == "f" else 1
    leg = solid("M-10,0H10L9,26H-9Z", darker(robe)) + solid("M-9,22H9V34Q20,35 19,44H-10Z", "#3a3038") + stroke("M-8,25H8", "#dcb45f", 2.5)
    if robed:
        trunk = solid("M-22,-60H22Q22,-10 36,38Q0,46-36,38Q-22,-10-22,-60Z", robe) + _rod("M-12,-57L4,-32M12,-57L-8,-24M-32,35Q0,42 32,35M-4,-14L-7,22M5,-14L9,16", metal)
        sleeve = solid("M-8,-6Q10,-12 22,20L16,52Q-14,36-8,-6Z", robe) + _rod("M21,21L16,49", metal, 3)
    else:
        plates = "M-22,-58H22L20,-14 30,14 6,20 0,-6-6,20-30,14-20,-14Z"
        trunk = (solid("M-23,-60H23L21,-14 31,22Q0,32-31,22L-21,-14Z", robe) + solid(plates, metal) + path(plates, pattern(7, 6, stroke("M0,1Q3.5,8 7,1", darker(metal, .45), .9)))
                 + circle(0, -36, 8, GILT, INK, 1.2) + solid("M-22,-62H22L0,-46Z", robe))
        sleeve = _rod("M0,0Q2,22 18,26", robe, 15) + solid("M-14,10Q-16,-12 2,-11Q16,-8 14,10Z", metal) + _rod("M-13,10H13", "#dcb45f", 2)
    trunk += solid("M-22,-22H22V-12H-22Z", darker(robe, .45)) + circle(0, -17, 6, GILT, INK)
    if not robed and row["role"] != "soldier":
        trunk = solid("M-22,-58Q-42,-20-50,30Q0,40 36,28L22,-58Z", VERMILION if row["traits"] == "red-cape" else darker(robe, .2)) + trunk
    hand, shoulder = circle(21, 26, 7, SKIN[row["face"]], INK, 1.4), 23 * girth
    weapon = at(21, 26, _weapon(row["weapon"]), rotate=0 if "bow" in row["weapon"] else 14)
    other = at(0, 0, (weapon if row["weapon"].startswith("twin") else "") + sleeve + hand, flip=True) if row["weapon"].startswith("twin") else sleeve + hand
    if row["role"] == "soldier" and row["troop"] == "shield":
        other += at(24, 26, mirrored(solid("M0,-32L24,-26Q26,22 0,38Z", robe)) + circle(0, 0, 9, GILT, INK))
    return [Part("leg1", -12, -44, leg), Part("leg2", 12, -44, leg), Part("trunk", 0, -46, at(0, 0, trunk, (girth, 1))),
            Part("guard", -shoulder, -96, other), Part("head", 0, -106, at(2, -27, head(row))), Part("arm", shoulder, -96, sleeve + weapon + hand)]


def troop(row):
    """A soldier on foot, or with his beast or machine."""
    kind, man = row["drawn"], person(row)
    wheel = circle(0, 0, 27, None, INK, 9) + circle(0, 0, 27, None, TIMBER, 6) + around(8, _rod("M0,0V-24", width=2)) + circle(0, 0, 6, GILT, INK)
    if kind == "catapult":
        return [Part("arm", 0, -96, _rod("M30,20L-80,-50", width=9) + circle(-78, -66, 17, "#99948a", INK, 2)),
                Part("trunk", 0, -30, _rod("M-70,0H70M-40,0L0,-70 40,0", width=11) + solid("M-20,-38H20L32,-4H-32Z", row["robe"]) + at(-48, 0, wheel) + at(48, 0, wheel)),
                Part("head", 74, 0, at(0, 0, assembled(man), .75))]
    if kind not in ("cavalry", "chariot", "elephant"):
        return man
    if kind == "elephant":
        hide, thick, seat = "#8f8f9c", 26, (0, -84)
        beast = (solid("M-74,20Q-84,-62 0,-60Q40,-84 78,-52Q108,-20 100,34L84,36Q86,0 66,-4Q50,28-74,20Z", hide) + solid("M46,-58Q8,-60 22,-8Q54,-4 46,-58Z", hide)
                 + solid("M68,-12Q96,4 116,-18Q104,18 64,0Z", CREAM) + circle(70, -38, 3.5, INK))
    else:
        hide, thick, seat = "#8a5230", 11, (-84, -14) if kind == "chariot" else (-6, -44)
        beast = (solid("M-52,-20Q-86,-20-78,24Q-64,0-52,-6Z", INK) + solid("M-56,0Q-60,-32-20,-28H24L48,-70 54,-82 60,-68 92,-42Q90,-26 66,-40L54,6Q0,28-56,0Z", hide)
                 + stroke("M24,-30L47,-70", INK, 8) + circle(66, -55, 3, INK))
    beast += solid("M-34,-34H14V12H-34Z", row["robe"]) + stroke("M-32,8H12", row["armour"], 5)
    if kind == "chariot":
        beast += solid("M-124,-24H-46V24H-124Z", row["robe"]) + at(-86, 32, wheel)
    leg = _rod(f"M0,0V{50 - thick // 2}", hide, thick)
    rider = [part._replace(x=part.x + seat[0], y=part.y + seat[1]) for part in man[2:]]
    return [Part("leg1", -42, -52, leg), Part("leg2", 38, -52, leg), rider[0], Part("mount", 0, -60, beast), *rider[2:]]


def assembled(parts):
    return "".join(at(part.x, part.y, part.body) for part in parts)
