"""The army columns that heroes and soldiers have in common."""

SOLDIER, HERO = 1, 2
LOOK_AHEAD = 10  # tiles beyond its range at which a unit notices an enemy
LOOK_ASIDE = 12


def head_name(picture):
    """Enemy soldiers share their numbers with items, whose icons are frames too."""
    return f"enemy_{picture}" if int(picture) > 30000 else str(picture)


def row(army_id, name, kind, quality, picture):
    return dict(id=army_id, name=name, type=kind, type1=0, open=0, quality=quality, intelligent=quality, nametype=0,
                star=min(quality, 6) - 1, lv=1, desc="", js="", only=0, hero="", die="die_soldier", defence=0,
                consumeFood=0, outFood=0, resName=picture, headName=head_name(picture), bodyImage=picture,
                skill2=0, skill3=0, skill4=0, skill2damage=0, skillname="", skillicon=0, skillcd=0, skillodds=0)


def stats(hp, attack, growth):
    return dict(hp=round(hp), hpup=round(hp * growth), attack=round(attack), attackup=round(attack * growth))


def reach(distance, size):
    return dict(maxAttackDistance=distance, attackDistanceMin=0, lookZoneX=distance + LOOK_AHEAD, lookZoneY=LOOK_ASIDE,
                width=size, height=size)
