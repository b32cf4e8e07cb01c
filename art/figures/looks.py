"""What each hero and soldier looks like: the designers' row, completed so that no two are alike."""
from collections import Counter
from dataclasses import dataclass, replace

from art.kit.svg import darker, mix
from art.pipeline import tables

ENEMY_PICTURES = 20000
SKIN = {"fair": "#fbdcc0", "tan": "#e8b585", "dark": "#a8744e", "red": "#cc5a40", "ashen": "#8f8aa6"}
HAIR = {"black": "#2c2430", "white": "#eeeae2", "grey": "#a5a3a6", "red": "#b8301f", "purple": "#5c3366", "yellow": "#c9973a"}
RED, WHITE, BLUE, AMBER, GREEN, VIOLET, TEAL = ACCENTS = ("#d23c2c", "#f6f1e4", "#3f7fd6", "#f0b030", "#3fa860", "#9a55c8", "#2fb8b8")
CRESTS = ("tassel", "crescent", "trident", "fan", "spike")
CUTS = 3


@dataclass(frozen=True)
class Look:
    role: str
    headgear: str
    weapon: str
    robe: str
    metal: str
    garb: str = "lamellar"
    woman: bool = False
    old: bool = False
    skin: str = SKIN["tan"]
    hair: str = HAIR["black"]
    beard: str = "none"
    eyes: str = "keen"
    iris: str = "#4a2b1b"
    mouth: str = "firm"
    jaw: int = 24
    accent: str = RED  # of plumes, jewels and sashes
    cut: int = 0  # which of the headgear's shapes
    crest: str = "spike"
    cape: str = ""
    mount: str = "none"
    traits: tuple = ()

    @property
    def robed(self):
        return self.garb in ("robe", "gown")

    @property
    def girth(self):
        return 1.25 if self.role in ("brute", "demon") or "stout" in self.traits else .85 if self.woman else 1


# How the opera and the picture books show them.
TRADITION = {
    "liubei": dict(eyes="gentle", mouth="smile", cut=1, garb="half-robe", accent=AMBER, cape="#e0b84c", mount="white-horse"),
    "guanyu": dict(eyes="phoenix", mouth="firm", jaw=26, garb="half-robe", weapon="dragon-glaive", accent=RED),
    "zhangfei": dict(eyes="glaring", mouth="roar", weapon="serpent-spear", garb="plate", accent=RED, cut=0),
    "zhaoyun": dict(eyes="keen", mouth="firm", jaw=21, weapon="silver-spear", garb="scales", accent=BLUE, cape="#4a7fc4", cut=1),
    "machao": dict(eyes="keen", mouth="smirk", jaw=22, weapon="gold-spear", garb="plate", accent=RED, traits=("pennants",)),
    "huangzhong": dict(eyes="keen", beard="long", weapon="great-bow", garb="scales", crest="tassel", accent=RED, cut=0),
    "zhugeliang": dict(eyes="gentle", mouth="smile", jaw=22, beard="wisps", accent=WHITE, cut=0, cape="#4f7f8f", traits=("taiji",)),
    "caocao": dict(eyes="phoenix", mouth="smirk", skin="#f6e4d2", beard="pointed", garb="plate", accent=RED, cut=0, traits=("fur",)),
    "simayi": dict(eyes="phoenix", mouth="smirk", jaw=20, weapon="black-fan", accent=VIOLET, cut=1, cape="#22222c", traits=("collar",)),
    "zhangliao": dict(eyes="keen", mouth="firm", garb="plate", accent=WHITE, cut=2, traits=("pennants",)),
    "dianwei": dict(eyes="glaring", mouth="roar", garb="bare", weapon="twin-short-halberds", cape="", traits=("scar",)),
    "guojia": dict(eyes="gentle", mouth="smirk", jaw=20, weapon="gourd", accent=BLUE, cut=1, traits=("locks", "fur")),
    "sunquan": dict(eyes="keen", iris="#1f9a70", jaw=28, garb="scales", accent=GREEN, cut=2),
    "sunce": dict(eyes="keen", mouth="grin", jaw=23, weapon="gold-spear", garb="plate", accent=AMBER, cut=1, traits=("locks",)),
    "zhouyu": dict(eyes="keen", mouth="smile", jaw=23, headgear="pheasant-crown", garb="half-robe", accent=WHITE, cut=1, traits=("locks",)),
    "luxun": dict(eyes="gentle", mouth="firm", jaw=23, accent=RED, cut=1, traits=("locks",)),
    "lvbu": dict(eyes="phoenix", mouth="smirk", jaw=24, weapon="sky-halberd", garb="plate", accent=RED, cut=0, traits=("pennants", "locks")),
    "diaochan": dict(weapon="round-fan", accent=RED, cut=0, traits=("huadian",)),
    "pangtong": dict(eyes="glaring", mouth="smirk", skin="#c99668", jaw=28),
    "xiahoudun": dict(eyes="keen", mouth="grin", garb="plate", crest="crescent", accent=BLUE, traits=("eyepatch", "fur")),
    "xuchu": dict(garb="bare", mouth="grin", cape=""),
    "dongzhuo": dict(eyes="phoenix", mouth="grin", traits=("stout", "fur")),
    "zhangjiao": dict(eyes="glaring", traits=("taiji", "locks")),
    "menghuo": dict(garb="bare", mouth="roar", traits=("fur", "war-paint")),
    "ganning": dict(garb="bare", mouth="grin", accent=AMBER),
    "daqiao": dict(weapon="round-fan"),
}

