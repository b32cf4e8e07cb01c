"""Bakes the head, the full-length picture and the battle figure of every hero and soldier."""
from art.figures.bodies import assembled, person, troop
from art.kit.layout import Timeline, layout, node, sprite
from art.kit.svg import Drawing, at, centred, darker, lighter, mix, radial, rect
from art.pipeline import tables

REACH = 360
BOSSES = ("5779", "8266")
ENEMY_PICTURES = 20000


def _clips(row):
    """Each clip's length and evenly spaced turns of the joints; `hop` lifts the whole figure."""
    swing = (0, -14, 8, 0) if "bow" in row["weapon"] else (0, -45, 85, 0)
    attack = (30, {"arm": swing, "Sprite_1": (0, -6, 9, 0)})
    clips = {"Stand": (80, {"arm": (0, 4, 0), "guard": (0, -5, 0), "head": (0, 2.5, 0)}),
             "Walk": (32, {"leg1": (28, -28, 28), "leg2": (-28, 28, -28), "arm": (-5, 9, -5), "hop": (0, 7, 0, 7, 0)}), "Attack": attack,
             "Skill": (50, {"arm": (0, -70, -80, 95, 0), "guard": (0, 50, 60, -20, 0), "hop": (0, 24, 44, 0, 0)}),
             "Dead": (30, {"Sprite_1": (0, -25, -86), "arm": (0, -40, 50), "hop": (0, 20, 12)})}
    if row["picture"] in BOSSES:
        clips |= {f"Attack_{n}": (30 + 4 * n, attack[1] | {"hop": (0, 14 * n, 0, 0), "guard": (0, 25 * n, -30, 0)}) for n in range(1, 5)}
    return clips


def _figure(sheet, prefix, parts, scale, clips):
    timeline = Timeline()
    for clip, (length, moves) in clips.items():
        timeline.clip(clip, length)
        for joint in ("hop", "Sprite_1", *(part.name for part in parts)):
            values = moves.get(joint, (0, 0))
            keys = [(length * i / (len(values) - 1), (0, value * scale) if joint == "hop" else value, "sineInOut") for i, value in enumerate(values)]
            timeline.keys(*(("Sprite_1", "pos") if joint == "hop" else (joint, "rotation")), *keys)
    side = round(REACH * scale)
    limbs = (sprite(sheet.add(f"{prefix}_{part.name}.png", centred(side, side, at(0, 0, part.body, scale)), trim=True), name=part.name,
                    pos=(part.x * scale, -part.y * scale)) for part in parts)
    top = (90 - min(part.y for part in parts)) * scale
    return layout(node(node(*limbs, name="Sprite_1"), tag=1), node(tag=2, pos=(0, top)), node(tag=3, z=-1), node(tag=4), timeline)


def _bake_unit(out, row, parts, hero):
    picture, clips = row["picture"], _clips(row)
    face = next(part for part in parts if part.name == "head")
    ground = rect(-34, -34, 68, 68, radial(lighter(row["robe"], .55), darker(row["robe"], .4), radius=.75))
    zoom = .66 if hero else .44
    head_name = f"enemy_{picture}" if int(picture) > 30000 else picture  # as the army table has it
    out.sheet("meishu/wujiang/heads").add(f"{head_name}.png", centred(68, 68, ground + at(-face.x * zoom, (30 - face.y) * zoom - (0 if hero else 8), assembled(parts), zoom)))
    size = 1.3 if hero else 1
    out.picture(f"meishu/wujiang/quanshenxiang/{picture}.png", Drawing(300, 320, at(0, 0, assembled(parts), size), (.5, .97)), density=1.5)
    standing = _figure(out.sheet(f"meishu/wujiang/bodies/{picture}", 1.5), f"body{picture}", parts, size, {"animation0": clips["Stand"]})
    out.file(f"csb/quanshenxiang{'' if hero else '_xb'}/{picture}.csb", standing)
    sheet = out.sheet(f"meishu/wujiang/figures/{picture}" if hero else "meishu/xiaobing/soldiers")
    scale = .8 if picture in BOSSES else .46 if hero else .28
    out.file(f"csb/{'wujiang' if hero else 'xiaobing'}/{picture}.csb", _figure(sheet, f"figure{picture}", parts, scale, clips))


def bake_heroes(out):
    for row in tables.rows("roster"):
        _bake_unit(out, row, person(row), hero=True)


def bake_soldiers(out):
    recruit = dict(sex="m", age="young", role="soldier", headgear="helmet", beard="none", hair="black", face="tan", traits="-")
    armies = {0: {}} | {ENEMY_PICTURES + int(army["look"]): army for army in tables.rows("enemies")}
    for line in tables.rows("soldiers"):
        for offset, army in armies.items():
            row = recruit | line | army | {"picture": str(int(line["first"]) + offset)}
            if row["weapon"] in ("stone", "tusks"):
                row["weapon"] = "spear"
            # At battle size the armour is most of a soldier, so it carries his side's colour.
            row["armour"] = mix(row["armour"], row["robe"], .6)
            _bake_unit(out, row, troop(row), hero=False)
