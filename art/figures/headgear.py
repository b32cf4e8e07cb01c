"""Helmets, hats and hairstyles, in the coordinates of a head. Most come in three cuts."""
from art.figures.pen import SABLE, jewel, rod, solid
from art.kit.palette import CREAM, GILT, GOLD, INK, shaded
from art.kit.svg import around, at, circle, darker, lighter, mirrored, path, stroke

BAND = "M-31,-13Q0,-23 31,-13L30,-22Q0,-33-30,-22Z"
DOMES = ("M-32,-14Q-33,-48 0,-49Q33,-48 32,-14Q0,-24-32,-14Z", "M-32,-14Q-32,-40-8,-47L0,-53 8,-47Q32,-40 32,-14Q0,-24-32,-14Z",
         "M-33,-14L-29,-38-14,-48H14L29,-38 33,-14Q0,-24-33,-14Z")


def _crest(look):
    return {"spike": solid("M0,-64L24,-58 0,-52Z", look.accent) + solid("M-5,-47L0,-68 5,-47Z", GILT),
            "tassel": solid("M0,-62Q-20,-60-21,-40L-12,-47-8,-40 0,-47 8,-40 12,-47 21,-40Q20,-60 0,-62Z", look.accent) + solid("M-3,-60L0,-73 3,-60Z", GILT),
            "crescent": solid("M0,-26Q-28,-30-22,-60Q-16,-38 0,-37Q16,-38 22,-60Q28,-30 0,-26Z", GILT),
            "trident": solid("M-8,-27L-17,-50-6,-41 0,-63 6,-41 17,-50 8,-27Z", GILT),
            "fan": solid("M-13,-43L-25,-58Q0,-76 25,-58L13,-43Q0,-50-13,-43Z", look.accent) + mirrored(stroke("M3,-49L5,-65M9,-48L15,-62", darker(look.accent), 1))}[look.crest]


def _bowl(look):
    """A helmet without its crest."""
    metal = look.metal
    cheek = (solid("M26,-16H34Q47,4 47,28L30,26Z", look.accent) + solid("M25,-16L33,-16Q35,8 42,22L29,24Q24,4 25,-16Z", metal) + stroke("M27,-3H34M28,6H36M29,15H38", darker(metal, .45), 1),
             solid("M26,-16L33,-16Q44,6 40,26L30,22Z", look.accent) + solid("M24,-16H34Q36,6 25,16Q27,0 24,-16Z", metal),
             solid("M25,-16H33L38,-2 47,-6Q46,14 29,18Z", metal) + circle(35, 6, 3, GILT, INK, .8))[look.cut]
    brow = (solid(BAND, GILT), solid("M-32,-13L-31,-23Q-12,-30 0,-23Q12,-30 31,-23L32,-13Q12,-21 0,-10Q-12,-21-32,-13Z", GILT),
            solid(BAND, look.accent) + mirrored(circle(13, -22, 1.7, GOLD) + circle(24, -19.5, 1.7, GOLD)))[look.cut]
    ribs = mirrored(stroke("M4,-46Q17,-38 17,-26", darker(metal, .35), 1)) + stroke("M-23,-30Q-20,-39-11,-43", "#ffffff99", 3)
    return mirrored(cheek) + solid(DOMES[look.cut], metal) + ribs + brow


def _helmet(look):
    return _bowl(look) + _crest(look) + jewel(0, -24, look.accent)


def _plumed_helmet(look):
    plume = solid("M3,-50Q10,-82-20,-76Q-48,-68-54,-30L-44,-40-44,-28Q-30,-64-3,-50Z", look.accent) + stroke("M0,-58Q-14,-78-40,-52", darker(look.accent), 1.2)
    return plume + _bowl(look) + solid("M-6,-46L-4,-57H4L6,-46Z", GILT) + jewel(0, -24, look.accent)


def _winged_helmet(look):
    return _helmet(look) + mirrored(solid("M27,-14Q28,-36 48,-48L44,-34 50,-33 42,-23 46,-20Z", (GILT, CREAM, look.accent)[look.cut]))


def _masked_helmet(look):
    return solid("M-28,9L0,6 28,9Q24,32 0,37Q-24,32-28,9Z", look.metal) + stroke("M-9,16V26M0,15V29M9,16V26", INK, 2) + _helmet(look)


def _lion_helmet(look):
    mane = "".join(at(0, -14, solid("M-12,-26Q-12,-44 4,-52Q3,-40 12,-26Z", CREAM), rotate=turn) for turn in range(-110, 111, 20))
    eye = path("M7,-37L20,-42Q18,-32 7,-34Z", look.accent, INK)
    muzzle = solid("M-27,-20Q-32,-52 0,-53Q32,-52 27,-20Q0,-29-27,-20Z", GILT) + mirrored(eye + solid("M9,-25L13,-13 17,-24Z", CREAM))
    return mane + _bowl(look) + muzzle + path("M-6,-33H6L0,-26Z", INK)


