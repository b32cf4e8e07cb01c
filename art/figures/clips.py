"""How figures move. A clip is its length and evenly spaced turns of the joints; `hop` and `lunge` move the whole figure."""

STAND = (80, {"arm": (0, 4, 0), "guard": (0, 4, 0), "head": (0, 2.5, 0), "back": (0, 3, 0)})
WALK = (32, {"leg1": (28, -28, 28), "leg2": (-28, 28, -28), "arm": (-5, 9, -5), "hop": (0, 7, 0, 7, 0), "back": (6, 12, 6),
             "wheel1": (0, 90, 180), "wheel2": (0, 90, 180)})
BOSS_ATTACKS = 4


def _attack(look):
    if look.mount == "catapult":
        return {"arm": (0, -12, 80, 0), "lunge": (0, 0, -8, 0)}
    if "bow" in look.weapon:
        return {"arm": (0, -22, -16, 0), "guard": (0, -60, 20, 0), "lunge": (0, -4, -12, 0)}
    if look.weapon.endswith("spear"):
        return {"arm": (0, 55, 72, 0), "lunge": (0, -14, 30, 0), "leg1": (0, 0, 24, 0), "back": (0, 0, 12, 0)}
    return {"arm": (0, -45, 85, 0), "Sprite_1": (0, -6, 9, 0), "lunge": (0, -6, 16, 0), "back": (0, 0, 12, 0)}


def _skill(look):
    arms = {"arm": (0, -30, -40, 95, 0), "guard": (0, 50, 60, -20, 0), "back": (0, 8, 18, 8, 0)}
    if look.mount == "none":
        return arms | {"hop": (0, 24, 44, 0, 0)}
    if look.mount == "catapult":
        return {"arm": (0, -14, -18, 90, 0), "hop": (0, 0, 0, 10, 0)}
    return arms | {"Sprite_1": (0, -18, -24, 3, 0), "leg2": (0, -50, -70, 0, 0), "leg1": (0, 18, 24, 0, 0), "hop": (0, 13, 18, 0, 0)}


def _death(look):
    if look.mount == "none":
        return {"Sprite_1": (0, -25, -86), "arm": (0, -40, 50), "hop": (0, 20, 12)}
    # Beasts and machines sink where they stand.
    return {"Sprite_1": (0, -14, 8), "leg1": (0, 20, 75), "leg2": (0, -40, -85), "head": (0, -15, 35), "arm": (0, -40, 85), "hop": (0, 8, -26)}


def battle_clips(look, boss=False):
    attack = _attack(look)
    clips = {"Stand": STAND, "Walk": WALK, "Attack": (30, attack), "Skill": (50, _skill(look)), "Dead": (30, _death(look))}
    if boss:
        clips |= {f"Attack_{n}": (30 + 4 * n, attack | {"hop": (0, 14 * n, 0, 0), "guard": (0, 25 * n, -30, 0)}) for n in range(1, BOSS_ATTACKS + 1)}
    return clips
