"""Horses, elephants and machines, with the person who rides or works them. A soldier has at most six parts."""
from art.figures.bodies import Part, assembled, person
from art.figures.pen import SABLE, TIMBER, jewel, rod, solid
from art.kit.palette import CREAM, GILT, GOLD, INK, STEEL
from art.kit.svg import around, at, circle, darker, path, stroke

# Coat and mane.
HORSES = {"brown-horse": ("#9a6238", "#3a2820"), "red-horse": ("#c2432a", "#5a1a14"), "black-horse": ("#45424e", "#1e1a22"), "white-horse": ("#f2efe8", "#b8c0cc")}
ELEPHANT_HIDE = "#9494a2"
WHEEL = circle(0, 0, 26, None, INK, 10) + around(8, rod("M0,0V-24", width=2.5)) + circle(0, 0, 26, None, TIMBER, 7) + circle(0, 0, 7, GILT, INK)


def _riding(look, x, y, scale=1):
    """The person's parts above the legs, by name, moved by x, y."""
    return {part.name: Part(part.name, x + part.x * scale, y + part.y * scale, at(0, 0, part.body, scale))
            for part in person(look) if not part.name.startswith("leg")}


def _joined(name, *parts):
    """Several parts as one, on the joint of the first."""
    return Part(name, parts[0].x, parts[0].y, at(-parts[0].x, -parts[0].y, assembled(parts)))


def _horse(look, breed, x=0):
    """Hind legs, forelegs and body."""
    coat, mane = HORSES[breed]

    def pair(outline):
        hoof = solid("M-6,43H5L8,51H-7Z", SABLE)
        return at(13, -1, solid(outline, darker(coat, .25)) + hoof, rotate=-8) + solid(outline, coat) + hoof

    body = (solid("M-52,-18Q-88,-30-84,8Q-84,22-92,30Q-62,26-62,-2Z", mane)
            + solid("M20,-26Q22,-50 40,-62L36,-68Q48,-76 62,-72L50,-30Z", mane)
            + solid("M-58,-2Q-60,-30-28,-28Q0,-22 24,-28Q38,-46 52,-66L53,-82 63,-70Q76,-68 96,-40Q98,-26 84,-27L68,-37Q62,-20 58,0Q50,20 26,18H-24Q-54,22-58,-2Z", coat)
            + solid("M56,-72Q72,-76 76,-60Q64,-62 56,-72Z", mane) + circle(71, -53, 3.6, "#fff", INK) + circle(72, -53, 2.2, INK) + circle(90, -36, 1.6, INK)
            + stroke("M86,-50L77,-33M59,-64L68,-39M77,-34Q50,-22 26,-36", GOLD, 2.2) + rod("M24,-22Q38,-2 58,-6", look.accent, 4) + jewel(48, -3, look.accent, 6)
            + solid("M-38,-28H18V6Q-10,20-38,6Z", look.robe) + stroke("M-35,4Q-10,16 15,4", GOLD, 3))
    return [Part("leg1", x - 42, -51, pair("M-15,-10H14Q12,12 1,24L4,44H-5L-10,22Q-8,10-15,-10Z")),
            Part("leg2", x + 36, -51, pair("M-11,-8H11L5,22 4,44H-5V22Z")), Part("mount", x, -60, body)]


def _horseman(look):
    *legs, horse = _horse(look, look.mount)
    rider = _riding(look, -10, -44)
    boot = Part("boot", -6, -78, rod("M0,0L8,14", darker(look.robe), 15) + solid("M0,14H16L14,28 24,30V37H1Z", SABLE))
    behind = [rider["back"]] if "back" in rider else []
    return [*behind, *legs, _joined("trunk", horse, boot, rider["trunk"]), rider["guard"], rider["head"], rider["arm"]]


def _chariot(look):
    *legs, horse = _horse(look, "white-horse", 40)
    rider = _riding(look, -66, -30, .9)
    car = (rod("M30,8H100", width=5) + solid("M-42,-30Q0,-20 40,-36L34,14H-38Z", look.robe) + rod("M-42,-30Q0,-20 40,-36", GOLD) + at(-2, 24, WHEEL)
           + solid("M-2,19L-44,34-2,29Z", STEEL))
    return [*legs, _joined("trunk", horse, rider["trunk"], Part("car", -66, -54, car)), rider["guard"], rider["head"], rider["arm"]]


def _elephant(look):
    hide = ELEPHANT_HIDE
    foot = "M-15,-10H15L14,48Q0,53-16,48Z"
    legs = at(20, -2, solid(foot, darker(hide, .2))) + solid(foot, hide) + "".join(circle(x, 45, 3.5, CREAM, INK, .8) for x in (-7, 1, 9))
    body = (rod("M-76,-24Q-90,-10-86,12", hide) + solid("M-74,14Q-92,-64-10,-64Q50,-66 58,-10Q50,26-10,24Q-56,28-74,14Z", hide)
            + solid("M-54,-58Q-18,-70 16,-62V4L-1,14-19,4-37,14-54,4Z", look.robe) + stroke("M-51,2L-37,10-19,0-1,10 13,2", GOLD, 3) + jewel(-19, -26, CREAM, 12)
            + solid("M30,-50Q44,-84 76,-70Q98,-58 98,-20Q98,10 112,4L118,14Q82,34 76,-8Q36,0 30,-50Z", hide) + stroke("M84,-14L96,-17M86,-3L98,-7", darker(hide), 1.4)
            + solid("M50,-62Q12,-72 16,-30Q22,-2 40,-10Q56,-26 50,-62Z", hide) + path("M44,-54Q22,-60 24,-32Q28,-16 38,-20Z", "#c9a0a4")
            + solid("M54,-73Q84,-80 95,-46L80,-52Z", look.robe) + solid("M68,-18Q92,-4 116,-30Q108,10 64,-6Z", CREAM) + circle(72, -40, 3.5, INK))
    rider = _riding(look, -18, -92, .75)
    howdah = Part("howdah", -18, -124, solid("M-32,-14H32L27,6H-27Z", TIMBER) + rod("M-32,-14H32", GOLD, 3))
    return [Part("leg1", -52, -51, legs), Part("leg2", 22, -51, legs), _joined("trunk", Part("mount", 0, -60, body), rider["trunk"], howdah),
            rider["guard"], rider["head"], rider["arm"]]


def _catapult(look):
    beam = rod("M30,20L-78,-48", width=10) + circle(-78, -68, 18, "#99948a", INK, 2) + solid("M-102,-62H-54Q-58,-42-78,-42Q-98,-42-102,-62Z", TIMBER)
    frame = rod("M-70,0H62M-40,0L0,-68 40,0", width=11) + solid("M-20,-40H20L34,-4H-34Z", look.robe) + jewel(0, -22, CREAM, 9) + circle(0, -66, 7, GILT, INK)
    return [Part("arm", 0, -96, beam + solid("M16,14H46V42H16Z", "#6e7787")), Part("trunk", 0, -30, frame), Part("wheel1", -48, -30, WHEEL),
            Part("wheel2", 40, -30, WHEEL), Part("head", 80, 0, at(0, 0, assembled(person(look)), .68))]


def in_battle(look):
    """The parts of the figure as it takes the field."""
    drawers = {"none": person, "chariot": _chariot, "elephant": _elephant, "catapult": _catapult} | dict.fromkeys(HORSES, _horseman)
    return drawers[look.mount](look)