def _horns(look):
    return mirrored(solid(("M20,-34Q42,-38 40,-66Q58,-34 28,-21Z", "M18,-35Q56,-34 50,-72Q76,-24 28,-18Z", "M12,-36Q24,-48 18,-68Q42,-48 26,-28Z")[look.cut], CREAM))


def _knot(look):
    return circle(0, -44, 11, shaded(look.hair), INK, 1.5)


def _pin():
    return rod("M-21,-42H21", "#ecc66c", 2.2)


def _flower(x, y, colour, scale=1):
    return at(x, y, around(5, circle(0, -4, 3.5, lighter(colour, .45), INK, .6)) + circle(0, 0, 2.2, GILT), scale)


def _beads(x, y, colour):
    return stroke(f"M{x},{y}v20", GOLD, 1) + "".join(circle(x, y + drop, 2.1, colour, INK, .6) for drop in (8, 14, 20))


def _ties(colour):
    return solid("M-29,-20Q-44,-22-54,-8L-42,-9-47,8Q-32,-2-29,-14Z", colour)


def _topknot(look):
    return (_pin() + solid("M-25,-25Q-24,-42-12,-42Q-12,-58 0,-58Q12,-58 12,-42Q24,-42 25,-25Q0,-32-25,-25Z", look.accent),
            solid("M-6,-44Q-40,-50-46,-10L-39,-16-36,-6Q-34,-40-6,-38Z", look.accent) + solid("M-12,-34Q-18,-58 0,-57Q18,-58 12,-34Z", look.accent),
            mirrored(rod("M20,-42Q40,-30 37,22", look.accent, 4)) + _pin() + solid("M-11,-33L-12,-50Q0,-60 12,-50L11,-33Z", GILT) + jewel(0, -44, look.accent, 4.5))[look.cut]


def _headband(look):
    tuft = (_knot(look), solid("M-4,-38Q-6,-70-34,-58L-24,-54-44,-40-28,-42Q-14,-46-12,-34Z", look.hair),
            solid("M6,-30Q4,-58 26,-66Q26,-42 12,-28Z", CREAM))[look.cut]
    return tuft + _ties(look.accent) + solid(BAND, look.accent) + jewel(0, -23, look.robe)


def _turban(look):
    top = ("Q0,-62 12,-45", "Q-24,-66 0,-50Q24,-66 12,-45", "Q0,-49 12,-45")[look.cut]
    cloth = solid(f"M-32,-12Q-36,-44-12,-45{top}Q36,-44 32,-12Q0,-24-32,-12Z", look.robe)
    folds = stroke("M-27,-23Q0,-30 20,-40M-22,-35Q0,-30 28,-23", darker(look.robe), 1.5)
    return _ties(look.accent) + cloth + folds + solid(BAND, look.accent) + jewel(0, -24, look.robe)


def _hood(look):
    drape = mirrored(solid("M27,-18H33Q44,10 44,34L30,30Q33,6 27,-18Z", look.robe))
    cap = solid("M-32,-14Q-36,-42-15,-45Q-14,-62 2,-60Q16,-60 15,-45Q36,-42 32,-14Q0,-24-32,-14Z", look.robe)
    return drape + cap + solid(BAND, GILT) + rod("M-13,-45Q0,-41 13,-45", GOLD, 2) + jewel(0, -26, look.accent, 7)


def _crown(look):
    cap = solid("M-18,-28L-14,-48H14L18,-28Z", GILT)
    if look.cut == 1:
        return _pin() + solid("M-20,-27L-23,-48-12,-43Q-10,-60 0,-64Q10,-60 12,-43L23,-48 20,-27Q0,-33-20,-27Z", GILT) + jewel(0, -42, look.accent, 7)
    board = solid("M-35,-47L-29,-56H29L35,-47Z", (SABLE, SABLE, look.robe)[look.cut]) + stroke("M-34,-47H34", GOLD, 2)
    return cap + "".join(_beads(x, -48, look.accent) for x in range(-30, 31, 10)) + board


def _pheasant_crown(look):
    quill = "M6,-44Q12,-108 52,-92Q70,-82 74,-58"
    feather = rod(quill, look.accent, 4.5) + stroke(quill, darker(look.accent, .6), 4.5, stroke_dasharray="2 8", stroke_linecap="butt")
    coronet = solid("M-19,-28L-23,-50-9,-43 0,-58 9,-43 23,-50 19,-28Q0,-33-19,-28Z", (GILT, "#dde4ea", GILT)[look.cut])
    return mirrored(feather) + coronet + jewel(0, -38, look.robe) + mirrored(circle(23, -51, 4.5, look.accent, INK))


