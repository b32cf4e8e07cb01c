"""Bakes the head, the full-length picture and the battle figure of every hero and soldier."""
from itertools import zip_longest

from art.figures import looks
from art.figures.bodies import assembled, person
from art.figures.clips import STAND, battle_clips
from art.figures.mounts import in_battle
from art.kit.layout import Timeline, layout, node, sprite
from art.kit.palette import CREAM
from art.kit.svg import Drawing, around, at, centred, darker, lighter, path, radial, rect

REACH = 360
BOSSES = ("5779", "8266")
FIRST_ENEMY_PICTURE = 30000


def _timeline(parts, scale, clips):
    timeline = Timeline()
    for clip, (length, moves) in clips.items():
        timeline.clip(clip, length)
        shifts = [(x * scale, y * scale) for x, y in zip_longest(moves.get("lunge", (0, 0)), moves.get("hop", (0, 0)), fillvalue=0)]
        tracks = {("Sprite_1", "pos"): shifts} | {(joint, "rotation"): moves.get(joint, (0, 0)) for joint in ("Sprite_1", *(part.name for part in parts))}
        for track, values in tracks.items():
            timeline.keys(*track, *((length * i / (len(values) - 1), value, "sineInOut") for i, value in enumerate(values)))
    return timeline


def _figure(sheet, prefix, parts, scale, clips):
    side = round(REACH * scale)
    limbs = (sprite(sheet.add(f"{prefix}_{part.name}.png", centred(side, side, at(0, 0, part.body, scale)), trim=True), name=part.name,
                    pos=(part.x * scale, -part.y * scale)) for part in parts)
    top = (90 - min(part.y for part in parts)) * scale
    return layout(node(node(*limbs, name="Sprite_1"), tag=1), node(tag=2, pos=(0, top)), node(tag=3, z=-1), node(tag=4), _timeline(parts, scale, clips))


def _ground(middle, edge):
    return rect(-34, -34, 68, 68, radial(middle, edge, radius=.75)) + around(12, path("M0,0L-6,-50H6Z", "#fff", opacity=.09))


def portrait(look):
    """A hero's face; of a soldier, enough to show his weapon or his beast."""
    if look.role != "soldier":
        return centred(68, 68, _ground(lighter(look.robe, .65), darker(look.robe, .35)) + at(-1, 88, assembled(person(look)), .62))
    x, y, zoom = (-5, 46, .38) if look.mount == "none" else (-2, 33, .285)
    return centred(68, 68, _ground(CREAM, lighter(look.robe, .45)) + at(x, y, assembled(in_battle(look)), zoom))


def _bake_full_length(out, picture, parts, scale, folder):
    out.picture(f"meishu/wujiang/quanshenxiang/{picture}.png", Drawing(300, 320, at(0, 0, assembled(parts), scale), (.5, .97)))
    out.file(f"csb/{folder}/{picture}.csb", _figure(out.sheet(f"meishu/wujiang/bodies/{picture}"), f"body{picture}", parts, scale, {"animation0": STAND}))


def bake_heroes(out):
    for picture, look in looks.heroes().items():
        out.sheet("meishu/wujiang/heads").add(f"{picture}.png", portrait(look))
        _bake_full_length(out, picture, person(look), 1.3, "quanshenxiang")
        boss = picture in BOSSES
        scale = .8 if boss else .46 if look.mount == "none" else .41
        sheet = out.sheet(f"meishu/wujiang/figures/{picture}")
        out.file(f"csb/wujiang/{picture}.csb", _figure(sheet, f"figure{picture}", in_battle(look), scale, battle_clips(look, boss)))


def bake_soldiers(out):
    for picture, look in looks.soldiers().items():
        head_name = f"enemy_{picture}" if int(picture) > FIRST_ENEMY_PICTURE else picture  # as the army table has it
        out.sheet("meishu/wujiang/heads").add(f"{head_name}.png", portrait(look))
        parts = in_battle(look)
        _bake_full_length(out, picture, parts, 1, "quanshenxiang_xb")
        out.file(f"csb/xiaobing/{picture}.csb", _figure(out.sheet("meishu/xiaobing/soldiers"), f"figure{picture}", parts, .28, battle_clips(look)))
