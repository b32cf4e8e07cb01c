"""The jointed parts of a person who faces right. A man is about 200 high."""
from collections import namedtuple

from art.figures.heads import head
from art.figures.pen import SABLE, jewel, rod, solid
from art.figures.weapons import shield, weapon
from art.kit.palette import CREAM, GILT, GOLD, INK
from art.kit.svg import at, circle, darker, lighter, mirrored, path, pattern, stroke

# `body` is drawn about its joint, which lies at x, y from the feet (y down).
Part = namedtuple("Part", "name x y body")
CHEST = "M-23,-60H23L21,-14H-21Z"
TASSET = "M3,-14H21L32,14 9,20Z"
BEAST = (solid("M-10,-9L-5,-6H5L10,-9 10,3 0,11-10,3Z", GILT) + mirrored(path("M2,0L7,-3 6,1Z", INK)) + stroke("M-3,5H3", INK, 1.2))


def _armoured(outline, look):
    line = darker(look.metal, .45)
    mesh = pattern(7, 6, stroke("M0,1Q3.5,8 7,1", line, .9)) if look.garb != "lamellar" else pattern(5, 8, stroke("M0,.5H5M2.5,0V8", line, .9))
    return solid(outline, look.metal) + path(outline, mesh)


def _cuirass(look):
    body = solid("M-21,-16H21L31,22Q0,30-31,22Z", look.robe)
    if look.garb == "tunic":
        return body + solid(CHEST, look.robe) + rod("M-18,-56L18,-22", "#6b4a2b", 6) + rod("M-22,-17H22", "#6b4a2b", 7)
    body += mirrored(_armoured(TASSET, look) + rod("M31,14L10,20", GOLD, 2)) + solid("M-7,-14H7L8,22 0,29-8,22Z", look.accent)
    if look.garb == "bare":
        body += solid(CHEST, look.skin) + mirrored(stroke("M0,-50V-40Q8,-33 17,-41M3,-29H9", darker(look.skin), 1.3)) + rod("M-19,-57L19,-22", look.robe, 5)
    else:
        body += _armoured(CHEST, look)
        body += mirrored(circle(11, -38, 9, lighter(look.metal, .25), INK, 1.2) + circle(11, -38, 3, GILT, INK, .8)) if look.garb == "plate" else jewel(0, -37, look.accent, 8)
        body += solid("M-22,-62H22Q14,-48 0,-46Q-14,-48-22,-62Z", look.accent)
    if look.garb == "half-robe":
        body += solid("M-24,-60H-9L19,-18-2,-10-8,30-35,24-22,-14Z", look.robe) + rod("M-9,-59L18,-20M-3,-10L-9,29", GOLD, 2)
    return body + solid("M-23,-22H23V-12H-23Z", darker(look.robe, .45)) + at(0, -16, BEAST)


def _robe(look):
    gown = look.garb == "gown"
    hem = 44 if gown else 36
    body = solid(f"M-22,-60H22Q18,-14 {hem},40Q0,47 {-hem},40Q-18,-14-22,-60Z", look.robe)
    body += solid("M-5,-16H5L15,43H-15Z", look.metal) + mirrored(stroke("M14,-6Q18,16 25,34", darker(look.robe, .25), 1.2))
    body += rod(f"M{3 - hem},38Q0,45 {hem - 3},38", look.metal, 3) + solid("M-12,-60H12L0,-40Z", CREAM) + rod("M-13,-58L0,-39M13,-58L-7,-27", look.metal)
    body += at(0, -8 if gown else 0, solid("M-21,-24H21L22,-14H-22Z", look.accent) + rod("M-2,-16Q-8,0-6,18M3,-16Q8,-2 8,10", look.accent, 2.5) + jewel(0, -19, look.robe))
    if "taiji" in look.traits:
        body += at(0, 20, circle(0, 0, 11, CREAM, INK, 1.4) + path("M0,-11A11,11 0 0 1 0,11A5.5,5.5 0 0 1 0,0A5.5,5.5 0 0 0 0,-11Z", INK)
                   + circle(0, -5.5, 1.8, INK) + circle(0, 5.5, 1.8, CREAM))
    return body


def _trunk(look):
    body = _robe(look) if look.robed else _cuirass(look)
    if "fur" in look.traits:
        body += mirrored(solid("M0,-54L8,-44 12,-49 20,-43 22,-50 34,-49 31,-57 40,-62 30,-66 31,-73 0,-66Z", CREAM))
    return at(0, 0, body, (look.girth, 1))