def _scholar_hat(look):
    shape = ("M-27,-20L-24,-54Q0,-68 24,-54L27,-20Q0,-28-27,-20Z", "M-28,-20L-21,-50 0,-58 21,-50 28,-20Q0,-28-28,-20Z",
             "M-26,-20L-30,-52H30L26,-20Q0,-28-26,-20Z")[look.cut]
    ribbons = mirrored(solid("M27,-22Q44,-4 40,34L33,28Q36,0 27,-12Z", look.metal))
    pleats = mirrored(stroke("M6,-28V-51M17,-26L15,-49", darker(look.metal), 1.5))
    return ribbons + solid(shape, look.metal) + pleats + solid(BAND, look.accent) + jewel(0, -23, look.robe)


def _official_hat(look):
    cap = (_pin() + solid("M-17,-28L-14,-54 16,-63 17,-28Z", SABLE) + stroke("M-6,-30L-5,-55M6,-30V-58", GOLD, 1.4),
           solid("M-22,-26L-27,-62-10,-52 0,-68 10,-52 27,-62 22,-26Z", SABLE) + mirrored(stroke("M22,-54L18,-30M0,-60V-30", GOLD, 1.4)),
           mirrored(solid("M22,-30Q44,-44 54,-34Q46,-22 22,-26Z", SABLE)) + solid("M-27,-22Q-28,-42-15,-42Q-16,-58 0,-58Q16,-58 15,-42Q28,-42 27,-22Z", SABLE))[look.cut]
    return cap + solid(BAND, darker(look.accent, .25)) + jewel(0, -23, look.accent)


def _feathers(look):
    fan = range(-22 * (1 + look.cut), 22 * (1 + look.cut) + 1, 22)
    quills = "".join(at(0, -14, solid("M0,-10Q-13,-36 0,-56Q13,-36 0,-10Z", CREAM if turn % 44 == 0 else look.accent), rotate=turn) for turn in fan)
    return quills + solid(BAND, look.robe) + jewel(0, -23, look.accent)


def _hair_buns(look):
    loop = (rod("M10,-36C4,-66 42,-66 24,-32", look.hair, 8), circle(25, -34, 13, shaded(look.hair), INK, 1.5),
            rod("M28,-24C54,-26 52,14 32,2", look.hair, 7))[look.cut]
    return mirrored(loop + _beads(34, -24, look.accent) + _flower(25, -27, look.accent, 1.15)) + solid("M-11,-34L-8,-45-4,-40 0,-50 4,-40 8,-45 11,-34Z", GILT)


def _hairpin(look):
    coil = at((0, -13, 10)[look.cut], -43, circle(0, 0, 12, shaded(look.hair), INK, 1.5), (1.4, 1))
    return _pin() + coil + _beads(-33, -26, look.accent) + _flower(21, -28, look.accent, 1.4) + _flower(-25, -26, look.robe)


HEADGEAR = {
    "helmet": _helmet, "plumed-helmet": _plumed_helmet, "winged-helmet": _winged_helmet, "masked-helmet": _masked_helmet,
    "lion-helmet": _lion_helmet, "horned-helmet": lambda look: _horns(look) + _helmet(look), "horns": _horns,
    "topknot": _topknot, "headband": _headband, "turban": _turban, "hood": _hood, "crown": _crown, "pheasant-crown": _pheasant_crown,
    "scholar-hat": _scholar_hat, "official-hat": _official_hat, "feathers": _feathers, "hair-buns": _hair_buns, "hairpin": _hairpin,
    "bald": lambda look: stroke("M-18,-24Q-14,-31-5,-32", "#ffffff88", 3),
    "taoist-crown": lambda look: _pin() + solid("M-11,-32L-15,-52-5,-46 0,-60 5,-46 15,-52 11,-32Z", GILT) + jewel(0, -39, look.accent, 4),
    "straw-hat": lambda look: solid("M-54,-14L0,-54 54,-14Q0,-26-54,-14Z", "#d2ae62") + mirrored(stroke("M0,-54L10,-21M0,-54L30,-19", "#9a7838", 1)),
    "felt-hat": lambda look: (solid("M-54,-12Q-30,-26-22,-44Q0,-54 22,-44Q30,-26 54,-12Q0,-26-54,-12Z", CREAM)
                              + solid("M0,-62Q-24,-56-26,-34Q0,-42 26,-34Q24,-56 0,-62Z", look.accent)),
    "ponytail": lambda look: solid("M0,-36Q-30,-70-48,-26Q-54,0-42,24Q-36,-20-14,-32Z", look.hair) + _flower(-14, -35, look.accent, 1.4),
}