# Each line has a silhouette of its own, since at battle size a face is a few pixels.
LINES = {
    "archer": dict(headgear="headband", garb="tunic"),
    "crossbowman": dict(headgear="felt-hat", garb="tunic"),
    "catapult": dict(headgear="turban", garb="tunic", weapon="flag", mount="catapult"),
    "shieldman": dict(traits=("round-shield",)),
    "heavy-guard": dict(headgear="masked-helmet", garb="plate", crest="tassel", cut=1, traits=("stout", "tower-shield")),
    "elephant": dict(headgear="turban", weapon="spear", mount="elephant"),
    "spearman": dict(crest="tassel", cut=1),
    "cavalry": dict(headgear="plumed-helmet", mount="brown-horse"),
    "chariot": dict(crest="fan", mount="chariot"),
}


def _hero(row, turn):
    """`turn` counts the earlier wearers of the same headgear. The cycles that it steps have coprime lengths."""
    role, woman = row["role"], row["sex"] == "f"
    fierce, robed = role in ("brute", "demon"), role in ("strategist", "sorcerer", "lady")
    traits = (row["traits"],) + ("war-paint",) * (row["country"] == "tribe") + ("fangs", "collar") * (role == "demon")
    look = Look(
        role, row["headgear"], row["weapon"], row["robe"], row["armour"], woman=woman, old=row["age"] == "old",
        garb=("gown" if woman else "robe") if robed else ("scales", "plate", "lamellar", "half-robe")[turn % 4],
        skin=SKIN[row["face"]], hair=HAIR[row["hair"]], beard=row["beard"], mount=row["mount"], traits=traits,
        eyes="lashed" if woman else "glaring" if fierce else ("gentle" if robed else "keen", "phoenix", "keen", "gentle")[turn % 4],
        iris="#e8301a" if role == "demon" else ("#4a2b1b", "#2c3448")[turn % 2],
        mouth="lips" if woman else ("roar", "grin")[turn % 2] if fierce else ("firm", "smile", "firm", "smirk", "grin")[turn % 5],
        jaw=29 if fierce or "stout" in traits else 19 if woman else 21 + turn * 3 % 8,
        accent=ACCENTS[turn % len(ACCENTS)], cut=turn % CUTS, crest=CRESTS[turn % len(CRESTS)],
        cape="#c8352f" if "red-cape" in traits else "" if robed else darker(row["robe"], .15))
    return replace(look, **TRADITION.get(row["key"], {}))


def heroes():
    """The look of every hero, by picture number."""
    worn, looks = Counter(), {}
    for row in tables.rows("roster"):
        kind = "helmet" if row["headgear"].endswith("helmet") else row["headgear"]
        looks[row["picture"]] = _hero(row, worn[kind])
        worn[kind] += 1
    return looks


def _soldier(line, army):
    # At battle size the armour is most of a soldier, so it carries his side's colour.
    robe = army["robe"]
    look = replace(Look("soldier", "helmet", line["weapon"], robe, mix(robe, army["armour"], .2), accent=robe), **LINES[line["drawn"]])
    irregular = army.get("headgear", "helmet") != "helmet" and look.headgear != "masked-helmet"
    return replace(look, headgear=army["headgear"]) if irregular else look


def soldiers():
    """The look of every line in the lord's colours and in each enemy's, by picture number."""
    enemies = {ENEMY_PICTURES + int(army["look"]): army for army in tables.rows("enemies")}
    return {str(int(line["first"]) + offset): _soldier(line, army)
            for line in tables.rows("soldiers") for offset, army in ({0: line} | enemies).items()}
