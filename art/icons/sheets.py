"""An icon for every item, piece of equipment, rune, technology and skill of the tables."""
from art.effects import shapes, spirits
from art.furniture import emblems
from art.icons import equipment, objects
from art.kit.ornament import cloud, letters, medallion
from art.kit.palette import AZURE, GILT, INK, JADE, LACQUER, QUALITY, STEEL, shaded
from art.kit.svg import around, at, centred, circle, clipped, darker, glow, lighter, linear, path, radial, rect, stroke, text
from art.pipeline import tables
from art.scenery.architecture import drum

SIDE = 68
EQUIPMENT_GRADES = (2, 3, 4, 4, 4, 5, 5, 6, 7)
# The character that tells an order or a charm from others of its shape.
WORDS = {"30001": "贤", "30002": "贤", "30003": "贤", "30007": "飞", "30008": "练", "30009": "阶", "30020": "战", "30021": "征"}
# The character on the seal of a box, since many boxes share a shape and a quality.
SEALS = {"20016": "桃", "20017": "将", "20020": "军", "20021": "乾", "20025": "魔", "20026": "魔", "20027": "魔", "20041": "兵", "20042": "主",
         "20043": "御", "20044": "魂", "20045": "瓜", "20068": "禄", "20069": "节", "20071": "符", "20094": "符", "30023": "兵", "30024": "宝"}
# Items whose names tell their colour. The others take their quality's, with a gold that is richer than the frame's.
COLOURS = {"20025": "#d8803c", "20026": "#e0e8f0", "30004": "#a8c4dc", "30005": "#343a50", "30026": "#8794a2", "30027": "#5a6478"}
PAINTS = QUALITY | {5: "#ffc020"}


def drawn(kind, colour, word="令"):
    """The object that a source's `drawn` column names, in a colour where it takes one."""
    paint, metal = shaded(darker(colour, .15)), linear(lighter(colour, .85), (.45, colour), darker(colour, .45), to=(1, 1))
    plain = {"ingot": emblems.ingot, "coins": emblems.coins, "medal": emblems.honour, "swords": emblems.power, "shield": emblems.shield,
             "bow": emblems.bow, "banner": lambda: emblems.commander_banner().body, "book": objects.book, "pouch": objects.pouch,
             "mooncake": objects.moon_cake, "pumpkin": objects.pumpkin, "drum": lambda: at(0, 26, drum(0, 0), 1.15),
             "soul-flame": lambda: objects.spirit(colour), "gift": lambda: objects.gift(darker(colour, .2)),
             "scroll": lambda: objects.sheet_of(word), "casket": lambda: objects.chest(paint, 11)}
    worded = {"token": objects.tablet, "arrow-token": objects.command_arrow, "talisman": objects.talisman}
    of_metal = {"sword": objects.straight_sword, "spear": objects.lance, "cuirass": objects.armour, "metal-bar": objects.metal_bars,
                **{name: getattr(objects, name) for name in "sabre axe glaive halberd mace flail bracer helmet".split()}}
    if kind in plain:
        return plain[kind]()
    if kind in worded:
        return worded[kind](paint, word)
    if kind in of_metal:
        return of_metal[kind](metal)
    return {"ring": objects.finger_ring, "tiger-tally": objects.tiger_tally}.get(kind, getattr(objects, kind, None))(paint)


def tile(body, quality=0):
    """The higher grades shine. The quality frame behind the icon supplies its ground."""
    shine = glow(0, 0, 33, 33, "#fff4c8", .2 * (quality - 2)) if quality > 3 else ""
    stars = "".join(at(x, y, shapes.twinkle("#ffe9a8").body, .36) for x, y in ((-21, -21), (22, 19), (23, -14))[:max(0, quality - 4)])
    return centred(SIDE, SIDE, shine + at(0, 0, body, 1.08) + stars)


def seal(word):
    """At the upper right, clear of the amount that a slot writes at its foot."""
    return at(16, -15, circle(0, 0, 11, LACQUER, INK, 1.2) + circle(0, 0, 9.6, None, GILT, 1.2) + text(0, 0, word, 13, "#fff4c8"))


def item_tile(row):
    """The icon of an item of the items source."""
    item, quality = row["id"], int(row["quality"])
    body = drawn(row["drawn"], COLOURS.get(item) or PAINTS.get(quality, STEEL), WORDS.get(item, "令"))
    return tile(body + (seal(SEALS[item]) if item in SEALS else ""), quality)