def _back(look):
    """What hangs or flies behind the shoulders."""
    body = ""
    if "pennants" in look.traits:
        pennant = solid("M0,-96L27,-74 0,-56Z", look.robe) + stroke("M2,-92L23,-74 2,-60", GOLD, 1.6) + rod("M0,0V-98", GOLD, 1.6)
        body += mirrored(at(4, 26, pennant, rotate=24) + at(4, 30, pennant, .85, rotate=50))
    if "collar" in look.traits:
        body += mirrored(solid("M8,8L34,4Q40,-14 52,-28L20,-18Z", darker(look.robe, .3)) + stroke("M34,2Q40,-14 50,-26", GOLD, 2))
    if look.cape:
        cape = solid("M-22,0Q-46,30-66,76Q-50,74-42,86Q-20,78-4,88Q20,80 40,84L24,0Z", look.cape)
        body += at(0, 0, cape + path("M-20,20L-30,82Q-16,80-4,87Q16,80 30,82L20,20Z", darker(look.cape, .45)) + stroke("M-30,26Q-42,50-48,72", darker(look.cape), 1.4), (look.girth, 1))
    if look.garb == "gown":
        body += mirrored(rod("M20,36C70,30 62,-10 46,4C34,20 70,52 54,84", lighter(look.accent, .5), 5))
    if look.woman:
        body += solid("M-28,-46Q-46,0-34,34L-22,26H26L34,34Q48,0 32,-46Z", look.hair)
    return body


def _pauldron(look):
    if look.garb == "tunic":
        return ""
    if look.garb == "plate":
        return solid("M-11,14L-13,2H15L17,14Z", look.metal) + solid("M-13,5Q-14,-12 2,-11Q14,-10 22,-14Q21,0 14,6Z", look.metal) + at(2, -2, BEAST, .65)
    return _armoured("M-12,11Q-14,-11 2,-10Q16,-8 16,11Z", look) + rod("M-11,11H15", GOLD, 2)


def _arm(look, held="", akimbo=False):
    """An arm that reaches to the right, or bends back to the hip."""
    if look.robed:
        sleeve = solid("M-7,-6Q10,-12 23,18L20,54Q-12,42-7,-6Z", look.robe) + rod("M22,19L19,51", look.metal, 3)
        if akimbo:
            return at(7, 1, sleeve + circle(24, 24, 6, look.skin, INK, 1.4), .85, rotate=14, flip=True)
        return sleeve + held + circle(25, 26, 6, look.skin, INK, 1.4)
    reach, wrist, hand = ("M0,0Q22,16 8,28", "M12,24L8,28", (3, 31)) if akimbo else ("M0,0Q4,22 20,26", "M13,24L19,26", (25, 26))
    limb = rod(reach, look.skin if look.garb == "bare" else look.robe, 14) + rod(wrist, darker(look.metal, .15), 12)
    draped = akimbo and look.garb == "half-robe"
    return limb + ("" if draped else _pauldron(look)) + held + circle(*hand, 7, look.skin, INK, 1.4)


def _leg(look):
    if look.robed:
        return solid("M-7,20H7V37Q14,37 16,33Q20,44 12,44H-8Z", SABLE)
    greave = "" if look.garb == "tunic" else solid("M-8,20L0,15 8,20 6,35H-6Z", look.metal)
    return solid("M-10,0H10L9,26H-9Z", darker(look.robe)) + solid("M-8,22H8V34Q15,36 19,33Q21,44 12,44H-9Z", SABLE) + greave


def person(look):
    """Parts from back to front."""
    held = at(25, 26, weapon(look), rotate=0 if "bow" in look.weapon else 14)
    if any(trait.endswith("shield") for trait in look.traits):
        guard = at(8, 32, shield(look))
    else:
        guard = at(0, 0, _arm(look, held) if look.weapon.startswith("twin-") else _arm(look, akimbo=True), flip=True)
    shoulder, stance, back = 24 * look.girth, 14 * look.girth, _back(look)
    parts = [Part("back", 0, -104, back)] if back else []
    return parts + [Part("leg1", -stance, -44, _leg(look)), Part("leg2", stance, -44, _leg(look)), Part("trunk", 0, -46, _trunk(look)),
                    Part("guard", -shoulder, -96, guard), Part("head", 0, -106, at(2, -27, head(look))), Part("arm", shoulder, -96, _arm(look, held))]


def assembled(parts):
    return "".join(at(part.x, part.y, part.body) for part in parts)
