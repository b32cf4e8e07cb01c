"""Normal attacks, their projectiles, and the three charge stages of each hero skill."""

from sheets import SourceError, listed, lookup, source

SINGLE_TARGET = 1
NORMAL_ATTACK, HERO_SKILL = 1, 2
FIRST_HERO_SKILL = 56000
AREA_LABELS = {
    4: "小范围", 5: "中范围", 6: "大范围", 7: "超大范围", 8: "极大范围",
    10: "纵向小范围", 11: "纵向中范围", 12: "纵向大范围",
    13: "横向小范围", 14: "横向中范围", 15: "横向大范围", 16: "横向超大范围",
}


def hero_attack(figure):
    """The row of attacks.tsv that goes with a figure's weapon: a sword is swung, or channels a spell from afar."""
    for attack in source("attacks"):
        if figure.weapon in listed(attack.weapons) and bool(attack.path) == (figure.troop == "bow"):
            return attack
    raise SourceError(f"attacks.tsv has no attack for the {figure.weapon} of {figure.key}")


def stage_id(key, stage):
    """The id of a hero skill at charge stage 1 to 3."""
    return FIRST_HERO_SKILL + lookup("skills", key=key).effect % 100 * 10 + stage


def _row(skill_id, kind, name, zone, label, desc, effect, audio, buff=0):
    buffs = {f"buff{slot}": buff if slot == 1 else 0 for slot in range(1, 7)}
    return dict(id=skill_id, name=name, type=kind, zoneType=zone, zoneShowString=label, desc=desc,
                effectFile=str(effect), yf=0, audio=audio, icon=str(effect if kind == HERO_SKILL else 0), **buffs)


def skill_rows():
    for attack in source("attacks"):
        label = "单体" if attack.zone == SINGLE_TARGET else "群体"
        yield _row(attack.id, NORMAL_ATTACK, "0", attack.zone, label, "0", attack.effect, attack.audio)
    for skill in source("skills"):
        for stage, (name, zone) in enumerate(zip(listed(skill.names), listed(skill.zones)), 1):
            label = AREA_LABELS[zone]
            yield _row(stage_id(skill.key, stage), HERO_SKILL, name, zone, label, f"({label}敌军,{skill.text})",
                       skill.effect, skill.audio, skill.buff)


def projectile_rows():
    for attack in source("attacks"):
        if attack.path:
            yield dict(id=attack.id, _MoveSpeed=attack.speed, _Path=attack.path, _OffsetX=16, _OffsetY=30,
                       _HurtHitTime=0.1, _MiddleFactor=1.5, _EndAnimCSBName=str(attack.impact))


SHEETS = {"skill": skill_rows, "skillattackeffect": projectile_rows}