def bake_items(out):
    sheet = out.sheet("meishu/ui/UI_Daoju")
    for row in tables.rows("items"):
        sheet.add(f"{row['id']}.png", item_tile(row))
    for row in tables.rows("equipment"):
        kinds = row["drawn"].split(",")
        for step, (name, quality) in enumerate(zip(row["names"].split(","), EQUIPMENT_GRADES, strict=True)):
            kind = kinds[step % len(kinds)]
            body = equipment.adorned(drawn(kind, equipment.material(name)), kind, name)
            sheet.add(f"{int(row['first']) + step}.png", tile(body, quality))
    for index in range(12):
        sheet.add(f"{35001 + 10 * index}.png", tile(objects.rune((LACQUER, AZURE, JADE)[index // 4], "命攻御甲"[index % 4])))


def bake_technologies(out):
    sheet = out.sheet("meishu/ui/UI_Keji")
    for row in tables.rows("technologies"):
        ground = (LACQUER, AZURE, JADE, "#6a3f8c")[int(row["tab"]) - 1]
        sheet.add(f"tech_{row['valtype']}.png", centred(SIDE, SIDE, medallion(32, ground, at(0, 0, drawn(row["drawn"], "#c9a060", "阶"), .8))))


def skill_sign(kind, colour):
    bright = lighter(colour, .55)
    blade = shaded(bright)

    def shape(picture, *placing, **more):
        return at(0, 0, picture(colour).body, *placing, **more)

    def waves(*ys):
        return "".join(stroke(f"M-34,{y}q9,-14 17,-3t17,-3t17,-3t17,-3", paint, line) for y in ys for paint, line in ((colour, 7), ("#fff", 2)))

    return {
        "slash": lambda: shape(shapes.crescent, .42, 40) + objects.sabre(blade),
        "spear-thrust": lambda: at(12, -12, shapes.flash(colour).body, .4) + objects.lance(blade),
        "whirlwind-blades": lambda: around(3, at(14, 0, shapes.crescent(colour).body, .26, -30)) + around(3, at(9, -9, objects.sabre(blade), .5)),
        "dragon-wave": lambda: at(-1, 3, spirits.dragon_head(colour).body, .58),
        "horse-charge": lambda: at(-5, 5, spirits.steed(colour).body, .54),
        "ground-crack": lambda: at(4, 14, shapes.flash("#ffc23c").body, .55) + stroke("M4,16L-12,24L-30,20M4,16L14,27L32,24M4,16L0,33", INK, 2.5) + at(-5, -3, objects.mace(shaded(STEEL)), 1.05, 110),
        "shock-rings": lambda: "".join(shape(shapes.hoop, scale) for scale in (.46, .34)) + letters(0, 0, "吼", 32),
        "arrow-rain": lambda: at(0, 0, objects.arrows(None), 1.1, 140),
        "great-arrow": lambda: emblems.bow() + shape(shapes.arrow, .8, -45),
        "fire-burst": lambda: shape(shapes.flame, .75),
        "fire-wall": lambda: "".join(at(x, y, shapes.flame(colour).body, .55) for x, y in ((-18, 8), (18, 8), (0, 2))),
        "lightning": lambda: path("M8,-30L-16,4H-2L-9,30L17,-7H2Z", linear("#fff", bright), INK, 1.4),
        "tornado": lambda: "".join(stroke(f"M{-half},{y}q{half},11 {2 * half},-3", bright, 4) for half, y in ((26, -20), (21, -9), (15, 2), (10, 12), (5, 22))),
        "ice-spikes": lambda: "".join(at(0, 26, path("M0,-54L9,-22L0,0L-9,-22ZM0,-54V0", linear("#fff", colour), INK, 1.1), size, turn) for size, turn in ((.75, -32), (.75, 32), (1, 0))),
        "wave": lambda: waves(-8, 8, 24),
        "poison-cloud": lambda: shape(shapes.puff, .9) + at(0, 2, cloud(bright, INK), .9),
        "petals": lambda: around(5, at(0, -15, shapes.petal(colour).body, 1.5)),
        "war-drum-glow": lambda: at(0, 0, shapes.sunburst("#ffc23c").body, .3) + drum(0, 36, 1.7),
        "shield-dome": lambda: shape(shapes.hoop, .42) + at(0, 0, emblems.shield(), .85),
        "golden-light": lambda: shape(shapes.sunburst, .3) + shape(shapes.twinkle, 1.4),
    }[kind]()


def bake_skills(out):
    for row in tables.rows("skills"):
        colour = row["colour"]
        ground = rect(-33, -33, 66, 66, radial(darker(colour, .25), darker(colour, .8), radius=.7), radius=8)
        body = clipped(ground, ground + skill_sign(row["drawn"], colour)) + rect(-32.5, -32.5, 65, 65, None, GILT, 2.4, radius=8)
        out.picture(f"meishu/jineng/{row['effect']}.png", centred(SIDE, SIDE, body))
