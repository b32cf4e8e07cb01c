"""What a figure holds. 0,0 is the grip, and blades point up."""
from art.figures.pen import SABLE, TIMBER, jewel, rod, solid
from art.kit.palette import CREAM, GILT, GOLD, INK, JADE, LACQUER, STEEL
from art.kit.svg import around, at, circle, lighter, mirrored, stroke

MOON = "M2,-92H12L20,-112Q38,-87 20,-62L12,-82H2Z"
HILT = rod("M0,12V-10", SABLE) + solid("M-12,-16L0,-12 12,-16 8,-6H-8Z", GILT) + circle(0, 15, 3.5, GILT, INK)
HAFT = rod("M0,20V-62")


def _pole(colour=TIMBER):
    return rod("M0,58V-92", colour) + solid("M-3.5,54H3.5L0,66Z", GILT)


def _spear(look, shaft=TIMBER, blade="M0,-130L9,-102 0,-88-9,-102Z"):
    tassel = solid("M0,-92Q-13,-84-12,-66L-5,-74 0,-64 5,-74 12,-66Q13,-84 0,-92Z", look.accent)
    return _pole(shaft) + tassel + solid(blade, STEEL) + stroke("M0,-120V-94", "#fff", 1.2) + circle(0, -89, 4, GILT, INK)


def _glaive(look, shaft=TIMBER):
    blade = solid("M-5,-70V-94L-13,-101-5,-106-10,-136Q30,-112 13,-70Z", STEEL) + stroke("M-3,-126Q20,-106 10,-76", "#fff", 1.6)
    return _pole(shaft) + blade + jewel(2, -68, look.accent, 8)


def _dragon_glaive(look):
    dragon = rod("M3,-72Q12,-82 3,-90Q-2,-98 6,-106", "#3fb070", 4) + solid("M-14,-100Q-24,-90-20,-76Q-14,-86-11,-98Z", look.accent)
    return _glaive(look, JADE) + dragon


def _fan(colour):
    quill = solid("M0,0Q-14,-32 0,-50Q14,-32 0,0Z", colour) + stroke("M0,-6V-40", "#8f8a88", .8)
    return rod("M0,10V-14") + "".join(at(0, -8, quill, rotate=turn) for turn in (-32, 32, -16, 16, 0)) + jewel(0, -12, JADE, 6)


def _round_fan(look):
    blossom = around(5, circle(0, -6, 5, look.robe)) + circle(0, 0, 3, GOLD)
    return rod("M0,12V-16", width=2.5) + circle(0, -32, 20, CREAM, INK, 4.5) + circle(0, -32, 20, None, GOLD, 2.2) + at(1, -32, blossom)


def _bow(colour):
    arrow = rod("M-8,0H34", CREAM, 1.6) + solid("M32,-5L46,0 32,5Z", STEEL)
    return stroke("M-8,-56V56", CREAM, 1.2) + rod("M-4,-64Q-12,-56-4,-48Q26,-28 6,0Q26,28-4,48Q-12,56-4,64", colour, 5) + arrow


WEAPONS = {
    "spear": _spear, "silver-spear": lambda look: _spear(look, STEEL), "gold-spear": lambda look: _spear(look, GOLD),
    "serpent-spear": lambda look: _spear(look, SABLE, "M-4,-90Q-13,-98-5,-106Q1,-112-6,-120L-8,-140 0,-130 8,-140 5,-122Q13,-112 5,-104Q0,-98 5,-90Z"),
    "halberd": lambda look: solid(MOON, STEEL) + _spear(look),
    "sky-halberd": lambda look: mirrored(solid(MOON, STEEL)) + _spear(look, LACQUER),
    "short-halberd": lambda look: HAFT + at(0, 34, solid(MOON, STEEL) + solid("M0,-120L7,-98 0,-88-7,-98Z", STEEL)),
    "glaive": _glaive, "dragon-glaive": _dragon_glaive,
    "sword": lambda look: solid("M-5,-12V-76L0,-88 5,-76V-12Z", STEEL) + stroke("M0,-16V-78", "#fff", 1.2) + rod("M0,17Q-5,26 0,34", look.accent, 3) + HILT,
    "sabre": lambda look: solid("M-4,-12Q0,-50-8,-84Q24,-64 7,-12Z", STEEL) + stroke("M0,-74Q14,-56 4,-18", "#fff", 1.2) + HILT,
    "axe": lambda look: HAFT + solid("M-8,-60Q10,-58 22,-78Q42,-52 22,-26Q10,-46-8,-46Z", STEEL) + stroke("M23,-70Q34,-52 23,-34", "#fff", 1.6) + jewel(0, -53, look.accent),
    "hammer": lambda look: HAFT + solid("M-20,-76H20L25,-60 20,-44H-20L-25,-60Z", "#7f8896") + mirrored(rod("M13,-75V-45", GOLD, 3)) + jewel(0, -60, look.accent),
    "mace": lambda look: HAFT + at(0, -60, around(8, solid("M-5,-10L0,-22 5,-10Z", STEEL)) + circle(0, 0, 13, "#6e7787", INK, 2)),
    "bow": lambda look: _bow("#b9803f"), "great-bow": lambda look: _bow(GOLD),
    "crossbow": lambda look: (stroke("M30,-30L8,-4 30,22", CREAM, 1.4) + rod("M-16,-2H48", width=9) + rod("M30,-32Q60,-4 30,24", STEEL, 6)
                              + solid("M4,-22H28V-7H4Z", TIMBER)),
    "fan": lambda look: _fan(CREAM), "black-fan": lambda look: _fan("#453a58"), "round-fan": _round_fan,
    "scroll": lambda look: solid("M-6,-36H28V6H-6Z", "#e6cf94") + stroke("M2,-35V5M11,-35V5M20,-35V5", TIMBER, 1.2) + stroke("M-6,-27H28M-6,-3H28", look.accent, 1.6),
    "gourd": lambda look: solid("M1,-40H7V-34Q18,-28 11,-18C30,-6 20,12 4,12C-12,12-22,-6-3,-18Q-10,-28 1,-34Z", "#e0a040") + rod("M-3,-18H11L20,-10", look.accent, 2),
    "flute": lambda look: rod("M0,20V-50", "#5fb08c") + stroke("M0,-40V-12", INK, 2, stroke_dasharray="0 7") + rod("M0,18Q8,26 5,36", look.accent, 2.5),
    "staff": lambda look: _pole() + circle(0, -104, 15, None, INK, 6.5) + circle(0, -104, 15, None, GOLD, 4) + circle(0, -104, 8, lighter(look.accent), INK),
    "flag": lambda look: HAFT + solid("M2,-64L42,-48 2,-28Z", look.robe),
}


def weapon(look):
    """One of a pair, for twin weapons."""
    return WEAPONS[look.weapon[5:-1] if look.weapon.startswith("twin-") else look.weapon](look)


def shield(look):
    if "tower-shield" in look.traits:
        return (solid("M-24,-28L0,-36 24,-28V46L0,54-24,46Z", STEEL) + solid("M-18,-24L0,-29 18,-24V42L0,47-18,42Z", look.robe)
                + solid("M0,-12L11,8 0,28-11,8Z", GILT))
    return circle(0, 0, 30, "#e2c27a", INK, 2) + circle(0, 0, 22, look.robe, INK) + around(8, circle(0, -26, 1.6, INK)) + circle(0, 0, 9, GILT, INK)
